// The loan balance reports on a database enlarged to 50,000 loans (two each for 25,000 more clients, delivered
// through the first half of 2026 with six monthly instalments, none to three of them paid on their due dates;
// ZELVO_BENCH_LOANS sets another count, the clients half of it):
// the balances window's whole refresh on 30/09/2026 against rsaldoprestamos alone, then its PDF and CSV; the
// loans by status against rsaldosprestamos2, the listing of the year against rprestamos and the common risk of
// the year against rriesgocomun. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "LoanBenchData.h"
#include "ReportBench.h"
#include "model/Catalogs.h"
#include "reports/loans/dlgPrestamosGrid.h"
#include "reports/loans/dlgRRiesgoComun.h"
#include "reports/loans/dlgSaldosPrestamos2.h"
#include "reports/loans/dlgSaldosPrestamosGrid.h"

namespace {

const char* const kTag = "saldosprestamos_bench";
const char* const kDatabase = "zelvo_bench_saldosprestamos";
const int kRuns = 3;

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    const int loans = bench::PortfolioLoans();
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv,
                           std::to_string(loans) + " loans of " + std::to_string(loans / 2) +
                               " more clients, paid in part through 2026",
                           bench::LoanPortfolioSql(loans), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("saldosprestamos-bench");
    b.QuietEcho();
    LoadCatalogUsuarios();
    LoadCatalogClasificacionCredito();
    LoadCatalogProductosA();
    LoadCatalogEmpresas();
    LoadCatalogEstatusPrestamo();
    std::vector<bench::Figures> figures;

    const wxDateTime september(30, wxDateTime::Sep, 2026);
    const auto year = bench::Span(wxDateTime(1, wxDateTime::Jan, 2026), wxDateTime(31, wxDateTime::Dec, 2026));
    bench::Exports saldos;
    figures.push_back(bench::MeasureConsolidated<dlgSaldosPrestamosGrid>(
        b, kRuns, "Saldos de prestamos", "select * from rsaldoprestamos(0, '', '', '2026-09-30', -1,  '', '',0, 0);",
        [&](dlgSaldosPrestamosGrid& w) { w.FechaFinal()->SetValue(september); }, &dlgSaldosPrestamosGrid::FillSaldos,
        &saldos));
    figures.push_back(bench::MeasureConsolidated<dlgSaldosPrestamos2>(
        b, kRuns, "Saldos por estatus", "select * from rsaldosprestamos2(0, '2026-09-30', '',-1 );",
        [&](dlgSaldosPrestamos2& w) { w.Fecha()->SetValue(september); }, &dlgSaldosPrestamos2::FillSaldos));
    figures.push_back(bench::MeasureConsolidated<dlgPrestamosGrid>(
        b, kRuns, "Listado de prestamos",
        "select * from rprestamos(0, '2026-01-01', '2026-12-31', '', '', '', -1, '' );", year,
        &dlgPrestamosGrid::FillPrestamos));
    figures.push_back(bench::MeasureConsolidated<dlgRRiesgoComun>(
        b, kRuns, "Riesgo comun", "select * from rriesgocomun(0,'2026-01-01', '2026-12-31');", year,
        &dlgRRiesgoComun::FillRiesgo));
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    bench::PrintExports("saldosprestamos", saldos);
    int status = saldos.ok ? 0 : 1;
    if (static_cast<int>(saldos.rows) < loans || static_cast<int>(saldos.rows) != figures[0].rows) {
        std::fprintf(stderr, "%s: %zu balance rows in the window, %d from the function\n", kTag, saldos.rows,
                     figures[0].rows);
        status = 1;
    }
    if (figures[3].rows < loans / 2 || figures[3].shown != figures[3].rows) {
        std::fprintf(stderr, "%s: %d common-risk rows in the window, %d from the function, for %d borrowers\n", kTag,
                     figures[3].shown, figures[3].rows, loans / 2);
        status = 1;
    }
    return b.End(status);
}
