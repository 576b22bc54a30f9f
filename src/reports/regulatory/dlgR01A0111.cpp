// dlgR01A0111 on r01a0111, composed on the shared report frame in its small-id layout.
#include "reports/regulatory/dlgR01A0111.h"
#include "common/Command.h"
#include "common/Result.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/dlgAuxiliarGrid.h"

namespace {

// Rows whose balance reads 1 as a whole number stand out.
const wxColour kMarcada(255, 255, 200);

// Starts from the small-id layout and changes only the size, the grid focus and the refresh log.
// It runs in the constructor's initializer list, before the window has any controls, so it must
// not depend on them.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout = SmallIdReportLayout();
    layout.gridSize = wxSize(800, 600);
    layout.focusGrid = false;
    layout.refreshLog = RefreshLog::None;
    return layout;
}

} // namespace

// Filters are added first because the callbacks below read them, then the columns and both files
// are described, and Finish closes the setup. The callbacks run after construction and reach the
// window through this.
dlgR01A0111::dlgR01A0111(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "R01A0111 Catalogo minimo", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, FrameLayout())
{
    m_report.AddLabel("   Sucursal:", false);
    m_report.AddBranchChoice(-1);
    m_report.AddLabel("  Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel("  Periodo:", false);
    m_periodo = m_report.AddPeriodField();

    m_report.SetColumns({{"Cuenta", 190}, {"Nombre", 400}, {"Saldo Final", 165, ReportCell::Amount}});
    // Columns count from zero, so the 2 is Saldo Final, the one that is summed.
    m_report.SetTotals({1, {2}});
    m_report.SetRowColour([](const PGresult* result, int row) {
        // wxNullColour means no colour of its own for the row.
        return ReportNumber(ResultValue(row, 2, result)) == 1 ? kMarcada : wxNullColour;
    });
    m_report.SetQuery([this] {
        // Must come before the call is formatted, which reads the kept year and period instead of
        // the fields. OpenAuxiliar uses the same two values later.
        KeepRefreshMonth();
        return FormatCommand("select * from r01a0111(%i, %i,%i);", m_report.BranchId(), m_refreshEjercicio,
                             m_refreshPeriodo);
    });
    m_report.SetTitle([this] {
        return YearPeriodTitle("CATALOGO MINIMO AL", m_ejercicio, m_periodo, Sucursal());
    });
    ReportPdfLayout pdf{"r01a0111.pdf",
                        ReportPage::Portrait,
                        ReportWriter::TableSubtotals,
                        {"Cuenta", "Nombre", "Saldo Final"},
                        {50, 100, 50},
                        {0, 0, 2}};
    pdf.fontSize = 8;
    m_report.SetPdf(pdf);
    CsvLayout csv;
    csv.header = "CUENTA|NOMBRE|SALDO FINAL";
    csv.columns = 3;
    csv.echo = false;
    m_report.SetCsv("r01a0111.csv", csv);
    m_report.Finish();

    // The handler does not skip the event, so the grid's own double-click action, which would
    // start editing the cell, does not follow.
    m_report.Grid()->Bind(wxEVT_GRID_CELL_LEFT_DCLICK,
                          [this](wxGridEvent& event) { OpenAuxiliar(event.GetRow(), event.GetCol()); });
}

// Passes the year and period kept at the last refresh. If the list was refreshed for period 5 and
// the field now says 6, the ledger still opens for period 5, in agreement with the rows on screen.
void dlgR01A0111::OpenAuxiliar(int row, int col)
{
    AbreAuxiliar(this, m_report.Grid(), row, col, m_refreshEjercicio, m_refreshPeriodo, m_report.BranchId());
}
