// dlgBalanceGralxEjercicioGrid on rbalancexejercicio and rbalance_sdoperiodo, composed on the shared report frame.
#include "reports/financial/dlgBalanceGralxEjercicioGrid.h"
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/StatementReports.h"
#include <algorithm>

namespace {

// Fills one balance line per row with a caption and thirteen period amounts, gathered from
// separate database calls. The constructor sets up the filters, columns, fill callback, title and
// files before it finishes the frame; the callback then runs FillGrid. The first call there
// decides how many lines there are, and the later ones add one column each by line position, so
// the functions must return their lines in the same order. Each call leaves its rows in the shared
// session result, which is read before the next call is sent.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout = StatementLayout(false, dlgBalanceGralxEjercicioGrid::kAyuda, 60907, wxSize(900, 500));
    layout.refreshLogText = "Actualizando Datos";
    return layout;
}

} // namespace

dlgBalanceGralxEjercicioGrid::dlgBalanceGralxEjercicioGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Balance General x Ejercicio", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      YearStatementParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("     Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel("     En Miles:", false);
    m_miles = m_report.AddCheckBox(kMiles);

    // These fourteen columns must match the fourteen cells FillGrid gives each row.
    m_report.SetColumns(MonthStatementColumns(300, 100, 100));
    m_report.SetOwnFill([this] { return FillGrid(); });
    m_report.SetTitle([this] {
        return YearTitle("BALANCE");
    });
    SetMonthStatementFiles(m_report, "balance_ejercicio.pdf", "balance_ejercicio.csv");
    m_report.Finish();
}

// January with the captions, then each later period matched to the lines by position.
ReportRows dlgBalanceGralxEjercicioGrid::FillGrid() const
{
    const int32_t sucursal = m_report.BranchId();
    RunCommand(FormatCommand("select * from rbalancexejercicio(%i,%i,%i);", sucursal,
                             ReportNumber(m_ejercicio->GetValue()), m_miles->GetValue() ? 1 : 0),
               Echo::Bare);
    const int lines = ResultRows();
    ReportRows rows(static_cast<size_t>(lines), ReportRow(14));
    for (int r = 0; r < lines; ++r) {
        rows[r][0] = FromLatin1(ResultValue(r, 0));
        rows[r][1] = ReportAmountOrEmpty(ResultValue(r, 1));
    }
    SetSessionResult(nullptr);
    // p is both the period sent and the column filled, because column 0 holds the captions: 2 is
    // "FEBRERO" and 13 is "CIERRE".
    for (int p = 2; p <= 13; ++p) {
        RunCommand(FormatCommand("select * from rbalance_sdoperiodo(%i,%i,%i,%i);", sucursal,
                                 ReportNumber(m_ejercicio->GetValue()), p, m_miles->GetValue() ? 1 : 0),
                   Echo::Bare);
        // Keeps the writes inside the rows already made. With 40 lines and 38 found, the last two
        // keep their initial cells; with 45 found, the last five are ignored.
        const int found = std::min(lines, ResultRows());
        for (int r = 0; r < found; ++r)
            rows[r][p] = ReportAmountOrEmpty(ResultValue(r, 0));
        SetSessionResult(nullptr);
    }
    return rows;
}
