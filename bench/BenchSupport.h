// What the window benchmarks share: the toolkit started without a frame, the enlarged clone of the demo
// database, the session on it as the demo administrator, a hook that reports any message box, and the
// measure of a window's whole refresh against its select alone (medians of several runs).
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE) and a display (xvfb-run).
#pragma once
#include "common/Result.h"
#include "common/Session.h"
#include "support/DbFixture.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <libpq-fe.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline std::string Env(const char *name, const char *fallback = "")
{
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}

inline double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// Starts the toolkit (no frame); false, with the reason printed, when it cannot.
inline bool StartToolkit(const char *name, char *program)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "%s: set the test cluster's environment (see bench/BenchSupport.h)\n", name);
        return false;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int argc = 1;
    char *argv[] = {program, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s: cannot start the toolkit (is DISPLAY set?)\n", name);
        return false;
    }
    wxTheApp->CallOnInit();
    return true;
}

// Runs SQL on a connection; false, with the server's message printed, when it fails.
inline bool Exec(PGconn *c, const std::string &sql, const char *name)
{
    PGresult *r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", name, PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A fresh clone of the template under the given name, then data run in it as the superuser.
inline bool CloneDatabase(const char *database, const std::string &data, const char *name)
{
    PGconn *admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK &&
              Exec(admin, std::string("DROP DATABASE IF EXISTS ") + database + " WITH (FORCE);", name) &&
              Exec(admin,
                   std::string("CREATE DATABASE ") + database + " TEMPLATE " + Env("ZELVO_TEMPLATE", "zelvo_template") +
                       " OWNER zelvo_owner;",
                   name);
    if (PQstatus(admin) != CONNECTION_OK)
        std::fprintf(stderr, "%s: %s", name, PQerrorMessage(admin));
    PQfinish(admin);
    if (!ok)
        return false;
    PGconn *db = PQconnectdb(TestConnInfo(database, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Exec(db, data, name);
    if (PQstatus(db) != CONNECTION_OK)
        std::fprintf(stderr, "%s: %s", name, PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

inline void DropDatabase(const char *database)
{
    PGconn *admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK)
        PQclear(PQexec(admin, (std::string("DROP DATABASE IF EXISTS ") + database + " WITH (FORCE);").c_str()));
    PQfinish(admin);
}

// The session as the demo administrator on the database, the branch's schema on the path.
inline bool OpenSession(const char *database, const char *name)
{
    SessionConnection = PQconnectdb(TestConnInfo(database, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "%s: %s", name, PQerrorMessage(SessionConnection));
        return false;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    return true;
}

// A box means a refresh failed: say so and answer it.
class NoBoxes : public wxModalDialogHook
{
public:
    explicit NoBoxes(const char *name) : m_name(name) {}
    bool shown = false;

protected:
    int Enter(wxDialog *dialog) override
    {
        shown = true;
        wxString text = dialog->GetTitle();
        if (auto *box = dynamic_cast<wxMessageDialog *>(dialog))
            text += ": " + box->GetMessage();
        std::fprintf(stderr, "%s: box %s\n", m_name, static_cast<const char *>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog *) override {}

private:
    const char *m_name;
};

struct Figures
{
    std::string what;
    int rows = 0;
    double alone = 0, window = 0;
};

// The select alone (its rows read and let go), then the window's whole refresh, which answers how many rows
// it shows; run after run, medians kept.
inline Figures Measure(const std::string &what, const std::string &call, const std::function<int()> &refresh, int runs,
                       const char *name)
{
    Figures f;
    f.what = what;
    std::vector<double> alone, window;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        try {
            RunCommand(call, Echo::Bare);
            f.rows = ResultRows();
        } catch (const ZelvoError &e) {
            std::fprintf(stderr, "%s: %s\n", name, e.Text().c_str());
        }
        SetSessionResult(nullptr);
        alone.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        const int rows = refresh();
        window.push_back(Seconds(start, Clock::now()));
        if (rows != f.rows)
            std::fprintf(stderr, "%s: %s: the window shows %d rows, the select %d\n", name, what.c_str(), rows, f.rows);
    }
    f.alone = Median(alone);
    f.window = Median(window);
    return f;
}

inline void PrintFigures(const std::vector<Figures> &figures, int runs)
{
    std::printf("Runs: %d (medians)\n", runs);
    for (const Figures &f : figures) {
        const double ratio = f.alone > 0 ? f.window / f.alone : 0;
        std::printf("  %-28s %7d rows  select %8.2f ms  window %8.2f ms  ratio %.2f (goal 1.20)\n", f.what.c_str(),
                    f.rows, f.alone * 1000, f.window * 1000, ratio);
    }
}

} // namespace bench
