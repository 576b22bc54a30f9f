// dlgBalanceGralxSucursalGrid on rbalancexsuc, composed on the shared report frame.
#include "reports/financial/dlgBalanceGralxSucursalGrid.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"
#include <string>

namespace {

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.helpId = dlgBalanceGralxSucursalGrid::kAyuda;
    layout.helpTopic = 60908;
    layout.refreshLog = RefreshLog::Before;
    layout.gridSize = wxSize(750, 500);
    return layout;
}

} // namespace

dlgBalanceGralxSucursalGrid::dlgBalanceGralxSucursalGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Reporte de balance general por sucursal", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      BranchStatementParts(this, FrameLayout())
{
    m_report.AddLabel(" ");
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel(wxString::FromUTF8("     Período:"), false);
    m_periodo = m_report.AddTextField(5, 6, CurrentMonthText());
    m_report.AddLabel("     En Miles:", false);
    m_miles = new wxCheckBox(m_report.FilterParent(), kMiles, wxEmptyString);
    m_report.AddControl(m_miles);

    SetStatement("balance_sucursal.pdf", "balance_sucursal.csv", "select * from rbalancexsuc(%i,%i,%i);",
                 "BALANCE GENERAL POR SUCURSAL");
    m_report.Finish();
}
