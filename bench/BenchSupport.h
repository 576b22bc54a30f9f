// What a window benchmark needs around its figures: the toolkit started without a frame, a clone of the demo
// database that the bench enlarges as the superuser, the program's session on it as a login role, medians of
// wall-clock runs, pending events drained, and every message box reported (a box means something failed).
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
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "common/Globals.h"
#include "common/Result.h"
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
    return v.empty() ? 0 : v[v.size() / 2];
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

// The session as the demo administrator's login at the head office leaves it, and files recorded instead of
// opened.
inline void UseDemoLogin()
{
    gSucursalID = 1;
    gSerie = "ADM";
    gNombreSucursal = "MATRIZ";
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
    int rows = 0;
    double alone = 0, window = 0;
};

inline void PrintFigures(int runs, const std::vector<Figures>& figures)
{
    std::printf("Runs: %d (medians)\n", runs);
    for (const Figures& f : figures) {
        const double ratio = f.alone > 0 ? f.window / f.alone : 0;
        std::printf("  %-28s %6d rows  function %8.2f ms  window %8.2f ms  ratio %.2f (goal 1.20)\n", f.what.c_str(),
                    f.rows, f.alone * 1000, f.window * 1000, ratio);
    }
}

// One bench: its name (the prefix of its messages) and its database.
class Bench
{
public:
    Bench(const char* name, const char* database) : m_name(name), m_database(database) {}

    const char* Name() const { return m_name; }

    // Starts the toolkit; false (after saying why) when the environment or the display is missing.
    bool Start(char* program)
    {
        if (Env("ZELVO_PGHOST").empty()) {
            std::fprintf(stderr, "%s: set the test cluster's environment (see bench/BenchSupport.h)\n", m_name);
            return false;
        }
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        wxApp::SetInstance(new App);
        int argc = 1;
        char* argv[] = {program, nullptr};
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "%s: cannot start the toolkit (is DISPLAY set?)\n", m_name);
            return false;
        }
        wxTheApp->CallOnInit();
        m_boxes.name = m_name;
        m_boxes.Register();
        return true;
    }

    // A fresh clone of the demo database, enlarged by the SQL given (UTF-8, as the sources are), run as the
    // superuser in one go.
    bool Prepare(const std::string& enlarge)
    {
        PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
        bool ok = Connected(admin) &&
                  Admin(admin, "DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE);") &&
                  Admin(admin, "CREATE DATABASE " + m_database + " TEMPLATE " +
                                   Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
        PQfinish(admin);
        if (!ok) return false;
        PGconn* db = PQconnectdb(TestConnInfo(m_database, true).c_str());
        // The server reads a whole command in the encoding in force when it arrives: set it first, alone.
        ok = Connected(db) && Admin(db, "SET client_encoding = 'UTF8';") && Admin(db, enlarge) &&
             Admin(db, "ANALYZE;");
        PQfinish(db);
        return ok;
    }

    // Prepare, saying what is prepared and how long it took.
    bool PrepareSaid(const char* what, const std::string& enlarge)
    {
        std::printf("Preparing the database (%s)...\n", what);
        const auto start = Clock::now();
        if (!Prepare(enlarge)) return false;
        std::printf("  prepared in %.1f s\n", Seconds(start, Clock::now()));
        return true;
    }

    // The program's session as a login role, on the demo branch's search path.
    bool OpenSession()
    {
        CloseSession();
        SessionConnection = PQconnectdb(TestConnInfo(m_database, false).c_str());
        if (!Connected(SessionConnection)) return false;
        PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\";"));
        SessionConnected = 1;
        return true;
    }

    // The first column of the first row of a select on the session; -1 without a row.
    static long long Count(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        const long long n = ResultRows() > 0 ? ResultInt64(0, 0) : -1;
        SetSessionResult(nullptr);
        return n;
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

    static void DrainEvents()
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        while (loop.Pending()) loop.Dispatch();
        wxTheApp->ProcessIdle();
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
            const int rows = fill();
            window.push_back(Seconds(start, Clock::now()));
            if (rows != f.rows)
                std::fprintf(stderr, "%s: %s: the window holds %d rows, the function %d\n", m_name, what.c_str(),
                             rows, f.rows);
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

    bool BoxShown() const { return m_boxes.shown; }
    // While on, a save's boxes are part of the work: "Registrar ?" is answered Yes and "Registro Exitoso" OK;
    // any other box still means something failed.
    void AnswerSaves(bool on) { m_boxes.answerSaves = on; }

    // Drops the database and stops the toolkit.
    void Finish()
    {
        m_boxes.Unregister();
        CloseSession();
        PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
        if (PQstatus(admin) == CONNECTION_OK) Admin(admin, "DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE);");
        PQfinish(admin);
        wxEntryCleanup();
    }

private:
    class App : public wxApp
    {
    public:
        bool OnInit() override { return true; }
    };

    class Boxes : public wxModalDialogHook
    {
    public:
        const char* name = "";
        bool shown = false;
        bool answerSaves = false;

    protected:
        int Enter(wxDialog* dialog) override
        {
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            if (answerSaves && box && box->GetMessage() == "Registrar ?") return wxID_YES;
            if (answerSaves && box && box->GetMessage() == "Registro Exitoso") return wxID_OK;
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
};

} // namespace bench
