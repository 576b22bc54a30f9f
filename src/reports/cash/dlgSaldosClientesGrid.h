// dlgSaldosClientesGrid: the "Saldos de movimientos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgSaldosClientesGrid : public wxDialog
{
public:
    explicit dlgSaldosClientesGrid(wxWindow* parent);
};
