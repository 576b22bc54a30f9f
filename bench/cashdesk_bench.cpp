// Cash desk posting benchmarks on the test cluster: the median time of one posting through
// cTransaccion::Post, and postings per second with eight tellers posting at once on their own connections.
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cTransaccion.h"

namespace {

using bench::Clock;

std::string Value(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) v = "!" + std::string(PQresultErrorMessage(r));
    PQclear(r);
    return v;
}

struct Cuenta
{
    int contrato;
    int cliente;
};

// Ordinary accounts nothing holds, so every withdrawal of the mix can go through.
std::vector<Cuenta> Cuentas(const bench::Bench& b)
{
    std::vector<Cuenta> out;
    PGconn* c = PQconnectdb(TestConnInfo(b.Database(), true).c_str());
    PGresult* r = PQexec(c, "SELECT contratoid, clienteid FROM contrato WHERE productopid = 'AA' AND estatuscontratoid = 1 "
                            "AND zsaldocomprometido(contrato) = 0 ORDER BY contratoid");
    for (int i = 0; i < PQntuples(r); ++i) out.push_back({std::atoi(PQgetvalue(r, i, 0)), std::atoi(PQgetvalue(r, i, 1))});
    PQclear(r);
    PQfinish(c);
    return out;
}

// A database of its own, cloned from the installed template, dropped at exit; the accounts the postings go to
// and the day they are dated.
struct BenchDatabase
{
    bench::Bench clone{"cashdesk_bench", "zbench_" + std::to_string(getpid())};
    bool ok = !bench::Env("ZELVO_PGHOST").empty() && clone.Prepare(std::string());
    std::vector<Cuenta> cuentas = ok ? Cuentas(clone) : std::vector<Cuenta>();
    std::string hoy = ok ? clone.AdminValue("SELECT to_char(current_date, 'YYYY-MM-DD')") : std::string();
    ~BenchDatabase()
    {
        if (ok) clone.Finish();
    }
};

// The bench's database; null, the benchmark skipped, without a test cluster.
BenchDatabase* Ready(benchmark::State& state)
{
    static BenchDatabase db;
    if (db.ok) return &db;
    state.SkipWithError("no test cluster (start it as scripts/test does)");
    return nullptr;
}

void BM_OnePosting(benchmark::State& state)
{
    BenchDatabase* db = Ready(state);
    if (!db) return;
    const std::vector<Cuenta>& cuentas = db->cuentas;
    const std::string& hoy = db->hoy;
    db->clone.OpenSession();
    gSucursalID = 1;
    gSerie = "ADM";
    db->clone.QuietEcho();
    cTransaccion t;
    t.SetFecha(cFecha().Set(std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(5, 2)), std::stoi(hoy.substr(8, 2))));
    std::vector<double> ms;
    size_t i = 0;
    for (auto _ : state) {
        t.Clear();
        const Cuenta& c = cuentas[i++ % cuentas.size()];
        cDeposito d;
        d.ClienteID = c.cliente;
        d.ContratoID = c.contrato;
        CopyBounded(d.Serie, "ADM");
        CopyBounded(d.Producto, "AA");
        d.Importe = 500;
        PendingDeposits[1] = d;
        cRetiro r;
        static_cast<cLineaCaja&>(r) = d;
        r.Importe = 200;
        PendingWithdrawals[1] = r;
        cTabulacion l;
        l.MovimientoID = 1;
        l.InstrumentoID = 1;
        l.Cantidad = 3;
        l.Valor = 100;
        l.Importe = 300;
        l.Modified = 1;
        PendingTabulation[1] = l;
        t.Efectivo = 300;
        auto start = Clock::now();
        BeginTransaction();
        t.Post();
        CommitTransaction();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    t.Clear();
    SetQueryLogSink(nullptr);
    CloseSession();
    if (!ms.empty()) state.counters["median_ms"] = bench::Median(ms);
}
BENCHMARK(BM_OnePosting)->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_EightTellers(benchmark::State& state)
{
    const int kTellers = 8, kPerTeller = 200;
    BenchDatabase* db = Ready(state);
    if (!db) return;
    const std::vector<Cuenta>& cuentas = db->cuentas;
    const std::string& hoy = db->hoy;
    std::atomic<int> failures{0};
    for (auto _ : state) {
        std::vector<PGconn*> conns;
        for (int k = 0; k < kTellers; ++k)
            conns.push_back(PQconnectdb(TestConnInfo(db->clone.Database(), false).c_str()));
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int k = 0; k < kTellers; ++k)
            threads.emplace_back([&, k] {
                PGconn* c = conns[k];
                while (!go) std::this_thread::yield();
                for (int i = 0; i < kPerTeller; ++i) {
                    const Cuenta& a = cuentas[(k + i) % cuentas.size()];
                    std::string head = std::to_string(a.cliente) + ", 0, " + std::to_string(a.contrato) + ", 'ADM', '" +
                                       hoy + "', 'AA', ";
                    Value(c, "BEGIN");
                    std::string n = Value(c, "SELECT * FROM utransaccionid(1)");
                    bool ok = n[0] != '!' &&
                              Value(c, "select * from fdeposito(" + n + ", " + head + "500.0, 500.0, 'DEPOSITO', 0.0)")[0] != '!' &&
                              Value(c, "select * from fretiro(" + n + ", " + head + "200.0, 0.0, 'RETIRO', 0)")[0] != '!' &&
                              Value(c, "select itabulacion(1, 1, 3.0, 100.0, 300.0,  '', '', ''," + n + ")")[0] != '!';
                    if (!ok || Value(c, "COMMIT")[0] == '!') {
                        Value(c, "ROLLBACK");
                        ++failures;
                    }
                }
            });
        auto start = Clock::now();
        go = true;
        for (std::thread& th : threads) th.join();
        const double seconds = bench::Seconds(start, Clock::now());
        state.SetIterationTime(seconds);
        state.counters["postings_per_second"] = kTellers * kPerTeller / seconds;
        for (PGconn* c : conns) PQfinish(c);
    }
    state.counters["failed"] = failures.load();
}
BENCHMARK(BM_EightTellers)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
