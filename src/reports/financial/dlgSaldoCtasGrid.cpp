// dlgSaldoCtasGrid on rsaldoctas, composed on the shared report frame.
#include "reports/financial/dlgSaldoCtasGrid.h"
#include "common/Command.h"
#include "common/report/ReportFilters.h"
#include "reports/financial/dlgAuxiliarGrid.h"

namespace {

// Shows the closing balance of each account with a total, and opens an account's ledger on a
// double click. The constructor adds the branch, year and period filters, sets the columns,
// callbacks and outputs, and finishes the frame. The query callback keeps the month before it
// builds the command, and the double click passes that kept month instead of the fields, so
// editing the fields afterwards does not change the month of the ledger.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.helpId = -1; // F2 only
    layout.gridSize = wxSize(700, 420);
    return layout;
}

} // namespace

dlgSaldoCtasGrid::dlgSaldoCtasGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de saldos de cuentas", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, FrameLayout())
{
    m_report.AddLabel("   Sucursal:");
    m_report.AddBranchChoice();
    m_report.AddLabel("  Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel("  Periodo:", false);
    m_periodo = m_report.AddPeriodField();

    m_report.SetColumns({{"Cuenta", 110}, {"Nombre", 350}, {"Saldo Final", 130, ReportCell::Amount}});
    // Columns count from 0: 1 is Nombre and 2 is Saldo Final, the one summed. Both numbers must
    // follow a change in the column order.
    m_report.SetTotals({1, {2}});
    m_report.SetQuery([this] {
        // Must stay with the query: the double click below reads the month kept here.
        KeepRefreshMonth();
        return Query();
    });
    m_report.SetTitle([this] { return Title(); });
    m_report.SetPdf({"saldoctas.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"Cuenta", "Nombre", "Saldo Final"},
                     {25, 79, 24},
                     {0, 0, 2}});
    m_report.SetCsv("saldoctas.csv", "Cuenta|Nombre|Saldo Final");
    m_report.Finish();
    m_report.Grid()->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
        AbreAuxiliar(this, m_report.Grid(), event.GetRow(), event.GetCol(), m_refreshEjercicio, m_refreshPeriodo,
                     m_report.BranchId());
    });
}

std::string dlgSaldoCtasGrid::Query() const
{
    // The account bounds are fixed at '0' and '99999', as the window has no account filter.
    return FormatCommand("select * from rsaldoctas(%i,%i,'0','99999',0,%i);", ReportNumber(m_ejercicio->GetValue()),
                         ReportNumber(m_periodo->GetValue()), m_report.BranchId());
}

wxString dlgSaldoCtasGrid::Title() const
{
    return wxString::Format("SALDOS DE CUENTAS DEL %i AL %i - ", ReportNumber(m_ejercicio->GetValue()),
                            ReportNumber(m_periodo->GetValue())) +
           Sucursal()->GetValue();
}
