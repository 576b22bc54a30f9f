// dlgReporteAuxiliarMov: the "Auxiliar de Movimientos" window: for a branch (or all), a range of accounts and a
// range of dates, every movement of each postable account with its balance before and after, and each
// account's totals row, with "auxiliarmov.pdf" and "auxiliarmovimientos.csv" (a blank line after each totals
// row in both files).
#pragma once
#include <string>
#include "reports/financial/AuxiliarMovDialog.h"

class dlgReporteAuxiliarMov : public AuxiliarMovDialog
{
public:
    explicit dlgReporteAuxiliarMov(wxWindow* parent);

private:
    std::string Query() const;
    wxString Title() const;
    // The balance before and after each row, from each account's opening balance, once the rows are in.
    void RunningBalances();
};
