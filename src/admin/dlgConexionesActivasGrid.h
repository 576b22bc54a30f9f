// dlgConexionesActivasGrid: the "Conexiones activas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgConexionesActivasGrid : public wxDialog
{
public:
    explicit dlgConexionesActivasGrid(wxWindow* parent);
};
