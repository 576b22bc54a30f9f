// dlgRInteresDev: the "Reporte de interes devengado de prestamos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgRInteresDev : public wxDialog
{
public:
    explicit dlgRInteresDev(wxWindow* parent);
};
