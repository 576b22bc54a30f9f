// The loan balance reports on a database enlarged to 50,000 loans (two each for 25,000 more clients, delivered
// through the first half of 2026 with six monthly instalments, none to three of them paid on their due dates;
// ZELVO_BENCH_LOANS sets another count, the clients half of it):
// the balances window's whole refresh on 30/09/2026 against rsaldoprestamos alone, then its PDF and CSV; the
// loans by status against rsaldosprestamos2 and the listing of the year against rprestamos. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>
#include "BenchSupport.h"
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

int Loans()
{
    const int n = std::atoi(bench::Env("ZELVO_BENCH_LOANS", "50000").c_str());
    return n >= 2 ? n : 50000;
}

// Loans BL.. (one per application) of 6,000 with 6 instalments of 1,000 capital, 60 interest and its tax; every loan pays its first
// g % 4 instalments on their due dates, one payment each with its detail, and the schedule carries what they paid.
std::string EnlargeSql(int loans)
{
    std::string sql = R"SQL(
    SET session_replication_role = replica;
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 200000 + g, 1, 100001 + g % {CLIENTS} FROM generate_series(1, {LOANS}) AS g;
    INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          periododias, monto, saldoinsoluto, fecha, fechaentrega, fechavencimiento, nosolicitud,
                          tipointegrante, destino, usuarioalta, promotor, siguientefolio, clasificacioncreditoid)
    SELECT 200000 + g, 1, 'PI', 'ADM', 'ADM', 1, 100001 + g % {CLIENTS}, 3, 1, 4, 'BL' || lpad(g::text, 8, '0'), 6, 12,
           24, 30, 6000, 6000 - (g % 4) * 1000, date '2026-01-01' + g % 180, date '2026-01-01' + g % 180,
           (date '2026-01-01' + g % 180) + interval '6 month', 200000 + g, 4, 'CAPITAL DE TRABAJO', 'ADM',
           CASE WHEN g % 2 = 0 THEN 'GES' ELSE 'ADM' END, 1 + g % 4, 1
    FROM generate_series(1, {LOANS}) AS g;
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva,
                              capitalpagado, interespagado, ivapagado, estatus, fechapago)
    SELECT 200000 + g, k, ((date '2026-01-01' + g % 180) + k * interval '1 month')::date, 6000 - (k - 1) * 1000, 1000,
           60, 9.60, CASE WHEN k <= g % 4 THEN 1000 ELSE 0 END, CASE WHEN k <= g % 4 THEN 60 ELSE 0 END,
           CASE WHEN k <= g % 4 THEN 9.60 ELSE 0 END, CASE WHEN k <= g % 4 THEN 2 ELSE 0 END,
           CASE WHEN k <= g % 4 THEN ((date '2026-01-01' + g % 180) + k * interval '1 month')::date END
    FROM generate_series(1, {LOANS}) AS g CROSS JOIN generate_series(1, 6) AS k;
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, folio, serie, fecha, nopago, tipo, capital,
                               interes, moratorio, iva, importe)
    SELECT x.prestamoid, p.clienteid, 0, x.noamortizacion, 'CJA', x.fechavencimiento, x.noamortizacion, 'C', 1000, 60,
           0, 9.60, 1069.60
    FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid
    WHERE x.prestamoid > 200000 AND x.estatus = 2;
    INSERT INTO abonoprestamodetalle (abonoprestamoid, amortizacionid, capital, interes, iva)
    SELECT b.abonoprestamoid, x.amortizacionid, 1000, 60, 9.60
    FROM abonoprestamo b JOIN amortizacion x ON x.prestamoid = b.prestamoid AND x.noamortizacion = b.nopago
    WHERE b.prestamoid > 200000;
    SET session_replication_role = DEFAULT;
    SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), (SELECT max(prestamoid) FROM prestamo));
    ANALYZE;
)SQL";
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{LOANS}", std::to_string(loans)},
                                      {"{CLIENTS}", std::to_string(loans / 2)}}) {
        for (size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + value.size()))
            sql.replace(at, mark.size(), value);
    }
    return sql;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    if (argc < 1 || !b.Start(argv[0])) return 2;
    const int loans = Loans();
    if (!b.PrepareSaid(std::to_string(loans) + " loans of " + std::to_string(loans / 2) +
                           " more clients, paid in part through 2026",
                       bench::MoreClientsSql(loans / 2, "BL") + EnlargeSql(loans)))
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
    if (b.BoxShown()) status = 1;
    b.Finish();
    return status;
}
