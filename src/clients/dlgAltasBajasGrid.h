// dlgAltasBajasGrid: the "Reporte de expedientes" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgAltasBajasGrid : public wxDialog
{
public:
    explicit dlgAltasBajasGrid(wxWindow* parent);
};
