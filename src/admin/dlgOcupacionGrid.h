// dlgOcupacionGrid: the "Ocupaciones" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgOcupacionGrid : public wxDialog
{
public:
    explicit dlgOcupacionGrid(wxWindow* parent);
};
