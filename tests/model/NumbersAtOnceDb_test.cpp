// Several users saving at once, each on its own connection with the commands the windows send: every number
// the database draws is given once in its series, and a series without gaps keeps none, even when a save that
// drew its number is refused afterwards and rolls back.
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

namespace {

// One kind of save that draws a number.
struct Series
{
    const char* name;
    // User k's i-th save on its connection, its error message ("" when committed); refused: one that draws
    // its number and is then refused.
    std::function<std::string(PGconn* c, int k, int i, bool refused)> save;
    std::string next;    // the number the series' next draw takes, as the windows peek at it
    std::string numbers; // every number of the series' scope, one a row
    std::string free;    // numbers drawn and given back, free for the next draw (none: "")
    bool gapless;
};

// The statements in turn, stopping at the first error, whose message is returned ("" when none).
std::string Save(PGconn* c, const std::vector<std::string>& statements)
{
    for (const std::string& sql : statements) {
        PGresult* r = PQexec(c, sql.c_str());
        const ExecStatusType st = PQresultStatus(r);
        std::string error = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK ? "" : PQresultErrorMessage(r);
        PQclear(r);
        if (!error.empty()) {
            PQclear(PQexec(c, "ROLLBACK"));
            return error;
        }
    }
    return "";
}

// The value of a statement run on the way (an id the next statements name).
std::string Value(PGconn* c, const std::string& sql, std::string* error)
{
    PGresult* r = PQexec(c, sql.c_str());
    std::string v;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) v = PQgetvalue(r, 0, 0);
    else if (error && error->empty()) *error = PQresultErrorMessage(r);
    PQclear(r);
    return v;
}

class NumbersAtOnceTest : public DbTest
{
protected:
    static constexpr int kUsers = 4, kSaves = 6, kRefusedAt = 2;

    // Every user saves kSaves times at once with the others; the kRefusedAt-th save of each is refused after
    // its draw. Returns the saves committed.
    int SaveAtOnce(const Series& s)
    {
        std::vector<PGconn*> conns;
        for (int k = 0; k < kUsers; ++k) conns.push_back(OpenConnection(false));
        std::vector<std::vector<std::string>> errors(kUsers);
        std::vector<int> committed(kUsers, 0);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int k = 0; k < kUsers; ++k)
            threads.emplace_back([&, k] {
                ++ready;
                while (ready < kUsers) std::this_thread::yield();
                for (int i = 0; i < kSaves; ++i) {
                    const bool refused = i == kRefusedAt;
                    const std::string error = s.save(conns[k], k, i, refused);
                    if (error.empty() && !refused) ++committed[k];
                    else if (error.empty()) errors[k].push_back("save " + std::to_string(i) + " was not refused");
                    else if (!refused) errors[k].push_back(error);
                }
            });
        for (std::thread& t : threads) t.join();
        int total = 0;
        for (int k = 0; k < kUsers; ++k) {
            for (const std::string& e : errors[k]) ADD_FAILURE() << s.name << ", user " << k << ": " << e;
            total += committed[k];
            PQfinish(conns[k]);
        }
        return total;
    }

    void ExpectSeriesSound(const Series& s, const std::string& first, int committed)
    {
        SCOPED_TRACE(s.name);
        const std::string all = "(" + s.numbers + ") AS x (n)";
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM " + all + " WHERE n >= " + first), std::to_string(committed));
        EXPECT_EQ(AdminScalar("SELECT string_agg(n::text, ', ' ORDER BY n) FROM (SELECT n FROM " + all +
                              " WHERE n >= " + first + " GROUP BY n HAVING count(*) > 1) d"),
                  "")
            << "numbers given twice";
        if (!s.gapless) return;
        const std::string freed = s.free.empty() ? "" : " AND g.k NOT IN (" + s.free + ")";
        EXPECT_EQ(AdminScalar("SELECT string_agg(g.k::text, ', ' ORDER BY g.k) FROM generate_series(" + first +
                              ", (SELECT max(n) FROM " + all + ")) AS g (k) WHERE NOT EXISTS (SELECT 1 FROM " + all +
                              " WHERE n = g.k)" + freed),
                  "")
            << "numbers never given";
    }
};

} // namespace

TEST_F(NumbersAtOnceTest, EverySeriesDrawnAtOnceGivesEachNumberOnceAndKeepsNoGap)
{
    const std::string hoy = AdminScalar("SELECT current_date");
    const std::string periodo = AdminScalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = "
                                            "extract(year FROM current_date) AND periodo = "
                                            "extract(month FROM current_date)");
    ASSERT_FALSE(periodo.empty());
    const std::string banco = AdminScalar("SELECT btrim(cuenta) FROM chequera WHERE chequeraid = 1");
    ASSERT_FALSE(banco.empty());
    // A loan delivered this month with nothing due yet: each payment of one peso of capital is accepted.
    const std::string prestamo = AdminScalar(
        "SELECT min(p.prestamoid) FROM prestamo p WHERE p.estatusprestamoid = 3 AND p.saldoinsoluto > 100 AND NOT "
        "EXISTS (SELECT 1 FROM amortizacion a WHERE a.prestamoid = p.prestamoid AND "
        "a.fechavencimiento <= current_date)");
    ASSERT_FALSE(prestamo.empty());
    const std::string cliente = AdminScalar("SELECT clienteid FROM prestamo WHERE prestamoid = " + prestamo);

    const auto tag = [](int k, int i) { return std::to_string(k) + "X" + std::to_string(i); };
    // A payment at a till: the transaction's number, the invoice, the teller's folio and the loan's receipt; the
    // refused one pays a second time more than it names.
    const auto pay = [&](PGconn* c, int, int, bool refused) {
        std::string error = Save(c, {"BEGIN"});
        const std::string n = Value(c, "SELECT * FROM utransaccionid(1)", &error);
        const std::string factura = Value(c, "SELECT * FROM ffacturasiguiente('ADM')", &error);
        const auto abono = [&](const char* importe) {
            return "SELECT * FROM fabonoprestamo(" + n + ", " + cliente + ", 0, 0, " + prestamo + ", 'ADM', '" + hoy +
                   "', 1, 0, 0, 0, 1, " + importe + ", " + factura + ", 0, 0, 0, 0, 'ABONO', 0)";
        };
        Value(c, abono("1"), &error);
        if (refused) Value(c, abono("2"), &error);
        return error.empty() ? Save(c, {"COMMIT"}) : error + Save(c, {"ROLLBACK"});
    };
    const auto application = [&](int estatus) {
        return [&, estatus](PGconn* c, int k, int, bool refused) {
            const auto save = [&](int cliente) {
                return "select iprestamo('PI', 'ADM', 'ADM', 1, 0, " + std::to_string(cliente) + ", " +
                       std::to_string(estatus) +
                       ", 1, 1, 1, '', 12, 36.0, 72.0, '2016-03-01', '2017-02-24', '2016-03-31', 0, 30, 0, 0, 0, "
                       "0.0, 0.0, 0, 0, '', 0, 0, '', 0.0, 1, 0, 'ADM', 5000.0, '2016-02-25', 0, 4, '', '', '', '', "
                       "'', '', 1);";
            };
            std::vector<std::string> v{"BEGIN", save(20 + k)};
            if (refused) v.push_back(save(0));
            v.push_back("COMMIT");
            return Save(c, v);
        };
    };
    const Series series[] = {
        // A group's id is a serial: unique, with the gaps of refused saves.
        {"group ids (igrupo)",
         [&](PGconn* c, int k, int i, bool refused) {
             std::vector<std::string> v{"BEGIN", "select igrupo(1, 'GRUPO NUMERO " + tag(k, i) + "', 5, '10:00')"};
             if (refused) v.push_back("select igrupo(1, ' ', 5, '10:00')");
             v.push_back("COMMIT");
             return Save(c, v);
         },
         "SELECT max(grupoid) + 1 FROM grupo", "SELECT grupoid FROM grupo", "", false},
        {"contract numbers (icontrato)",
         [&](PGconn* c, int k, int, bool refused) {
             const auto open = [&](const char* producto) {
                 return std::string("select icontrato(1, 'ADM', '") + producto + "', 0, " + std::to_string(2 + k) +
                        ", 'ADM', 0, 0, '" + hoy + "', '" + hoy + "', 0.0, 1.5, 0, '', 0, 0, 0, 1);";
             };
             std::vector<std::string> v{"BEGIN", open("AA")};
             if (refused) v.push_back(open("ZZ"));
             v.push_back("COMMIT");
             return Save(c, v);
         },
         "SELECT siguiente FROM contadorcontrato", "SELECT nocontrato FROM contrato", "", true},
        {"client application numbers (icliente)",
         [&](PGconn* c, int k, int i, bool refused) {
             const auto save = [&](const std::string& paterno) {
                 return "select icliente(1, 'ADM', 'ADM', 1, 1, 1, 21, 1, 1, 1, 1, 1, 1, 1, 1, 1, 21, 2, 3, 0, 0, 0, "
                        "0, 0, '" + hoy + "', ' ', 'NOMBRE', '" + paterno +
                        "', '', '', '', '', '', '1990-01-01', 36, 'RFC', 'CURP', 'IFE', '', 'CALLE', '1', '', '', '', "
                        "72000, 0, '', 0, 0, 0, 0, '', '', '', '', 0, 0, 0, '', '', '', '', '', '')";
             };
             std::vector<std::string> v{"BEGIN", save("NUMERO" + tag(k, i))};
             if (refused) v.push_back(save(" "));
             v.push_back("COMMIT");
             return Save(c, v);
         },
         "SELECT fnosolicitudsiguiente()", "SELECT nosolicitud FROM cliente", "", true},
        {"loan application numbers (iprestamo)", application(1), "SELECT siguientesolicitud FROM contadorprestamo",
         "SELECT nosolicitud FROM solicitudprestamo WHERE sucursalid = 1", "", true},
        // An application saved authorised draws its loan's number as well.
        {"loan numbers (iprestamo)", application(2), "SELECT siguienteprestamo FROM contadorprestamo",
         "SELECT substring(noprestamo FROM '^[A-Z]+([0-9]+)$')::integer FROM prestamo "
         "WHERE noprestamo ~ '^[A-Z]+[0-9]+$'",
         "", true},
        // An entry out of balance is refused at the commit, its number drawn by then.
        {"entry numbers of a period and type (ipoliza)",
         [&](PGconn* c, int k, int i, bool refused) {
             std::string error = Save(c, {"BEGIN"});
             const std::string id = Value(c, "SELECT ipoliza(1, 'ADM', " + periodo + ", '" + hoy +
                                                 "', 'D', 1, 1, 'P', 'NUMERO " + tag(k, i) + "')", &error);
             Value(c, "SELECT imovipoliza(1, 0, " + id + ", '110101', 10, 0, '', '', 0)", &error);
             Value(c, "SELECT imovipoliza(1, 0, " + id + ", '210101', 0, " + (refused ? "9" : "10") + ", '', '', 0)",
                   &error);
             return error.empty() ? Save(c, {"COMMIT"}) : error + Save(c, {"ROLLBACK"});
         },
         "SELECT coalesce(max(numero), 0) + 1 FROM poliza WHERE periodoid = " + periodo + " AND tipo = 'D'",
         "SELECT numero FROM poliza WHERE periodoid = " + periodo + " AND tipo = 'D'",
         "SELECT numero FROM numerolibre WHERE contador = 'poliza " + periodo + " D'", true},
        {"cheque numbers of a checkbook (imovibancor)",
         [&](PGconn* c, int k, int i, bool refused) {
             std::string error;
             const std::string shown = Value(c, "SELECT fchequesiguiente(1)", &error);
             error += Save(c, {"BEGIN"});
             const std::string id = Value(c, "SELECT ipoliza(1, 'ADM', " + periodo + ", '" + hoy +
                                                 "', 'E', 1, 1, 'P', 'CHEQUE " + tag(k, i) + "')", &error);
             const std::string line =
                 Value(c, "SELECT imovipoliza(1, 0, " + id + ", '" + banco + "', 0, 25, '', '', 0)", &error);
             Value(c, "SELECT imovipoliza(1, 0, " + id + ", '540106', " + (refused ? "24" : "25") + ", 0, '', '', 0)",
                   &error);
             Value(c, "SELECT imovibancor(0,0,0,'ADM',0,cast('" + hoy + "' as date)," + periodo + "," + id + ",1,0," +
                          line + ",'','CH-" + shown + "','PROVEEDOR','CH', 0)",
                   &error);
             return error.empty() ? Save(c, {"COMMIT"}) : error + Save(c, {"ROLLBACK"});
         },
         "SELECT fchequesiguiente(1)", "SELECT nocheque FROM movibanco WHERE chequeraid = 1 AND tipomovimiento = 'CH'",
         "", true},
        {"receipt numbers of a loan (fabonoprestamo)", pay,
         "SELECT siguientefolio FROM prestamo WHERE prestamoid = " + prestamo,
         "SELECT folio FROM abonoprestamo WHERE prestamoid = " + prestamo, "", true},
        {"a teller's invoices (ffacturasiguiente)", pay, "SELECT factura + 1 FROM usuario WHERE serie = 'ADM'",
         "SELECT factura FROM abonoprestamo WHERE serie = 'ADM' AND factura > 0", "", true},
        {"a teller's folios (fabonoprestamo)", pay, "SELECT folio + 1 FROM usuario WHERE serie = 'ADM'",
         "SELECT folio FROM folio WHERE serie = 'ADM'", "", true},
        {"a branch's transaction numbers (utransaccionid)", pay, "SELECT ztransaccionproxima(1)",
         "SELECT transaccionid FROM transaccion WHERE sucursalid = 1",
         "SELECT numero FROM numerolibre WHERE contador = 'transaccion 1'", true},
    };

    for (const Series& s : series) {
        SCOPED_TRACE(s.name);
        const std::string first = AdminScalar(s.next);
        ASSERT_FALSE(first.empty());
        const int committed = SaveAtOnce(s);
        EXPECT_EQ(committed, kUsers * (kSaves - 1));
        ExpectSeriesSound(s, first, committed);
    }
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLedgerConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName, std::stoi(prestamo));
    ExpectCountLinesConsistent(m_dbName);
}
