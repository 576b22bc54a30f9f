// dlgDevengamientoPrestamo: the "Prestamos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgDevengamientoPrestamo : public wxDialog
{
public:
    explicit dlgDevengamientoPrestamo(wxWindow* parent);
};
