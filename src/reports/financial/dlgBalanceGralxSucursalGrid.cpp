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
      m_report(this, FrameLayout())
{
    m_report.AddLabel(" ");
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel(wxString::FromUTF8("     Período:"), false);
    m_periodo = m_report.AddTextField(5, 6, CurrentMonthText());
    m_report.AddLabel("     En Miles:", false);
    m_miles = new wxCheckBox(m_report.FilterParent(), kMiles, wxEmptyString);
    m_report.AddControl(m_miles);

    const std::vector<ReportBranch> branches = ActiveReportBranches();
    LogLine(std::to_string(branches.size() + 1));
    SetBranchStatementColumns(m_report, branches, "balance_sucursal.pdf", "balance_sucursal.csv",
                              "Generando archivo CSV", m_sucursales);
    m_report.SetOwnFill([this] {
        return BranchStatementRows(FormatCommand("select * from rbalancexsuc(%i,%i,%i);",
                                                 ReportNumber(m_ejercicio->GetValue()),
                                                 ReportNumber(m_periodo->GetValue()), m_miles->GetValue() ? 1 : 0),
                                   m_sucursales);
    });
    m_report.SetTitle([this] {
        return wxString::Format("BALANCE GENERAL POR SUCURSAL EJERCICIO %i PERIODO %i",
                                ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()));
    });
    m_report.Finish();
}
