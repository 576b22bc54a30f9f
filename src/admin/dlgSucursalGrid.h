// dlgSucursalGrid: the "Catálogo de sucursales" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgSucursalGrid : public wxDialog
{
public:
    explicit dlgSucursalGrid(wxWindow* parent);
};
