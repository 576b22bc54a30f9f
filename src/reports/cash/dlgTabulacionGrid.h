// dlgTabulacionGrid: the "Tabulación" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgTabulacionGrid : public wxDialog
{
public:
    explicit dlgTabulacionGrid(wxWindow* parent);
};
