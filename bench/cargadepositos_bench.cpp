// The bulk deposit load and the other item windows of the till on a database enlarged to 50,000 more clients
// (each with an ordinary savings account) and 100,000 more loans:
//  - a 5,000-line file loaded (read, clients and contracts looked up, grid filled) and added to the pending
//    transaction with F10, against the look-ups' own time on the same connection (goal: within 2 s);
//  - those 5,000 deposits registered with cTransaccion::Post;
//  - the investment funding and the two disbursement windows opened, against their stored functions.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE) and a display (xvfb-run).
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <wx/frame.h>
#include "BenchSupport.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCargaDepositos.h"
#include "cashdesk/dlgDispercionGrupal.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/cTransaccion.h"
#include "savings/dlgInversion.h"

namespace {

using bench::Median;
using bench::Time;
const char* const kTag = "cargadepositos_bench";
const char* const kDatabase = "zelvo_bench_carga";
const int kLines = 5000;
const int kRuns = 7;

// 50,000 more clients, each with an ordinary savings account copied from the first demo client's, and
// 100,000 more loans of them (disbursed ones, and one in twenty waiting).
const char* const kEnlarge = R"SQL(
    INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                         fechasolicitud, fechaalta, fechanacimiento, ingresomensual, ingresoextra, gastomensual)
    SELECT 1, 1, 2, 'BK' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO', '',
           date '2020-01-01', date '2020-01-01', date '1980-01-01', 1000, 0, 500
    FROM generate_series(1, 50000) AS g;
    INSERT INTO contrato
    SELECT (jsonb_populate_record(c, jsonb_build_object(
              'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
              'clienteid', k.clienteid, 'nocontrato', 900000 + row_number() OVER ()))).*
    FROM contrato c, (SELECT clienteid FROM cliente WHERE clave LIKE 'BK%') k
    WHERE c.clienteid = 2 AND c.productopid = 'AA';
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 500000 + g, 1, k.clienteid
    FROM generate_series(1, 100000) AS g
    JOIN (SELECT clienteid, row_number() OVER (ORDER BY clienteid) AS n FROM cliente WHERE clave LIKE 'BK%') k
      ON k.n = 1 + g % 50000;
    INSERT INTO prestamo
    SELECT (jsonb_populate_record(p, jsonb_build_object(
              'prestamoid', nextval(pg_get_serial_sequence('prestamo', 'prestamoid')),
              'clienteid', s.clienteid, 'nosolicitud', s.nosolicitud, 'noprestamo', 'BP' || s.nosolicitud,
              'estatusprestamoid', CASE WHEN s.nosolicitud % 20 = 0 THEN 2 ELSE 3 END))).*
    FROM prestamo p, solicitudprestamo s
    WHERE p.prestamoid = (SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2 AND grupoid = 1)
      AND s.nosolicitud > 500000;
    ANALYZE;
)SQL";

void Exec(const std::string& sql) { PQclear(PQexec(SessionConnection, sql.c_str())); }

} // namespace

int main(int, char** argv)
{
    if (!bench::StartToolkit(argv[0], kTag)) return 2;
    bench::NoBoxes boxes(kTag);
    boxes.Register();
    std::printf("Preparing %s (50,000 more clients with an account, 100,000 more loans)...\n", kDatabase);
    if (!bench::CloneDatabase(kDatabase, kEnlarge, kTag) || !bench::OpenSession(kDatabase, kTag)) return 1;
    std::ostringstream sink;
    SetQueryLogSink(&sink);
    LoadCatalogProductosP();
    LoadCatalogInstrumentos();
    LoadCatalogChequeras();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    // The teller window empties the pending transaction as it opens: opened first.
    auto* caja = new dlgCaja(frame);
    // Counts of what was posted, read as the owner (a login role reads no table).
    PGconn* admin = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    cTransaccion t;
    int status = 0;
    std::printf("Runs: %d (medians)\n", kRuns);

    // Every tenth new client, one deposit each.
    std::string file;
    std::vector<std::string> keys;
    for (int i = 1; i <= kLines; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "BK%08d", 10 * i);
        keys.push_back(key);
        const int amount = 100 + i % 900;
        file += std::string(key) + "|AA|" + std::to_string(amount) + ".50|01/12/2026|NOMINA QUINCENA " +
                std::to_string(i) + "\r\n";
    }
    std::vector<double> function, oneByOne, window;
    size_t added = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The look-ups as the load sends them: every key, then every client's product, in batches.
        function.push_back(Time([&] {
            std::vector<std::string> commands;
            for (const std::string& key : keys) commands.push_back("SELECT * FROM scliente('" + key + "');");
            ResultBatch clients = RunCommandBatch(commands, Echo::None);
            commands.clear();
            for (size_t i = 0; i < clients.size(); ++i)
                commands.push_back("select * from fcontratocargadep(" + std::string(PQgetvalue(clients[i], 0, 0)) +
                                   ", 'AA')");
            RunCommandBatch(commands, Echo::None);
        }));
        // And one at a time, as a round trip each.
        oneByOne.push_back(Time([&] {
            for (const std::string& key : keys) {
                PGresult* r = PQexec(SessionConnection, ("SELECT * FROM scliente('" + key + "');").c_str());
                const std::string id = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "0";
                PQclear(r);
                Exec("select * from fcontratocargadep(" + id + ", 'AA')");
            }
        }));
        t.Clear();
        window.push_back(Time([&] {
            auto* d = new dlgCargaDepositos(frame, 2, "MTZ000001");
            d->LoadBytes(file);
            wxCommandEvent save(wxEVT_MENU, dlgCargaDepositos::kGuardarId);
            d->ProcessWindowEvent(save);
            d->Destroy();
        }));
        added = PendingDeposits.size();
        sink.str("");
    }
    double fn = Median(function), w = Median(window);
    std::printf("  %-36s look-ups %7.1f ms  load + F10 %7.1f ms  ratio %.2f  (%zu deposits pending; the look-ups "
                "one round trip each: %.1f ms)\n",
                "5,000-line file", fn * 1000, w * 1000, w / fn, added, Median(oneByOne) * 1000);
    if (added != static_cast<size_t>(kLines) || w > 2.0) status = 1;

    const double lista = Time([&] { caja->RefreshMovements(); });
    std::printf("  %-36s teller window's movement list %8.1f ms\n", "5,000 pending deposits", lista * 1000);

    // Registered: the first 500 alone, then all 5,000 (one journal entry of a line pair per deposit).
    for (size_t count : {size_t(500), size_t(kLines)}) {
        std::map<int, cDeposito> all = PendingDeposits;
        if (count < all.size()) PendingDeposits.erase(PendingDeposits.find(static_cast<int>(count) + 1), PendingDeposits.end());
        double cash = 0;
        for (const auto& [key, d] : PendingDeposits) cash += d.Importe;
        t.Efectivo = cash;
        t.SetFecha(cFecha().Today());
        const double post = Time([&] {
            BeginTransaction();
            t.Post();
            CommitTransaction();
        });
        const std::string posted = bench::Value(admin, "SELECT count(*) FROM movimientocontrato WHERE tipo = 'DEP' "
                                                       "AND transaccionid = " + std::to_string(t.TransaccionID), kTag);
        std::printf("  %-36s cTransaccion::Post %8.1f ms  (%s deposits posted, %.2f ms each)\n",
                    count == 500 ? "registration of 500" : "registration of 5,000", post * 1000, posted.c_str(),
                    post * 1000 / count);
        if (posted != std::to_string(count)) status = 1;
        t.Clear(); // a new registration, with a key of its own
        PendingDeposits = all;
    }
    t.Clear();

    // The item windows fill their lists as they open: opened for the first demo client, and for a client with
    // nothing (the same commands, no rows), the difference being what the lists cost.
    struct Window
    {
        const char* name;
        std::vector<std::string> functions;
        std::function<wxDialog*(long)> open;
    };
    const std::string group = bench::Value(admin, "SELECT noprestamo FROM prestamo WHERE grupoid = 2 AND clienteid = 2",
                                           kTag);
    const std::vector<Window> windows = {
        {"dlgInversion", {"SELECT * from scontratoxcliente(2) where estatuscontratoid=4;"},
         [&](long client) { return new dlgInversion(frame, client, &t, "MTZ000001"); }},
        {"dlgDispercionIndividual",
         {"SELECT * from sprestamosxdispersar(2);", "SELECT * from scontratoxcliente(2) where rtrim(productopid)='AA';"},
         [&](long client) { return new dlgDispercionIndividual(frame, client, &t, "MTZ000001"); }},
        {"dlgDispercionGrupal", {"SELECT * from sprestamosxdispersar(2);"},
         [&](long client) { return new dlgDispercionGrupal(frame, client, &t, "MTZ000001"); }},
        {"sprestamosxdispersarg", {"SELECT * from sprestamosxdispersarg('" + group + "');"}, nullptr},
    };
    for (const Window& win : windows) {
        std::vector<double> f, o, empty;
        for (int run = 0; run < 41; ++run) {
            f.push_back(Time([&] {
                for (const std::string& sql : win.functions) Exec(sql);
            }));
            if (!win.open) continue;
            o.push_back(Time([&] { delete win.open(2); }));
            empty.push_back(Time([&] { delete win.open(999999); }));
        }
        if (win.open)
            std::printf("  %-36s functions %6.2f ms  window opened %6.2f ms (with nothing to list %6.2f ms)\n",
                        win.name, Median(f) * 1000, Median(o) * 1000, Median(empty) * 1000);
        else
            std::printf("  %-36s function %6.2f ms\n", win.name, Median(f) * 1000);
    }
    if (boxes.shown) status = 1;

    SetQueryLogSink(nullptr);
    PQfinish(admin);
    caja->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    CloseSession();
    boxes.Unregister();
    bench::DropDatabase(kDatabase);
    wxEntryCleanup();
    return status;
}
