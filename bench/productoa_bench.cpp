// The loan product catalogue on 500 products: LoadCatalogProductosA against "SELECT * from sproductoa(NULL);"
// alone on the same connection (goal: within 1.2x), and the list's fill from the loaded catalogue (goal:
// under 50 ms). Prints the medians; fails when a goal is missed.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEST_USER, ZELVO_TEST_PASSWORD, ZELVO_TEMPLATE) and a display (xvfb-run).
#include "common/Session.h"
#include "loans/dlgProductoaGrid.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <libpq-fe.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>

namespace {

using Clock = std::chrono::steady_clock;

const char *const kDatabase = "zelvo_bench_productoa";
const int kProducts = 500; // in all, the demo's included
const int kRuns = 101;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

std::string Env(const char *name, const char *fallback = "")
{
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool Admin(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "productoa_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with loan products up to 500, each a copy of the demo's individual product
// with its 22 accounts.
bool PrepareDatabase()
{
    PGconn *admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK &&
              Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    if (PQstatus(admin) != CONNECTION_OK)
        std::fprintf(stderr, "productoa_bench: %s", PQerrorMessage(admin));
    PQfinish(admin);
    if (!ok)
        return false;
    PGconn *db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, R"SQL(
        CREATE TEMP TABLE modelo AS SELECT * FROM productoa WHERE producto = 'PI';
        INSERT INTO productoa
        SELECT (json_populate_record(m, json_build_object(
                  'producto', 'B' || lpad(g::text, 3, '0'),
                  'descripcion', 'CREDITO DE PRUEBA NUMERO ' || g,
                  'tasanormal', 12 + g % 40, 'montofinal', 1000 * g,
                  'clasificacioncreditoid', 1 + g % 2, 'activo', g % 7 <> 0))).*
        FROM modelo m, generate_series(1, 500 - (SELECT count(*) FROM productoa)::integer) AS g;
        ANALYZE productoa;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK)
        std::fprintf(stderr, "productoa_bench: %s", PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

void DropDatabase()
{
    PGconn *admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK)
        Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);");
    PQfinish(admin);
}

// A box means a failure: say so and answer it instead of waiting for a user.
class NoBoxes : public wxModalDialogHook
{
public:
    bool shown = false;

protected:
    int Enter(wxDialog *dialog) override
    {
        shown = true;
        std::fprintf(stderr, "productoa_bench: box %s\n", static_cast<const char *>(dialog->GetTitle().utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog *) override {}
};

} // namespace

int main(int argc, char **argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "productoa_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char *wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "productoa_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (%d loan products)...\n", kDatabase, kProducts);
    if (!PrepareDatabase())
        return 1;
    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "productoa_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    SessionConnected = 1;
    RunCommand("SET search_path TO public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    std::ofstream sink("productoa-bench-echo.log", std::ios::trunc); // the echo would dominate on a terminal
    SetQueryLogSink(&sink);

    // Alternating the two, so both see the same state of the server and its caches.
    std::vector<double> select, load;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand("SELECT * from sproductoa(NULL);", Echo::Bare);
        SetSessionResult(nullptr);
        auto middle = Clock::now();
        LoadCatalogProductosA();
        auto end = Clock::now();
        select.push_back(Ms(start, middle));
        load.push_back(Ms(middle, end));
    }

    auto *list = new dlgProductoaGrid(nullptr);
    list->Show();
    std::vector<double> fill;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        list->FillGrid();
        fill.push_back(Ms(start, Clock::now()));
    }
    const int rows = list->List().Grid()->GetNumberRows();
    list->Destroy();
    wxTheApp->ProcessIdle();
    SetQueryLogSink(nullptr);
    CloseSession();
    boxes.Unregister();
    DropDatabase();

    const double s = Median(select), l = Median(load), f = Median(fill);
    std::printf("Runs: %d (medians), %d products loaded, %d listed\n", kRuns, CatalogRowCounts[36], rows);
    std::printf("  sproductoa(NULL) alone:         %8.2f ms\n", s);
    std::printf("  LoadCatalogProductosA:          %8.2f ms\n", l);
    std::printf("  ratio:                          %8.2f   (goal 1.2)\n", l / s);
    std::printf("  list fill from the catalogue:   %8.2f ms (goal 50)\n", f);
    int status = 0;
    if (boxes.shown || rows != kProducts || CatalogRowCounts[36] != kProducts)
        status = 1;
    if (l / s > 1.2 || f > 50)
        status = 1;
    wxEntryCleanup();
    return status;
}
