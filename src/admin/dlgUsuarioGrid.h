// dlgUsuarioGrid: the "Catálogo de usuarios" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgUsuarioGrid : public wxDialog
{
public:
    explicit dlgUsuarioGrid(wxWindow* parent);
};
