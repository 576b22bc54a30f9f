// Collector assignment and the bonuses report on a database enlarged to 20,000 loans (nine in ten in force,
// followed by GES and ADM in turn) with 100,000 payments over 2031, one in four waiving interest or late
// interest: the assignment window's refresh ("Asignacion de gestores", its whole fill of the table) against
// "select * from sasignaciongestores(...);" alone, for every collector and for one; the bonuses report's
// refresh (grid and row store) against "select * from rbonificaciones(...);" alone, over a month and over the
// year (goal: within 1.2x); and one save that moves 2,000 ticked loans to another collector, the refill after
// it included (goal: 5 s).
// Needs the test cluster's environment and a display (see BenchSupport.h). With --prepare it only builds the
// database and leaves it.
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "ReportBench.h"
#include "collections/dlgAsignacionGestores.h"
#include "collections/dlgRBonificaciones.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "model/Catalogs.h"

namespace {

const char* const kName = "asignacion_bench";
const char* const kDatabase = "zelvo_bench_asignacion";
const int kRuns = 11;
const int kMoved = 2000;

// Loans BG00000001.. of the clients of the same number, one each, every tenth settled; five payments each,
// spread over the days of 2031, one in four waiving 10.00 of interest and (every other one of those) 2.50 of
// late interest.
const char* const kEnlarge = R"SQL(
    SET session_replication_role = replica;  -- the change log's triggers are not what is measured
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 100000 + g, 1, 100000 + g FROM generate_series(1, 20000) AS g;
    INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          periododias, monto, saldoinsoluto, fecha, fechaentrega, fechavencimiento, nosolicitud,
                          tipointegrante, destino, usuarioalta, promotor, siguientefolio)
    SELECT 100000 + g, 1, 'PI', CASE WHEN g % 2 = 0 THEN 'GES' ELSE 'ADM' END, 'ADM', 1, 100000 + g,
           CASE WHEN g % 10 = 0 THEN 6 ELSE 3 END, 1, 4, 'PB' || lpad(g::text, 8, '0'), 12, 48, 96, 7, 6000,
           CASE WHEN g % 10 = 0 THEN 0 ELSE 6000 - (g % 12) * 500 END, date '2030-12-20',
           date '2030-12-30' + g % 300, date '2030-12-30' + g % 300 + 84, 100000 + g, 4, 'CAPITAL DE TRABAJO',
           'ADM', 'ADM', 6
    FROM generate_series(1, 20000) AS g;
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, folio, serie, fecha, nopago, tipo, capital,
                               interes, moratorio, iva, bonificacioninteres, bonificacionmoratorio, importe)
    SELECT 100000 + g, 100000 + g, 0, k, 'CJA', date '2031-01-01' + (g * 7 + k * 61) % 365, k, 'C', 500, x.interes,
           x.moratorio, x.iva, CASE WHEN x.bonifica THEN 10 ELSE 0 END,
           CASE WHEN x.bonifica AND k % 2 = 0 THEN 2.5 ELSE 0 END, 500 + x.interes + x.moratorio + x.iva
    FROM generate_series(1, 20000) AS g
    CROSS JOIN generate_series(1, 5) AS k
    CROSS JOIN LATERAL (SELECT (g + k) % 4 = 0 AS bonifica, 40.00 - k AS interes,
                               CASE WHEN k % 3 = 0 THEN 6.25 ELSE 0 END AS moratorio) y
    CROSS JOIN LATERAL (SELECT y.bonifica, y.interes, y.moratorio,
                               round((y.interes + y.moratorio) * 0.16, 2) AS iva) x;
    SET session_replication_role = DEFAULT;
    SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), (SELECT max(prestamoid) FROM prestamo));
)SQL";

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kName, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "20,000 loans, 100,000 payments over 2031",
                                     bench::MoreClientsSql(20000, "BG") + kEnlarge, &exitCode))
        return exitCode;
    LoadCatalogUsuarios();

    std::vector<bench::Figures> figures;
    auto* asignacion = new dlgAsignacionGestores(nullptr);
    asignacion->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    const auto fillAsignacion = [asignacion] {
        asignacion->Report().Fill();
        return asignacion->Report().Table()->GetRowCount();
    };
    figures.push_back(b.Measure(kRuns, "assignment, every collector",
                                "select * from sasignaciongestores(0,  '', '', '' );", fillAsignacion));
    // A user of the list by serie.
    const auto choose = [](wxOwnerDrawnComboBox* list, const wxString& serie) {
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (list->GetString(i).StartsWith(serie + " ")) ShowChoiceText(list, list->GetString(i));
    };
    choose(asignacion->Gestores(), "GES");
    figures.push_back(b.Measure(kRuns, "assignment, GES", "select * from sasignaciongestores(0,  'GES', '', '' );",
                                fillAsignacion));

    auto* bonificaciones = new dlgRBonificaciones(nullptr);
    bonificaciones->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    bench::MeasureSpans(
        b, kRuns, bonificaciones,
        {{"bonuses of a month", wxDateTime(1, wxDateTime::Mar, 2031), wxDateTime(31, wxDateTime::Mar, 2031),
          "select * from rbonificaciones(0, '2031-03-01', '2031-03-31', '', '', '', 0);"},
         {"bonuses of the year", wxDateTime(1, wxDateTime::Jan, 2031), wxDateTime(31, wxDateTime::Dec, 2031),
          "select * from rbonificaciones(0, '2031-01-01', '2031-12-31', '', '', '', 0);"}},
        [](dlgRBonificaciones& w) { return w.Report().Grid()->GetNumberRows(); }, figures);
    bonificaciones->Destroy();

    // One save of 2,000 ticked loans of both collectors to CJA: the clients' keys up to BG00002222 hold 2,000
    // loans in force.
    ShowChoiceText(asignacion->Gestores(), "");
    asignacion->ClaveDesde()->ChangeValue("BG00000001");
    asignacion->ClaveHasta()->ChangeValue("BG00002222");
    asignacion->Report().Fill();
    wxAdvTable* table = asignacion->Report().Table();
    const int listed = table->GetRowCount();
    for (int r = 0; r < listed; ++r) table->m_model->SetValue(r, dlgAsignacionGestores::ColMarca, "1");
    choose(asignacion->NuevosGestores(), "CJA");
    // The save's boxes are part of the work: its question answered Yes, its success OK.
    b.Expect("Registrar ?", wxID_YES);
    b.Expect("Registro Exitoso", wxID_OK);
    const auto saveStart = bench::Clock::now();
    asignacion->Guardar();
    const double save = bench::Seconds(saveStart, bench::Clock::now());
    const long long moved = bench::Bench::Count("select count(*) from sasignaciongestores(0, 'CJA', '', '');");
    asignacion->Destroy();

    bench::PrintFigures(kRuns, figures);
    std::printf("  save of %d ticked loans          %lld moved   %8.2f s  (goal 5.00 s)\n", listed, moved, save);
    const bool wrong = listed != kMoved || moved != kMoved;
    if (wrong)
        std::fprintf(stderr, "%s: %d loans listed and %lld moved, not %d\n", kName, listed, moved, kMoved);
    return b.End(wrong ? 1 : 0);
}
