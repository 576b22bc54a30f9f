// The database session on a real connection: nested transactions, the echo, failures, escaping.
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cInhabil.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

namespace {

std::vector<std::string> gNotices;
void CollectNotice(void*, const char* message) { gNotices.push_back(message); }

class SessionTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gNotices.clear();
        PQsetNoticeProcessor(SessionConnection, CollectNotice, nullptr);
        observer = OpenConnection(true);
    }
    void TearDown() override
    {
        if (observer) PQfinish(observer);
        DbTest::TearDown();
    }
    // Rows the other connection can see.
    int VisibleDays()
    {
        PGresult* r = PQexec(observer, "SELECT count(*) FROM inhabil WHERE concepto LIKE 'PRUEBA%'");
        int n = atoi(PQgetvalue(r, 0, 0));
        PQclear(r);
        return n;
    }
    void AddDay(int day)
    {
        RunQuery("select iinhabil(%i,'%s','%s');", 1, FormatCommand("2030-01-%02d", day), "PRUEBA");
    }
    bool InTransaction() { return PQtransactionStatus(SessionConnection) == PQTRANS_INTRANS; }
    int NoticesAbout(const char* text)
    {
        int n = 0;
        for (const auto& s : gNotices) n += s.find(text) != std::string::npos;
        return n;
    }
    PGconn* observer = nullptr;
};

} // namespace

TEST_F(SessionTest, NestedTransactionsSendOneBeginAndOneCommit)
{
    BeginTransaction();
    EXPECT_EQ(TransactionDepth, 1);
    EXPECT_TRUE(InTransaction());
    BeginTransaction();
    EXPECT_EQ(TransactionDepth, 2);
    AddDay(14);
    CommitTransaction();
    EXPECT_EQ(TransactionDepth, 1);
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ(VisibleDays(), 0);
    CommitTransaction();
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(VisibleDays(), 1);
    EXPECT_EQ(NoticesAbout("there is already a transaction"), 0);
    EXPECT_EQ(NoticesAbout("there is no transaction"), 0);
}

TEST_F(SessionTest, RollbackAtAnyDepthResetsAndDiscards)
{
    BeginTransaction();
    BeginTransaction();
    BeginTransaction();
    AddDay(15);
    RollbackTransaction();
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(VisibleDays(), 0);
    // A commit that follows is still sent, on an idle connection; a rollback at depth 0 sends nothing.
    CommitTransaction();
    EXPECT_EQ(NoticesAbout("there is no transaction in progress"), 1);
    RollbackTransaction();
    EXPECT_EQ(NoticesAbout("there is no transaction in progress"), 1);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(SessionResult, nullptr);
}

// Outside a transaction a snapshot reads every command as its first one did, whatever commits meanwhile; inside one
// it only nests (one BEGIN, one COMMIT) and reads as that transaction does.
TEST_F(SessionTest, ASnapshotReadsOneStateOrNestsInTheTransactionOpen)
{
    AdminExec("CREATE TABLE zt_filas (n integer); GRANT SELECT ON zt_filas TO PUBLIC;");
    auto rows = [] {
        RunCommand("select count(*) from zt_filas;");
        return std::string(ResultValue(0, 0));
    };
    const struct
    {
        bool outer;
        const char* afterInsert; // what the second read finds
    } cases[] = {{false, "0"}, {true, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outer ? "inside a transaction" : "outside any");
        AdminExec("TRUNCATE zt_filas");
        if (c.outer) BeginTransaction();
        BeginSnapshot();
        EXPECT_EQ(TransactionDepth, c.outer ? 2 : 1);
        EXPECT_EQ(rows(), "0");
        PQclear(PQexec(observer, "INSERT INTO zt_filas VALUES (1)"));
        EXPECT_EQ(rows(), c.afterInsert);
        CommitTransaction();
        EXPECT_EQ(InTransaction(), c.outer);
        if (c.outer) CommitTransaction();
        EXPECT_FALSE(InTransaction());
        EXPECT_EQ(rows(), "1");
    }
    EXPECT_EQ(NoticesAbout("there is already a transaction"), 0);
    EXPECT_EQ(NoticesAbout("there is no transaction"), 0);
}

TEST_F(SessionTest, CommitAfterAFailedCommandRaises)
{
    BeginTransaction();
    AddDay(16);
    EXPECT_THROW(AddDay(16), ZelvoError); // the same day twice
    try {
        CommitTransaction();
        FAIL() << "the commit of an aborted transaction must raise";
    } catch (const ZelvoError& e) {
        EXPECT_FALSE(e.Text().empty());
    }
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(VisibleDays(), 0);
}

TEST_F(SessionTest, EchoAndFailures)
{
    EchoCapture echo;
    RunCommand("select 1;");
    RunCommand("select 2;", Echo::Bare);
    RunCommand("select 3;", Echo::None);
    EXPECT_EQ(echo.Text(), "query select 1;\nselect 2;\n");
    try {
        RunQuery("select iinhabil(%i,'%s','%s');", 0, "2030-01-20", "X");
        FAIL();
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), "No ha especificado la Sucursal");
        EXPECT_EQ(e.SqlState(), "P0001");
    }
    PGresult* bad = PQmakeEmptyPGresult(nullptr, PGRES_BAD_RESPONSE);
    EXPECT_NO_THROW(CheckCommandResult(bad));
    PQclear(bad);
    PGresult* empty = PQmakeEmptyPGresult(nullptr, PGRES_EMPTY_QUERY);
    EXPECT_NO_THROW(CheckCommandResult(empty));
    PQclear(empty);
}

// A figure too large for what holds it is told in words, alone or in a batch; the state stays the server's.
TEST_F(SessionTest, AFigureTooLargeIsToldInWords)
{
    for (const char* command : {"SELECT 1e16::numeric(15,2)", "SELECT 2147483647::integer + 1",
                                "SELECT 40000::smallint", "SELECT 1e400::float8"}) {
        SCOPED_TRACE(command);
        try {
            RunCommand(command, Echo::None);
            ADD_FAILURE() << "no failure raised";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1("Una cifra excede lo que se puede guardar"));
            EXPECT_EQ(e.SqlState(), "22003");
        }
        try {
            RunCommandBatch({"SELECT 1", command}, Echo::None);
            ADD_FAILURE() << "no failure raised";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1("Una cifra excede lo que se puede guardar"));
        }
    }
}

TEST_F(SessionTest, LostConnectionRaisesTheConnectionMessage)
{
    std::string pid = std::to_string(PQbackendPID(SessionConnection));
    PQclear(PQexec(observer, ("SELECT pg_terminate_backend(" + pid + ")").c_str()));
    try {
        RunCommand("select 1;");
        FAIL();
    } catch (const ZelvoError& e) {
        EXPECT_FALSE(e.Text().empty());
    }
    CloseSession();
    EXPECT_THROW(RunCommand("select 1;"), ZelvoError);
}

TEST_F(SessionTest, TextsReachTheDatabaseUnchanged)
{
    const char* texts[] = {"O'Brien", "a\\b", "'; drop table x; --", "ÁÉÍÓÚÑñ¿¡ü", "\"quoted\" 100%"};
    int day = 1;
    for (const char* utf8 : texts) {
        std::string latin1 = Latin1(utf8);
        cInhabil d;
        d.SucursalID = 1;
        d.SetFecha(cFecha().Set(2031, 3, day++));
        d.SetConcepto(latin1.c_str());
        d.Insert();
        cInhabil back;
        back.InhabilID = d.InhabilID;
        back.Load();
        EXPECT_EQ(std::string(back.Concepto), latin1) << utf8;
        // Stored as the same characters (the observer reads UTF-8).
        PQsetClientEncoding(observer, "UTF8");
        PGresult* r = PQexec(observer, ("SELECT concepto FROM inhabil WHERE inhabilid = " + std::to_string(d.InhabilID)).c_str());
        EXPECT_EQ(std::string(PQgetvalue(r, 0, 0)), utf8);
        PQclear(r);
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_tables WHERE tablename = 'x'"), "0");
}

TEST_F(SessionTest, TheLoginRoleExecutesFunctionsButCannotWriteTables)
{
    RunCommand("select current_user, rolsuper from pg_roles where rolname = current_user;");
    EXPECT_STREQ(ResultValue(0, 1), "f");
    EXPECT_THROW(RunCommand("UPDATE inhabil SET concepto = 'X';"), ZelvoError);
    EXPECT_THROW(RunCommand("SELECT * FROM inhabil;"), ZelvoError);
    EXPECT_NO_THROW(RunQuery("SELECT * FROM sinhabil(%i);", 1));
}

// The failure convention of a saving handler, answered with wx/testing.h.
namespace {
void SaveDay(cInhabil& day)
{
    if (!AskRegistrar()) return;
    if (RunGuarded([&] {
            BeginTransaction();
            day.NotFound ? day.Insert() : day.Update();
            CommitTransaction();
        }))
        ShowRegistroExitoso();
}
} // namespace

// The application's last resort for an error no handler caught: a database error rolls back and shows its
// message; any other error is not one it answers.
TEST_F(SessionTest, AnUncaughtDatabaseErrorRollsBackAndShowsItsMessage)
{
    BeginTransaction();
    try {
        throw ZelvoError("falla de prueba");
    } catch (...) {
        wxTEST_DIALOG(EXPECT_TRUE(ShowUncaughtError()), ExpectMessage("Error", "falla de prueba"));
    }
    EXPECT_EQ(TransactionDepth, 0);
    try {
        throw std::runtime_error("otra");
    } catch (...) {
        EXPECT_FALSE(ShowUncaughtError());
    }
}

TEST_F(SessionTest, SavingHandlerAsksRollsBackAndShowsTheMessage)
{
    cInhabil day;
    day.NotFound = 1;
    day.SucursalID = 1;
    day.SetFecha(cFecha().Set(2030, 2, 14));
    day.SetConcepto("PRUEBA");
    {
        EchoCapture echo;
        wxTEST_DIALOG(SaveDay(day), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
        EXPECT_EQ(echo.Text(), "");
    }
    wxTEST_DIALOG(SaveDay(day), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(VisibleDays(), 1);

    cInhabil twin;
    twin.NotFound = 1;
    twin.SucursalID = 1;
    twin.SetFecha(cFecha().Set(2030, 2, 14));
    twin.SetConcepto("PRUEBA DOS");
    wxTEST_DIALOG(SaveDay(twin), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El día 14/02/2030 ya está registrado como inhábil"));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(VisibleDays(), 1);
}

// Look-ups sent together: each echoed, their results in the order sent across the groups of one round trip,
// texts escaped; a failing one raises its own message and leaves no session result behind.
TEST_F(SessionTest, ABatchOfCommandsAnswersEachInOrder)
{
    std::vector<std::string> commands;
    for (int i = 0; i < 450; ++i) commands.push_back(FormatCommand("SELECT %i, '%s'", i, "O'BRIEN"));
    commands.push_back("SELECT 1 WHERE false;");
    EchoCapture echo;
    ResultBatch batch = RunCommandBatch(commands, Echo::Bare);
    ASSERT_EQ(batch.size(), 451u);
    for (int i = 0; i < 450; i += 149) {
        EXPECT_EQ(ResultInt(0, 0, batch[i]), i);
        EXPECT_STREQ(ResultValue(0, 1, batch[i]), "O'BRIEN");
    }
    EXPECT_EQ(ResultRows(batch[450]), 0);
    EXPECT_EQ(echo.Lines().size(), 451u);
    EXPECT_EQ(echo.Lines()[7], FormatCommand("SELECT %i, '%s'", 7, "O'BRIEN"));
    EXPECT_EQ(SessionResult, nullptr);
    batch.MakeSessionResult(3);
    EXPECT_EQ(ResultInt(0, 0), 3);

    commands[300] = "SELECT 1/0";
    try {
        RunCommandBatch(commands, Echo::None);
        ADD_FAILURE() << "no failure raised";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), "division by zero");
        EXPECT_EQ(e.SqlState(), "22012");
    }
    EXPECT_EQ(SessionResult, nullptr);
    EXPECT_EQ(RunCommandBatch({}).size(), 0u);
}

// A run of writes goes in one round trip, but its log reads as if the commands had gone one by one: each echo
// and the lines logged after it appear as its answer is read, and nothing past a failure, whose message
// raises; a check on an answer may raise too. Inside a transaction, the failure leaves it to be rolled back.
TEST_F(SessionTest, ARunOfWritesLogsAsOneByOneAndStopsAtTheFirstFailure)
{
    EchoCapture echo;
    BeginTransaction();
    CommandRun run;
    run.Log("antes");
    run.Add(FormatCommand("select iinhabil(%i,'%s','%s');", 1, "2030-03-14", "PRUEBA O'BRIEN"));
    run.Log("entre");
    run.Add(FormatCommand("select iinhabil(%i,'%s','%s');", 1, "2030-03-15", "PRUEBA"), Echo::Bare,
            [](const PGresult* r) { EXPECT_EQ(PQntuples(r), 1); });
    run.Log("despues");
    run.Send();
    EXPECT_EQ(echo.Text(), "antes\nquery select iinhabil(1,'2030-03-14','PRUEBA O''BRIEN');\nentre\n"
                           "select iinhabil(1,'2030-03-15','PRUEBA');\ndespues\n");
    EXPECT_EQ(SessionResult, nullptr);
    CommitTransaction();
    EXPECT_EQ(VisibleDays(), 2);
    EXPECT_EQ(AdminScalar("SELECT concepto FROM inhabil WHERE fecha = '2030-03-14'"), "PRUEBA O'BRIEN");

    // The second command fails: the third never runs, and neither its echo nor the lines after it appear.
    echo.Clear();
    BeginTransaction();
    run.Add(FormatCommand("select iinhabil(%i,'%s','%s');", 1, "2030-03-16", "PRUEBA"));
    run.Add(FormatCommand("select iinhabil(%i,'%s','%s');", 1, "2030-03-14", "PRUEBA"));
    run.Log("no");
    run.Add(FormatCommand("select iinhabil(%i,'%s','%s');", 1, "2030-03-17", "PRUEBA"));
    try {
        run.Send();
        ADD_FAILURE() << "no failure raised";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), Latin1("El día 14/03/2030 ya está registrado como inhábil"));
    }
    RollbackTransaction();
    EXPECT_EQ(echo.Lines().size(), 2u);
    EXPECT_EQ(VisibleDays(), 2);

    // A check that refuses an answer raises like a failure; an empty run sends nothing.
    BeginTransaction();
    run.Add("select 1;", Echo::None, [](const PGresult*) { Raise("sin identificador"); });
    run.Add(FormatCommand("select iinhabil(%i,'%s','%s');", 1, "2030-03-18", "PRUEBA"));
    EXPECT_THROW(run.Send(), ZelvoError);
    RollbackTransaction();
    EXPECT_EQ(VisibleDays(), 2);
    run.Send();
    EXPECT_EQ(SessionResult, nullptr);
}
