// dlgBalanceGralxSucursalGrid on rbalancexsuc, composed on the shared report frame.
#include "reports/financial/dlgBalanceGralxSucursalGrid.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"
#include <string>

// Puts the year, period and thousands filters on the shared frame and leaves the columns, refresh,
// title and files to SetStatement. There is no branch filter, as each active branch has its own
// column.
dlgBalanceGralxSucursalGrid::dlgBalanceGralxSucursalGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Reporte de balance general por sucursal", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      BranchStatementParts(this, StatementLayout(false, kAyuda, 60908, wxSize(750, 500)))
{
    m_report.AddLabel(" ");
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel(wxString::FromUTF8("     Período:"), false);
    m_periodo = m_report.AddTextField(5, 6, CurrentMonthText());
    m_report.AddLabel("     En Miles:", false);
    m_miles = m_report.AddCheckBox(kMiles);

    // The placeholders take year, period and thousands flag, in that order: March 2024 in units
    // sends rbalancexsuc(2024,3,0).
    SetStatement("balance_sucursal.pdf", "balance_sucursal.csv", "select * from rbalancexsuc(%i,%i,%i);",
                 "BALANCE GENERAL POR SUCURSAL");
    m_report.Finish();
}
