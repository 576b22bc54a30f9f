// The lists "Grupos" and "Empresas" on the demo enlarged to 1,000 groups of ten members (as the log-in bench
// enlarges it) and 1,000 employer companies: each list's refresh (the catalogue reloaded and the grid
// refilled) against the catalogue's select alone, "SELECT * from sgrupo(NULL);" and
// "SELECT * from sempresa(null);". Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "clients/dlgEmpresasGrid.h"
#include "clients/dlgGrupoGrid.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each select's text is used three times in main: run once to warm the server, timed as the
// baseline and printed as the label of its figure. It has to stay the select that the list's own
// refresh sends, or the ratio compares two different queries.
const char *const kGrupos = "SELECT * from sgrupo(NULL);";
const char *const kEmpresas = "SELECT * from sempresa(null);";
const int kRuns = 9;

// The new clients in 1,000 groups of ten, and 1,000 more companies.
const char *const kGroupsAndCompanies = R"SQL(
    INSERT INTO grupo (sucursalid, nombre, nointegrantes, horapago)
    SELECT 1, 'GRUPO SOLIDARIO DE PRUEBA ' || g, 10, lpad((8 + g % 10)::text, 2, '0') || ':00'
    FROM generate_series(1, 1000) AS g;
    INSERT INTO integrante (clienteid, grupoid, nointegrante, marca)
    SELECT c.clienteid, gr.grupoid, c.n % 10 + 1, 1
    FROM (SELECT clienteid, row_number() OVER (ORDER BY clienteid) - 1 AS n
          FROM cliente WHERE clave LIKE 'GX%') c
    JOIN (SELECT grupoid, row_number() OVER (ORDER BY grupoid) - 1 AS n
          FROM grupo WHERE nombre LIKE 'GRUPO SOLIDARIO DE PRUEBA %') gr ON gr.n = c.n / 10;
    INSERT INTO empresa (estadoid, municipioid, coloniaid, nombre, calle, noexterior, nointerior, entrecalles,
                         referenciadomicilio, codigopostal)
    SELECT 21, 1, 1 + g % 9, 'EMPRESA EMPLEADORA DE PRUEBA NÚMERO ' || g || ', S.A. DE C.V.', 'AV. REFORMA',
           (100 + g)::text, '', 'CALLE 7 NTE. Y CALLE 9 NTE.', 'EDIFICIO DE OFICINAS', 72000
    FROM generate_series(1, 1000) AS g;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("grupos_bench", "zelvo_bench_grupos");
    int exitCode = 0;
    // The clients' SQL must come before kGroupsAndCompanies, whose members are picked from the
    // clients with a clave starting with GX. These are ranked from 0, so rank 57 goes to the group
    // of rank 57 / 10 = 5 as member 57 % 10 + 1 = 8. When the start returns false, the program
    // ends with the code left in exitCode.
    if (!bench::StartBench(b, argc, argv, "1,000 groups of ten, 1,000 companies",
                           bench::FiledClientsSql(10000, "GX", "SOCIA") + kGroupsAndCompanies, &exitCode))
        return exitCode;

    b.QuietEcho("grupos-bench-echo.log");
    LoadCatalogGrupos();
    LoadCatalogEmpresas();
    // Taken from the loaded catalogues rather than written as 1,000, since the demo's own groups
    // and companies count too; the check after the timing compares the grids with these sizes.
    const size_t grupos = CatalogoGrupos.size(), empresas = CatalogoEmpresas.size();
    auto *grupoList = new dlgGrupoGrid(nullptr);
    auto *empresaList = new dlgEmpresasGrid(nullptr);
    grupoList->Show();
    empresaList->Show();
    // The events of the first showing are handled here, so that they don't fall into the first
    // timed refresh.
    bench::Bench::DrainEvents();

    for (const char *select : {kGrupos, kEmpresas})
        bench::Bench::Run(select); // warm the caches and plans once
    // The order of the four steps fixes the meaning of t: each select is followed by the refresh
    // measured against it.
    const std::vector<double> t = bench::Bench::TimeByTurns(kRuns, {[] { bench::Bench::Run(kGrupos); },
                                                                    [grupoList] {
                                                                        grupoList->FillGrid();
                                                                        // Requests the pending repaint at once; otherwise it
                                                                        // would wait for the event loop and stay out of the
                                                                        // measured time.
                                                                        grupoList->Update();
                                                                    },
                                                                    [] { bench::Bench::Run(kEmpresas); },
                                                                    [empresaList] {
                                                                        empresaList->FillGrid();
                                                                        empresaList->Update();
                                                                    }});
    int status = 0;
    // Nothing is inserted after the sizes were taken, so a refreshed grid must have exactly that
    // many rows. A message box shown during the run fails the bench as well.
    if (static_cast<size_t>(grupoList->List().Grid()->GetNumberRows()) != grupos ||
        static_cast<size_t>(empresaList->List().Grid()->GetNumberRows()) != empresas || b.BoxShown())
        status = 1;

    // Times are in seconds, hence the factor of 1000 below. A select of 10 ms and a refresh of 12
    // ms print 1.20x; the goal is only printed, and missing it leaves the exit status alone.
    const double gs = t[0], gr = t[1], es = t[2], er = t[3];
    std::printf("Groups: %zu; companies: %zu; runs: %d (medians)\n", grupos, empresas, kRuns);
    std::printf("  %s alone:           %8.2f ms\n", kGrupos, gs * 1000);
    std::printf("  group list refresh (FillGrid):        %8.2f ms  (%.2fx, goal 1.2x)\n", gr * 1000, gr / gs);
    std::printf("  %s alone:         %8.2f ms\n", kEmpresas, es * 1000);
    std::printf("  company list refresh (FillGrid):      %8.2f ms  (%.2fx, goal 1.2x)\n", er * 1000, er / es);
    if (status)
        std::fprintf(stderr, "grupos_bench: a list did not show its whole catalogue\n");

    // Destroy defers the deletion of a top-level window, so the events are drained once more
    // before the bench ends.
    grupoList->Destroy();
    empresaList->Destroy();
    bench::Bench::DrainEvents();
    return b.End(status);
}
