// "Avala", the loans a person backs as guarantor, on a database enlarged to 100,000 loans, each with one or
// two guarantors of common Mexican names (about 150,000 guarantors): the whole fill of the window (its
// select sent and its grid written) against the time of "select * from saval_avala(...)" alone, for a person
// who backs a few loans and for a paternal surname alone, which thousands of guarantors carry.
// Goal: the fill within 1.2x of its select.
#include <cstdio>
#include <string>
#include "BenchSupport.h"
#include "common/Command.h"
#include "loans/dlgAvala.h"

namespace {

const int kRuns = 15;

// 20,000 borrowers, 100,000 loans, a guarantor for every loan and a second for every other one; José Ángel
// Muñoz Peña backs five of them.
const char* const kLoans = R"SQL(
    SET session_replication_role = replica;  -- the change log's triggers are not what is measured
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 100000 + g, 1, 100000 + 1 + g % 20000 FROM generate_series(1, 100000) AS g;
    INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          monto, fecha, nosolicitud, tipointegrante, usuarioalta)
    SELECT 100000 + g, 1, 'PI', 'ADM', 'ADM', 1, 100000 + 1 + g % 20000, 1 + g % 7, 1, 4,
           'PA' || lpad(g::text, 8, '0'), 12, 36, 72, 1000 + (g % 150) * 100, date '2020-01-01' + (g % 3650),
           100000 + g, 4, 'ADM'
    FROM generate_series(1, 100000) AS g;
)SQL";
const char* const kGuarantors = R"SQL(,
         v AS (SELECT g, k FROM generate_series(1, 100000) AS g, generate_series(1, 2) AS k WHERE k = 1 OR g % 2 = 0)
    INSERT INTO aval (empresaid, prestamoid, tipoviviendaid, nombre, paterno, materno, calle, coloniaid,
                      municipioid, estadoid)
    SELECT 1, 100000 + v.g, 1,
           CASE WHEN v.k = 1 AND v.g % 20000 = 7 THEN 'JOSÉ ÁNGEL' ELSE a.nom[1 + (v.g * 7 + v.k) % 30] END,
           CASE WHEN v.k = 1 AND v.g % 20000 = 7 THEN 'MUÑOZ' ELSE a.ap[1 + (v.g + v.k * 13) % 50] END,
           CASE WHEN v.k = 1 AND v.g % 20000 = 7 THEN 'PEÑA' ELSE a.ap[1 + ((v.g / 50) + v.k) % 50] END,
           'CALLE ' || v.g, 1, 1, 21
    FROM a, v;
    SET session_replication_role = DEFAULT;
    SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), (SELECT max(prestamoid) FROM prestamo));
)SQL";

struct Lookup
{
    const char* paterno;
    const char* materno;
    const char* nombre;
};

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("avala_bench", "zelvo_bench_avala");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more loans with their guarantors",
                           bench::MoreClientsSql(20000, "BA") + kLoans + bench::CommonNamesSql() + kGuarantors,
                           &exitCode))
        return exitCode;
    b.QuietEcho();
    std::printf("100,000 more loans, 150,000 more guarantors; runs: %d (medians)\n", kRuns);
    int status = 0;
    for (const Lookup& l : {Lookup{"munoz", "pena", "jose angel"}, Lookup{"hernandez", "", ""}}) {
        const std::string select = FormatCommand("select * from saval_avala(%i, '%s', '%s', '%s');", 0, l.paterno,
                                                 l.materno, l.nombre);
        const long long found = b.Count(FormatCommand("select count(*) from saval_avala(0, '%s', '%s', '%s')",
                                                      l.paterno, l.materno, l.nombre));
        auto* dlg = new dlgAvala(nullptr, l.paterno, l.materno, l.nombre); // warms the server's caches and plans
        dlg->Show();
        bench::Bench::DrainEvents();
        const double s = bench::Bench::Time(kRuns, [&] { bench::Bench::Run(select); });
        const double f = bench::Bench::Time(kRuns, [&] { dlg->FillGrid(); });
        const double d = bench::Bench::Time(kRuns, [&] {
            dlg->FillGrid();
            bench::Bench::Draw(dlg->Grid());
        });
        if (dlg->Grid()->GetNumberRows() != found || b.BoxShown()) status = 1;
        dlg->Destroy();
        bench::Bench::DrainEvents();
        std::printf("  %s (%lld loans)\n", select.c_str(), found);
        std::printf("    the select alone:          %8.2f ms\n", s * 1000);
        std::printf("    the window's fill:         %8.2f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
        std::printf("    the fill, drawn:           %8.2f ms  (%.2fx)\n", d * 1000, d / s);
    }
    if (status) std::fprintf(stderr, "avala_bench: the list did not show the loans found\n");
    return b.End(status);
}
