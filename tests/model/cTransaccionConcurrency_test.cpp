// Eight tellers posting at once, each on its own connection with the commands the posting sends: no
// number or folio twice, balances equal to their movements, every entry balanced.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "cTransaccionSupport.h"

namespace {

struct Teller
{
    PGconn* conn = nullptr;
    int committed = 0;
    int refused = 0;
    std::vector<std::string> errors;
};

// Runs one command; an error result is returned as its message.
bool Exec(PGconn* c, const std::string& sql, std::string* value, std::string* error)
{
    PGresult* r = PQexec(c, sql.c_str());
    ExecStatusType st = PQresultStatus(r);
    bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (ok && value) *value = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    if (!ok && error) *error = PQresultErrorMessage(r);
    PQclear(r);
    return ok;
}

} // namespace

TEST_F(CashTest, EightTellersPostingAtOnceKeepNumbersBalancesAndEntriesSound)
{
    const int kTellers = 8, kPerTeller = 200;
    std::vector<ContratoDemo> cuentas;
    for (int i = 0; i < 6; ++i) {
        ContratoDemo c = Contrato("AA", i);
        if (c.contratoID > 0) cuentas.push_back(c);
    }
    ASSERT_GE(cuentas.size(), 2u);
    // The demo's own cash history stays as it is: the counts below grow from it.
    const int64_t transacciones = std::stoll(AdminScalar("SELECT count(*) FROM transaccion"));
    const int64_t folios = std::stoll(AdminScalar("SELECT count(*) FROM folio"));
    const int64_t folioADM = std::stoll(AdminScalar("SELECT folio FROM usuario WHERE serie = 'ADM'"));
    const int64_t polizasCaja = std::stoll(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA'"));
    const std::string primera = AdminScalar("SELECT ztransaccionproxima(1)");
    // The entries of today's period: numbered on from the highest so far.
    const std::string periodo = AdminScalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = "
                                            "extract(year FROM current_date) AND periodo = extract(month FROM current_date)");
    ASSERT_FALSE(periodo.empty());
    const std::string ultimaPoliza =
        AdminScalar("SELECT coalesce(max(numero), 0) FROM poliza WHERE periodoid = " + periodo + " AND tipo = 'D'");
    ASSERT_EQ(AdminScalar("SELECT coalesce(max(folio), 0) FROM folio WHERE serie = 'ADM'"), std::to_string(folioADM));
    std::string fecha = Today().TextoSQL;
    std::string instrumento = AdminScalar("SELECT max(instrumentoid) FROM instrumento WHERE instrumentoid < 15");
    std::string valor = AdminScalar("SELECT valor FROM instrumento WHERE instrumentoid = " + instrumento);

    std::vector<Teller> tellers(kTellers);
    for (Teller& t : tellers) {
        t.conn = OpenConnection(false);
        ASSERT_EQ(PQstatus(t.conn), CONNECTION_OK);
    }
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int k = 0; k < kTellers; ++k) {
        threads.emplace_back([&, k] {
            Teller& t = tellers[k];
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerTeller; ++i) {
                const ContratoDemo& c = cuentas[(k + i) % cuentas.size()];
                const ContratoDemo& d = cuentas[(k + i + 1) % cuentas.size()];
                std::string n, error;
                std::string amount = std::to_string(100 + (k * 37 + i * 11) % 900) + ".25";
                bool ok = Exec(t.conn, "BEGIN", nullptr, &error) &&
                          Exec(t.conn, "SELECT * FROM utransaccionid(1)", &n, &error);
                std::string id = "(" + n;
                ok = ok &&
                     Exec(t.conn, "select * from fdeposito" + id + ", " + std::to_string(c.clienteID) + ", 0, " +
                                      std::to_string(c.contratoID) + ", 'ADM', '" + fecha + "', 'AA', " + amount +
                                      ", " + amount + ", 'DEPOSITO', 0)",
                          nullptr, &error) &&
                     Exec(t.conn, "select * from fretiro" + id + ", " + std::to_string(c.clienteID) + ", 0, " +
                                      std::to_string(c.contratoID) + ", 'ADM', '" + fecha + "', 'AA', 50, 0, 'RETIRO', 0)",
                          nullptr, &error) &&
                     Exec(t.conn, "select itabulacion(1, " + instrumento + ", 1, " + valor + ", " + valor +
                                      ", '', '', ''," + n + ")",
                          nullptr, &error);
                // Every tenth transaction ends with a withdrawal no account can cover: all of it must vanish.
                if (ok && i % 10 == 9)
                    ok = Exec(t.conn, "select * from fretiro" + id + ", " + std::to_string(d.clienteID) + ", 0, " +
                                          std::to_string(d.contratoID) + ", 'ADM', '" + fecha +
                                          "', 'AA', 999999999, 0, 'RETIRO', 0)",
                              nullptr, &error);
                if (ok && Exec(t.conn, "COMMIT", nullptr, &error)) {
                    ++t.committed;
                } else {
                    Exec(t.conn, "ROLLBACK", nullptr, nullptr);
                    if (error.find("Saldo insuficiente") != std::string::npos) ++t.refused;
                    else t.errors.push_back(error);
                }
            }
        });
    }
    go = true;
    for (std::thread& th : threads) th.join();
    int committed = 0, refused = 0;
    for (Teller& t : tellers) {
        committed += t.committed;
        refused += t.refused;
        for (const std::string& e : t.errors) ADD_FAILURE() << e;
        PQfinish(t.conn);
    }
    EXPECT_EQ(committed, kTellers * kPerTeller * 9 / 10);
    EXPECT_EQ(refused, kTellers * kPerTeller / 10);
    std::string c = std::to_string(committed);
    const std::string t = std::to_string(transacciones + committed), f = std::to_string(folios + committed);

    EXPECT_EQ(AdminScalar("SELECT count(*) || '/' || count(DISTINCT transaccionid) FROM transaccion"), t + "/" + t);
    // No number is lost: each one of a pool's counter from the first drawn here up to the highest used went to
    // a row or waits, free, for the next draw (the numbers of the refused ones), and none is both. The rows come
    // as a subquery of their numbers, n.
    const auto lost = [this](const std::string& contador, const std::string& first, const std::string& rows) {
        return AdminScalar("SELECT count(*) FROM generate_series(" + first + ", (SELECT max(n) FROM " + rows +
                           ")) AS g (k) WHERE (EXISTS (SELECT 1 FROM " + rows + " WHERE n = g.k)) = "
                           "(EXISTS (SELECT 1 FROM numerolibre l WHERE l.contador = '" + contador +
                           "' AND l.numero = g.k))");
    };
    EXPECT_EQ(lost("transaccion 1", primera,
                   "(SELECT transaccionid AS n FROM transaccion WHERE sucursalid = 1) x"),
              "0");
    // The same for the entries' numbers: the refused transactions' entries gave theirs back to the pool.
    EXPECT_EQ(lost("poliza " + periodo + " D", ultimaPoliza + " + 1",
                   "(SELECT numero AS n FROM poliza WHERE periodoid = " + periodo + " AND tipo = 'D') x"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA' AND numero IS NULL"), "0");
    // One folio each, numbered on from the teller's last without a gap: refused transactions gave theirs back.
    EXPECT_EQ(AdminScalar("SELECT count(*) || '/' || count(DISTINCT (serie, folio)) || '/' || max(folio) FROM folio"),
              f + "/" + f + "/" + std::to_string(folioADM + committed));
    EXPECT_EQ(AdminScalar("SELECT folio FROM usuario WHERE serie = 'ADM'"), std::to_string(folioADM + committed));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM tabulacion k JOIN transaccion t USING (sucursalid, transaccionid) "
                          "WHERE t.fecha >= date_trunc('month', current_date)"),
              c);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM contrato k WHERE k.saldo <> (SELECT coalesce(sum(m.importe), 0) FROM "
                          "movimientocontrato m WHERE m.contratoid = k.contratoid)"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM contrato WHERE saldo < 0"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM (SELECT polizaid FROM movipoliza GROUP BY polizaid "
                          "HAVING sum(cargo) <> sum(abono)) x"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA'"), std::to_string(polizasCaja + committed));
    // The tax was charged once per client and month, however the tellers interleaved.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM (SELECT m.clienteid, sum(m.efectivo) FILTER (WHERE m.tipo = 'DEP') AS dep,"
                          " -coalesce(sum(m.importe) FILTER (WHERE m.tipo = 'IDE'), 0) AS ide FROM movimientocontrato m"
                          " WHERE m.fecha >= date_trunc('month', current_date) GROUP BY m.clienteid) x, sucursal s WHERE s.sucursalid = 1 AND x.ide <> "
                          "round(greatest(x.dep - s.parteexentaide, 0) * s.tasaide / 100, 2)"),
              "0");
}
