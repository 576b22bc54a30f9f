// The individual loan payment window's fills on a database enlarged to 30,000 loans in force (180,000
// instalments): each fill (the loan's rows due, the settlement and the settlement with interest for so many
// days) as the window does it, grid and totals included, against its stored function's own time on the same
// connection. The goal is a window within 1.2 times its function.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/cFecha.h"
#include "servicing/dlgAbonoI.h"
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <wx/frame.h>

namespace {

const int kRuns = 41;

// 30,000 more loans in force, each with the demo loan's schedule, for the new clients; the demo client holds
// five of them.
const char *const kLoans = R"SQL(
    CREATE TEMP TABLE nuevos AS
    SELECT n, CASE WHEN n <= 4 THEN 9 ELSE c.clienteid END AS clienteid
    FROM generate_series(1, 30000) AS n
    JOIN (SELECT clienteid, row_number() OVER (ORDER BY clienteid) - 1 AS k FROM cliente WHERE clave LIKE 'BA%') c
      ON c.k = (n - 1) % 10000;
    CREATE TEMP TABLE mapa AS
    SELECT n.n, nextval(pg_get_serial_sequence('prestamo', 'prestamoid'))::integer AS prestamoid, n.clienteid
    FROM nuevos n;
    INSERT INTO prestamo
    SELECT (jsonb_populate_record(p, jsonb_build_object('prestamoid', m.prestamoid, 'clienteid', m.clienteid,
                                                        'noprestamo', 'BP' || lpad(m.n::text, 7, '0')))).*
    FROM mapa m, prestamo p WHERE p.clienteid = 9 AND p.estatusprestamoid IN (3, 4);
    INSERT INTO amortizacion
    SELECT (jsonb_populate_record(a, jsonb_build_object(
              'amortizacionid', nextval(pg_get_serial_sequence('amortizacion', 'amortizacionid')),
              'prestamoid', m.prestamoid))).*
    FROM mapa m, amortizacion a JOIN prestamo p ON p.prestamoid = a.prestamoid
    WHERE p.clienteid = 9 AND p.noprestamo NOT LIKE 'BP%';
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("abonoi_bench", "zelvo_bench_abonoi");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "30,000 more loans in force, 180,000 instalments",
                           bench::FiledClientsSql(10000, "BA") + kLoans, &exitCode))
        return exitCode;
    gSucursalID = 1;
    gSerie = "ADM";
    const std::string numero = bench::Bench::Text("SELECT noprestamo FROM sprestamosvigentes(9) LIMIT 1");
    cFecha hoy;
    hoy.Today();
    b.QuietEcho("abonoi-bench-echo.log");

    auto *frame = new wxFrame(nullptr, wxID_ANY, "caja");
    auto *dlg = new dlgAbonoI(frame, 9, "CLAVE", hoy);
    dlg->PrestamoChoice()->SetSelection(0);
    dlg->DiasField()->SetValue("15");
    struct Fill
    {
        const char *name;
        std::string sql;
        std::function<void()> window;
    };
    const std::string fecha = hoy.TextoSQL;
    const Fill fills[] = {
        {"scalculopagoindividual", "select * from scalculopagoindividual(9,'" + numero + "', '" + fecha + "')",
         [dlg] { dlg->LlenaGrid(); }},
        {"scalculopagoindividualliquidar",
         "select * from scalculopagoindividualliquidar(9,'" + numero + "', '" + fecha + "')",
         [dlg] { dlg->LlenaGridLiquidar(); }},
        {"scalculopagoindividualliquidari",
         "select * from scalculopagoindividualliquidari(9,'" + numero + "', '" + fecha + "', 15)",
         [dlg] { dlg->LlenaGridLiquidarInteres(); }},
    };
    int status = 0;
    std::printf("Loans of the client: %d; runs: %d (medians)\n", static_cast<int>(dlg->PrestamoChoice()->GetCount()),
                kRuns);
    for (const Fill &f : fills) {
        const std::vector<double> t = bench::Bench::TimeByTurns(kRuns, {[&] { bench::Bench::Run(f.sql); }, f.window});
        std::printf("  %-34s function %7.2f ms  window %7.2f ms  ratio %.2f\n", f.name, t[0] * 1000, t[1] * 1000,
                    t[1] / t[0]);
        if (dlg->Grid()->GetNumberRows() < 2)
            status = 1;
    }
    const std::vector<double> open =
        bench::Bench::TimeByTurns(11, {[] { bench::Bench::Run("SELECT * from sprestamosvigentes(9)"); },
                                       [&] { delete new dlgAbonoI(frame, 9, "CLAVE", hoy); }});
    std::printf("  %-34s function %7.2f ms  window opened %7.2f ms\n", "sprestamosvigentes", open[0] * 1000,
                open[1] * 1000);

    dlg->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return b.End(status);
}
