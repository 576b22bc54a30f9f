// dlgSaldoCtasGrid: the "Saldos de cuentas" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgSaldoCtasGrid : public wxDialog
{
public:
    explicit dlgSaldoCtasGrid(wxWindow* parent);
};
