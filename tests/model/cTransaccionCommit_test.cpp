// A registration happens exactly once, whatever happens to the connection: the reply to COMMIT lost on the
// way, or the server process terminated at any statement. The session runs through a TCP relay that does it.
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "cTransaccionSupport.h"
#include "common/Result.h"
#include "support/TcpRelay.h"

namespace {

std::string Str(int64_t v) { return std::to_string(v); }

class CommitTest : public CashTest
{
protected:
    // The session connection replaced by one through the relay.
    void SessionThrough(const TcpRelay& relay) { ReopenSessionWith(relay.ConnInfo(m_dbName)); }

    // Registers the pending lines as the teller window does; the raised text, or "" when it registered.
    static std::string Register(cTransaccion& t)
    {
        try {
            BeginTransaction();
            t.Post();
            CommitTransaction();
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
        return "";
    }

    // One pending deposit of the given amount, counted in cash.
    void Pending(const ContratoDemo& a, double importe)
    {
        cTransaccion().Clear();
        AddDeposit(a, "AA", importe);
        AddCount(16, 1, importe);
    }

    std::string Posted(const char* clave)
    {
        return AdminScalar("SELECT count(*) || '|' || coalesce(min(r.transaccionid), 0) FROM registrocaja r "
                           "WHERE r.clave::text = '" +
                           std::string(clave) + "'");
    }
};

} // namespace

TEST_F(CommitTest, ALostCommitReplyIsReportedDoneWithItsNumberAndARetryPostsNothingTwice)
{
    std::atomic<bool> lose{false};
    TcpRelay relay([&](const std::string& statement) {
        return statement.rfind("COMMIT", 0) == 0 && lose.exchange(false) ? TcpRelay::Action::LoseReply
                                                                          : TcpRelay::Action::Forward;
    });
    if (!relay.Ready()) GTEST_SKIP() << "the test cluster has no TCP listener";
    SessionThrough(relay);
    ContratoDemo a = Contrato("AA", 0);
    double saldo = Saldo(a.contratoID);
    std::string transacciones = AdminScalar("SELECT count(*) FROM transaccion");

    cTransaccion t;
    t.SetFecha(Today());
    Pending(a, 250);
    int before = PQbackendPID(SessionConnection);
    lose = true;
    EXPECT_EQ(Register(t), "");
    EXPECT_FALSE(lose);
    EXPECT_NE(PQbackendPID(SessionConnection), before); // asked on a new connection
    EXPECT_EQ(TransactionDepth, 0);
    ASSERT_GT(t.TransaccionID, 0);
    EXPECT_EQ(Posted(t.ClaveRegistro), "1|" + Str(t.TransaccionID));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM transaccion"), Str(std::stoll(transacciones) + 1));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM transaccion WHERE sucursalid = 1 AND transaccionid = " +
                          Str(t.TransaccionID)),
              "1");
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), saldo + 250);
    EXPECT_STRNE(t.LoadFolio(t.TransaccionID), "");

    // Not sure it went through, the teller registers the same transaction again: refused, nothing twice.
    int32_t numero = t.TransaccionID;
    EXPECT_EQ(Register(t), Latin1("Esta transacción ya fue registrada con el número ") + Str(numero));
    EXPECT_EQ(Posted(t.ClaveRegistro), "1|" + Str(numero));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM transaccion"), Str(std::stoll(transacciones) + 1));
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), saldo + 250);
    CloseSession();
}

TEST_F(CommitTest, TheServerTerminatedAtAnyStatementLosesNothingAndARetryPostsOnce)
{
    PGconn* admin = OpenConnection(true);
    std::atomic<int> statements{0}; // counted while no termination is armed
    std::atomic<int> countdown{0};  // the statement (from 1) before which the server is terminated
    std::atomic<int> victim{0};
    TcpRelay relay([&](const std::string&) {
        ++statements;
        if (countdown > 0 && --countdown == 0) {
            std::string pid = Str(victim);
            PQclear(PQexec(admin, ("SELECT pg_terminate_backend(" + pid + ")").c_str()));
            // The statement goes on only once the process is gone.
            for (int i = 0; i < 2000; ++i) {
                PGresult* r = PQexec(admin, ("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid).c_str());
                bool gone = PQresultStatus(r) == PGRES_TUPLES_OK && std::string(PQgetvalue(r, 0, 0)) == "0";
                PQclear(r);
                if (gone) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return TcpRelay::Action::Forward;
    });
    if (!relay.Ready()) {
        PQfinish(admin);
        GTEST_SKIP() << "the test cluster has no TCP listener";
    }
    SessionThrough(relay);
    ContratoDemo a = Contrato("AA", 0);
    double saldo = Saldo(a.contratoID);

    // How many statements one registration sends.
    cTransaccion t;
    t.SetFecha(Today());
    Pending(a, 10);
    statements = 0;
    ASSERT_EQ(Register(t), "");
    int n = statements;
    ASSERT_EQ(n, 4); // BEGIN, the number, the key with the deposit and the count line in one go, COMMIT
    double esperado = saldo + 10;

    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("terminated before statement " + std::to_string(k));
        cTransaccion r;
        r.SetFecha(Today());
        Pending(a, 100 + k);
        victim = PQbackendPID(SessionConnection);
        countdown = k;
        std::string refusal = Register(r);
        EXPECT_EQ(countdown, 0);
        EXPECT_NE(refusal, "");
        EXPECT_EQ(Posted(r.ClaveRegistro), "0|0");
        EXPECT_DOUBLE_EQ(Saldo(a.contratoID), esperado);
        // The next registration reconnects and posts it, once.
        EXPECT_EQ(Register(r), "");
        EXPECT_EQ(Posted(r.ClaveRegistro), "1|" + Str(r.TransaccionID));
        esperado += 100 + k;
        EXPECT_DOUBLE_EQ(Saldo(a.contratoID), esperado);
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM registrocaja"), Str(n + 1));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato m JOIN registrocaja r ON r.sucursalid = "
                          "m.sucursalid AND r.transaccionid = m.transaccionid WHERE m.tipo = 'DEP'"),
              Str(n + 1));
    CloseSession();
    PQfinish(admin);
}

// A writer with no way to ask whether its work went through (a journal entry, a bank movement) does not report a
// lost COMMIT reply as a plain failure, which would invite a second posting: the user is told to look first.
TEST_F(CommitTest, ALostCommitReplyOfAWriterThatCannotAskSaysToLookBeforeRepeating)
{
    std::atomic<bool> lose{false};
    TcpRelay relay([&](const std::string& statement) {
        return statement.rfind("COMMIT", 0) == 0 && lose.exchange(false) ? TcpRelay::Action::LoseReply
                                                                          : TcpRelay::Action::Forward;
    });
    if (!relay.Ready()) GTEST_SKIP() << "the test cluster has no TCP listener";
    SessionThrough(relay);
    const std::string entries = AdminScalar("SELECT count(*) FROM poliza");
    std::string raised;
    lose = true;
    try {
        BeginTransaction();
        RunCommand("DO $$ DECLARE vperiodo integer; vpoliza integer; BEGIN SELECT f.periodoid INTO vperiodo FROM "
                   "fperiodoid(1, extract(year FROM current_date)::integer, extract(month FROM current_date)::integer) "
                   "f; vpoliza := ipoliza(1, 'ADM', vperiodo, to_char(current_date, 'DD/MM/YYYY'), 'D', 0, 0, 'P', "
                   "'ASIENTO DE PRUEBA'); PERFORM imovipoliza(1, vperiodo, vpoliza, '110201', 10, 0, '', 'PRUEBA', 0); "
                   "PERFORM imovipoliza(1, vperiodo, vpoliza, '210101', 0, 10, '', 'PRUEBA', 0); END $$;",
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    } catch (const ZelvoError& e) {
        RollbackTransaction();
        raised = e.Text();
    }
    EXPECT_FALSE(lose);
    EXPECT_EQ(raised.rfind(Latin1("Se perdió la conexión con la base de datos al confirmar: verifique si la operación "
                                  "quedó registrada antes de repetirla ("),
                           0),
              0u)
        << raised;
    EXPECT_EQ(TransactionDepth, 0);
    // It did go through, and the session works again.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza"), Str(std::stoll(entries) + 1));
    RunCommand("select 1;", Echo::None);
    EXPECT_EQ(ResultInt(0, 0), 1);
    SetSessionResult(nullptr);
    CloseSession();
}
