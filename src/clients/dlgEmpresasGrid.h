// dlgEmpresasGrid: the "Empresas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgEmpresasGrid : public wxDialog
{
public:
    explicit dlgEmpresasGrid(wxWindow* parent);
};
