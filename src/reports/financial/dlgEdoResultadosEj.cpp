// dlgEdoResultadosEj on redoresultados_ej, composed on the shared report frame in its small-id layout.
#include "reports/financial/dlgEdoResultadosEj.h"
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"

namespace {

const size_t kPeriodos = 13;

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout = SmallIdReportLayout();
    layout.helpId = dlgEdoResultadosEj::kAyuda;
    layout.helpTopic = 60909;
    layout.refreshLog = RefreshLog::Before;
    layout.refreshLogText = "Actualizando Datos";
    layout.gridSize = wxSize(900, 500);
    return layout;
}

} // namespace

dlgEdoResultadosEj::dlgEdoResultadosEj(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Estado de Resultados x Ejercicio", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_sucursal = m_report.AddBranchChoice();
    m_report.AddBlank();
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddBlank();
    m_report.AddLabel("En Miles:", false);
    m_miles = new wxCheckBox(m_report.FilterParent(), kMiles, wxEmptyString);
    m_report.AddControl(m_miles);

    m_report.SetColumns(MonthStatementColumns(300, 100, 150));
    m_report.SetOwnFill([this] {
        RunCommand(FormatCommand("select * from redoresultados_ej(%i,%i,%i);", m_report.BranchId(),
                                 ReportNumber(m_ejercicio->GetValue()), m_miles->GetValue() ? 1 : 0),
                   Echo::Bare);
        ReportRows rows = ReportBlockRows(SessionResult, kPeriodos);
        SetSessionResult(nullptr);
        return rows;
    });
    m_report.SetTitle([this] {
        return wxString::Format("ESTADO DE RESULTADOS x EJERCICIO %i - ", ReportNumber(m_ejercicio->GetValue())) +
               m_sucursal->GetValue();
    });
    SetMonthStatementFiles(m_report, "edoresultados_ej.pdf", "edoresultados_ej.csv");
    m_report.Finish();
}
