// What the benchmarks share: the toolkit started under the virtual display, a clone of the demo database
// enlarged by the benchmark's own SQL, the session opened on it as the program opens it, medians of timed runs,
// and a hook that reports any box (a box means a fill failed). Needs the test cluster's environment
// (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS, ZELVO_TEMPLATE).
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "common/Globals.h"
#include "common/Session.h"
#include "support/DbFixture.h"

namespace bench {

class App : public wxApp
{
public:
    bool OnInit() override { return true; }
};

inline std::string Env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double Time(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs SQL on a connection: the first value of the first row ("" without one), "!" on an error (reported).
inline std::string Value(PGconn* c, const std::string& sql, const char* tag)
{
    PGresult* r = PQexec(c, sql.c_str());
    std::string v;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) v = PQgetvalue(r, 0, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s: %s\n", tag, PQresultErrorMessage(r));
        v = "!";
    }
    PQclear(r);
    return v;
}

inline void DropDatabase(const std::string& name)
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK) Value(admin, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", "bench");
    PQfinish(admin);
}

// A new clone of the demo database under name, enlarged by the given SQL run as the superuser.
inline bool CloneDemo(const std::string& name, const std::string& enlarge, const char* tag)
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK && Value(admin, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", tag) != "!" &&
              Value(admin, "CREATE DATABASE " + name + " TEMPLATE " + Env("ZELVO_TEMPLATE", "zelvo_template") +
                               " OWNER zelvo_owner", tag) != "!";
    PQfinish(admin);
    if (!ok) return false;
    PGconn* db = PQconnectdb(TestConnInfo(name, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Value(db, enlarge, tag) != "!";
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "%s: %s", tag, PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

// The toolkit under the display; false (reported) when it cannot start or the environment is missing.
inline bool StartToolkit(char* program, const char* tag)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "%s: set the test cluster's environment (see the file's banner)\n", tag);
        return false;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new App);
    int argc = 1;
    char* argv[] = {program, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s: cannot start the toolkit (is DISPLAY set?)\n", tag);
        return false;
    }
    wxTheApp->CallOnInit();
    return true;
}

// The session on the database as the program opens it at the demo branch, user ADM.
inline bool OpenSession(const std::string& name, const char* tag)
{
    SessionConnection = PQconnectdb(TestConnInfo(name, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "%s: %s", tag, PQerrorMessage(SessionConnection));
        return false;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    gSucursalID = 1;
    gSerie = "ADM";
    gHomoclave = "MTZ";
    return true;
}

// Any box is reported and answered: it means a fill failed.
class NoBoxes : public wxModalDialogHook
{
public:
    explicit NoBoxes(const char* tag) : m_tag(tag) { Register(); }
    ~NoBoxes() override { Unregister(); }
    bool shown = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        shown = true;
        wxString text = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) text += ": " + box->GetMessage();
        std::fprintf(stderr, "%s: box %s\n", m_tag, static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    const char* m_tag;
};

} // namespace bench
