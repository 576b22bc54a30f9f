// dlgGrupoGrid: the "Grupos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgGrupoGrid : public wxDialog
{
public:
    explicit dlgGrupoGrid(wxWindow* parent);
};
