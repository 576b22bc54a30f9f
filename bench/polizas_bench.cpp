// The journal entry list "Polizas" on a month of 20,000 entries (March 2027, all types, two lines each) and a
// year of 240,000 around it: the refill of the window (F2: the select, the grid made to hold its rows,
// drawn), against the time of its select "select * from spolizas(1,2027,3,'ADM','<');" alone. Goal: within
// 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "accounting/dlgPolizas.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kSelect = "select * from spolizas(1,2027,3,'ADM','<');";
const int kRuns = 15;
const int kMonth = 20000; // entries of the listed month

// 20,000 entries in every month of 2027 (types D, I, E and O in turn), two balanced lines each, numbered per
// period and type as the counters say.
const char *const kEntries = R"SQL(
    SET session_replication_role = replica;
    INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto,
                        seriealta)
    SELECT 1, 'ADM', p.periodoid, make_date(2027, m, 1 + n % 28), (ARRAY['D', 'I', 'E', 'O'])[1 + n % 4],
           1 + n / 4, 1 + n / 4, 'P', 'MOVIMIENTO DE PRUEBA ' || n || ' DEL MES ' || m, 'ADM'
    FROM generate_series(1, 12) AS m CROSS JOIN generate_series(0, 19999) AS n
    JOIN periodo p ON p.sucursalid = 1 AND p.ejercicio = 2027 AND p.periodo = m;
    INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
    SELECT z.sucursalid, z.periodoid, z.polizaid, CASE WHEN l = 1 THEN '540104' ELSE '110102' END,
           CASE WHEN l = 1 THEN 1 + z.polizaid % 997 ELSE 0 END,
           CASE WHEN l = 2 THEN 1 + z.polizaid % 997 ELSE 0 END, 'PRUEBA', 'MOVIMIENTO DE PRUEBA'
    FROM poliza z CROSS JOIN generate_series(1, 2) AS l
    WHERE z.concepto LIKE 'MOVIMIENTO DE PRUEBA %';
    INSERT INTO polizanumero AS x (periodoid, tipo, ultimo)
    SELECT periodoid, tipo, max(numero) FROM poliza GROUP BY periodoid, tipo
    ON CONFLICT (periodoid, tipo) DO UPDATE SET ultimo = greatest(x.ultimo, EXCLUDED.ultimo);
    SET session_replication_role = DEFAULT;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("polizas_bench", "zelvo_bench_polizas");
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "240,000 entries in 2027, 20,000 of them in March", kEntries,
                                     &exitCode, "polizas-bench-echo.log"))
        return exitCode;
    LoadCatalogs();
    SetClockHook([] { return wxDateTime(15, wxDateTime::Mar, 2027, 10, 0, 0); });
    const long long month = bench::Bench::Count("select count(*) from spolizas(1,2027,3,'ADM','<')");

    auto *dlg = new dlgPolizas(nullptr);
    ShowChoiceText(dlg->Tipo(), "<TODAS>");
    dlg->Show();
    bench::Bench::Draw(dlg);

    int status = month == kMonth ? 0 : 1;
    bench::Bench::Run(kSelect); // warm the server's caches and plans once
    // F2 as the user presses it: the command and the fill; then the grid drawn.
    auto draw = [dlg] { bench::Bench::Draw(dlg->Grid()); };
    const std::vector<double> t =
        bench::Bench::TimeByTurns(kRuns, {[] { bench::Bench::Run(kSelect); }, [dlg] { SendCommand(dlg, 0); }, draw,
                                          [&] {
                                              dlg->Grid()->Refresh();
                                              draw();
                                          }});
    if (dlg->Grid()->GetNumberRows() != month || b.BoxShown())
        status = 1;
    dlg->Destroy();
    bench::Bench::DrainEvents();

    std::printf("Entries in the month: %lld; runs: %d (medians)\n", month, kRuns);
    bench::PrintRefillFigures(kSelect, t);
    if (status)
        std::fprintf(stderr, "polizas_bench: the list did not show the month's entries\n");

    SetClockHook(nullptr);
    return b.End(status);
}
