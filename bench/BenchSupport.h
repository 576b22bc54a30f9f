// What the window benchmarks share: the toolkit started without a frame, a clone of the demo database to
// enlarge, the program's session on it as a login role, timing and medians, a hook that reports any message
// box (a box means something failed), and the event loop drained so that what was drawn is counted.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEST_USER, ZELVO_TEST_PASSWORD, ZELVO_TEMPLATE) and a display (xvfb-run).
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "common/Session.h"
#include "support/DbFixture.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline std::string Env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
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

// Runs SQL on a connection of the superuser; false (and the message on stderr) when it fails.
inline bool Admin(PGconn* c, const std::string& sql, const char* tag)
{
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "%s: %s\n", tag, PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// The demo database cloned afresh under a name of its own.
inline bool CloneDemo(const char* database, const char* tag)
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "%s: %s", tag, PQerrorMessage(admin));
        PQfinish(admin);
        return false;
    }
    const bool ok = Admin(admin, std::string("DROP DATABASE IF EXISTS ") + database + " WITH (FORCE);", tag) &&
                    Admin(admin, std::string("CREATE DATABASE ") + database + " TEMPLATE " +
                                     Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;", tag);
    PQfinish(admin);
    return ok;
}

inline void DropDemo(const char* database, const char* tag)
{
    CloseSession();
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK)
        Admin(admin, std::string("DROP DATABASE IF EXISTS ") + database + " WITH (FORCE);", tag);
    PQfinish(admin);
}

// The program's session as a login role, on the demo branch's search path.
inline bool OpenSession(const char* database, const char* tag)
{
    CloseSession();
    SessionConnection = PQconnectdb(TestConnInfo(database, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "%s: %s", tag, PQerrorMessage(SessionConnection));
        return false;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\";"));
    SessionConnected = 1;
    return true;
}

// Prepares the enlarged database and opens the session on it, saying what is prepared and how long it took.
inline bool PrepareAndOpen(const char* database, const char* tag, const char* what,
                           const std::function<bool()>& prepare)
{
    std::printf("Preparing %s (%s)...\n", database, what);
    const auto start = Clock::now();
    if (!prepare() || !OpenSession(database, tag)) return false;
    std::printf("  prepared in %.1f s\n", Seconds(start, Clock::now()));
    return true;
}

// The query echo would dominate the figures on a terminal: while this lives it goes to "<tag>-echo.log".
class QuietEcho
{
public:
    explicit QuietEcho(const char* tag) : m_file(std::string(tag) + "-echo.log", std::ios::trunc)
    {
        SetQueryLogSink(&m_file);
    }
    ~QuietEcho() { SetQueryLogSink(nullptr); }
    QuietEcho(const QuietEcho&) = delete;
    QuietEcho& operator=(const QuietEcho&) = delete;

private:
    std::ofstream m_file;
};

// A box means something failed: say so and answer it.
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

inline void DrainEvents()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (loop.Pending()) loop.Dispatch();
    wxTheApp->ProcessIdle();
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// The toolkit without a frame; false (said on stderr) without the cluster's environment or a display.
inline bool StartToolkit(char* program, const char* tag)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "%s: set the test cluster's environment (see the file's banner)\n", tag);
        return false;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {program, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "%s: cannot start the toolkit (is DISPLAY set?)\n", tag);
        return false;
    }
    wxTheApp->CallOnInit();
    return true;
}

} // namespace bench
