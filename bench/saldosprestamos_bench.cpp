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
#include "common/report/ReportFilters.h"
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
    if (argc < 1 || !b.Start(argv[0])) return 2;
    const int loans = bench::PortfolioLoans();
    if (!b.PrepareSaid(std::to_string(loans) + " loans of " + std::to_string(loans / 2) +
                           " more clients, paid in part through 2026",
                       bench::LoanPortfolioSql(loans)))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv)) return 0;
    if (!b.OpenSession()) return 1;
    bench::UseDemoLogin();
    bench::WorkFolder work("saldosprestamos-bench");
    b.QuietEcho();
    LoadCatalogUsuarios();
    LoadCatalogClasificacionCredito();
    LoadCatalogProductosA();
    LoadCatalogEmpresas();
    LoadCatalogEstatusPrestamo();
    int status = 0;
    std::vector<bench::Figures> figures;

    auto* saldos = new dlgSaldosPrestamosGrid(nullptr);
    ShowChoiceText(saldos->Sucursal(), kConsolidado);
    saldos->FechaFinal()->SetValue(wxDateTime(30, wxDateTime::Sep, 2026));
    figures.push_back(b.Measure(kRuns, "Saldos de prestamos",
                                "select * from rsaldoprestamos(0, '', '', '2026-09-30', -1,  '', '',0, 0);", [&] {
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

    auto* estatus = new dlgSaldosPrestamos2(nullptr);
    ShowChoiceText(estatus->Sucursal(), kConsolidado);
    estatus->Fecha()->SetValue(wxDateTime(30, wxDateTime::Sep, 2026));
    figures.push_back(b.Measure(kRuns, "Saldos por estatus", "select * from rsaldosprestamos2(0, '2026-09-30', '',-1 );",
                                [&] {
                                    estatus->FillSaldos();
                                    return estatus->Report().Grid()->GetNumberRows();
                                }));
    estatus->Destroy();

    auto* listado = new dlgPrestamosGrid(nullptr);
    ShowChoiceText(listado->Sucursal(), kConsolidado);
    listado->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Jan, 2026));
    listado->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    figures.push_back(b.Measure(kRuns, "Listado de prestamos",
                                "select * from rprestamos(0, '2026-01-01', '2026-12-31', '', '', '', -1, '' );", [&] {
                                    listado->FillPrestamos();
                                    return listado->Report().Grid()->GetNumberRows();
                                }));
    listado->Destroy();

    auto* riesgo = new dlgRRiesgoComun(nullptr);
    ShowChoiceText(riesgo->Sucursal(), kConsolidado);
    riesgo->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Jan, 2026));
    riesgo->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    figures.push_back(b.Measure(kRuns, "Riesgo comun", "select * from rriesgocomun(0,'2026-01-01', '2026-12-31');",
                                [&] {
                                    riesgo->FillRiesgo();
                                    return riesgo->Report().Grid()->GetNumberRows();
                                }));
    riesgo->Destroy();
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    std::printf("  saldosprestamos.pdf (%zu rows)  %8.2f ms\n", saldoRows, pdf * 1000);
    std::printf("  saldosprestamos.csv (%zu rows)  %8.2f ms\n", saldoRows, csv * 1000);
    if (static_cast<int>(saldoRows) < loans || static_cast<int>(saldoRows) != figures[0].rows) {
        std::fprintf(stderr, "%s: %zu balance rows in the window, %d from the function\n", kTag, saldoRows,
                     figures[0].rows);
        status = 1;
    }
    if (figures[3].rows < loans / 2 || figures[3].shown != figures[3].rows) {
        std::fprintf(stderr, "%s: %d common-risk rows in the window, %d from the function, for %d borrowers\n", kTag,
                     figures[3].shown, figures[3].rows, loans / 2);
        status = 1;
    }
    if (b.BoxShown()) status = 1;
    b.Finish();
    return status;
}
