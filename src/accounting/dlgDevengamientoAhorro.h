// dlgDevengamientoAhorro: the "Ahorros" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgDevengamientoAhorro : public wxDialog
{
public:
    explicit dlgDevengamientoAhorro(wxWindow* parent);
};
