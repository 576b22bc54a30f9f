// The collection letters on a database enlarged to 20,000 clients with a loan each, 240,000 weekly
// instalments in all, a third of the loans paid up to the day: the window's refresh ("Cartas de cobranza",
// its whole fill of the table and the row store) against "select * from scartascobranza(...);" alone (goal:
// within 1.2x), and a run of 100 debtor letters until the joined file is written (goal: 2 minutes).
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE, ZELVO_RESOURCES), pdftk and a display (xvfb-run). With --prepare it only builds the
// database and leaves it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "collections/dlgCartasCobranza.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_cartas";
const int kRuns = 9;
const int kLetters = 100;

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
    if (!ok) std::fprintf(stderr, "cartas_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// Clients BC00000001.. with an address and a telephone, one loan each of twelve weekly instalments, the
// first due from 6 January 2031 on, a day later for every loan up to 150 days; on 1 June 2031 the loans of
// every third client have paid all that was due, the others owe from 1 to 146 days.
const char* const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                     nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud, calle, noexterior,
                     coloniaid, municipioid, telefonocasa)
SELECT 300000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 300000 + g, 'BC' || lpad(g::text, 8, '0'), 'NOMBRE ' || g,
       'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2020-01-01', 'CALLE ' || (g % 300), (g % 90)::text,
       1, 1, '222' || lpad(g::text, 7, '0')
FROM generate_series(1, 20000) AS g;
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 300000 + g, 1, 300000 + g FROM generate_series(1, 20000) AS g;
INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                      finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                      periododias, monto, saldoinsoluto, fecha, fechaentrega, fechavencimiento, nosolicitud,
                      tipointegrante, destino, usuarioalta, promotor)
SELECT 300000 + g, 1, 'PI', 'GES', 'ADM', 1, 300000 + g, 3, 1, 4, 'PC' || lpad(g::text, 8, '0'), 12, 48, 96, 7,
       6000, 6000, date '2030-12-25', date '2030-12-30' + g % 150, date '2030-12-30' + g % 150 + 84, 300000 + g, 4,
       'CAPITAL DE TRABAJO', 'ADM', 'ADM'
FROM generate_series(1, 20000) AS g;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
SELECT 300000 + g, k, date '2030-12-30' + g % 150 + 7 * k, 6000 - 500 * (k - 1), 500,
       round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2),
       round(round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2) * 0.16, 2)
FROM generate_series(1, 20000) AS g CROSS JOIN generate_series(1, 12) AS k;
UPDATE amortizacion x SET capitalpagado = capital, interespagado = interes, ivapagado = iva, estatus = 2,
       fechapago = x.fechavencimiento
WHERE x.prestamoid BETWEEN 300001 AND 320000 AND x.prestamoid % 3 = 0 AND x.fechavencimiento < date '2031-06-01';
UPDATE prestamo p SET saldoinsoluto = p.monto - s.pagado, fechaultimopago = s.ultimo
FROM (SELECT prestamoid, sum(capitalpagado) pagado, max(fechapago) ultimo FROM amortizacion
      WHERE prestamoid BETWEEN 300001 AND 320000 GROUP BY prestamoid) s
WHERE s.prestamoid = p.prestamoid;
ANALYZE;
)SQL";

bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "cartas_bench: %s", PQerrorMessage(admin));
        PQfinish(admin);
        return false;
    }
    bool ok = Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    PQfinish(admin);
    if (!ok) return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, kData);
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "cartas_bench: %s", PQerrorMessage(db));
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

// A box means a refresh or a letter failed: say so and answer it.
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
        std::fprintf(stderr, "cartas_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

int PdfPages(const wxString& file)
{
    const std::string command = "pdfinfo '" + std::string(file.utf8_str()) + "' 2>/dev/null | grep '^Pages:'";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char line[128] = {0};
    const char* read = std::fgets(line, sizeof line, p);
    pclose(p);
    return read ? std::atoi(line + 6) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "cartas_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cartas_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();

    std::printf("Preparing %s (20,000 loans, 240,000 instalments, a third paid up to the day)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));
    if (argc > 1 && std::string(argv[1]) == "--prepare") return 0;

    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "cartas_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    gSerie = "ADM";
    // The letters go to a folder of their own.
    const wxString home = wxGetCwd();
    const wxString work = home + "/cartas-bench-work";
    if (wxDirExists(work)) wxFileName::Rmdir(work, wxPATH_RMDIR_RECURSIVE);
    wxMkdir(work);
    wxSetWorkingDirectory(work);
    std::ofstream quiet("cartas-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogSucursales();
    LoadCatalogRangosCartasCobranza();
    NoBoxes boxes;
    boxes.Register();
    SetClockHook([] { return wxDateTime(1, wxDateTime::Jun, 2031, 9, 0, 0); });

    auto* window = new dlgCartasCobranza(nullptr);
    const std::string call = "select * from scartascobranza(1, '2031-06-01', -1, '', '' );";
    int rows = 0, shown = 0;
    std::vector<double> alone, refresh;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        try {
            RunCommand(call, Echo::Bare);
            rows = ResultRows();
        } catch (const ZelvoError& e) {
            std::fprintf(stderr, "cartas_bench: %s\n", e.Text().c_str());
        }
        SetSessionResult(nullptr);
        alone.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        wxCommandEvent f2(wxEVT_MENU, dlgCartasCobranza::IdActualizar);
        window->ProcessWindowEvent(f2);
        refresh.push_back(Seconds(start, Clock::now()));
        shown = window->Report().Table()->GetRowCount();
    }
    if (shown != rows) std::fprintf(stderr, "cartas_bench: the window holds %d rows, the function %d\n", shown, rows);

    // 100 rows whose days fall in one regular letter's range, the others unticked.
    wxAdvTable* table = window->Report().Table();
    int ticked = 0;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const long dias = std::atol(table->GetCellValue(r, 2).utf8_str());
        const bool tick = ticked < kLetters && dias >= 1 && dias <= 90;
        table->m_model->SetValue(r, 1, tick ? "1" : "0");
        ticked += tick;
    }
    auto start = Clock::now();
    window->PrintCartas(kCartaDeudor);
    const double letters = Seconds(start, Clock::now());
    const int pages = PdfPages("cartacobranzai.pdf");
    window->Destroy();

    SetClockHook(nullptr);
    SetQueryLogSink(nullptr);
    boxes.Unregister();
    CloseSession();
    wxSetWorkingDirectory(home);
    wxFileName::Rmdir(work, wxPATH_RMDIR_RECURSIVE);

    int status = boxes.shown || pages != kLetters ? 1 : 0;
    std::printf("Runs: %d (medians)\n", kRuns);
    const double a = Median(alone), w = Median(refresh);
    std::printf("  refresh of the list    %6d rows  function %8.2f ms  window %8.2f ms  ratio %.2f (goal 1.20)\n", rows,
                a * 1000, w * 1000, a > 0 ? w / a : 0);
    std::printf("  %d debtor letters     joined file of %d pages in %.1f s (goal 120 s)\n", ticked, pages, letters);
    DropDatabase();
    wxEntryCleanup();
    return status;
}
