// dlgSaldoCtasGrid: the "Reporte de saldos de cuentas" window: the closing balance of every postable account
// for a branch (or all) and a fiscal period, with their sum, "saldoctas.pdf" and "saldoctas.csv"; a double
// click opens the account's ledger.
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgSaldoCtasGrid : public wxDialog, public MonthReportParts
{
public:
    explicit dlgSaldoCtasGrid(wxWindow* parent);


private:
    std::string Query() const;
    wxString Title() const;
};
