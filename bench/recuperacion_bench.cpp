// The recovery by dates and collection management reports on a database enlarged to 20,000 loans (one in five a
// member of a group application of four, paid together) with 100,000 payments and 50,000 collection actions in
// March 2031: each window's whole refresh (grid and rows) against its function alone, over the month, the
// recovery report also grouped and for one collector (goal: within 1.2x).
// Needs the test cluster's environment and a display (see BenchSupport.h). With --prepare it only builds the
// database and leaves it.
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "reports/portfolio/dlgRGestion.h"
#include "reports/portfolio/dlgRecuperacionFecha.h"

namespace {

const char* const kName = "recuperacion_bench";
const char* const kDatabase = "zelvo_bench_recuperacion";
const int kRuns = 11;

// Loans RB00000001.. of the clients of the same number, followed by GES and ADM in turn; the first 4,000 are
// the members of 1,000 group applications of group 2, whose four members pay in one transaction. Five payments
// each over March 2031, and two or three collection actions per loan by GES, ADM or CJA.
const char* const kEnlarge = R"SQL(
    SET session_replication_role = replica;  -- the change log's triggers are not what is measured
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 100000 + g, CASE WHEN g <= 4000 THEN 2 ELSE 1 END, 100000 + g FROM generate_series(1, 20000) AS g;
    INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          periododias, monto, saldoinsoluto, fecha, fechaentrega, fechavencimiento, nosolicitud,
                          tipointegrante, destino, usuarioalta, promotor, siguientefolio)
    SELECT 100000 + g, 1, CASE WHEN g <= 4000 THEN 'PG' ELSE 'PI' END, CASE WHEN g % 2 = 0 THEN 'GES' ELSE 'ADM' END,
           'ADM', CASE WHEN g <= 4000 THEN 2 ELSE 1 END, 100000 + g, 3, 1, 4, 'RB' || lpad(g::text, 8, '0'), 12, 48,
           96, 7, 6000, 3500, date '2030-12-20', date '2031-01-05', date '2031-03-30',
           CASE WHEN g <= 4000 THEN 100000 + ((g - 1) / 4) * 4 + 1 ELSE 100000 + g END, 4, 'CAPITAL DE TRABAJO',
           'ADM', 'ADM', 6
    FROM generate_series(1, 20000) AS g;
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, folio, serie, fecha, nopago, tipo, capital,
                               interes, moratorio, iva, otros, ivaotros, importe)
    SELECT 100000 + g, 100000 + g, CASE WHEN g <= 4000 THEN 900000 + ((g - 1) / 4) * 5 + k ELSE 0 END, k, 'CJA',
           date '2031-03-01' + (CASE WHEN g <= 4000 THEN (g - 1) / 4 ELSE g END * 7 + k * 5) % 31, k, 'C', 500,
           40.00 - k, x.moratorio, x.iva, x.otros, round(x.otros * 0.16, 2),
           500 + 40.00 - k + x.moratorio + x.iva + x.otros + round(x.otros * 0.16, 2)
    FROM generate_series(1, 20000) AS g
    CROSS JOIN generate_series(1, 5) AS k
    CROSS JOIN LATERAL (SELECT CASE WHEN k % 3 = 0 THEN 6.25 ELSE 0 END AS moratorio,
                               CASE WHEN g % 5 = 0 THEN 12.50 ELSE 0 END AS otros) y
    CROSS JOIN LATERAL (SELECT y.moratorio, y.otros, round((40.00 - k + y.moratorio) * 0.16, 2) AS iva) x;
    INSERT INTO gestion (tipo, eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado, fechavigencia)
    SELECT 0, 1 + (g + k) % 7, 100000 + g, (ARRAY['GES', 'ADM', 'CJA'])[1 + (g + k) % 3], 100000 + g,
           date '2031-03-01' + (g * 3 + k * 11) % 31, 'LLAMADA ' || k || ' AL CLIENTE ' || g, 'PROMETE PAGAR',
           CASE WHEN k = 2 THEN NULL ELSE date '2031-03-01' + (g * 3 + k * 11) % 31 + 7 END
    FROM generate_series(1, 20000) AS g
    CROSS JOIN generate_series(1, 3) AS k
    WHERE k < 3 OR g % 2 = 0;
    SET session_replication_role = DEFAULT;
    SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), (SELECT max(prestamoid) FROM prestamo));
)SQL";

void SetMarch(wxDatePickerCtrl* from, wxDatePickerCtrl* to)
{
    from->SetValue(wxDateTime(1, wxDateTime::Mar, 2031));
    to->SetValue(wxDateTime(31, wxDateTime::Mar, 2031));
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kName, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv,
                                     "20,000 loans, 100,000 payments and 50,000 collection actions in March 2031",
                                     bench::MoreClientsSql(20000, "RB") + kEnlarge, &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    LoadCatalogUsuarios();
    LoadCatalogEmpresas();

    std::vector<bench::Figures> figures;
    auto* recuperacion = new dlgRecuperacionFecha(nullptr);
    SetMarch(recuperacion->FechaInicial(), recuperacion->FechaFinal());
    const auto fillRecuperacion = [recuperacion] {
        recuperacion->Report().Fill();
        return recuperacion->Report().Grid()->GetNumberRows();
    };
    figures.push_back(b.Measure(kRuns, "recovery, the month",
                                "select * from rrecuperacionfecha(1, '2031-03-01', '2031-03-31', '', '', '', 0, 0);",
                                fillRecuperacion));
    recuperacion->Agrupar()->SetValue(true);
    figures.push_back(b.Measure(kRuns, "recovery, the month grouped",
                                "select * from rrecuperacionfecha(1, '2031-03-01', '2031-03-31', '', '', '', 1, 0);",
                                fillRecuperacion));
    recuperacion->Agrupar()->SetValue(false);
    for (unsigned i = 0; i < recuperacion->Gestores()->GetCount(); ++i)
        if (recuperacion->Gestores()->GetString(i).StartsWith("GES ")) recuperacion->Gestores()->SetSelection(i);
    figures.push_back(b.Measure(kRuns, "recovery, the month of GES",
                                "select * from rrecuperacionfecha(1, '2031-03-01', '2031-03-31', '', '', 'GES', 0, 0);",
                                fillRecuperacion));
    recuperacion->Destroy();

    auto* gestion = new dlgRGestion(nullptr);
    SetMarch(gestion->FechaInicial(), gestion->FechaFinal());
    figures.push_back(b.Measure(kRuns, "collection actions, the month",
                                "select * from rgestion(1, '2031-03-01', '2031-03-31', '', '', '' );", [gestion] {
                                    gestion->Report().Fill();
                                    return gestion->Report().Grid()->GetNumberRows();
                                }));
    gestion->Destroy();

    bench::PrintFigures(kRuns, figures);
    return b.End();
}
