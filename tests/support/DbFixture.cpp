// Test databases cloned from the template.
#include "support/DbFixture.h"
#include <atomic>
#include <cstdlib>
#include <unistd.h>
#include "common/Session.h"
#include "support/DemoLogin.h"

namespace {

// An unset variable and one set to nothing both give the fallback, so callers need to test only
// for empty.
std::string Env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Quotes a value for a libpq connection string, where a backslash escapes a quote or another
// backslash: pa'ss becomes 'pa\'ss'. These are not SQL's rules, so it does not suit a literal in a
// statement.
std::string Quote(const std::string& v)
{
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "'";
}

std::string Fail(PGconn* conn, const std::string& what)
{
    std::string msg = what + ": " + (conn ? PQerrorMessage(conn) : "no connection");
    return msg;
}

// The superuser connection to the cluster's maintenance database that creates and drops the tests' databases,
// one for the process: two more backends started per test cost more than many a test's own work.
PGconn* ClusterConnection()
{
    static PGconn* cluster = nullptr;
    // CREATE DATABASE and DROP DATABASE cannot run inside a transaction, so a connection that is
    // not idle is replaced just as a broken one is. The connection stays owned here: callers check
    // its status but never finish it.
    if (cluster && PQstatus(cluster) == CONNECTION_OK && PQtransactionStatus(cluster) == PQTRANS_IDLE) return cluster;
    if (cluster) PQfinish(cluster);
    cluster = PQconnectdb(TestConnInfo("postgres", true).c_str());
    return cluster;
}

// The test running on this process, for the helpers that check its database.
DbTest* g_running = nullptr;

} // namespace

std::string TestConnInfo(const std::string& db, bool superuser)
{
    return superuser ? TestConnInfoAs(db, Env("ZELVO_PGSUPERUSER"), Env("ZELVO_PGSUPERPASS"))
                     : TestConnInfoAs(db, DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD"));
}

std::string TestConnInfoAs(const std::string& db, const std::string& user, const std::string& pass)
{
    // The server converts every text to Latin-1 on these connections, so the bytes a test compares
    // are not UTF-8.
    return "host=" + Quote(Env("ZELVO_PGHOST")) + " port=" + Quote(Env("ZELVO_PGPORT", "5432")) + " dbname=" + Quote(db) +
           " user=" + Quote(user) + " password=" + Quote(pass) + " client_encoding=LATIN1";
}

void DbTest::SetUp()
{
    // Skipping returns before m_dbName is set, and TearDown, which still runs, takes the empty
    // name to mean there is nothing to drop.
    if (Env("ZELVO_PGHOST").empty()) GTEST_SKIP() << "no test cluster (run scripts/test)";
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart and the counter the tests
    // within one: process 4242 makes zt_4242_0, then zt_4242_1.
    m_dbName = "zt_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    PGconn* admin = ClusterConnection();
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK) << Fail(admin, "admin connection");
    // Owned like the installed database, so functions that create schemas work as they do there. The files
    // are copied as they are: logging every block of the template through the write-ahead log, the default,
    // took twice as long, and the cluster is thrown away after the run.
    std::string sql = "CREATE DATABASE " + m_dbName + " TEMPLATE " + Env("ZELVO_TEMPLATE", "zelvo_template") +
                      " OWNER zelvo_owner STRATEGY FILE_COPY";
    PGresult* r = nullptr;
    // Clones from one template can collide while another clone is starting; retry briefly.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Each retry frees the result before it; the last one is kept so that the assertion below
        // can show the server's message.
        if (r) PQclear(r);
        r = PQexec(admin, sql.c_str());
        if (PQresultStatus(r) == PGRES_COMMAND_OK) break;
        // Fifty attempts a tenth of a second apart give up after about five seconds of pauses,
        // whatever the error was.
        usleep(100000);
    }
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);

    CloseSession();
    SessionConnection = PQconnectdb(TestConnInfo(m_dbName, false).c_str());
    ASSERT_EQ(PQstatus(SessionConnection), CONNECTION_OK) << Fail(SessionConnection, "session connection");
    SetSessionSettings({"SET search_path TO public, " + BranchKey() + ";"});
    r = PQexec(SessionConnection, ("SET search_path TO public, " + BranchKey() + ";").c_str());
    PQclear(r);
    SessionConnected = 1;
    // Every test keeps one superuser connection for its Admin calls: a backend started per call, each planning
    // its functions anew, kept the machine's cores busy with little else when tests ran side by side.
    KeepAdminConnection();
    // Set last, so a SetUp that stopped at an assertion is never offered to AdminConnectionFor as
    // the running test.
    g_running = this;
}

void DbTest::ReopenSessionAs(const std::string& role)
{
    ReopenSessionWith(TestConnInfoAs(m_dbName, role, DemoLogin("LOGIN_PASSWORD")));
}

// The assertion leaves only this function, so a test that goes on after a failed reopening has no
// usable session. The database is whichever connInfo names; m_dbName does not change.
void DbTest::ReopenSessionWith(const std::string& connInfo)
{
    CloseSession();
    SessionConnection = PQconnectdb(connInfo.c_str());
    ASSERT_EQ(PQstatus(SessionConnection), CONNECTION_OK) << Fail(SessionConnection, "session");
    SetSessionSettings({"SET search_path TO public, " + BranchKey() + ";"});
    PQclear(PQexec(SessionConnection, ("SET search_path TO public, " + BranchKey() + ";").c_str()));
    SessionConnected = 1;
}

void DbTest::TearDown()
{
    // Cleared before the connections go, so that no AdminConnectionFor made from here on borrows
    // from a test being torn down.
    if (g_running == this) g_running = nullptr;
    CloseSession();
    DropAdminConnection();
    if (m_dbName.empty()) return;
    PGconn* admin = ClusterConnection();
    // A database cannot be dropped while others are connected to it, so FORCE ends what backends a
    // test left open. IF EXISTS covers a SetUp that chose the name but failed to create the
    // database.
    if (PQstatus(admin) == CONNECTION_OK) PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + m_dbName + " WITH (FORCE)").c_str()));
}

AdminConnectionFor::AdminConnectionFor(const std::string& dbName)
    : m_test(g_running && g_running->m_dbName == dbName ? g_running : nullptr)
{
    // m_test records where the connection came from, and the destructor relies on it: a borrowed
    // one goes back to the test, one opened here is finished.
    m_conn = m_test ? m_test->TakeAdminConnection() : PQconnectdb(TestConnInfo(dbName, true).c_str());
}

AdminConnectionFor::~AdminConnectionFor()
{
    if (m_test) m_test->GiveBackAdminConnection(m_conn);
    else PQfinish(m_conn);
}

// A failed connection is reported but still returned, so the caller has to PQfinish it in either
// case.
PGconn* DbTest::OpenConnection(bool superuser) const
{
    PGconn* c = PQconnectdb(TestConnInfo(m_dbName, superuser).c_str());
    EXPECT_EQ(PQstatus(c), CONNECTION_OK) << Fail(c, "second connection");
    PQclear(PQexec(c, ("SET search_path TO public, " + BranchKey() + ";").c_str()));
    return c;
}

void DbTest::KeepAdminConnection()
{
    m_keepAdmin = true;
    m_adminThread = std::this_thread::get_id();
}

// Another thread gets a connection of its own, since two threads must not use one PGconn at once.
// Borrowers are not counted: a second take on the test's thread returns the same connection, and
// giving that back resets it for both.
PGconn* DbTest::TakeAdminConnection() const
{
    if (!m_keepAdmin || std::this_thread::get_id() != m_adminThread) return OpenConnection(true);
    if (m_admin && PQstatus(m_admin) != CONNECTION_OK) DropAdminConnection();
    if (!m_admin) m_admin = OpenConnection(true);
    return m_admin;
}

void DbTest::GiveBackAdminConnection(PGconn* c) const
{
    if (c != m_admin) {
        PQfinish(c);
        return;
    }
    // What closing the connection would have undone; the plans it made are kept.
    if (PQtransactionStatus(c) != PQTRANS_IDLE) PQclear(PQexec(c, "ROLLBACK"));
    // The statements go as one string, which stops at the first error, so the last result speaks
    // for all of them. Authorization is restored first so that the rest runs as the superuser, and
    // the search path is set last because RESET ALL clears it. DISCARD ALL would also throw away
    // the cached plans.
    PGresult* r = PQexec(c, ("SET SESSION AUTHORIZATION DEFAULT; RESET ALL; CLOSE ALL; DEALLOCATE ALL; UNLISTEN *; "
                             "SELECT pg_advisory_unlock_all(); DISCARD TEMP; DISCARD SEQUENCES; "
                             "SET search_path TO public, " + BranchKey() + ";").c_str());
    const bool clean = PQresultStatus(r) == PGRES_COMMAND_OK && PQtransactionStatus(c) == PQTRANS_IDLE;
    PQclear(r);
    // A connection that could not be reset is closed, and the next take opens a new one.
    if (!clean) DropAdminConnection();
}

void DbTest::DropAdminConnection() const
{
    if (m_admin) PQfinish(m_admin);
    m_admin = nullptr;
}

// Only a statement that returns rows fits here: a plain UPDATE ends in the failure branch and
// belongs in AdminExec. A failure is recorded without stopping the test and gives no rows. NULL
// reads as an empty text.
std::vector<std::vector<std::string>> DbTest::AdminRows(const std::string& sql) const
{
    PGconn* c = TakeAdminConnection();
    PGresult* r = PQexec(c, sql.c_str());
    std::vector<std::vector<std::string>> rows;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(r); ++i) {
            std::vector<std::string> row;
            for (int j = 0; j < PQnfields(r); ++j) row.push_back(PQgetvalue(r, i, j));
            rows.push_back(std::move(row));
        }
    } else {
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    }
    PQclear(r);
    GiveBackAdminConnection(c);
    return rows;
}

std::string DbTest::AdminScalar(const std::string& sql) const
{
    const std::vector<std::vector<std::string>> rows = AdminRows(sql);
    // No rows, a NULL and a failed query all give an empty text; only the failed query also marks
    // the test.
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

std::vector<std::string> DbTest::AdminLines(const std::string& sql) const
{
    std::vector<std::string> out;
    for (const auto& row : AdminRows(sql)) {
        std::string line;
        // The separator goes before every column but the first, so the values 7, A and an empty
        // one give "7|A|".
        for (size_t c = 0; c < row.size(); ++c) line += (c ? "|" : "") + row[c];
        out.push_back(std::move(line));
    }
    return out;
}

void DbTest::AdminExec(const std::string& sql) const
{
    PGconn* c = TakeAdminConnection();
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    GiveBackAdminConnection(c);
}

SqlOutcome RunOn(PGconn* conn, const std::string& sql)
{
    PGresult* r = PQexec(conn, sql.c_str());
    SqlOutcome o;
    o.ok = PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK;
    if (o.ok) {
        o.text = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    } else {
        // The primary field is the bare message, without severity or context. It is missing when
        // there is no result at all, as after a lost connection, and the connection's own message
        // then stands in.
        const char* m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        o.text = m ? m : PQerrorMessage(conn);
    }
    PQclear(r);
    return o;
}

std::string ExecOn(PGconn* conn, const std::string& sql)
{
    const SqlOutcome o = RunOn(conn, sql);
    return o.ok ? o.text : "ERROR: " + o.text;
}

// The connection itself is busy with the waiting statement, so the state of its backend is read
// through the admin connection. The statement must already have been sent without blocking this
// thread. 12000 rounds of 10 ms make the two minutes, plus the time of the queries.
bool DbTest::WaitsOnLock(PGconn* conn) const
{
    const std::string pid = std::to_string(PQbackendPID(conn));
    for (int i = 0; i < 12000; ++i) {
        if (AdminScalar("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid + " AND wait_event_type = 'Lock'") ==
            "1")
            return true;
        usleep(10000);
    }
    return false;
}

void DbTest::FailFunction(const std::string& name, const std::string& args, const std::string& returns,
                          const std::string& message)
{
    // The session's role is not the superuser that creates the schema, hence the grant. The
    // message is passed as an argument to '%', so a percent sign in it stays literal, but it must
    // not contain $m$ or $zt$. A second call with the same name and argument types fails, as the
    // function then exists.
    AdminExec("CREATE SCHEMA IF NOT EXISTS zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC; CREATE FUNCTION zt_stub." +
              name + "(" + args + ") RETURNS " + returns + " LANGUAGE plpgsql AS $zt$ BEGIN RAISE EXCEPTION " +
              "'%', $m$" + message + "$m$; END $zt$;");
    // With equal argument types the schema earlier in the path wins, so args must match the real
    // function's types for the stub to hide it.
    const std::string path = "SET search_path TO zt_stub, public, \"" + BranchKey() + "\";";
    SetSessionSettings({path});
    PQclear(PQexec(SessionConnection, path.c_str()));
}

bool DbTest::InstallOver() const
{
    const char* root = std::getenv("ZELVO_SOURCE");
    EXPECT_NE(root, nullptr);
    // EXPECT_NE does not return, and building a string from a null pointer below would be
    // undefined.
    if (!root) return false;
    // The log is written to the working directory, and the database's name in it keeps tests
    // running together from sharing one.
    const std::string log = "install-" + m_dbName + ".log";
    const std::string install = std::string("'") + root + "/db/install.sh' '" + m_dbName + "' > '" + log + "' 2>&1";
    const int status = std::system(install.c_str());
    EXPECT_EQ(status, 0) << "see " << log;
    return status == 0;
}
