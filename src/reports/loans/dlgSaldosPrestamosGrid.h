// dlgSaldosPrestamosGrid: the "Saldos de préstamos" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgSaldosPrestamosGrid : public wxDialog
{
public:
    explicit dlgSaldosPrestamosGrid(wxWindow* parent);
};
