// dlgEstadisticoGrid: the "Estadístico de cuentas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgEstadisticoGrid : public wxDialog
{
public:
    explicit dlgEstadisticoGrid(wxWindow* parent);
};
