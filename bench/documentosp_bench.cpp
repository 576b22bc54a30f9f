// The loan document checklist "Check-List Documentación" on the demo enlarged to 100,000 more loans, each
// with its checklist (800,000 checklist rows, a third of the notes scanned): the whole fill of the demo loan's
// checklist (select, rows written into the table, cell kinds) against the time of its select
// "SELECT * from sdocumentoprestamo(n);" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "loans/dlgDocumentosP.h"
#include "model/Catalogs.h"

namespace {

using namespace bench;

const char* const kTag = "documentosp_bench";
const char* const kDatabase = "zelvo_bench_documentosp";
const int kRuns = 41;
long gLoan = 0;     // the demo loan with documents
int gChecklist = 0; // every checklist row of the enlarged database
int gRows = 0;      // the rows of the demo loan's checklist

std::string Value(PGconn* db, const std::string& sql)
{
    PGresult* r = PQexec(db, sql.c_str());
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "0";
    PQclear(r);
    return v;
}

// A clone of the demo database with 20,000 more clients, 100,000 more loans and the checklist of each.
bool PrepareDatabase()
{
    if (!CloneDemo(kDatabase, kTag)) return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    bool ok = PQstatus(db) == CONNECTION_OK && Admin(db, R"SQL(
        INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                             nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
        SELECT 100000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 100000 + g, 'BD' || lpad(g::text, 8, '0'), 'NOMBRE ' || g,
               'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2020-01-01'
        FROM generate_series(1, 20000) AS g;
        INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
        SELECT 1, 300000 + g, 1, 100000 + 1 + g % 20000 FROM generate_series(1, 100000) AS g;
        INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                              finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                              monto, fecha, nosolicitud, tipointegrante, destino, usuarioalta)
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
        ANALYZE;
    )SQL", kTag);
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "%s: %s", kTag, PQerrorMessage(db));
    if (ok) {
        gChecklist = std::atoi(Value(db, "SELECT count(*) FROM documento").c_str());
        gLoan = std::atol(
            Value(db, "SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2 AND producto = 'PI'").c_str());
        gRows = std::atoi(Value(db, "SELECT count(*) FROM tipodocumento WHERE indicador2 <> 0").c_str());
    }
    PQfinish(db);
    return ok && gLoan > 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 1 || !StartToolkit(argv[0], kTag)) return 2;
    NoBoxes boxes(kTag);

    if (!PrepareAndOpen(kDatabase, kTag, "100,000 more loans, each with its checklist", PrepareDatabase)) return 1;
    QuietEcho quiet(kTag);
    LoadCatalogs();
    gSerie = "ADM";

    const std::string select = "SELECT * from sdocumentoprestamo(" + std::to_string(gLoan) + ");";
    int status = 0;
    auto* dlg = new dlgDocumentosP(nullptr, gLoan);
    dlg->Show();
    DrainEvents();
    if (dlg->Checklist().RowCount() != gRows || boxes.shown) status = 1;

    std::vector<double> alone, fill, drawn;
    RunCommand(select, Echo::None); // warm the server's caches and plans once
    SetSessionResult(nullptr);
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(select, Echo::None);
        SetSessionResult(nullptr);
        alone.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        dlg->FillGrid();
        fill.push_back(Seconds(start, Clock::now()));
        dlg->Checklist().Table()->Update();
        DrainEvents();
        drawn.push_back(Seconds(start, Clock::now()));
        if (dlg->Checklist().RowCount() != gRows) status = 1;
    }
    dlg->Destroy();
    DrainEvents();
    if (boxes.shown) status = 1;

    const double s = Median(alone), f = Median(fill), d = Median(drawn);
    std::printf("Loans: 100,000 more; checklist rows: %d; runs: %d (medians)\n", gChecklist, kRuns);
    std::printf("  %s alone:  %8.3f ms\n", select.c_str(), s * 1000);
    std::printf("  FillGrid (select and table):             %8.3f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
    std::printf("  the same, drawn:                         %8.3f ms  (%.2fx)\n", d * 1000, d / s);
    if (status) std::fprintf(stderr, "%s: the checklist did not show the demo loan's %d documents\n", kTag, gRows);

    DropDemo(kDatabase, kTag);
    wxEntryCleanup();
    return status;
}
