// The superuser connection a test keeps for its Admin calls: every call finds the session as a new connection
// would, whatever the call before it left behind.
#include <gtest/gtest.h>
#include <future>
#include <string>
#include "support/DbFixture.h"

namespace {

class AdminConnectionTest : public DbTest
{
protected:
    void SetUp() override
    {
        KeepAdminConnection();
        DbTest::SetUp();
    }
};

} // namespace

TEST_F(AdminConnectionTest, EachCallFindsACleanSession)
{
    const std::string pid = AdminScalar("SELECT pg_backend_pid()");
    ASSERT_EQ(AdminScalar("SELECT pg_backend_pid()"), pid) << "one connection for the test's calls";

    // Settings, the role, temporary tables, prepared statements and advisory locks of one call.
    AdminExec("SET session_replication_role = replica; SET ROLE zelvo_owner; CREATE TEMP TABLE zt_huella (x int); "
              "PREPARE zt_plan AS SELECT 1; SELECT pg_advisory_lock(4242);");
    // A transaction left open is rolled back, as a closed connection's would be.
    AdminExec("BEGIN; CREATE TABLE zt_abierta (x int);");

    EXPECT_EQ(AdminScalar("SELECT pg_backend_pid()"), pid);
    EXPECT_EQ(AdminScalar("SELECT current_setting('session_replication_role') || ' ' || current_user"),
              "origin zelvo_admin");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_class WHERE relname IN ('zt_huella', 'zt_abierta')"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_prepared_statements"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"),
              "0");
    // The settings a new connection starts with.
    const std::string settings = "SELECT current_setting('search_path') || ' ' || current_setting('client_encoding')";
    PGconn* fresh = OpenConnection(true);
    PGresult* r = PQexec(fresh, settings.c_str());
    const std::string expected = PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    PQfinish(fresh);
    EXPECT_EQ(AdminScalar(settings), expected);
    EXPECT_NE(expected, "");

    // Calls from another thread get a connection of their own, as before.
    const std::string other = std::async(std::launch::async, [&] { return AdminScalar("SELECT pg_backend_pid()"); }).get();
    EXPECT_NE(other, pid);
    EXPECT_NE(other, "");
}
