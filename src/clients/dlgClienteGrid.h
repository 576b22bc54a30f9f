// dlgClienteGrid: the "Expedientes" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgClienteGrid : public wxDialog
{
public:
    explicit dlgClienteGrid(wxWindow* parent);
};
