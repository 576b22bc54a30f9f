// The member grid of the group loan window "Prestamo grupal" on the demo enlarged to 2,000 groups of ten
// members and 10,000 group applications (100,000 more loans): the refill of a stored application's members
// (FillIntegrantesPrestamo; then drawn) against "select * from sintegrantesprestamo(g,s);" alone (goal:
// within 1.2x), and the group choice of a new application (the members and the five lookups of each) against
// "select * from sintegrantesgrupo(g, 1);" alone and against the 51 statements it sends, run alone.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "loans/dlgPrestamoGrupal.h"
#include "model/Catalogs.h"
#include "support/DialogInput.h"

namespace {

using namespace bench;

const int kRuns = 41;
const int kMembers = 10;
// The application measured (one of 10,000) and its group.
const int kSolicitud = 204321;
const int kGrupo = 1001 + (4321 - 1) % 2000;

// The 20,000 clients added in 2,000 groups of ten, each group with five applications of its ten members:
// 100,000 more loans, half of them authorised and numbered.
const char* const kEnlarge = R"SQL(
    INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago)
    SELECT 1000 + k, 1, 'GRUPO SOLIDARIO DE PRUEBA ' || k, 10, '10:00' FROM generate_series(1, 2000) AS k;
    SELECT setval(pg_get_serial_sequence('grupo', 'grupoid'), (SELECT max(grupoid) FROM grupo));
    INSERT INTO integrante (clienteid, grupoid, nointegrante, marca)
    SELECT 100000 + g, 1001 + (g - 1) / 10, (g - 1) % 10 + 1, 1 FROM generate_series(1, 20000) AS g;
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 200000 + a, 1001 + (a - 1) % 2000, 100001 + ((a - 1) % 2000) * 10 FROM generate_series(1, 10000) AS a;
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, integranteid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto,
                          reciprocidad, fecha, nosolicitud, tipointegrante, destino, usuarioalta)
    SELECT 1, 'PG', 'ADM', 'ADM', i.grupoid, i.integranteid, i.clienteid, 1 + a % 2, 1, 4,
           CASE WHEN a % 2 = 1 THEN 'PB' || lpad(a::text, 5, '0') || '-' || i.nointegrante END, 16, 48, 96,
           1000 + i.nointegrante * 250, 100 + i.nointegrante * 25, date '2025-01-01' + a % 365, 200000 + a,
           CASE WHEN i.nointegrante = 1 THEN 1 ELSE 4 END, 'CAPITAL DE TRABAJO', 'ADM'
    FROM generate_series(1, 10000) AS a
    JOIN integrante i ON i.grupoid = 1001 + (a - 1) % 2000;
)SQL";

} // namespace

int main(int argc, char** argv)
{
    Bench b("prestamogrupal_bench", "zelvo_bench_prestamogrupal");
    int exitCode = 0;
    if (!StartBench(b, argc, argv, "2,000 groups of ten, 100,000 more loans", MoreClientsSql(20000, "BG") + kEnlarge,
                    &exitCode))
        return exitCode;
    b.QuietEcho("prestamogrupal-bench-echo.log");
    gSerie = "ADM";
    gSucursalID = 1;
    LoadCatalogs();
    const long member = static_cast<long>(Bench::Count("select min(prestamoid) from sintegrantesprestamo(" +
                                                       std::to_string(kGrupo) + "," + std::to_string(kSolicitud) +
                                                       ");"));
    // The group's members: their keys, and their clients by key.
    std::vector<std::string> claves, ids;
    RunCommand("select clave from sintegrantesgrupo(" + std::to_string(kGrupo) + ", 1);", Echo::None);
    for (int r = 0; r < ResultRows(); ++r) claves.push_back(ResultValue(r, 0));
    SetSessionResult(nullptr);
    for (const std::string& clave : claves)
        ids.push_back(std::to_string(Bench::Count("select * from fbuscaclienteid('" + clave + "');")));

    const std::string miembros = "select * from sintegrantesprestamo(" + std::to_string(kGrupo) + "," +
                                 std::to_string(kSolicitud) + ");";
    auto* stored = new dlgPrestamoGrupal(nullptr, member);
    auto* nuevo = new dlgPrestamoGrupal(nullptr, -1);
    stored->Show();
    nuevo->Show();
    Bench::DrainEvents();
    const wxString nombre = wxString::Format("GRUPO SOLIDARIO DE PRUEBA %i", kGrupo - 1000);
    const int item = nuevo->Grupo()->FindString(nombre, true);
    int status = stored->Grid()->GetNumberRows() == kMembers && item != wxNOT_FOUND ? 0 : 1;
    if (claves.size() != static_cast<size_t>(kMembers)) status = 1;

    // The statements a group choice sends, each member's lookups with the member's key and client.
    const std::string integrantes = "select * from sintegrantesgrupo(" + std::to_string(kGrupo) + ", 1);";
    std::vector<std::string> choice = {integrantes};
    for (size_t m = 0; m < claves.size(); ++m) {
        choice.push_back("select * from fbuscaclienteid('" + claves[m] + "')");
        choice.push_back("select * from freciprocidadsolicitud('','" + claves[m] + "', 0.000000)");
        choice.push_back("select * from fcalificacionscoring(" + ids[m] + ")");
        choice.push_back("select * from fcalificacionburo(" + ids[m] + ")");
        choice.push_back("select * from fcicloprestamo(" + ids[m] + ")");
    }

    Bench::TimeCommands(choice); // warm the server's caches and plans once
    Bench::Run(miembros);
    const std::vector<double> t = Bench::TimeByTurns(
        kRuns, {[&] { Bench::Run(miembros); }, [&] { stored->FillIntegrantesPrestamo(kGrupo, kSolicitud); },
                [&] { Bench::Draw(stored->Grid()); }, [&] { Bench::Run(integrantes); },
                [&] { Bench::TimeCommands(choice); },
                [&] { PickEntry(nuevo->Grupo(), item); },
                [&] {
                    Bench::Draw(nuevo->Grid());
                    if (stored->Grid()->GetNumberRows() != kMembers || nuevo->Grid()->GetNumberRows() != kMembers)
                        status = 1;
                }});
    if (b.BoxShown()) status = 1;
    stored->Destroy();
    nuevo->Destroy();
    Bench::DrainEvents();

    const double s = t[0], f = t[1], r = t[1] + t[2];
    const double gs = t[3], st = t[4], choose = t[5], g = t[5] + t[6];
    std::printf("Loans: 100,000 more in 10,000 group applications; application of %d members; runs: %d (medians)\n",
                kMembers, kRuns);
    std::printf("  %s alone:            %8.2f ms\n", miembros.c_str(), s * 1000);
    std::printf("  stored application's refill (FillIntegrantesPrestamo):        %8.2f ms  (%.2fx, goal 1.2x)\n",
                f * 1000, f / s);
    std::printf("  the same, drawn:                                             %8.2f ms  (%.2fx)\n", r * 1000,
                r / s);
    std::printf("  %s alone:                 %8.2f ms\n", integrantes.c_str(), gs * 1000);
    std::printf("  its %zu statements (members and five lookups each) alone:       %8.2f ms\n", choice.size(),
                st * 1000);
    std::printf("  group choice (OnGrupo):                                       %8.2f ms  (%.2fx its statements)\n",
                choose * 1000, choose / st);
    std::printf("  group choice (OnGrupo), drawn:                                %8.2f ms  (%.2fx the members' "
                "select, %.2fx its statements)\n",
                g * 1000, g / gs, g / st);
    if (status) std::fprintf(stderr, "%s: a grid did not show the members\n", b.Name());
    return b.End(status);
}
