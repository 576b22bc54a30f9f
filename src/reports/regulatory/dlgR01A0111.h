// dlgR01A0111: the "R01A0111 Catalogo minimo" window, the regulator's minimum catalogue: the closing balance
// of each of its leaves for a branch (or all of them), a year and a period, from r01a0111, with the sum of
// the balances, "r01a0111.pdf" and "r01a0111.csv"; a double click opens the ledger of the row's account.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgR01A0111 : public wxDialog, public MonthReportParts
{
public:
    explicit dlgR01A0111(wxWindow* parent);

    // A double click on a row: the ledger of its account for the year, period and branch of the refresh that
    // listed the row.
    void OpenAuxiliar(int row, int col);
};
