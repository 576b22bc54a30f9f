// The three reports to the authority over a month of 200,000 operations of 5,000 clients (196,000 savings
// movements and 4,000 loan payments, each with its transaction, folio and cash count, after a February of
// 100,000 more): each stored function alone (ropr, ropi, ropp; goal 2 s) and each window's whole refresh, the
// grid and its rows included (goal 1.2 times its function).
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE, ZELVO_TEST_USER, ZELVO_TEST_PASSWORD) and a display (xvfb-run). With --prepare it only
// builds the database and leaves it.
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
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "prevention/dlgROPI.h"
#include "prevention/dlgROPP.h"
#include "prevention/dlgROPR.h"
#include "support/DbFixture.h"
#include "PldBenchData.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_pld";
const int kRuns = 5;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

std::string Env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool Admin(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "authority_reports_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "authority_reports_bench: %s", PQerrorMessage(admin));
        PQfinish(admin);
        return false;
    }
    bool ok = Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    PQfinish(admin);
    if (!ok) return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, "BEGIN;" + pldbench::MonthSql() + "COMMIT;") &&
         Admin(db, "ANALYZE;");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "authority_reports_bench: %s", PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

void DropDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK)
        Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);");
    PQfinish(admin);
}

// A box during a refresh means it failed: say so and answer it.
class NoBoxes : public wxModalDialogHook
{
public:
    bool shown = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        shown = true;
        wxString text = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) text += ": " + box->GetMessage();
        std::fprintf(stderr, "authority_reports_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

struct Figures
{
    const char* function;
    int rows = 0;
    double alone = 0, window = 0;
};

template <class D> Figures Measure(const char* function)
{
    Figures f;
    f.function = function;
    const std::string call = std::string("select * from ") + function + "(0,'2016-03-01', '2016-03-31');";
    std::vector<double> alone, window;
    auto* dlg = new D(nullptr);
    AuthorityFilters& filters = dlg->Filters();
    filters.sucursal->SetValue("<CONSOLIDADO>");
    filters.desde->SetValue(wxDateTime(1, wxDateTime::Mar, 2016));
    filters.hasta->SetValue(wxDateTime(31, wxDateTime::Mar, 2016));
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        try {
            RunCommand(call, Echo::Bare);
            f.rows = ResultRows();
        } catch (const ZelvoError& e) {
            std::fprintf(stderr, "authority_reports_bench: %s\n", e.Text().c_str());
        }
        SetSessionResult(nullptr);
        alone.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        dlg->FillGrid();
        window.push_back(Seconds(start, Clock::now()));
        if (static_cast<int>(dlg->Report().Rows().size()) != f.rows)
            std::fprintf(stderr, "authority_reports_bench: the window holds %d rows, the function %d\n",
                         static_cast<int>(dlg->Report().Rows().size()), f.rows);
    }
    dlg->Destroy();
    f.alone = Median(alone);
    f.window = Median(window);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "authority_reports_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "authority_reports_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();

    std::printf("Preparing %s (5,000 clients, 200,000 operations in March 2016 and 100,000 in February)...\n",
                kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));
    // --prepare leaves the database for a study of its plans.
    if (argc > 1 && std::string(argv[1]) == "--prepare") return 0;

    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "authority_reports_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    gNombreSucursal = "MATRIZ";
    std::ofstream quiet("authority-reports-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogSucursales();
    NoBoxes boxes;
    boxes.Register();

    std::vector<Figures> figures = {Measure<dlgROPR>("ropr"), Measure<dlgROPI>("ropi"), Measure<dlgROPP>("ropp")};
    SetQueryLogSink(nullptr);
    boxes.Unregister();
    CloseSession();

    int status = boxes.shown ? 1 : 0;
    std::printf("Runs: %d (medians)\n", kRuns);
    for (const Figures& f : figures) {
        const double ratio = f.alone > 0 ? f.window / f.alone : 0;
        std::printf("  %s: %6d rows  function %7.1f ms (limit 2000)  window %7.1f ms  ratio %.2f (goal 1.20)\n",
                    f.function, f.rows, f.alone * 1000, f.window * 1000, ratio);
        if (f.alone > 2.0) status = 1;
    }
    DropDatabase();
    wxEntryCleanup();
    return status;
}
