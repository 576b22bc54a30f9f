// The savings product list's refill on a catalogue enlarged to 400 products: LoadCatalogProductosP and the
// rebuilt rows of the window, against the time of "SELECT * from sproductop(NULL);" alone on the same
// connection. Prints both medians and their ratio; fails above 1.2.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEST_USER, ZELVO_TEST_PASSWORD, ZELVO_TEMPLATE) and a display (xvfb-run).
#include "common/Session.h"
#include "model/Catalogs.h"
#include "savings/dlgProductopGrid.h"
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

const char* const kDatabase = "zelvo_bench_productop";
const int kProducts = 400; // besides the demo's
const int kRuns = 101;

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

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool Admin(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "productop_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 400 more savings products, each with its eight accounts.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK &&
              Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    if (PQstatus(admin) != CONNECTION_OK)
        std::fprintf(stderr, "productop_bench: %s", PQerrorMessage(admin));
    PQfinish(admin);
    if (!ok)
        return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, R"SQL(
        INSERT INTO productop (productopid, cuentamovimiento, cuentaisr, cuentaide, cuentaintpagado,
                               cuentaordendeudor, cuentaordenacreedor, clasificacionproductoid, productorendimiento,
                               descripcion, manejasaldo, aceptadepositos, aceptaretiros, aplicaide, aplicaisr, tasa,
                               plazoinicial, plazofinal, montoinicial, montofinal, plazodefault, cuentaintdevengado,
                               cuentaintdevnopagado, activo)
        SELECT 'B' || lpad(g::text, 3, '0'), '210101', '230101', '230102', '510101', '610102', '620102', 1 + g % 3,
               CASE WHEN g % 3 = 1 THEN 'AA' END, 'PRODUCTO DE AHORRO NUMERO ' || g, true, true, g % 2 = 0,
               true, true, (g % 90) / 10.0, 0, 30 * (g % 12), 0, 1000 * g, 0, '510101', '210103', true
        FROM generate_series(1, 400) AS g;
        ANALYZE productop;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK)
        std::fprintf(stderr, "productop_bench: %s", PQerrorMessage(db));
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

// A box means a failure: say so and answer it instead of waiting for a user.
class NoBoxes : public wxModalDialogHook
{
public:
    bool shown = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        shown = true;
        std::fprintf(stderr, "productop_bench: box %s\n", static_cast<const char*>(dialog->GetTitle().utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "productop_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "productop_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (%d more savings products)...\n", kDatabase, kProducts);
    if (!PrepareDatabase())
        return 1;
    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "productop_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    SessionConnected = 1;
    RunCommand("SET search_path TO public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    std::ofstream sink("productop-bench-echo.log", std::ios::trunc); // the echo would dominate on a terminal
    SetQueryLogSink(&sink);
    LoadCatalogClasificacionProducto();
    LoadCatalogProductosP();

    auto* list = new dlgProductopGrid(nullptr);
    list->Show();
    std::vector<double> select, refill;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand("SELECT * from sproductop(NULL);", Echo::Bare);
        SetSessionResult(nullptr);
        auto middle = Clock::now();
        list->FillGrid();
        auto end = Clock::now();
        select.push_back(Ms(start, middle));
        refill.push_back(Ms(middle, end));
    }
    const int rows = list->List().Grid()->GetNumberRows();
    list->Destroy();
    wxTheApp->ProcessIdle();
    SetQueryLogSink(nullptr);
    CloseSession();
    boxes.Unregister();
    DropDatabase();

    const double s = Median(select), r = Median(refill);
    std::printf("Runs: %d (medians), %d products listed\n", kRuns, rows);
    std::printf("  sproductop(NULL) alone:         %8.2f ms\n", s);
    std::printf("  list refill (load and rows):    %8.2f ms\n", r);
    std::printf("  ratio:                          %8.2f   (goal 1.2)\n", r / s);
    int status = 0;
    if (boxes.shown || rows != static_cast<int>(CatalogoProductosP.size()) || rows < kProducts)
        status = 1;
    if (r / s > 1.2)
        status = 1;
    wxEntryCleanup();
    return status;
}
