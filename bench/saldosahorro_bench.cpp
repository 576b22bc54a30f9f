// The savings balance reports on a database enlarged to 50,000 accounts with a year of movements (25,000 more
// clients, each with ordinary savings moved twice a month through 2026 and a social share paid in one to three
// parts): the movement balances' whole refresh for one month against rsaldomovimientos alone (the function
// itself within 3 s), the social share's against rpartesocial and the account statistics' against
// restadistico_ctas; then the movement balances' PDF and CSV. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "ReportBench.h"
#include "SavingsBenchData.h"
#include "model/Catalogs.h"
#include "reports/cash/dlgEstadisticoGrid.h"
#include "reports/cash/dlgParteSocialGrid.h"
#include "reports/cash/dlgSaldosClientesGrid.h"

namespace {

const char* const kTag = "saldosahorro_bench";
const char* const kDatabase = "zelvo_bench_saldosahorro";
const int kRuns = 7;

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "50,000 accounts of 25,000 more clients, moved through 2026",
                           bench::MovedSavingsSql(), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("saldosahorro-bench");
    b.QuietEcho();
    LoadCatalogs();
    std::vector<bench::Figures> figures;

    // June 2026 of every branch, client and product.
    bench::Exports saldos;
    figures.push_back(bench::MeasureConsolidated<dlgSaldosClientesGrid>(
        b, kRuns, "Saldos de movimientos",
        "select * from rsaldomovimientos(0, '', '', -1, 2026, 6, 0.000000, 999999999.990000, '') "
        "where saldoinicial<>0 or cargos<>0 or abonos<>0 or saldofinal<>0;",
        bench::Month("2026", "6"), &dlgSaldosClientesGrid::FillSaldos, &saldos));
    figures.push_back(bench::MeasureConsolidated<dlgParteSocialGrid>(b, kRuns, "Parte social",
                                                                     "select * from rpartesocial(0,2026, 6,-1,-1);",
                                                                     bench::Month("2026", "6"),
                                                                     &dlgParteSocialGrid::FillParteSocial));
    figures.push_back(bench::MeasureConsolidated<dlgEstadisticoGrid>(
        b, kRuns, "Estadistico de cuentas", "select * from restadistico_ctas(0,'2026-11-30');",
        [](dlgEstadisticoGrid& w) { w.Fecha()->SetValue(wxDateTime(30, wxDateTime::Nov, 2026)); },
        &dlgEstadisticoGrid::FillEstadistico));
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    bench::PrintExports("saldosmovimientos", saldos);
    int status = saldos.ok ? 0 : 1;
    if (figures[0].alone > 3.0) {
        std::fprintf(stderr, "%s: rsaldomovimientos took %.2f s for one month (at most 3 s)\n", kTag, figures[0].alone);
        status = 1;
    }
    // Every savings account moved in June, and the shares paid in by then.
    if (saldos.rows < 25000 || static_cast<int>(saldos.rows) != figures[0].rows) {
        std::fprintf(stderr, "%s: %zu movement balance rows in the window, %d from the function\n", kTag, saldos.rows,
                     figures[0].rows);
        status = 1;
    }
    return b.End(status);
}
