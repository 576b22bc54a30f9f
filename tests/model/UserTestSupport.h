// Test helpers for users and logins: the demo login, sessions opened as a given role, and login roles made
// for one test (roles are cluster-wide, so each test names its own and drops them at the end).
#pragma once
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "common/Session.h"
#include "support/DbFixture.h"
#include "support/DemoLogin.h"

inline std::string TestEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The lines of an echo that start with a prefix.
inline int CountLines(const std::vector<std::string>& lines, const std::string& prefix)
{
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
}

// The server's text of one refused command, or "" when it ran; the command is rolled back.
inline std::string ServerRefusal(PGconn* c, const std::string& sql)
{
    PQclear(PQexec(c, "BEGIN"));
    PGresult* r = PQexec(c, sql.c_str());
    std::string text;
    if (PQresultStatus(r) == PGRES_FATAL_ERROR) {
        const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        text = primary ? primary : "?";
    }
    PQclear(r);
    PQclear(PQexec(c, "ROLLBACK"));
    return text;
}

// The server log of the test cluster as it stands ("" when this process cannot read it).
inline std::string ServerLog()
{
    std::ifstream in(TestEnv("ZELVO_PGLOG"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The server log once it holds a text the test caused ("" when it never does or cannot be read): the server
// process writes it, not on our clock.
inline std::string ServerLogWith(const std::string& mark)
{
    for (int i = 0; i < 100; ++i) {
        std::string log = ServerLog();
        if (log.find(mark) != std::string::npos) return log;
        usleep(50000);
    }
    return std::string();
}


class UserDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (DemoLogin("LOGIN_PASSWORD").empty()) GTEST_SKIP() << "no demo login (ZELVO_SOURCE not set)";
    }

    void TearDown() override
    {
        CloseSession();
        for (PGconn* c : m_connections) PQfinish(c);
        m_connections.clear();
        for (const std::string& role : m_roles) AdminExec("DROP ROLE IF EXISTS \"" + role + "\"");
        DbTest::TearDown();
    }

    // A login name that belongs to this test alone; dropped at the end.
    std::string RoleName(const std::string& suffix)
    {
        std::string name = "t" + m_dbName.substr(3) + suffix;
        m_roles.push_back(name);
        return name;
    }

    // A connection to the test database as the given role, or nullptr when it is refused; through the
    // cluster's socket, or over TCP (so that it shows a client address).
    PGconn* ConnectAs(const std::string& user, const std::string& password, bool keep = true, bool tcp = false)
    {
        std::string host = TestEnv(tcp ? "ZELVO_PGTCPHOST" : "ZELVO_PGHOST"), port = TestEnv("ZELVO_PGPORT");
        const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", nullptr};
        const char* values[] = {host.c_str(),     port.c_str(), m_dbName.c_str(), user.c_str(),
                                password.c_str(), "LATIN1",     nullptr};
        PGconn* c = PQconnectdbParams(keys, values, 0);
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            return nullptr;
        }
        PQclear(PQexec(c, "SET search_path TO public, MATRIZ;"));
        if (keep) m_connections.push_back(c);
        return c;
    }

    // Replaces the session connection by one of the given role.
    void SessionAs(const std::string& user, const std::string& password)
    {
        CloseSession();
        SessionConnection = ConnectAs(user, password, false);
        ASSERT_NE(SessionConnection, nullptr) << "cannot connect as " << user;
        SessionConnected = 1;
    }

    void SessionAsAdministrator() { SessionAs(DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD")); }

    // A login role with a user row, made directly as superuser (the row may be inactive while the role can
    // still log in, which only a hand-made row can show).
    void MakeUser(const std::string& role, const std::string& password, const std::string& serie, int activo,
                  const std::vector<int>& modules = {})
    {
        AdminExec("CREATE ROLE \"" + role + "\" LOGIN PASSWORD '" + password + "' IN ROLE zelvo_usuarios");
        AdminExec("INSERT INTO usuario (serie, sucursalid, departamentoid, cuenta, usuarioid, nombre, activo) "
                  "VALUES ('" +
                  serie + "', 1, 1, '110101', '" + role + "', 'USUARIO DE PRUEBA', " + std::to_string(activo) + ")");
        for (int m : modules)
            AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('" + serie + "', " +
                      std::to_string(m) + ", 1)");
    }

    // Every statement of the sessions opened from now on logged, as a careless configuration would, with the
    // settings the install gives the database (a clone does not inherit them). Returns those settings, one
    // "name=value" a line.
    std::string LogEveryStatement()
    {
        std::string settings = AdminScalar("SELECT array_to_string(s.setconfig, chr(10)) FROM pg_db_role_setting s "
                                           "JOIN pg_database d ON d.oid = s.setdatabase WHERE s.setrole = 0 AND "
                                           "d.datname = '" +
                                           TestEnv("ZELVO_TEMPLATE") + "'");
        std::stringstream lines(settings);
        for (std::string line; std::getline(lines, line);) {
            size_t eq = line.find('=');
            AdminExec("ALTER DATABASE " + m_dbName + " SET " + line.substr(0, eq) + " = '" + line.substr(eq + 1) + "'");
        }
        AdminExec("ALTER DATABASE " + m_dbName + " SET log_statement = 'all'");
        AdminExec("ALTER DATABASE " + m_dbName + " SET log_min_error_statement = 'error'");
        return settings;
    }

    // Live sessions of a role in the test database (waits briefly for closed ones to go).
    int SessionsOf(const std::string& role, int expected = -1)
    {
        int n = -1;
        for (int i = 0; i < 50; ++i) {
            n = std::atoi(AdminScalar("SELECT count(*) FROM pg_stat_activity WHERE usename = '" + role +
                                      "' AND datname = '" + m_dbName + "'")
                              .c_str());
            if (expected < 0 || n == expected) break;
            usleep(100000);
        }
        return n;
    }

    std::vector<std::string> m_roles;
    std::vector<PGconn*> m_connections;
};
