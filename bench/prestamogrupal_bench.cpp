// The member grid of the group loan window "Prestamo grupal" on the demo enlarged to 2,000 groups of ten
// members and 10,000 group applications (100,000 more loans): the refill of a stored application's members
// (FillIntegrantesPrestamo; then drawn) against "select * from sintegrantesprestamo(g,s);" alone (goal:
// within 1.2x), and the group choice of a new application (the members and the five lookups of each) against
// "select * from sintegrantesgrupo(g, 1);" alone and against the 51 statements it sends, run alone.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "loans/dlgPrestamoGrupal.h"
#include "model/Catalogs.h"

namespace {

using namespace bench;

const char* const kTag = "prestamogrupal_bench";
const char* const kDatabase = "zelvo_bench_prestamogrupal";
const int kRuns = 41;
const int kMembers = 10;
// The application measured (one of 10,000) and its group.
const int kSolicitud = 204321;
const int kGrupo = 1001 + (4321 - 1) % 2000;
int gLoans = 0;
long gMember = 0;                        // the first member's loan of the application measured
std::vector<std::string> gClaves, gIds;  // its group's members, by number

// A clone of the demo database with 20,000 more clients in 2,000 groups of ten, each group with five
// applications of its ten members: 100,000 more loans, half of them authorised and numbered.
bool PrepareDatabase()
{
    if (!CloneDemo(kDatabase, kTag)) return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    bool ok = PQstatus(db) == CONNECTION_OK && Admin(db, R"SQL(
        INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                             nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
        SELECT 100000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 100000 + g, 'BG' || lpad(g::text, 8, '0'), 'SOCIA ' || g,
               'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2020-01-01'
        FROM generate_series(1, 20000) AS g;
        INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago)
        SELECT 1000 + k, 1, 'GRUPO SOLIDARIO DE PRUEBA ' || k, 10, '10:00' FROM generate_series(1, 2000) AS k;
        SELECT setval(pg_get_serial_sequence('grupo', 'grupoid'), (SELECT max(grupoid) FROM grupo));
        INSERT INTO integrante (clienteid, grupoid, nointegrante, marca)
        SELECT 100000 + g, 1001 + (g - 1) / 10, (g - 1) % 10 + 1, 1 FROM generate_series(1, 20000) AS g;
        INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
        SELECT 1, 200000 + a, 1001 + (a - 1) % 2000, 100001 + ((a - 1) % 2000) * 10
        FROM generate_series(1, 10000) AS a;
        INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, integranteid, clienteid,
                              estatusprestamoid, finalidadid, condicionpagoid, noprestamo, noamortizaciones,
                              tasanormal, tasamoratorio, monto, reciprocidad, fecha, nosolicitud, tipointegrante,
                              destino, usuarioalta)
        SELECT 1, 'PG', 'ADM', 'ADM', i.grupoid, i.integranteid, i.clienteid, 1 + a % 2, 1, 4,
               CASE WHEN a % 2 = 1 THEN 'PB' || lpad(a::text, 5, '0') || '-' || i.nointegrante END, 16, 48, 96,
               1000 + i.nointegrante * 250, 100 + i.nointegrante * 25, date '2025-01-01' + a % 365, 200000 + a,
               CASE WHEN i.nointegrante = 1 THEN 1 ELSE 4 END, 'CAPITAL DE TRABAJO', 'ADM'
        FROM generate_series(1, 10000) AS a
        JOIN integrante i ON i.grupoid = 1001 + (a - 1) % 2000;
        ANALYZE;
    )SQL", kTag);
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "%s: %s", kTag, PQerrorMessage(db));
    if (ok) {
        PGresult* r = PQexec(db, "SELECT count(*) FROM prestamo");
        if (PQresultStatus(r) == PGRES_TUPLES_OK) gLoans = std::atoi(PQgetvalue(r, 0, 0));
        PQclear(r);
        const std::string first =
            "SELECT min(prestamoid) FROM prestamo WHERE nosolicitud = " + std::to_string(kSolicitud);
        r = PQexec(db, first.c_str());
        if (PQresultStatus(r) == PGRES_TUPLES_OK) gMember = std::atol(PQgetvalue(r, 0, 0));
        PQclear(r);
        r = PQexec(db, ("SELECT btrim(c.clave), c.clienteid FROM integrante i JOIN cliente c ON c.clienteid = "
                        "i.clienteid WHERE i.grupoid = " + std::to_string(kGrupo) + " ORDER BY i.nointegrante")
                           .c_str());
        for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i) {
            gClaves.push_back(PQgetvalue(r, i, 0));
            gIds.push_back(PQgetvalue(r, i, 1));
        }
        PQclear(r);
    }
    PQfinish(db);
    return ok;
}

double TimeStatement(const std::string& sql)
{
    const auto start = Clock::now();
    RunCommand(sql, Echo::None);
    SetSessionResult(nullptr);
    return Seconds(start, Clock::now());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 1 || !StartToolkit(argv[0], kTag)) return 2;
    NoBoxes boxes(kTag);

    if (!PrepareAndOpen(kDatabase, kTag, "2,000 groups of ten, 100,000 more loans", PrepareDatabase)) return 1;
    QuietEcho quiet(kTag);
    gSerie = "ADM";
    gSucursalID = 1;
    LoadCatalogs();

    const std::string miembros = "select * from sintegrantesprestamo(" + std::to_string(kGrupo) + "," +
                                 std::to_string(kSolicitud) + ");";
    auto* stored = new dlgPrestamoGrupal(nullptr, gMember);
    auto* nuevo = new dlgPrestamoGrupal(nullptr, -1);
    stored->Show();
    nuevo->Show();
    DrainEvents();
    const wxString nombre = wxString::Format("GRUPO SOLIDARIO DE PRUEBA %i", kGrupo - 1000);
    const int item = nuevo->Grupo()->FindString(nombre, true);
    int status = stored->Grid()->GetNumberRows() == kMembers && item != wxNOT_FOUND ? 0 : 1;

    // The statements a group choice sends, each member's lookups with the member's key and client.
    const std::string integrantes = "select * from sintegrantesgrupo(" + std::to_string(kGrupo) + ", 1);";
    std::vector<std::string> choice = {integrantes};
    for (size_t m = 0; m < gClaves.size(); ++m) {
        choice.push_back("select * from fbuscaclienteid('" + gClaves[m] + "')");
        choice.push_back("select * from freciprocidadsolicitud('','" + gClaves[m] + "', 0.000000)");
        choice.push_back("select * from fcalificacionscoring(" + gIds[m] + ")");
        choice.push_back("select * from fcalificacionburo(" + gIds[m] + ")");
        choice.push_back("select * from fcicloprestamo(" + gIds[m] + ")");
    }

    for (const std::string& sql : choice) TimeStatement(sql); // warm the server's caches and plans once
    TimeStatement(miembros);
    std::vector<double> select, fill, refill, grupoSelect, statements, choose, grupo;
    for (int run = 0; run < kRuns; ++run) {
        select.push_back(TimeStatement(miembros));

        auto start = Clock::now();
        stored->FillIntegrantesPrestamo(kGrupo, kSolicitud);
        fill.push_back(Seconds(start, Clock::now()));
        stored->Grid()->Update();
        DrainEvents();
        refill.push_back(Seconds(start, Clock::now()));

        grupoSelect.push_back(TimeStatement(integrantes));
        double all = 0;
        for (const std::string& sql : choice) all += TimeStatement(sql);
        statements.push_back(all);

        start = Clock::now();
        nuevo->Grupo()->SetSelection(item);
        wxCommandEvent pick(wxEVT_COMBOBOX, nuevo->Grupo()->GetId());
        pick.SetEventObject(nuevo->Grupo());
        pick.SetInt(item);
        nuevo->Grupo()->ProcessWindowEvent(pick);
        choose.push_back(Seconds(start, Clock::now()));
        nuevo->Grid()->Update();
        DrainEvents();
        grupo.push_back(Seconds(start, Clock::now()));
        if (stored->Grid()->GetNumberRows() != kMembers || nuevo->Grid()->GetNumberRows() != kMembers) status = 1;
    }
    if (boxes.shown) status = 1;
    stored->Destroy();
    nuevo->Destroy();
    DrainEvents();

    const double s = Median(select), f = Median(fill), r = Median(refill);
    const double gs = Median(grupoSelect), st = Median(statements), g = Median(grupo);
    std::printf("Loans: %d; application of %d members; runs: %d (medians)\n", gLoans, kMembers, kRuns);
    std::printf("  %s alone:            %8.2f ms\n", miembros.c_str(), s * 1000);
    std::printf("  stored application's refill (FillIntegrantesPrestamo):        %8.2f ms  (%.2fx, goal 1.2x)\n",
                f * 1000, f / s);
    std::printf("  the same, drawn:                                             %8.2f ms  (%.2fx)\n", r * 1000,
                r / s);
    std::printf("  %s alone:                 %8.2f ms\n", integrantes.c_str(), gs * 1000);
    std::printf("  its %zu statements (members and five lookups each) alone:       %8.2f ms\n", choice.size(),
                st * 1000);
    std::printf("  group choice (OnGrupo):                                       %8.2f ms  (%.2fx its statements)\n",
                Median(choose) * 1000, Median(choose) / st);
    std::printf("  group choice (OnGrupo), drawn:                                %8.2f ms  (%.2fx the members' "
                "select, %.2fx its statements)\n",
                g * 1000, g / gs, g / st);
    if (status) std::fprintf(stderr, "%s: a grid did not show the members\n", kTag);

    DropDemo(kDatabase, kTag);
    wxEntryCleanup();
    return status;
}
