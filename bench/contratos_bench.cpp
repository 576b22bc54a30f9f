// The contract list of the account opening window on a database enlarged to 100,000 more contracts (20,000 more
// clients with five each) and a client with fifty: FillContratos writing his fifty contracts into the window's
// list, against the time of its select "SELECT * from scontratoxcliente(%li);" alone on the same connection.
// Goal: within 1.2x. The search's list step (emptied to ten rows, then filled) is shown beside it.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE) and a display (xvfb-run).
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include <wx/frame.h>
#include "BenchSupport.h"
#include "model/Catalogs.h"
#include "savings/dlgApertura.h"

namespace {

const char* const kTag = "contratos_bench";
const char* const kDatabase = "zelvo_bench_contratos";
const int kRuns = 41;
const int kContratos = 50;

// 20,000 more clients holding five savings accounts each, and the demo client 5 holding fifty accounts and
// investments in all.
const char* const kEnlarge = R"SQL(
    INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                         fechasolicitud, fechaalta, fechanacimiento, ingresomensual, ingresoextra, gastomensual)
    SELECT 1, 1, 2, 'BK' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO', '',
           date '2020-01-01', date '2020-01-01', date '1980-01-01', 1000, 0, 500
    FROM generate_series(1, 20000) AS g;
    INSERT INTO contrato
    SELECT (jsonb_populate_record(c, jsonb_build_object(
              'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
              'clienteid', k.clienteid, 'nocontrato', 900000 + row_number() OVER ()))).*
    FROM contrato c, (SELECT clienteid FROM cliente WHERE clave LIKE 'BK%') k, generate_series(1, 5) AS n
    WHERE c.clienteid = 2 AND c.productopid = 'AA';
    -- Client 5: his two accounts, 24 more savings accounts and 24 investments.
    INSERT INTO contrato
    SELECT (jsonb_populate_record(c, jsonb_build_object(
              'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
              'clienteid', 5, 'nocontrato', 2000000 + row_number() OVER ()))).*
    FROM contrato c, generate_series(1, 24) AS n
    WHERE c.clienteid = 2 AND c.productopid IN ('AA', 'PF');
    ANALYZE;
)SQL";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 1 || !bench::StartToolkit(argv[0], kTag)) return 2;
    bench::NoBoxes boxes(kTag);
    std::printf("Preparing %s (100,000 more contracts, a client with %d)...\n", kDatabase, kContratos);
    if (!bench::CloneDemo(kDatabase, kEnlarge, kTag) || !bench::OpenSession(kDatabase, kTag)) return 1;
    std::ostringstream sink;
    SetQueryLogSink(&sink);
    LoadCatalogEstatusContrato();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* apertura = new dlgApertura(frame);

    int status = 0;
    std::printf("Runs: %d (medians)\n", kRuns);
    std::vector<double> function, fill, search;
    apertura->FillContratos(5);
    for (int run = 0; run < kRuns; ++run) {
        function.push_back(bench::Time([] { PQclear(PQexec(SessionConnection, "SELECT * from scontratoxcliente(5);")); }));
        fill.push_back(bench::Time([&] { apertura->FillContratos(5); }));
        search.push_back(bench::Time([&] {
            apertura->Lista().Reset(10);
            apertura->FillContratos(5);
        }));
        sink.str("");
    }
    const double fn = bench::Median(function), w = bench::Median(fill), s = bench::Median(search);
    const int listed = apertura->Grid()->GetNumberRows();
    std::printf("  %-34s function %7.3f ms  FillContratos %7.3f ms  ratio %.2f  (%d contracts listed)\n",
                "scontratoxcliente(5)", fn * 1000, w * 1000, w / fn, listed);
    std::printf("  %-34s %7.3f ms  ratio %.2f\n", "emptied to ten rows, then filled", s * 1000, s / fn);
    if (listed != kContratos || boxes.shown) status = 1;

    SetQueryLogSink(nullptr);
    apertura->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    CloseSession();
    bench::DropDatabase(kDatabase);
    wxEntryCleanup();
    return status;
}
