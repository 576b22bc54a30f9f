// dlgDevengamientoInversion: the "Inversiones" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgDevengamientoInversion : public wxDialog
{
public:
    explicit dlgDevengamientoInversion(wxWindow* parent);
};
