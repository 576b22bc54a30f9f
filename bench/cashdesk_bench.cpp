// Cash desk postings against their floor, on the demo database enlarged to 2,000 more savings accounts and
// eight tellers of their own, on a cluster with durable commits (scripts/bench starts one):
//   - one posting through cTransaccion::Post (a deposit, a withdrawal and a count line), as the teller window
//     registers it, against one call of the floor;
//   - postings per second with eight tellers at once, each on its own connection sending the posting's
//     commands as the program sends them (a few postings first, before the clock: a teller's session stays
//     open all day), against the floor on eight connections;
//   - the same with synchronous_commit off, where the processors set the pace.
// The floor is a minimal PL/pgSQL deposit the bench installs beside the real one: a gapless counter, one
// movement, one balance and a two-line entry. Every figure is measured round after round interleaved with its
// floor; the medians, the best rounds and their ratios are printed with the machine's cores and load.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "model/cTransaccion.h"

namespace {

const int kCuentas = 2000;
const int kCajeros = 8;
// Postings each new teller session makes before the clock starts: a teller's session stays open all day. A
// session's first postings load its caches and plan every statement anew (the first five runs of each, the
// key checks' too), several times a later posting's server time, which the one-posting figure, on one long
// session, never counts. The floor's sessions warm up the same way.
const int kCalentamiento = 10;

// 2,000 clients with an ordinary savings account each (numbered 1 to 2,000 in piso.cuentas), eight tellers
// (login roles zbench_cajero1 to 8, series B1 to B8) with the cash desk's modules, and the floor.
const char* const kEnlarge = R"SQL(
INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                     fechasolicitud, fechaalta, fechanacimiento, ingresomensual, ingresoextra, gastomensual)
SELECT 1, 1, 2, 'BP' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO', '',
       date '2020-01-01', date '2020-01-01', date '1980-01-01', 1000, 0, 500
FROM generate_series(1, 2000) AS g;
INSERT INTO contrato
SELECT (jsonb_populate_record(c, jsonb_build_object(
          'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
          'clienteid', k.clienteid, 'nocontrato', 800000 + k.n, 'saldo', 0))).*
FROM contrato c, (SELECT clienteid, row_number() OVER (ORDER BY clienteid) AS n
                  FROM cliente WHERE clave LIKE 'BP%') k
WHERE c.contratoid = (SELECT min(x.contratoid) FROM contrato x WHERE x.productopid = 'AA' AND x.estatuscontratoid = 1);
DO $$
BEGIN
  FOR i IN 1..8 LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zbench_cajero' || i) THEN
      EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE zelvo_usuarios', 'zbench_cajero' || i, 'prueba');
    END IF;
    INSERT INTO usuario (serie, sucursalid, departamentoid, cuenta, usuarioid, nombre, fechacambiopassword)
    VALUES ('B' || i, 1, 6, '110101', 'zbench_cajero' || i, 'CAJERO ' || i, current_date);
    INSERT INTO permisomodulo (serie, moduloid, permiso)
    SELECT 'B' || i, m.moduloid, 1 FROM modulo m WHERE m.moduloid BETWEEN 301 AND 316;
  END LOOP;
END $$;

CREATE SCHEMA piso;
CREATE TABLE piso.cuentas AS
  SELECT (x.nocontrato - 800000)::integer AS k, x.contratoid AS contrato, x.clienteid AS cliente
  FROM contrato x WHERE x.nocontrato > 800000;
CREATE TABLE piso.contador (id integer PRIMARY KEY, ultimo integer NOT NULL);
CREATE TABLE piso.cuenta (id integer PRIMARY KEY, saldo numeric(18,2) NOT NULL);
CREATE TABLE piso.movimiento (id bigserial PRIMARY KEY, transaccion integer NOT NULL, cuenta integer NOT NULL,
  importe numeric(18,2) NOT NULL, fecha date NOT NULL);
CREATE TABLE piso.asiento (id serial PRIMARY KEY, transaccion integer NOT NULL, fecha date NOT NULL);
CREATE TABLE piso.linea (id serial PRIMARY KEY, asiento integer NOT NULL, cuenta text NOT NULL,
  cargo numeric(18,2) NOT NULL, abono numeric(18,2) NOT NULL);
INSERT INTO piso.contador VALUES (1, 0);
INSERT INTO piso.cuenta SELECT g, 0 FROM generate_series(1, 2000) g;
CREATE FUNCTION piso.deposito(pcuenta integer, pimporte numeric) RETURNS integer LANGUAGE plpgsql AS $f$
DECLARE
  n integer;
  a integer;
BEGIN
  UPDATE piso.contador SET ultimo = ultimo + 1 WHERE id = 1 RETURNING ultimo INTO n;
  INSERT INTO piso.movimiento (transaccion, cuenta, importe, fecha) VALUES (n, pcuenta, pimporte, current_date);
  UPDATE piso.cuenta SET saldo = saldo + pimporte WHERE id = pcuenta;
  INSERT INTO piso.asiento (transaccion, fecha) VALUES (n, current_date) RETURNING id INTO a;
  INSERT INTO piso.linea (asiento, cuenta, cargo, abono) VALUES (a, '110101', pimporte, 0), (a, '210101', 0, pimporte);
  RETURN n;
END $f$;
GRANT USAGE ON SCHEMA piso TO PUBLIC;
GRANT ALL ON ALL TABLES IN SCHEMA piso TO PUBLIC;
GRANT ALL ON ALL SEQUENCES IN SCHEMA piso TO PUBLIC;
)SQL";

struct Cuenta
{
    int contrato = 0;
    int cliente = 0;
};

std::string Value(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType st = PQresultStatus(r);
    std::string v = st == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) v = "!" + std::string(PQresultErrorMessage(r));
    PQclear(r);
    return v;
}

// Several statements in one round trip; false (with the first message) when one failed.
bool Together(PGconn* c, const std::string& sql, std::string* error)
{
    if (!PQsendQuery(c, sql.c_str())) {
        *error = PQerrorMessage(c);
        return false;
    }
    bool ok = true;
    while (PGresult* r = PQgetResult(c)) {
        const ExecStatusType st = PQresultStatus(r);
        if (ok && st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
            ok = false;
            *error = PQresultErrorMessage(r);
        }
        PQclear(r);
    }
    return ok;
}

std::string Amount(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1))];
}


// A teller's posting with the command texts cTransaccion::Post sends (a deposit of 500, a withdrawal of 200
// and one count line of three 100 notes), in its round trips: BEGIN, the number, the key and the lines
// together, COMMIT.
bool PostOn(PGconn* c, const std::string& serie, const Cuenta& a, const std::string& hoy, std::mt19937& random,
            std::string* error)
{
    if (!Together(c, "BEGIN;", error)) return false;
    const std::string n = Value(c, "SELECT * FROM utransaccionid(1);");
    if (n.empty() || n[0] == '!') {
        *error = n;
        Value(c, "ROLLBACK;");
        return false;
    }
    char clave[37];
    std::snprintf(clave, sizeof clave, "%08x-%04x-%04x-%04x-%04x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random() & 0xFFFF), static_cast<unsigned>(random() & 0xFFFF),
                  static_cast<unsigned>(random() & 0xFFFF), static_cast<unsigned>(random() & 0xFFFF),
                  static_cast<unsigned>(random()));
    const std::string head = n + ", " + std::to_string(a.cliente) + ", 0, " + std::to_string(a.contrato) + ", '" +
                             serie + "', '" + hoy + "', 'AA', ";
    const std::string lines = "select iregistrocaja('" + std::string(clave) + "', 1, " + n + ");\n" +
                              "select * from fdeposito(" + head + Amount(500) + ", " + Amount(500) +
                              ", 'DEPOSITO', " + Amount(0) + ");\n" + "select * from fretiro(" + head + Amount(200) +
                              ", " + Amount(0) + ", 'RETIRO', 0);\n" + "select itabulacion(1, 4, " + Amount(3) +
                              ", " + Amount(100) + ", " + Amount(300) + ",  '', '', ''," + n + ");\n";
    if (!Together(c, lines, error)) {
        Value(c, "ROLLBACK;");
        return false;
    }
    const std::string commit = Value(c, "COMMIT;");
    if (!commit.empty() && commit[0] == '!') {
        *error = commit;
        return false;
    }
    return true;
}

struct Rounds
{
    std::vector<double> mine, floor;
};

// Prints one figure: medians and best rounds of both, and the ratio of the medians.
void Print(const char* what, const char* unit, const Rounds& r, bool higherIsBetter, double goal)
{
    const double m = Percentile(r.mine, 0.5), f = Percentile(r.floor, 0.5);
    const double bm = higherIsBetter ? Percentile(r.mine, 1) : Percentile(r.mine, 0);
    const double bf = higherIsBetter ? Percentile(r.floor, 1) : Percentile(r.floor, 0);
    std::printf("  %-44s %9.2f %s (best %9.2f)  floor %9.2f (best %9.2f)  ratio %.2f (goal %s %.2f)\n", what, m,
                unit, bm, f, bf, f > 0 ? m / f : 0, higherIsBetter ? ">=" : "<=", goal);
}

class Caja
{
public:
    bench::Bench base{"cashdesk_bench", "zelvo_bench_cajero"};
    std::vector<Cuenta> cuentas;
    std::string hoy;
    int failures = 0;

    PGconn* Connect(const std::string& user) const
    {
        PGconn* c = PQconnectdb(TestConnInfoAs("zelvo_bench_cajero", user, "prueba").c_str());
        if (PQstatus(c) != CONNECTION_OK) std::fprintf(stderr, "cashdesk_bench: %s", PQerrorMessage(c));
        return c;
    }

    // Rounds of one posting through the program against one call of the floor, in milliseconds.
    void OnePosting(int rounds, int perRound, Rounds& out)
    {
        base.OpenSession();
        gSucursalID = 1;
        gSerie = "ADM";
        base.EchoInMemory();
        PGconn* piso = PQconnectdb(TestConnInfo("zelvo_bench_cajero", false).c_str());
        cTransaccion t;
        t.SetFecha(cFecha().Set(std::stoi(hoy.substr(0, 4)), std::stoi(hoy.substr(5, 2)), std::stoi(hoy.substr(8, 2))));
        size_t k = 0;
        for (int round = 0; round < rounds; ++round) {
            std::vector<double> mine, floor;
            for (int i = 0; i < perRound; ++i) {
                const Cuenta& a = cuentas[k++ % cuentas.size()];
                t.Clear();
                cDeposito d;
                d.ClienteID = a.cliente;
                d.ContratoID = a.contrato;
                CopyBounded(d.Serie, "ADM");
                CopyBounded(d.Producto, "AA");
                d.Importe = 500;
                PendingDeposits[1] = d;
                cRetiro r;
                static_cast<cLineaCaja&>(r) = d;
                CopyBounded(r.Concepto, "RETIRO");
                r.Importe = 200;
                PendingWithdrawals[1] = r;
                cTabulacion l;
                l.MovimientoID = 1;
                l.InstrumentoID = 4;
                l.Cantidad = 3;
                l.Valor = 100;
                l.Importe = 300;
                l.Modified = 1;
                PendingTabulation[1] = l;
                t.Efectivo = 300;
                base.ClearEcho();
                auto start = bench::Clock::now();
                try {
                    BeginTransaction();
                    t.Post();
                    CommitTransaction();
                } catch (const ZelvoError& e) {
                    RollbackTransaction();
                    std::fprintf(stderr, "cashdesk_bench: %s\n", e.Text().c_str());
                    ++failures;
                }
                mine.push_back(bench::Seconds(start, bench::Clock::now()) * 1000);

                start = bench::Clock::now();
                const std::string v = Value(piso, "SELECT piso.deposito(" + std::to_string(k % kCuentas + 1) + ", 500);");
                floor.push_back(bench::Seconds(start, bench::Clock::now()) * 1000);
                if (v.empty() || v[0] == '!') ++failures;
            }
            out.mine.push_back(bench::Median(mine));
            out.floor.push_back(bench::Median(floor));
        }
        t.Clear();
        PQfinish(piso);
        SetQueryLogSink(nullptr);
        CloseSession();
    }

    // Postings (or floor deposits) per second of eight tellers at once, each on its own connection.
    double Tellers(bool floor, int perTeller, bool durable)
    {
        std::vector<PGconn*> conns;
        for (int k = 1; k <= kCajeros; ++k) {
            conns.push_back(Connect("zbench_cajero" + std::to_string(k)));
            if (!durable) Value(conns.back(), "SET synchronous_commit = off;");
        }
        std::atomic<int> ready{0}, failed{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int k = 0; k < kCajeros; ++k)
            threads.emplace_back([&, k] {
                PGconn* c = conns[k];
                std::random_device seed;
                std::mt19937 random(seed());
                const std::string serie = "B" + std::to_string(k + 1);
                // The same work for the warm-up and the measured run, the floor's sessions warmed like the
                // tellers'.
                const auto one = [&] {
                    const size_t pick = random() % cuentas.size();
                    std::string error;
                    bool ok;
                    if (floor) {
                        const std::string v = Value(c, "SELECT piso.deposito(" + std::to_string(pick + 1) + ", 500);");
                        ok = !v.empty() && v[0] != '!';
                        error = v;
                    } else {
                        ok = PostOn(c, serie, cuentas[pick], hoy, random, &error);
                    }
                    if (!ok && failed++ < 3) std::fprintf(stderr, "cashdesk_bench: %s\n", error.c_str());
                };
                for (int i = 0; i < kCalentamiento; ++i) one();
                ++ready;
                while (!go) std::this_thread::yield();
                for (int i = 0; i < perTeller; ++i) one();
            });
        while (ready < kCajeros) std::this_thread::yield();
        const auto start = bench::Clock::now();
        go = true;
        for (std::thread& th : threads) th.join();
        const double seconds = bench::Seconds(start, bench::Clock::now());
        for (PGconn* c : conns) PQfinish(c);
        failures += failed;
        return kCajeros * perTeller / seconds;
    }
};

void DropTellers()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    for (int k = 1; k <= kCajeros; ++k) Value(admin, "DROP ROLE IF EXISTS zbench_cajero" + std::to_string(k) + ";");
    PQfinish(admin);
}

} // namespace

int main(int argc, char** argv)
{
    Caja b;
    if (argc < 1 || !b.base.Start(argv[0])) return 2;
    if (!b.base.PrepareSaid("2,000 more savings accounts, eight tellers", kEnlarge)) return 1;
    {
        PGconn* admin = PQconnectdb(TestConnInfo("zelvo_bench_cajero", true).c_str());
        PGresult* r = PQexec(admin, "SELECT contrato, cliente FROM piso.cuentas ORDER BY k");
        for (int i = 0; i < PQntuples(r); ++i)
            b.cuentas.push_back({std::atoi(PQgetvalue(r, i, 0)), std::atoi(PQgetvalue(r, i, 1))});
        PQclear(r);
        b.hoy = Value(admin, "SELECT to_char(current_date, 'YYYY-MM-DD')");
        const std::string durable = Value(admin, "SELECT current_setting('fsync') || '/' || current_setting('synchronous_commit')");
        PQfinish(admin);
        std::printf("Machine: %u cores, load %s; fsync/synchronous_commit %s\n", std::thread::hardware_concurrency(),
                    bench::Load().c_str(), durable.c_str());
    }
    if (b.cuentas.size() != static_cast<size_t>(kCuentas)) {
        std::fprintf(stderr, "cashdesk_bench: the accounts were not made\n");
        return 1;
    }

    Rounds one, eight, eightFast;
    b.OnePosting(5, 40, one);
    for (int round = 0; round < 5; ++round) {
        eight.mine.push_back(b.Tellers(false, 100, true));
        eight.floor.push_back(b.Tellers(true, 200, true));
    }
    for (int round = 0; round < 3; ++round) {
        eightFast.mine.push_back(b.Tellers(false, 100, false));
        eightFast.floor.push_back(b.Tellers(true, 400, false));
    }
    std::printf("Rounds: 5 of 40 postings; 5 and 3 of 8 tellers x 100 postings (floor 200 and 400 each)\n");
    Print("one posting (BM_OnePosting), median", "ms", one, false, 1.5);
    Print("postings/s, 8 tellers (BM_EightTellers)", "/s", eight, true, 0.8);
    Print("postings/s, 8 tellers, synchronous_commit off", "/s", eightFast, true, 0.8);
    std::printf("Load at the end: %s\n", bench::Load().c_str());

    b.base.Finish();
    DropTellers();
    if (b.failures > 0) std::fprintf(stderr, "cashdesk_bench: %d postings failed\n", b.failures);
    return b.failures > 0 || b.base.BoxShown() ? 1 : 0;
}
