// dlgEdoResultadosSuc on redoresultados_suc, composed on the shared report frame in its small-id layout.
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"
#include <string>

namespace {

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout = SmallIdReportLayout();
    layout.helpId = dlgEdoResultadosSuc::kAyuda;
    layout.helpTopic = 60910;
    layout.refreshLog = RefreshLog::Before;
    layout.gridSize = wxSize(750, 500);
    return layout;
}

} // namespace

dlgEdoResultadosSuc::dlgEdoResultadosSuc(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Reporte de estado de resultados por sucursal", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel(" ");
    m_report.AddBlank();
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddBlank();
    m_report.AddLabel(wxString::FromUTF8("Período:"), false);
    m_periodo = m_report.AddTextField(5, 6, CurrentMonthText());
    m_report.AddBlank();
    m_report.AddLabel("En Miles:", false);
    m_miles = new wxCheckBox(m_report.FilterParent(), kMiles, wxEmptyString);
    m_report.AddControl(m_miles);

    const std::vector<ReportBranch> branches = ActiveReportBranches();
    LogLine(std::to_string(branches.size() + 1));
    SetBranchStatementColumns(m_report, branches, "edoresultados_suc.pdf", "edoresultados_suc.csv",
                              "Generando archivo CSV", m_sucursales);
    m_report.SetOwnFill([this] {
        return BranchStatementRows(FormatCommand("select * from redoresultados_suc(%i,%i,%i);",
                                                 ReportNumber(m_ejercicio->GetValue()),
                                                 ReportNumber(m_periodo->GetValue()), m_miles->GetValue() ? 1 : 0),
                                   m_sucursales);
    });
    m_report.SetTitle([this] {
        return wxString::Format("ESTADO DE RESULTADOS POR SUCURSAL EJERCICIO %i PERIODO %i",
                                ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()));
    });
    m_report.Finish();
}
