// dlgSaldosPrestamos2: the "Saldos de préstamos por estatus" window, a stand-in until its subsystem is built.
#pragma once
#include <wx/dialog.h>

class dlgSaldosPrestamos2 : public wxDialog
{
public:
    explicit dlgSaldosPrestamos2(wxWindow* parent);
};
