// A fresh database per test, cloned from the installed template, with the session opened on it as an
// ordinary login role: the demo administrator (serie ADM at branch 1, every module), the user the stored
// functions' caller checks see. ZELVO_TEST_USER names a login role without a user row.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <libpq-fe.h>

// A data test's reads of its database as the superuser, and how the program's catalogues are read again (as a
// new login reads them): what the typed-texts and typed-figures guards compare a save with.
struct TypedDb
{
    std::function<std::string(const std::string&)> scalar;
    std::function<std::vector<std::string>(const std::string&)> lines;
    std::function<void()> reload;
};

class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A second connection to the same database as the demo administrator (or the superuser), owned by the
    // caller.
    PGconn* OpenConnection(bool superuser = false) const;
    // Runs SQL as the superuser on the test database; returns the first column of the first row.
    std::string AdminScalar(const std::string& sql) const;
    // The same, every row with every column (texts as the server sends them).
    std::vector<std::vector<std::string>> AdminRows(const std::string& sql) const;
    // The same, one text a row: its columns joined by '|' (a failure message then lists the rows).
    std::vector<std::string> AdminLines(const std::string& sql) const;
    // AdminScalar and AdminLines for the typed guards, with the catalogues' reload.
    TypedDb AdminReads(std::function<void()> reload = [] {}) const
    {
        return {[this](const std::string& sql) { return AdminScalar(sql); },
                [this](const std::string& sql) { return AdminLines(sql); }, std::move(reload)};
    }
    void AdminExec(const std::string& sql) const;
    // Waits until the backend of a connection waits on a lock another transaction holds; false when it never
    // does within two minutes (a test that expects a wait fails then rather than hanging).
    bool WaitsOnLock(PGconn* conn) const;
    // Makes the session's calls of a stored function fail with message, as a failed read would: a function of
    // that name in schema zt_stub, which the session's search path then puts first. args and returns as
    // CREATE FUNCTION takes them ("integer", "TABLE (clave text)").
    void FailFunction(const std::string& name, const std::string& args, const std::string& returns,
                      const std::string& message);
    // Opens the session again as another login role of the demo data (it has the demo password), as the one
    // the stored functions' caller checks see.
    void ReopenSessionAs(const std::string& role);
    // Opens the session again with other connection parameters (through a relay, say), on the same search path.
    void ReopenSessionWith(const std::string& connInfo);
    // The branch key of the demo branch, for the search path.
    std::string BranchKey() const { return "MATRIZ"; }
    // Installs the schema again over the test's database, as an upgrade over an older one would; true when it
    // succeeded (a failure is also the test's, naming the install's log).
    bool InstallOver() const;
    // The Admin calls of the test's own thread share one superuser connection instead of opening one each: a
    // new backend compiles and plans every function it runs anew, which dominates a test that checks many
    // calls. Each call still finds a clean session: what an earlier call left (an open transaction, settings,
    // temporary tables, locks) is undone as a closed connection would undo it. SetUp calls it for every test.
    void KeepAdminConnection();

    std::string m_dbName;

private:
    friend class AdminConnectionFor;
    PGconn* TakeAdminConnection() const;
    void GiveBackAdminConnection(PGconn* c) const;
    void DropAdminConnection() const;

    bool m_keepAdmin = false;
    std::thread::id m_adminThread;
    mutable PGconn* m_admin = nullptr;
};

// A superuser connection to a test database for the checks outside a test's methods: the running test's kept
// one when it is on that database (handed back clean, as its Admin calls are), else one of its own, closed
// at the end.
class AdminConnectionFor
{
public:
    explicit AdminConnectionFor(const std::string& dbName);
    ~AdminConnectionFor();
    AdminConnectionFor(const AdminConnectionFor&) = delete;
    AdminConnectionFor& operator=(const AdminConnectionFor&) = delete;
    PGconn* get() const { return m_conn; }

private:
    const DbTest* m_test;
    PGconn* m_conn;
};

// One statement on a connection of the test's own, as another workstation sends it: ok and the first value
// (empty without rows), or not ok and the server's message.
struct SqlOutcome
{
    bool ok = false;
    std::string text;
};
SqlOutcome RunOn(PGconn* conn, const std::string& sql);
// The same as one text: the first value, or "ERROR: " and the server's message.
std::string ExecOn(PGconn* conn, const std::string& sql);

// Connection parameters of the test cluster, from the environment that scripts/test sets.
std::string TestConnInfo(const std::string& db, bool superuser);
// The same for a given login role and password.
std::string TestConnInfoAs(const std::string& db, const std::string& user, const std::string& password);
