// The client document checklist "Check-List Documentación" on a database enlarged to 50,000 more clients,
// each with its checklist (350,000 checklist rows): the whole fill of the demo client's checklist (select,
// rows written into the table, cell kinds), against the time of its select
// "SELECT * from sdocumentoingreso(10);" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "clients/dlgDocumentos.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kSelect = "SELECT * from sdocumentoingreso(10);";
const int kRuns = 41;

// Each new client with the checklist the window would have created, a third of it delivered.
const char *const kChecklists = R"SQL(
    INSERT INTO documento (usuario, clienteid, tipodocumentoid, entregado, fecha)
    SELECT CASE WHEN (c.clienteid + t.tipodocumentoid) % 3 = 0 THEN 'ADM' ELSE '' END, c.clienteid,
           t.tipodocumentoid, CASE WHEN (c.clienteid + t.tipodocumentoid) % 3 = 0 THEN 1 ELSE 0 END,
           CASE WHEN (c.clienteid + t.tipodocumentoid) % 3 = 0 THEN c.fechasolicitud END
    FROM cliente c CROSS JOIN tipodocumento t
    WHERE c.clave LIKE 'BX%' AND t.indicador1 <> 0;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("documentos_bench", "zelvo_bench_documentos");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "50,000 more clients, each with a checklist",
                           bench::FiledClientsSql(50000, "BX") + kChecklists, &exitCode))
        return exitCode;
    const long long checklist = b.AdminCount("SELECT count(*) FROM documento");

    b.QuietEcho("documentos-bench-echo.log");
    LoadCatalogs();
    gSerie = "ADM";
    // The demo client alone in the client list, at row 0.
    CatalogoClientes.clear();
    cCliente &demo = CatalogoClientes[10];
    demo.Clear();
    demo.ClienteID = 10;

    int status = 0;
    auto *dlg = new dlgDocumentos(nullptr, 0);
    dlg->Show();
    bench::Bench::DrainEvents();
    if (dlg->Checklist().RowCount() != 7 || b.BoxShown())
        status = 1;

    bench::Bench::Run(kSelect); // warm the server's caches and plans once
    const std::vector<double> t =
        bench::Bench::TimeByTurns(kRuns, {[] { bench::Bench::Run(kSelect); }, [dlg] { dlg->FillGrid(); },
                                          [&] {
                                              if (dlg->Checklist().RowCount() != 7)
                                                  status = 1;
                                              bench::Bench::DrainEvents();
                                          }});
    dlg->Destroy();
    bench::Bench::DrainEvents();

    const double s = t[0], f = t[1];
    std::printf("Checklist rows: %lld; runs: %d (medians)\n", checklist, kRuns);
    std::printf("  %s alone:  %8.3f ms\n", kSelect, s * 1000);
    std::printf("  FillGrid (select and table):             %8.3f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
    if (status)
        std::fprintf(stderr, "documentos_bench: the checklist did not show the demo client's 7 documents\n");
    return b.End(status);
}
