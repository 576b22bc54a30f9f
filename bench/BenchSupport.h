// What a benchmark of a window needs around its figures: the toolkit started without a main window, a clone of
// the installed demo database enlarged by a script and dropped at the end, the session opened on it, medians of
// timed runs, and a hook that reports any message box (a box means something failed).
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE) and a display (xvfb-run).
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

// Seconds a block takes.
inline double Time(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The first value of a command's first row ("" without one); "!" after printing the server's message.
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

inline void DropDatabase(const char* name)
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK) PQclear(PQexec(admin, (std::string("DROP DATABASE IF EXISTS ") + name + " WITH (FORCE)").c_str()));
    PQfinish(admin);
}

// A new clone of the installed template under this name, the script run on it as the superuser.
inline bool CloneDatabase(const char* name, const std::string& script, const char* tag)
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK &&
              Value(admin, std::string("DROP DATABASE IF EXISTS ") + name + " WITH (FORCE)", tag) != "!" &&
              Value(admin, std::string("CREATE DATABASE ") + name + " TEMPLATE " + Env("ZELVO_TEMPLATE", "zelvo_template") +
                               " OWNER zelvo_owner", tag) != "!";
    PQfinish(admin);
    if (!ok) return false;
    PGconn* db = PQconnectdb(TestConnInfo(name, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Value(db, script, tag) != "!";
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "%s: %s", tag, PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

// The session on the clone as the demo administrator at the head office (serie ADM, every module).
inline bool OpenSession(const char* name, const char* tag)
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

// The toolkit, started under the display without a main window; false after saying why.
inline bool StartToolkit(char* argv0, const char* tag)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "%s: set the test cluster's environment (see the file's banner)\n", tag);
        return false;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new App);
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s: cannot start the toolkit (is DISPLAY set?)\n", tag);
        return false;
    }
    wxTheApp->CallOnInit();
    return true;
}

// Any box means something failed: it is printed, answered Yes or OK, and remembered.
class NoBoxes : public wxModalDialogHook
{
public:
    explicit NoBoxes(const char* tag) : m_tag(tag) {}
    bool shown = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        shown = true;
        wxString text = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) text += ": " + box->GetMessage();
        std::fprintf(stderr, "%s: box %s\n", m_tag, static_cast<const char*>(text.utf8_str()));
        return wxID_YES;
    }
    void Exit(wxDialog*) override {}

private:
    const char* m_tag;
};

} // namespace bench
