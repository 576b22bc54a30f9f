// dlgBalanceGeneralGrid: the "Balance general" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgBalanceGeneralGrid : public wxDialog
{
public:
    explicit dlgBalanceGeneralGrid(wxWindow* parent);
};
