// The bulk deposit load and the other item windows of the till on a database enlarged to 50,000 more clients
// (each with an ordinary savings account) and 100,000 more loans:
//  - a 5,000-line file loaded (read, clients and contracts looked up, grid filled) and added to the pending
//    transaction with F10, against the look-ups' own time on the same connection (goal: within 2 s);
//  - those deposits registered with cTransaccion::Post (500 of them, then all 5,000);
//  - the investment funding and the two disbursement windows opened, against their stored functions.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <wx/frame.h>
#include "BenchSupport.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCargaDepositos.h"
#include "cashdesk/dlgDispercionGrupal.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "model/cTransaccion.h"
#include "savings/dlgInversion.h"
#include "support/DialogInput.h"

namespace {

const int kLines = 5000;
const int kRuns = 7;

// 100,000 loans of the new clients: disbursed ones, and one in twenty waiting.
const char* const kLoans = R"SQL(
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 500000 + g, 1, 100000 + 1 + g % 50000 FROM generate_series(1, 100000) AS g;
    INSERT INTO prestamo
    SELECT (jsonb_populate_record(p, jsonb_build_object(
              'prestamoid', nextval(pg_get_serial_sequence('prestamo', 'prestamoid')),
              'clienteid', s.clienteid, 'nosolicitud', s.nosolicitud, 'noprestamo', 'BP' || s.nosolicitud,
              'estatusprestamoid', CASE WHEN s.nosolicitud % 20 = 0 THEN 2 ELSE 3 END))).*
    FROM prestamo p, solicitudprestamo s
    WHERE p.prestamoid = (SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2 AND grupoid = 1)
      AND s.nosolicitud > 500000;
)SQL";

void Exec(const std::string& sql) { PQclear(PQexec(SessionConnection, sql.c_str())); }

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("cargadepositos_bench", "zelvo_bench_carga");
    const std::string accounts = bench::SavingsAccountsSql("SELECT clienteid FROM cliente WHERE clave LIKE 'BK%'", 1);
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "50,000 more clients with an account, 100,000 more loans",
                           bench::MoreClientsSql(50000, "BK") + accounts + kLoans, &exitCode))
        return exitCode;
    b.QuietEcho();
    bench::TillSession();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    // The teller window empties the pending transaction as it opens: opened first.
    auto* caja = new dlgCaja(frame);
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
        file += std::string(key) + "|AA|" + std::to_string(100 + i % 900) + ".50|01/12/2026|NOMINA QUINCENA " +
                std::to_string(i) + "\r\n";
    }
    // The look-ups as the load sends them: every key, then every client's product, in batches.
    const double fn = bench::Bench::Time(kRuns, [&] {
        std::vector<std::string> commands;
        for (const std::string& key : keys) commands.push_back("SELECT * FROM scliente('" + key + "');");
        ResultBatch clients = RunCommandBatch(commands, Echo::None);
        commands.clear();
        for (size_t i = 0; i < clients.size(); ++i)
            commands.push_back("select * from fcontratocargadep(" + std::string(PQgetvalue(clients[i], 0, 0)) + ", 'AA')");
        RunCommandBatch(commands, Echo::None);
    });
    // And one at a time, a round trip each.
    const double oneByOne = bench::Bench::Time(kRuns, [&] {
        for (const std::string& key : keys) {
            PGresult* r = PQexec(SessionConnection, ("SELECT * FROM scliente('" + key + "');").c_str());
            const std::string id = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "0";
            PQclear(r);
            Exec("select * from fcontratocargadep(" + id + ", 'AA')");
        }
    });
    const double w = bench::Bench::Time(kRuns, [&] {
        t.Clear();
        auto* d = new dlgCargaDepositos(frame, 2, "MTZ000001");
        d->LoadBytes(file);
        SendCommand(d, dlgCargaDepositos::kGuardarId);
        d->Destroy();
    });
    const size_t added = PendingDeposits.size();
    std::printf("  %-30s look-ups %7.1f ms  load + F10 %7.1f ms (goal 2,000 ms)  ratio %.2f  (%zu deposits "
                "pending; the look-ups a round trip each: %.1f ms)\n",
                "5,000-line file", fn * 1000, w * 1000, w / fn, added, oneByOne * 1000);
    if (added != static_cast<size_t>(kLines)) status = 1;

    const double lista = bench::Bench::Time(1, [&] { caja->RefreshMovements(); });
    std::printf("  %-30s the teller window's movement list %7.1f ms\n", "5,000 pending deposits", lista * 1000);

    // Registered: the first 500 alone, then all 5,000 (one journal entry with a line pair per deposit).
    for (size_t count : {size_t(500), size_t(kLines)}) {
        const std::map<int, cDeposito> all = PendingDeposits;
        if (count < all.size()) PendingDeposits.erase(PendingDeposits.find(static_cast<int>(count) + 1), PendingDeposits.end());
        double cash = 0;
        for (const auto& [key, d] : PendingDeposits) cash += d.Importe;
        t.Efectivo = cash;
        t.SetFecha(cFecha().Today());
        const double post = bench::Bench::Time(1, [&] {
            BeginTransaction();
            t.Post();
            CommitTransaction();
        });
        const std::string posted = b.AdminValue("SELECT count(*) FROM movimientocontrato WHERE tipo = 'DEP' AND "
                                              "transaccionid = " + std::to_string(t.TransaccionID));
        std::printf("  %-30s cTransaccion::Post %8.1f ms  (%s deposits posted, %.2f ms each)\n",
                    count == 500 ? "registration of 500" : "registration of 5,000", post * 1000, posted.c_str(),
                    post * 1000 / count);
        if (posted != std::to_string(count)) status = 1;
        t.Clear(); // the next registration has a key of its own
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
    const std::string group = b.AdminValue("SELECT noprestamo FROM prestamo WHERE grupoid = 2 AND clienteid = 2");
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
        const double f = bench::Bench::Time(41, [&] {
            for (const std::string& sql : win.functions) Exec(sql);
        });
        if (!win.open) {
            std::printf("  %-30s function %6.2f ms\n", win.name, f * 1000);
            continue;
        }
        const double opened = bench::Bench::Time(41, [&] { delete win.open(2); });
        const double empty = bench::Bench::Time(41, [&] { delete win.open(999999); });
        std::printf("  %-30s functions %6.2f ms  window opened %6.2f ms (with nothing to list %6.2f ms)\n", win.name,
                    f * 1000, opened * 1000, empty * 1000);
    }

    SetQueryLogSink(nullptr);
    caja->Destroy();
    frame->Destroy();
    b.DrainEvents();
    return b.End(status);
}
