// The collection letters on a database enlarged to 20,000 clients with a loan each, 240,000 weekly
// instalments in all, a third of the loans paid up to the day: the window's refresh ("Cartas de cobranza",
// its whole fill of the table and the row store) against "select * from scartascobranza(...);" alone (goal:
// within 1.2x), and a run of 100 debtor letters until the joined file is written (goal: 2 minutes).
// Needs the test cluster's environment and a display (see bench/BenchSupport.h), ZELVO_RESOURCES and pdftk.
// With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "collections/dlgCartasCobranza.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "model/Catalogs.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

const int kRuns = 9;
const int kLetters = 100;

// Clients BC00000001.. with an address and a telephone, one loan each of twelve weekly instalments, the
// first due from 6 January 2031 on, a day later for every loan up to 150 days; on 1 June 2031 the loans of
// every third client have paid all that was due, the others owe from 1 to 146 days.
const char *const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                     nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud, calle, noexterior,
                     coloniaid, municipioid, telefonocasa)
SELECT 300000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 300000 + g, 'BC' || lpad(g::text, 8, '0'), 'NOMBRE ' || g,
       'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2020-01-01', 'CALLE ' || (g % 300), (g % 90)::text,
       1, 1, '222' || lpad(g::text, 7, '0')
FROM generate_series(1, 20000) AS g;
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 300000 + g, 1, 300000 + g FROM generate_series(1, 20000) AS g;
INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                      finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                      periododias, monto, saldoinsoluto, fecha, fechaentrega, fechavencimiento, nosolicitud,
                      tipointegrante, destino, usuarioalta, promotor)
SELECT 300000 + g, 1, 'PI', 'GES', 'ADM', 1, 300000 + g, 3, 1, 4, 'PC' || lpad(g::text, 8, '0'), 12, 48, 96, 7,
       6000, 6000, date '2030-12-25', date '2030-12-30' + g % 150, date '2030-12-30' + g % 150 + 84, 300000 + g, 4,
       'CAPITAL DE TRABAJO', 'ADM', 'ADM'
FROM generate_series(1, 20000) AS g;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
SELECT 300000 + g, k, date '2030-12-30' + g % 150 + 7 * k, 6000 - 500 * (k - 1), 500,
       round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2),
       round(round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2) * 0.16, 2)
FROM generate_series(1, 20000) AS g CROSS JOIN generate_series(1, 12) AS k;
UPDATE amortizacion x SET capitalpagado = capital, interespagado = interes, ivapagado = iva, estatus = 2,
       fechapago = x.fechavencimiento
WHERE x.prestamoid BETWEEN 300001 AND 320000 AND x.prestamoid % 3 = 0 AND x.fechavencimiento < date '2031-06-01';
UPDATE prestamo p SET saldoinsoluto = p.monto - s.pagado, fechaultimopago = s.ultimo
FROM (SELECT prestamoid, sum(capitalpagado) pagado, max(fechapago) ultimo FROM amortizacion
      WHERE prestamoid BETWEEN 300001 AND 320000 GROUP BY prestamoid) s
WHERE s.prestamoid = p.prestamoid;
ANALYZE;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("cartas_bench", "zelvo_bench_cartas");
    if (!b.Start(argv[0]))
        return 2;
    if (!b.PrepareSaid("20,000 loans, 240,000 instalments, a third paid up to the day", kData))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv))
        return 0;
    if (!b.OpenSession())
        return 1;
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    gSerie = "ADM";
    const bench::WorkFolder folder("cartas-bench-work"); // the letters go there
    b.QuietEcho("cartas-bench-echo.log");
    LoadCatalogSucursales();
    LoadCatalogRangosCartasCobranza();
    SetClockHook([] { return wxDateTime(1, wxDateTime::Jun, 2031, 9, 0, 0); });

    auto *window = new dlgCartasCobranza(nullptr);
    const bench::Figures refresh = b.Measure(kRuns, "refresh of the list",
                                             "select * from scartascobranza(1, '2031-06-01', -1, '', '' );", [window] {
                                                 SendCommand(window, dlgCartasCobranza::IdActualizar);
                                                 return window->Report().Table()->GetRowCount();
                                             });

    // 100 rows whose days fall in one regular letter's range, the others unticked.
    wxAdvTable *table = window->Report().Table();
    int ticked = 0;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const long dias = std::atol(table->GetCellValue(r, 2).utf8_str());
        const bool tick = ticked < kLetters && dias >= 1 && dias <= 90;
        table->m_model->SetValue(r, 1, tick ? "1" : "0");
        ticked += tick;
    }
    auto start = bench::Clock::now();
    window->PrintCartas(kCartaDeudor);
    const double letters = bench::Seconds(start, bench::Clock::now());
    const int pages = PdfPages("cartacobranzai.pdf");
    window->Destroy();

    SetClockHook(nullptr);

    const int status = b.BoxShown() || pages != kLetters ? 1 : 0;
    bench::PrintFigures(kRuns, {refresh});
    std::printf("  %d debtor letters     joined file of %d pages in %.1f s (goal 120 s)\n", ticked, pages, letters);
    b.Finish();
    return status;
}
