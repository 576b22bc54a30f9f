// dlgEdoResultadosEj on redoresultados_ej, composed on the shared report frame in its small-id layout.
#include "reports/financial/dlgEdoResultadosEj.h"
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"

namespace {

// Builds a filter of branch, year and thousands box, and fills the grid through its own callback
// instead of a plain query. A refresh runs the database function, deals its result into rows by
// this count of blocks, then lets the result go. The callbacks read the fields when they are
// called, so a changed filter counts from the next call.
const size_t kPeriodos = 13;

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout = StatementLayout(true, dlgEdoResultadosEj::kAyuda, 60909, wxSize(900, 500));
    layout.refreshLogText = "Actualizando Datos";
    return layout;
}

} // namespace

dlgEdoResultadosEj::dlgEdoResultadosEj(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Estado de Resultados x Ejercicio", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      YearStatementParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddBlank();
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddBlank();
    m_report.AddLabel("En Miles:", false);
    m_miles = m_report.AddCheckBox(kMiles);

    m_report.SetColumns(MonthStatementColumns(300, 100, 150));
    m_report.SetOwnFill([this] {
        RunCommand(FormatCommand("select * from redoresultados_ej(%i,%i,%i);", m_report.BranchId(),
                                 ReportNumber(m_ejercicio->GetValue()), m_miles->GetValue() ? 1 : 0),
                   Echo::Bare);
        // The rows must be built before the next line clears the session's result, since they are
        // read out of it.
        ReportRows rows = ReportBlockRows(SessionResult, kPeriodos);
        SetSessionResult(nullptr);
        return rows;
    });
    m_report.SetTitle([this] {
        return YearTitle("ESTADO DE RESULTADOS");
    });
    SetMonthStatementFiles(m_report, "edoresultados_ej.pdf", "edoresultados_ej.csv");
    m_report.Finish();
}
