// dlgReporteAuxiliarMov on rauxiliarmovx (all branches) and rauxiliarmovi (one branch), composed on the shared
// report frame; the window works out the running balance itself.
#include "reports/financial/dlgReporteAuxiliarMov.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"

namespace {

const char* const kTotales = "TOTALES ...";
// Store columns.
enum { kFecha = 1, kConcepto = 5, kSaldoInicial = 6, kDebe = 7, kHaber = 8, kSaldoFinal = 9, kColumnas = 10 };

// An account's totals row: its concept, and no date (every movement has its entry's), so a movement whose concept
// a user began with the same words is not taken for one.
bool EsTotales(const ReportRow& row)
{
    static const wxString totales(kTotales); // made once: the year's list asks each of its rows
    return row.size() > kConcepto && row[kConcepto].StartsWith(totales) &&
           row[kFecha].find_first_not_of(' ') == wxString::npos;
}

// The balance's text written over the cell's own, in its storage.
void PutAmount(wxString& cell, const cImporte& amount)
{
    const std::string text = AmountToString(amount.Valor);
    AssignLatin1(cell, text.data(), text.size());
}

} // namespace

dlgReporteAuxiliarMov::dlgReporteAuxiliarMov(wxWindow* parent)
    : AuxiliarMovDialog(parent, "Auxiliar de Movimientos", true)
{
    ReportColumn numero{"No.", 50};
    numero.right = true;
    // The opening balance as received; the after-fill hook replaces it with the balance before the row.
    ReportColumn inicial{"Saldo Inicial", 125};
    inicial.right = true;
    ReportColumn final{"Saldo Final", 125};
    final.right = true;
    final.rowFormat = [](const PGresult*, int) { return wxString(); };
    m_report.SetColumns({{"Cuenta", 200},
                         {"Fecha", 95, ReportCell::Date},
                         {"Serie", 50},
                         {"T", 35},
                         numero,
                         {"Concepto", 250},
                         inicial,
                         {"Debe", 125, ReportCell::Amount},
                         {"Haber", 125, ReportCell::Amount},
                         final});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    m_report.SetAfterFill([this] { RunningBalances(); });
    // The files carry a blank line after each account's totals; the grid does not.
    m_report.SetExportRows([](const ReportRowStore& rows) {
        ReportRows out;
        out.reserve(rows.size() + rows.size() / 4);
        for (const ReportRow& row : rows) {
            out.push_back(row);
            if (EsTotales(row)) out.emplace_back(kColumnas);
        }
        return out;
    });
    m_report.SetPdf({"auxiliarmov.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"Cuenta", "Fecha", "Serie", "Tipo", "No", "Concepto", "Saldo Inicial", "Debe", "Haber",
                      "Saldo Final"},
                     {23, 15, 8, 8, 8, 60, 20, 20, 20, 20},
                     {0, 0, 1, 1, 2, 0, 2, 2, 2, 2}});
    m_report.SetCsv("auxiliarmovimientos.csv", "Cuenta|Fecha|Serie|T|No.|Concepto|Saldo Inicial|Debe|Haber|Saldo Final");
    m_report.Finish();
}

std::string dlgReporteAuxiliarMov::Query() const
{
    return RangeCommand(
        m_report.BranchId() == 0
            ? "select * from rauxiliarmovx(%i,'%s','%s','%s','%s') order by cuentaid,fechapoliza,serieid,nopoliza;"
            : "select * from rauxiliarmovi(%i,'%s','%s','%s','%s') order by cuentaid,fechapoliza,serieid,nopoliza;");
}

wxString dlgReporteAuxiliarMov::Title() const
{
    return DateRangeTitle("AUXILIAR DE MOVIMIENTOS DEL ");
}

void dlgReporteAuxiliarMov::RunningBalances()
{
    ReportRowStore& rows = m_report.EditRows();
    wxGrid* grid = m_report.Grid();
    wxGridUpdateLocker batch(grid);
    double saldo = 0;   // B
    double apertura = 0; // S, the opening balance of the account in hand
    bool nueva = true;
    std::string totales;
    for (size_t i = 0; i < rows.size(); ++i) {
        ReportRow& row = rows[i];
        const int r = static_cast<int>(i);
        if (nueva) {
            saldo = apertura = ParseAmount(row[kSaldoInicial]).Valor;
            nueva = false;
        }
        // The totals row starts again from the account's opening balance.
        const bool esTotales = EsTotales(row);
        if (esTotales) {
            nueva = true;
            saldo = apertura;
        }
        // Both balances are red on the rounded value, so a balance that shows 0.00 is never red.
        const cImporte antes = RoundAmount(saldo);
        PutAmount(row[kSaldoInicial], antes);
        if (antes.Valor < 0) m_report.MarkNegative(r, kSaldoInicial);
        saldo += ParseAmount(row[kDebe]).Valor - ParseAmount(row[kHaber]).Valor;
        const cImporte despues = RoundAmount(saldo);
        PutAmount(row[kSaldoFinal], despues);
        if (despues.Valor < 0) m_report.MarkNegative(r, kSaldoFinal);
        if (esTotales) totales += "Totales ...\n";
    }
    if (!totales.empty()) LogLines(totales);
    grid->AppendRows(1); // the grid ends with an empty row
}
