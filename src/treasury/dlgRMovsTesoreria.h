// dlgRMovsTesoreria: the "Reporte de movimientos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRMovsTesoreria : public wxDialog
{
public:
    explicit dlgRMovsTesoreria(wxWindow* parent);
};
