// What a window benchmark needs around its figures: the toolkit started without a frame, a clone of the demo
// database that the bench enlarges as the superuser, the program's session on it as a login role, the query
// echo kept off the terminal, medians of wall-clock runs, pending events drained, and every message box
// reported (a box means something failed) unless the bench expects it.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEST_USER, ZELVO_TEST_PASSWORD, ZELVO_TEMPLATE) and a display (xvfb-run).
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/window.h>
#include "common/Globals.h"
#include "common/Process.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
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
    return v.empty() ? 0 : v[v.size() / 2];
}

// The toolkit started without a main window; false (after saying why, under the bench's name) without a
// display.
inline bool StartToolkit(const char* name, char* program)
{
    class App : public wxApp
    {
    public:
        bool OnInit() override { return true; }
    };
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new App);
    // The toolkit keeps the arguments it was started with.
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s: cannot start the toolkit (is DISPLAY set?)\n", name);
        return false;
    }
    wxTheApp->CallOnInit();
    // As the program starts: its locale and its allocator's thresholds, which decide how often a large report
    // maps fresh memory.
    InitProcessLocale();
    PrepareProcessMemory();
    return true;
}

// The demo administrator at the head office's till: the session's branch, serie and homoclave, and the
// catalogues the till's windows read.
inline void TillSession()
{
    gSucursalID = 1;
    gSerie = "ADM";
    gHomoclave = "MTZ";
    LoadCatalogProductosP();
    LoadCatalogInstrumentos();
    LoadCatalogChequeras();
}

// The machine's load over the last minute, as /proc/loadavg gives it ("?" when it cannot be read): the figures
// of a shared machine are printed beside it.
inline std::string Load()
{
    std::ifstream f("/proc/loadavg");
    std::string one;
    f >> one;
    return one.empty() ? "?" : one;
}

// The people of the benches: "WITH a AS (...)" naming fifty common Mexican surnames (a.ap) and thirty given
// names (a.nom), for the statement that follows it to draw from; UTF-8.
inline std::string CommonNamesSql()
{
    return R"SQL(
        WITH a AS (SELECT ARRAY['HERNÁNDEZ','GARCÍA','MARTÍNEZ','LÓPEZ','GONZÁLEZ','PÉREZ','RODRÍGUEZ','SÁNCHEZ',
        'RAMÍREZ','CRUZ','FLORES','GÓMEZ','MORALES','VÁZQUEZ','REYES','JIMÉNEZ','TORRES',
        'DÍAZ','GUTIÉRREZ','RUIZ','MENDOZA','AGUILAR','ORTIZ','MORENO','CASTILLO','ROMERO',
        'ÁLVAREZ','MÉNDEZ','CHÁVEZ','RIVERA','JUÁREZ','RAMOS','DOMÍNGUEZ','HERRERA','MEDINA',
        'CASTRO','VARGAS','GUZMÁN','VELÁZQUEZ','MUÑOZ','ROJAS','DE LA CRUZ','SALAZAR',
        'CONTRERAS','LUNA','ORTEGA','SANTIAGO','GUERRERO','ESTRADA','BAUTISTA'] AS ap,
        ARRAY['MARÍA','JOSÉ','JUAN','GUADALUPE','FRANCISCO','ANTONIO','JESÚS','ALEJANDRO',
        'MIGUEL','PEDRO','ROSA','ANA','LUIS','CARMEN','JORGE','MARGARITA','VERÓNICA',
        'RICARDO','LETICIA','FERNANDO','PATRICIA','ELENA','ARTURO','SILVIA','JAVIER',
        'LAURA','RAÚL','MARTHA','ROBERTO','SOFÍA'] AS nom)
)SQL";
}

// SQL adding so many natural persons, members of the head office with ids from 100,001 and keys of the prefix
// given and eight digits, surnames repeating every thousand or so.
inline std::string MoreClientsSql(int count, const char* keyPrefix)
{
    return "INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, "
           "nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud) "
           "SELECT 100000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 100000 + g, '" + std::string(keyPrefix) +
           "' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', "
           "date '2020-01-01' FROM generate_series(1, " + std::to_string(count) + ") AS g;";
}

// SQL adding so many natural persons with a whole file (filed and admitted over ten years from 2015, born over
// fifty years, with income and expenses), members of the head office with keys of the prefix given and eight
// digits, given names of the word given and a number.
inline std::string FiledClientsSql(int count, const char* keyPrefix, const char* givenName = "NOMBRE")
{
    return "INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial, "
           "fechasolicitud, fechaalta, fechanacimiento, ingresomensual, ingresoextra, gastomensual) "
           "SELECT 1, 1, 2, '" + std::string(keyPrefix) + "' || lpad(g::text, 8, '0'), '" + givenName +
           " ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2015-01-01' + (g % 3650), "
           "date '2015-01-01' + (g % 3650), date '1950-01-01' + (g % 18000), 1000 + g % 9000, 0, 500 + g % 700 "
           "FROM generate_series(1, " + std::to_string(count) + ") AS g;";
}

// SQL giving the clients a select names (their clienteid) so many ordinary savings accounts each, copies of the
// first demo client's, numbered from 900,001.
inline std::string SavingsAccountsSql(const std::string& clients, int each)
{
    return "INSERT INTO contrato SELECT (jsonb_populate_record(c, jsonb_build_object("
           "'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')), "
           "'clienteid', k.clienteid, 'nocontrato', 900000 + row_number() OVER ()))).* "
           "FROM contrato c, (" + clients + ") k, generate_series(1, " + std::to_string(each) + ") AS n "
           "WHERE c.clienteid = 2 AND c.productopid = 'AA';";
}

// SQL adding clients BC00000001.. with an address and a telephone, one loan each of twelve weekly instalments
// (20,000 loans, 240,000 instalments), the first due from 6 January 2031 on, a day later for every loan up to
// 150 days; on 1 June 2031 the loans of every third client have paid all that was due, each instalment on its
// day by a payment of its own (abonoprestamo, its line), the others owe from 1 to 146 days.
inline const char* WeeklyLoansSql()
{
    return R"SQL(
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
INSERT INTO abonoprestamo (prestamoid, clienteid, folio, serie, fecha, nopago, capital, interes, iva, importe)
SELECT x.prestamoid, x.prestamoid, x.noamortizacion, 'ADM', x.fechavencimiento, x.noamortizacion, x.capital,
       x.interes, x.iva, x.capital + x.interes + x.iva
FROM amortizacion x WHERE x.prestamoid BETWEEN 300001 AND 320000 AND x.estatus = 2;
INSERT INTO abonoprestamodetalle (abonoprestamoid, amortizacionid, capital, interes, iva)
SELECT b.abonoprestamoid, x.amortizacionid, x.capital, x.interes, x.iva
FROM abonoprestamo b JOIN amortizacion x ON x.prestamoid = b.prestamoid AND x.noamortizacion = b.folio
WHERE b.prestamoid BETWEEN 300001 AND 320000;
UPDATE prestamo p SET saldoinsoluto = p.monto - s.pagado, fechaultimopago = s.ultimo
FROM (SELECT prestamoid, sum(capitalpagado) pagado, max(fechapago) ultimo FROM amortizacion
      WHERE prestamoid BETWEEN 300001 AND 320000 GROUP BY prestamoid) s
WHERE s.prestamoid = p.prestamoid;
ANALYZE;
)SQL";
}

// SQL adding 1,000 groups of the head office ("GRUPO BANCO 1" on) with ten members each, the first 10,000
// clients whose keys start with the prefix given (MoreClientsSql), numbered 1 to 10 within their group.
inline std::string GroupsSql(const char* keyPrefix)
{
    return "INSERT INTO grupo (sucursalid, nombre) SELECT 1, 'GRUPO BANCO ' || g FROM generate_series(1, 1000) AS g; "
           "INSERT INTO integrante (clienteid, grupoid, nointegrante) "
           "SELECT c.clienteid, gr.grupoid, c.n % 10 + 1 "
           "FROM (SELECT clienteid, row_number() OVER (ORDER BY clienteid) - 1 AS n "
           "      FROM cliente WHERE clave LIKE '" + std::string(keyPrefix) + "%' ORDER BY clienteid LIMIT 10000) c "
           "JOIN (SELECT grupoid, row_number() OVER (ORDER BY grupoid) - 1 AS n "
           "      FROM grupo WHERE nombre LIKE 'GRUPO BANCO %') gr ON gr.n = c.n / 10;";
}

// The demo administrator at the head office, as the lists and reports read the session: its branch, serie and
// branch name.
inline void HeadOfficeAdmin()
{
    gSucursalID = 1;
    gSerie = "ADM";
    gNombreSucursal = "MATRIZ";
}

// The session as the demo administrator's login at the head office leaves it, and files recorded instead of
// opened.
inline void UseDemoLogin()
{
    HeadOfficeAdmin();
    gRazonSocial = "CAJA POPULAR DE PRUEBA";
    setenv("ZELVO_NO_OPEN", "1", 1);
}

// The working directory moved to a new folder of that name while it lives (the files a window writes have
// fixed names), and the folder removed after.
class WorkFolder
{
public:
    explicit WorkFolder(const char* name) : m_home(wxGetCwd()), m_work(m_home + "/" + name)
    {
        if (wxDirExists(m_work)) wxFileName::Rmdir(m_work, wxPATH_RMDIR_RECURSIVE);
        wxMkdir(m_work);
        wxSetWorkingDirectory(m_work);
    }
    ~WorkFolder()
    {
        wxSetWorkingDirectory(m_home);
        wxFileName::Rmdir(m_work, wxPATH_RMDIR_RECURSIVE);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    wxString m_home, m_work;
};

// A window's whole refresh against its function alone: medians of so many runs.
struct Figures
{
    std::string what;
    int rows = 0;  // the function's
    int shown = 0; // the window's, on the last run
    double alone = 0, window = 0;
};

inline void PrintFigures(int runs, const std::vector<Figures>& figures)
{
    std::printf("Runs: %d (medians); machine: %u cores, load %s\n", runs, std::thread::hardware_concurrency(),
                Load().c_str());
    size_t width = 28;
    for (const Figures& f : figures) width = std::max(width, f.what.size());
    for (const Figures& f : figures) {
        const double ratio = f.alone > 0 ? f.window / f.alone : 0;
        std::printf("  %-*s %6d rows  function %8.2f ms  window %8.2f ms  ratio %.2f (goal 1.20)\n",
                    static_cast<int>(width), f.what.c_str(), f.rows, f.alone * 1000, f.window * 1000, ratio);
    }
}

// The figures of a list window timed by turns (Bench::TimeByTurns) as its select alone (t[0]), its refill (t[1]),
// the refill's drawing (t[2]) and a repaint alone (t[3]): the refill and the refill drawn against the select, a
// refill to another month (drawn) where the bench times one (otherMonth, in seconds), then the repaint.
inline void PrintRefillFigures(const char* select, const std::vector<double>& t, double otherMonth = -1)
{
    const double s = t[0], f = t[1], d = t[1] + t[2];
    std::printf("  %s alone: %8.1f ms\n", select, s * 1000);
    std::printf("  refill (F2, select and grid):                     %8.1f ms  (%.2fx)\n", f * 1000, f / s);
    std::printf("  refill, drawn:                                    %8.1f ms  (%.2fx, goal 1.2x)\n", d * 1000, d / s);
    if (otherMonth >= 0)
        std::printf("  refill to another month, drawn:                   %8.1f ms  (%.2fx)\n", otherMonth * 1000,
                    otherMonth / s);
    std::printf("  of which drawing the rows shown (a repaint alone): %7.1f ms\n", t[3] * 1000);
}

// One bench: its name (the prefix of its messages) and its database.
class Bench
{
public:
    Bench(const char* name, std::string database) : m_name(name), m_database(std::move(database)) {}

    const char* Name() const { return m_name; }
    const std::string& Database() const { return m_database; }

    // Starts the toolkit; false (after saying why) when the environment or the display is missing.
    bool Start(char* program)
    {
        if (Env("ZELVO_PGHOST").empty()) {
            std::fprintf(stderr, "%s: set the test cluster's environment (see bench/BenchSupport.h)\n", m_name);
            return false;
        }
        if (!StartToolkit(m_name, program)) return false;
        m_toolkit = true;
        m_boxes.name = m_name;
        m_boxes.Register();
        return true;
    }

    // A bench started with --prepare builds its database and leaves it, for a study of its plans.
    static bool PrepareOnly(int argc, char** argv) { return argc > 1 && std::string(argv[1]) == "--prepare"; }

    // A fresh clone of the demo database, enlarged by the SQL given (UTF-8, as the sources are; none, nothing),
    // run as the superuser in one go.
    bool Prepare(const std::string& enlarge)
    {
        if (!Clone(Env("ZELVO_TEMPLATE", "zelvo_template"), m_database)) return false;
        return (enlarge.empty() || Exec(enlarge)) && Exec("ANALYZE;");
    }

    // SQL (UTF-8) run as the superuser on the bench's database.
    bool Exec(const std::string& sql) const
    {
        PGconn* db = PQconnectdb(TestConnInfo(m_database, true).c_str());
        // The server reads a whole command in the encoding in force when it arrives: set it first, alone.
        const bool ok = Connected(db) && Admin(db, "SET client_encoding = 'UTF8';") && Admin(db, sql);
        PQfinish(db);
        return ok;
    }

    // The first column of the first row of a select run as the superuser (a login role reads no table), on
    // the bench's database or on a copy named; empty without a row.
    std::string AdminValue(const std::string& sql, const std::string& database = std::string()) const
    {
        PGconn* db = PQconnectdb(TestConnInfo(database.empty() ? m_database : database, true).c_str());
        std::string value;
        if (Connected(db)) {
            PGresult* r = PQexec(db, sql.c_str());
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                std::fprintf(stderr, "%s: %s\n", m_name, PQresultErrorMessage(r));
            else if (PQntuples(r) > 0)
                value = PQgetvalue(r, 0, 0);
            PQclear(r);
        }
        PQfinish(db);
        return value;
    }
    // The same as a number; -1 without a row.
    long long AdminCount(const std::string& sql) const
    {
        const std::string value = AdminValue(sql);
        return value.empty() ? -1 : std::atoll(value.c_str());
    }

    // A fresh copy of the bench's database under another name, for a step that runs once per database;
    // DropCopy drops it.
    bool MakeCopy(const std::string& copy) const { return Clone(m_database, copy); }
    void DropCopy(const std::string& copy) const { Drop(copy); }

    // Prepare, saying what is prepared and how long it took.
    bool PrepareSaid(const std::string& what, const std::string& enlarge)
    {
        std::printf("Preparing the database (%s)...\n", what.c_str());
        const auto start = Clock::now();
        if (!Prepare(enlarge)) return false;
        std::printf("  prepared in %.1f s\n", Seconds(start, Clock::now()));
        return true;
    }

    // The program's session as a login role, set as the login sets it (the demo branch's search path,
    // day-first dates), on the bench's database or on a copy of it.
    bool OpenSession() { return OpenSession(m_database); }
    bool OpenSession(const std::string& database)
    {
        CloseSession();
        SessionConnection = PQconnectdb(TestConnInfo(database, false).c_str());
        if (!Connected(SessionConnection)) return false;
        PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\";"));
        PQclear(PQexec(SessionConnection, "SET DateStyle = 'ISO, DMY';"));
        SessionConnected = 1;
        return true;
    }

    // The query echo would dominate the figures on a terminal: it goes to the file named, or nowhere. Finish
    // puts it back.
    void QuietEcho(const std::string& file = std::string())
    {
        m_memory = nullptr;
        m_quiet = file.empty() ? std::make_unique<std::ostream>(nullptr)
                               : std::make_unique<std::ofstream>(file, std::ios::trunc);
        SetQueryLogSink(m_quiet.get());
    }
    // Where the echo goes since QuietEcho, for a bench that reads the echo of a step and then puts it back.
    std::ostream* QuietSink() const { return m_quiet.get(); }
    // The echo kept in memory instead, for a bench that reads what a step sent: EchoText gives what came since
    // the last ClearEcho. Finish puts it back.
    void EchoInMemory()
    {
        auto memory = std::make_unique<std::ostringstream>();
        m_memory = memory.get();
        m_quiet = std::move(memory);
        SetQueryLogSink(m_quiet.get());
    }
    std::string EchoText() const { return m_memory ? m_memory->str() : std::string(); }
    void ClearEcho()
    {
        if (m_memory) m_memory->str("");
    }
    // Whether a step (a window's refresh) sends that very command, by the echo kept in memory (EchoInMemory; false
    // without it): a window measured against a command must send the one timed alone.
    bool Sends(const std::function<void()>& step, const std::string& command) const
    {
        if (!m_memory) return false;
        m_memory->str("");
        step();
        return EchoText().find(command + "\n") != std::string::npos;
    }

    // The first column of the first row of a select on the session; -1 without a row.
    static long long Count(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        const long long n = ResultRows() > 0 ? ResultInt64(0, 0) : -1;
        SetSessionResult(nullptr);
        return n;
    }

    // The same as text; empty without a row.
    static std::string Text(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        const std::string text = ResultRows() > 0 ? ResultValue(0, 0) : "";
        SetSessionResult(nullptr);
        return text;
    }

    // A command on the session, its result let go.
    static void Run(const std::string& command)
    {
        RunCommand(command, Echo::None);
        SetSessionResult(nullptr);
    }

    // The time of commands run one after another, each result let go.
    static double TimeCommands(const std::vector<std::string>& commands)
    {
        const auto start = Clock::now();
        for (const std::string& c : commands) Run(c);
        return Seconds(start, Clock::now());
    }

    // The median time of runs of a step.
    template <class Step> static double Time(int runs, Step step)
    {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            step();
            times.push_back(Seconds(start, Clock::now()));
        }
        return Median(times);
    }

    // Steps run by turns, run after run, so that each finds the server and its caches as the others leave
    // them: the median time of each, in the order given.
    static std::vector<double> TimeByTurns(int runs, const std::vector<std::function<void()>>& steps)
    {
        return TimeByTurnsWithBest(runs, steps).median;
    }
    // The same with each step's best run beside its median: on a shared machine the best runs say what the
    // code costs, the medians what the machine left it.
    struct TurnTimes
    {
        std::vector<double> median, best;
    };
    static TurnTimes TimeByTurnsWithBest(int runs, const std::vector<std::function<void()>>& steps)
    {
        std::vector<std::vector<double>> times(steps.size());
        for (int run = 0; run < runs; ++run)
            for (size_t i = 0; i < steps.size(); ++i) {
                const auto start = Clock::now();
                steps[i]();
                times[i].push_back(Seconds(start, Clock::now()));
            }
        TurnTimes turns;
        for (const std::vector<double>& t : times) {
            turns.median.push_back(Median(t));
            turns.best.push_back(t.empty() ? 0 : *std::min_element(t.begin(), t.end()));
        }
        return turns;
    }

    static void DrainEvents()
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        while (loop.Pending()) loop.Dispatch();
        wxTheApp->ProcessIdle();
    }

    // A window drawn as it stands: its pending repaint done now, then the events it raised.
    static void Draw(wxWindow* window)
    {
        window->Update();
        DrainEvents();
    }

    // The function alone (its rows read and let go), then the window's whole refresh (fill returns the rows
    // it shows), run after run; a window that shows another number of rows than the function is reported.
    Figures Measure(int runs, const std::string& what, const std::string& call, const std::function<int()>& fill) const
    {
        return Measure(runs, what, std::vector<std::string>{call}, fill);
    }
    // The same for a refresh that sends several commands: they are timed one after another, as the window
    // sends them, and their rows are counted together.
    Figures Measure(int runs, const std::string& what, const std::vector<std::string>& calls,
                    const std::function<int()>& fill) const
    {
        Figures f;
        f.what = what;
        std::vector<double> alone, window;
        for (int run = 0; run < runs; ++run) {
            auto start = Clock::now();
            f.rows = 0;
            for (const std::string& call : calls) {
                try {
                    RunCommand(call, Echo::Bare);
                    f.rows += ResultRows();
                } catch (const ZelvoError& e) {
                    std::fprintf(stderr, "%s: %s\n", m_name, e.Text().c_str());
                }
                SetSessionResult(nullptr);
            }
            alone.push_back(Seconds(start, Clock::now()));

            start = Clock::now();
            f.shown = fill();
            window.push_back(Seconds(start, Clock::now()));
            if (f.shown != f.rows)
                std::fprintf(stderr, "%s: %s: the window holds %d rows, the function %d\n", m_name, what.c_str(),
                             f.shown, f.rows);
        }
        f.alone = Median(alone);
        f.window = Median(window);
        return f;
    }
    // The same for a catalogue list window (its FillGrid and the rows of its List()), which is destroyed after.
    template <class Window>
    Figures MeasureList(int runs, const std::string& what, const std::string& call, Window* list) const
    {
        Figures f = Measure(runs, what, call, [list] {
            list->FillGrid();
            return list->List().Grid()->GetNumberRows();
        });
        list->Destroy();
        return f;
    }
    // The same for a client's list window (a key searched, then the client's list filled), once for each key
    // given, against "SELECT * from <function>(<the client's id>);" alone; the window is destroyed after.
    template <class Window>
    std::vector<Figures> MeasureClientLists(int runs, Window* list, const std::vector<const char*>& claves,
                                            const std::string& function) const
    {
        std::vector<Figures> figures;
        for (const char* clave : claves) {
            const long id = static_cast<long>(Count(std::string("SELECT * from fclientexclave('") + clave + "');"));
            list->Clave()->ChangeValue(clave);
            list->List().Search();
            if (list->ClienteID() != id) std::fprintf(stderr, "%s: the search did not find %s\n", m_name, clave);
            figures.push_back(Measure(runs, std::string("list of ") + clave,
                                      "SELECT * from " + function + "(" + std::to_string(id) + ");", [list] {
                                          list->List().Fill();
                                          return list->Grid()->GetNumberRows();
                                      }));
        }
        list->Destroy();
        return figures;
    }

    // A box the bench expects (its message, or its title, as given) is answered so, and is no failure.
    void Expect(const wxString& text, int answer) { m_boxes.expected[text] = answer; }
    // How many boxes an Expect of that text answered.
    int Answered(const wxString& text) const
    {
        const auto n = m_boxes.answered.find(text);
        return n == m_boxes.answered.end() ? 0 : n->second;
    }
    bool BoxShown() const { return m_boxes.shown; }

    // Finish, giving main's exit status: the one given, or 1 when a box was shown.
    int End(int status = 0)
    {
        if (m_boxes.shown) status = 1;
        Finish();
        return status;
    }

    // Drops the database and stops the toolkit.
    void Finish()
    {
        SetQueryLogSink(nullptr);
        m_quiet.reset();
        m_memory = nullptr;
        CloseSession();
        Drop(m_database);
        if (!m_toolkit) return;
        m_boxes.Unregister();
        wxEntryCleanup();
        m_toolkit = false;
    }

private:
    class Boxes : public wxModalDialogHook
    {
    public:
        const char* name = "";
        bool shown = false;
        std::map<wxString, int> expected;
        std::map<wxString, int> answered;

    protected:
        int Enter(wxDialog* dialog) override
        {
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            for (const wxString& key : {box ? box->GetMessage() : wxString(), dialog->GetTitle()}) {
                const auto answer = expected.find(key);
                if (key.empty() || answer == expected.end()) continue;
                ++answered[key];
                return answer->second;
            }
            shown = true;
            wxString text = dialog->GetTitle();
            if (box) text += ": " + box->GetMessage();
            std::fprintf(stderr, "%s: box %s\n", name, static_cast<const char*>(text.utf8_str()));
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
    };

    bool Connected(PGconn* c) const
    {
        if (PQstatus(c) == CONNECTION_OK) return true;
        std::fprintf(stderr, "%s: %s", m_name, PQerrorMessage(c));
        return false;
    }

    // A database made from another as its template, any earlier one of the name dropped first.
    bool Clone(const std::string& from, const std::string& to) const
    {
        PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
        const bool ok = Connected(admin) && Admin(admin, "DROP DATABASE IF EXISTS " + to + " WITH (FORCE);") &&
                        Admin(admin, "CREATE DATABASE " + to + " TEMPLATE " + from + " OWNER zelvo_owner;");
        PQfinish(admin);
        return ok;
    }

    void Drop(const std::string& database) const
    {
        PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
        if (PQstatus(admin) == CONNECTION_OK) Admin(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE);");
        PQfinish(admin);
    }

    bool Admin(PGconn* c, const std::string& sql) const
    {
        PGresult* r = PQexec(c, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok) std::fprintf(stderr, "%s: %s\n", m_name, PQresultErrorMessage(r));
        PQclear(r);
        return ok;
    }

    const char* m_name;
    std::string m_database;
    Boxes m_boxes;
    bool m_toolkit = false;
    std::unique_ptr<std::ostream> m_quiet;
    std::ostringstream* m_memory = nullptr; // m_quiet, when it is in memory
};

// The start of a bench: the toolkit, its database enlarged by the SQL given (saying what), then the program's
// session on it. True to go on; otherwise main returns *exitCode: 2 without a cluster or a display, 1 when the
// database or the session failed, 0 after --prepare (the database built and left, for a study of its plans).
// A bench that builds its database otherwise gives the step that builds it instead.
inline bool StartBench(Bench& b, int argc, char** argv, const std::function<bool()>& prepare, int* exitCode)
{
    *exitCode = 2;
    if (argc < 1 || !b.Start(argv[0])) return false;
    *exitCode = 1;
    if (!prepare()) return false;
    *exitCode = 0;
    if (Bench::PrepareOnly(argc, argv)) return false;
    *exitCode = 1;
    return b.OpenSession();
}
inline bool StartBench(Bench& b, int argc, char** argv, const std::string& said, const std::string& enlarge,
                       int* exitCode)
{
    return StartBench(b, argc, argv, [&] { return b.PrepareSaid(said, enlarge); }, exitCode);
}
// The same with a second database besides (other's), built after the first from the demo enlarged by its own SQL;
// the session is on the first.
inline bool StartBench(Bench& b, Bench& other, int argc, char** argv, const std::string& said,
                       const std::string& enlarge, const std::string& otherSaid, const std::string& otherEnlarge,
                       int* exitCode)
{
    return StartBench(
        b, argc, argv, [&] { return b.PrepareSaid(said, enlarge) && other.PrepareSaid(otherSaid, otherEnlarge); },
        exitCode);
}

// StartBench, then the demo administrator at the head office (HeadOfficeAdmin), the echo quiet (to the file named,
// or nowhere) and the branches loaded: how the list and report benches of one branch begin.
inline bool StartHeadOfficeBench(Bench& b, int argc, char** argv, const std::string& said, const std::string& enlarge,
                                 int* exitCode, const std::string& echo = std::string())
{
    if (!StartBench(b, argc, argv, said, enlarge, exitCode)) return false;
    HeadOfficeAdmin();
    b.QuietEcho(echo);
    LoadCatalogSucursales();
    return true;
}

// The count of contracts for ContractsSql: 100,000 unless ZELVO_BENCH_CONTRACTS says another.
inline int ContractCount()
{
    const int n = std::atoi(Env("ZELVO_BENCH_CONTRACTS", "100000").c_str());
    return n >= 2 ? n : 100000;
}

// Contracts of the clients from 100,001 (MoreClientsSql), numbered from 900,001: every fifth a term deposit of
// 10,000 funded in 2026 and maturing from 28 to 400 days later, the others ordinary savings with three deposits.
inline std::string ContractsSql(int contracts, int clients)
{
    const std::string n = std::to_string(contracts), c = std::to_string(clients);
    return R"SQL(
    SET session_replication_role = replica;
    INSERT INTO contrato (contratoid, sucursalid, productopid, clienteid, nocontrato, fechacontrato, fechavencimiento,
                          monto, tasa, fechaultimopagointeres, estatuscontratoid, saldo)
    SELECT 900000 + g, 1, CASE WHEN g % 5 = 0 THEN 'PF' ELSE 'AA' END, 100001 + g % )SQL" +
           c + R"SQL(, 900000 + g,
           date '2026-01-02' + g % 240, CASE WHEN g % 5 = 0 THEN date '2026-01-02' + g % 240 + 28 + g % 373 END,
           CASE WHEN g % 5 = 0 THEN 10000 ELSE 0 END, CASE WHEN g % 5 = 0 THEN 7 ELSE 1.5 END,
           CASE WHEN g % 5 = 0 THEN date '2026-01-02' + g % 240 END, 1,
           CASE WHEN g % 5 = 0 THEN 10000 ELSE 600 + 3 * (g % 500) END
    FROM generate_series(1, )SQL" +
           n + R"SQL() AS g;
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie)
    SELECT k.contratoid, k.clienteid, 1, 1, CASE WHEN k.productopid = 'PF' THEN 'INV' ELSE 'DEP' END,
           k.fechacontrato + (d - 1) * 30, CASE WHEN k.productopid = 'PF' THEN 10000 ELSE 200 + (k.contratoid % 500) END,
           'ADM'
    FROM contrato k CROSS JOIN generate_series(1, 3) AS d
    WHERE k.contratoid > 900000 AND (k.productopid = 'AA' OR d = 1);
    SET session_replication_role = DEFAULT;
    SELECT setval(pg_get_serial_sequence('contrato', 'contratoid'), (SELECT max(contratoid) FROM contrato));
    ANALYZE;
)SQL";
}

} // namespace bench
