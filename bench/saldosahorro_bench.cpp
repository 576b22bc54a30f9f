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
#include "SavingsBenchData.h"
#include "common/report/ReportFilters.h"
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
    if (argc < 1 || !b.Start(argv[0])) return 2;
    if (!b.PrepareSaid("50,000 accounts of 25,000 more clients, moved through 2026", bench::MovedSavingsSql())) return 1;
    if (bench::Bench::PrepareOnly(argc, argv)) return 0;
    if (!b.OpenSession()) return 1;
    bench::UseDemoLogin();
    bench::WorkFolder work("saldosahorro-bench");
    b.QuietEcho();
    LoadCatalogs();
    int status = 0;
    std::vector<bench::Figures> figures;

    // June 2026 of every branch, client and product.
    auto* saldos = new dlgSaldosClientesGrid(nullptr);
    ShowChoiceText(saldos->Sucursal(), kConsolidado);
    saldos->Ejercicio()->ChangeValue("2026");
    saldos->Periodo()->ChangeValue("6");
    figures.push_back(b.Measure(kRuns, "Saldos de movimientos",
                                "select * from rsaldomovimientos(0, '', '', -1, 2026, 6, 0.000000, 999999999.990000, '') "
                                "where saldoinicial<>0 or cargos<>0 or abonos<>0 or saldofinal<>0;",
                                [&] {
                                    saldos->FillSaldos();
                                    return saldos->Report().Grid()->GetNumberRows();
                                }));
    const double pdf = bench::Bench::Time(3, [&] {
        if (!saldos->Report().ExportPdf()) status = 1;
    });
    const double csv = bench::Bench::Time(3, [&] {
        if (!saldos->Report().ExportCsv()) status = 1;
    });
    const size_t saldoRows = saldos->Report().Rows().size();
    saldos->Destroy();

    auto* parte = new dlgParteSocialGrid(nullptr);
    ShowChoiceText(parte->Sucursal(), kConsolidado);
    parte->Ejercicio()->ChangeValue("2026");
    parte->Periodo()->ChangeValue("6");
    figures.push_back(b.Measure(kRuns, "Parte social", "select * from rpartesocial(0,2026, 6,-1,-1);", [&] {
        parte->FillParteSocial();
        return parte->Report().Grid()->GetNumberRows();
    }));
    parte->Destroy();

    auto* estadistico = new dlgEstadisticoGrid(nullptr);
    ShowChoiceText(estadistico->Sucursal(), kConsolidado);
    estadistico->Fecha()->SetValue(wxDateTime(30, wxDateTime::Nov, 2026));
    figures.push_back(b.Measure(kRuns, "Estadistico de cuentas", "select * from restadistico_ctas(0,'2026-11-30');",
                                [&] {
                                    estadistico->FillEstadistico();
                                    return estadistico->Report().Grid()->GetNumberRows();
                                }));
    estadistico->Destroy();
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    std::printf("  saldosmovimientos.pdf (%zu rows)  %8.2f ms\n", saldoRows, pdf * 1000);
    std::printf("  saldosmovimientos.csv (%zu rows)  %8.2f ms\n", saldoRows, csv * 1000);
    if (figures[0].alone > 3.0) {
        std::fprintf(stderr, "%s: rsaldomovimientos took %.2f s for one month (at most 3 s)\n", kTag, figures[0].alone);
        status = 1;
    }
    // Every savings account moved in June, and the shares paid in by then.
    if (saldoRows < 25000 || static_cast<int>(saldoRows) != figures[0].rows) {
        std::fprintf(stderr, "%s: %zu movement balance rows in the window, %d from the function\n", kTag, saldoRows,
                     figures[0].rows);
        status = 1;
    }
    if (b.BoxShown()) status = 1;
    b.Finish();
    return status;
}
