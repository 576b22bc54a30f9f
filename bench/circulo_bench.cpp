// The second bureau's natural-person file on a database enlarged to 50,000 more loans of natural persons
// (twelve monthly instalments each, disbursed over the ten months before the cut-off, a third paid up to the
// day, a third only their first two instalments, a third nothing): the window's whole refresh ("Reporte para
// circulo de credito PF", its fill of the grid and the row store) against
// "select * from rburocredito(0,'2031-06-30');" alone (goal: within 1.2x), and the writing of
// "reporteburo.csv" from its rows.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h). With --prepare it only
// builds the database and leaves it.
#include <cstdio>
#include <string>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "reports/loans/dlgCirculoF.h"
#include "support/DialogInput.h"

namespace {

const int kRuns = 3;
const int kLoans = 50000;

// Clients 100,001 on (BenchSupport's natural persons), one loan each of 6,000.00 in twelve instalments every
// 30 days, disbursed from 2 September 2030 on, a day later for every loan up to 300 days; their payments on
// the due days, each with its detail.
std::string EnlargeSql()
{
    return bench::MoreClientsSql(kLoans, "BC") + R"SQL(
SET client_min_messages = warning;
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 400000 + g, 1, 100000 + g FROM generate_series(1, 50000) g;
INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                      noprestamo, noamortizaciones, tasanormal, tasamoratorio, periododias, monto, saldoinsoluto,
                      fecha, fechaentrega, fechavencimiento, nosolicitud, tipointegrante, usuarioalta, promotor)
SELECT 400000 + g, 1, 'PI', 'ADM', 'ADM', 1, 100000 + g, 3, 'PB' || lpad(g::text, 8, '0'), 12, 36, 72, 30,
       6000, 6000, date '2030-09-01' + g % 300, date '2030-09-02' + g % 300, date '2030-09-02' + g % 300 + 360,
       400000 + g, 4, 'ADM', 'ADM'
FROM generate_series(1, 50000) g;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
SELECT 400000 + g, k, date '2030-09-02' + g % 300 + 30 * k, 6000 - 500 * (k - 1), 500,
       round((6000 - 500 * (k - 1)) * 0.03, 2), round(round((6000 - 500 * (k - 1)) * 0.03, 2) * 0.16, 2)
FROM generate_series(1, 50000) g CROSS JOIN generate_series(1, 12) k;
INSERT INTO abonoprestamo (prestamoid, clienteid, folio, serie, fecha, nopago, capital, interes, iva, importe)
SELECT a.prestamoid, p.clienteid, a.noamortizacion, 'ADM', a.fechavencimiento, a.noamortizacion, a.capital, a.interes,
       a.iva, a.capital + a.interes + a.iva
FROM amortizacion a JOIN prestamo p ON p.prestamoid = a.prestamoid
WHERE a.prestamoid > 400000 AND a.fechavencimiento <= date '2031-06-30'
  AND (a.prestamoid % 3 = 0 OR (a.prestamoid % 3 = 1 AND a.noamortizacion <= 2));
INSERT INTO abonoprestamodetalle (abonoprestamoid, amortizacionid, capital, interes, iva)
SELECT b.abonoprestamoid, a.amortizacionid, a.capital, a.interes, a.iva
FROM abonoprestamo b JOIN amortizacion a ON a.prestamoid = b.prestamoid AND a.noamortizacion = b.nopago
WHERE b.prestamoid > 400000;
UPDATE amortizacion a SET capitalpagado = a.capital, interespagado = a.interes, ivapagado = a.iva, estatus = 2,
  fechapago = b.fecha
FROM abonoprestamo b WHERE b.prestamoid = a.prestamoid AND b.nopago = a.noamortizacion AND b.prestamoid > 400000;
)SQL";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("circulo_bench", "zelvo_bench_circulo");
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "50,000 more loans, 600,000 instalments, two thirds with payments",
                                     EnlargeSql(), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    const bench::WorkFolder folder("circulo-bench-work");
    gNombreSucursal = "<CONSOLIDADO>";

    auto* window = new dlgCirculoF(nullptr);
    ChooseDate(window->Fecha(), 2031, 6, 30);
    window->Sucursal()->SetSelection(0);
    const bench::Figures refresh = b.Measure(kRuns, "refresh of the file's rows",
                                             "select * from rburocredito(0,'2031-06-30');", [window] {
                                                 SendCommand(window, 10007);
                                                 bench::Bench::Draw(window);
                                                 return window->Report().Grid()->GetNumberRows();
                                             });
    const double file = bench::Bench::Time(kRuns, [window] { SendCommand(window, 10006); });
    window->Destroy();

    bench::PrintFigures(kRuns, {refresh});
    std::printf("  reporteburo.csv of %d rows written in %.2f s\n", refresh.shown, file);
    return b.End();
}
