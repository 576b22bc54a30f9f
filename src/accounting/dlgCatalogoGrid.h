// dlgCatalogoGrid: the "Catálogo de cuentas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgCatalogoGrid : public wxDialog
{
public:
    explicit dlgCatalogoGrid(wxWindow* parent);
};
