// The loan document checklist "Check-List Documentación" on the demo enlarged to 100,000 more loans, each
// with its checklist (800,000 checklist rows, a third of the notes scanned): the whole fill of the demo loan's
// checklist (select, rows written into the table, cell kinds) against the time of its select
// "SELECT * from sdocumentoprestamo(n);" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "loans/dlgDocumentosP.h"
#include "model/Catalogs.h"

namespace {

using namespace bench;

const int kRuns = 41;

// 20,000 more clients, 100,000 more loans and the checklist of each.
const char* const kEnlarge = R"SQL(
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 300000 + g, 1, 100000 + 1 + g % 20000 FROM generate_series(1, 100000) AS g;
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, finalidadid,
                          condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto, fecha,
                          nosolicitud, tipointegrante, destino, usuarioalta)
    SELECT 1, 'PI', 'ADM', 'ADM', 1, 100000 + 1 + g % 20000, 1 + g % 2, 1, 4,
           CASE WHEN g % 2 = 1 THEN 'PD' || lpad(g::text, 8, '0') END, 12, 36, 72, 1000 + (g % 150) * 100,
           date '2020-01-01' + (g % 3650), 300000 + g, 4, 'DESTINO ' || g, 'ADM'
    FROM generate_series(1, 100000) AS g;
    INSERT INTO documento (usuario, clienteid, tipodocumentoid, prestamoid, entregado, fecha)
    SELECT CASE WHEN (p.prestamoid + t.tipodocumentoid) % 3 = 0 THEN 'ADM' ELSE '' END, p.clienteid,
           t.tipodocumentoid, p.prestamoid, CASE WHEN (p.prestamoid + t.tipodocumentoid) % 3 = 0 THEN 1 ELSE 0 END,
           CASE WHEN (p.prestamoid + t.tipodocumentoid) % 3 = 0 THEN p.fecha END
    FROM prestamo p CROSS JOIN tipodocumento t
    WHERE p.nosolicitud > 300000 AND t.indicador2 <> 0;
    -- The scans are read by their ids only: the objects themselves are not needed.
    INSERT INTO docprestamo (prestamoid, nodocumento, loid)
    SELECT p.prestamoid, 9, 1000000 + p.prestamoid FROM prestamo p
    WHERE p.nosolicitud > 300000 AND p.prestamoid % 3 = 0;
)SQL";

} // namespace

int main(int argc, char** argv)
{
    Bench b("documentosp_bench", "zelvo_bench_documentosp");
    int exitCode = 0;
    if (!StartBench(b, argc, argv, "100,000 more loans, each with its checklist",
                    MoreClientsSql(20000, "BD") + kEnlarge, &exitCode))
        return exitCode;
    b.QuietEcho("documentosp-bench-echo.log");
    LoadCatalogs();
    gSerie = "ADM";
    // The demo loan with documents: the first client's individual loan.
    const long loan = static_cast<long>(
        Bench::Count("select min(g.prestamoid) from fbuscaclavecliente(2) k, sprestamogridcliente(0, k.clave) g "
                     "where g.clasificacion = 'INDIVIDUAL';"));
    const std::string select = "SELECT * from sdocumentoprestamo(" + std::to_string(loan) + ");";
    const long long rows = Bench::Count("select count(*) from sdocumentoprestamo(" + std::to_string(loan) + ");");

    int status = rows == 8 ? 0 : 1;
    auto* dlg = new dlgDocumentosP(nullptr, loan);
    dlg->Show();
    Bench::DrainEvents();

    Bench::Run(select); // warm the server's caches and plans once
    const std::vector<double> t = Bench::TimeByTurns(kRuns, {[&] { Bench::Run(select); }, [dlg] { dlg->FillGrid(); },
                                                            [&] {
                                                                Bench::Draw(dlg->Checklist().Table());
                                                                if (dlg->Checklist().RowCount() != rows) status = 1;
                                                            }});
    dlg->Destroy();
    Bench::DrainEvents();
    if (b.BoxShown()) status = 1;

    const double s = t[0], f = t[1], d = t[1] + t[2];
    std::printf("Loans: 100,000 more, each with its checklist of %lld documents; runs: %d (medians)\n", rows, kRuns);
    std::printf("  %s alone:  %8.3f ms\n", select.c_str(), s * 1000);
    std::printf("  FillGrid (select and table):             %8.3f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
    std::printf("  the same, drawn:                         %8.3f ms  (%.2fx)\n", d * 1000, d / s);
    if (status) std::fprintf(stderr, "%s: the checklist did not show the demo loan's documents\n", b.Name());
    return b.End(status);
}
