// dlgChequerasGrid: the "Chequeras" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgChequerasGrid : public wxDialog
{
public:
    explicit dlgChequerasGrid(wxWindow* parent);
};
