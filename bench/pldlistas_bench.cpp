// The risk-profile list and the watch-list search on a database enlarged to 50,000 more profiles (each with
// one to three levels over two years) and 200,000 watch-list entries of common Mexican names: the search
// alone with one, two and three filters (goal 50 ms each) and each window's whole refresh, its select sent
// and its grid written, against its select alone (goal 1.2x).
#include <cstdio>
#include <string>
#include "BenchSupport.h"
#include "common/Command.h"
#include "prevention/dlgClientePLDGrid.h"
#include "prevention/dlgPersonasExpuestas.h"

namespace {

const int kRuns = 15;

// 50,000 profiles from 2025 on, a third of them raised later; 200,000 entries spread over the five list
// types, with names and surnames of the commonest.
const char* const kProfiles = R"SQL(
    INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado)
    SELECT 100000 + g, 1 + g % 2, timestamp '2025-01-01 09:00' + (g % 600) * interval '1 day'
    FROM generate_series(1, 50000) AS g;
    UPDATE clientepld SET nivelriesgoid = 3, actualizado = actualizado + interval '60 days'
    WHERE clienteid > 100000 AND clienteid % 3 = 0;
)SQL";
const char* const kEntries = R"SQL(
    INSERT INTO listapld (tipolistapldid, nombre, paterno, materno, rfc, alias, direccion)
    SELECT 1 + g % 5, a.nom[1 + (g * 7) % 30] || CASE WHEN g % 3 = 0 THEN ' ' || a.nom[1 + (g * 11) % 30] ELSE '' END,
           a.ap[1 + g % 50], a.ap[1 + (g / 50) % 50], 'XAXX' || lpad((g % 1000000)::text, 6, '0') || 'AB1',
           CASE WHEN g % 10 = 0 THEN 'ALIAS ' || g ELSE '' END, 'CALLE ' || g || ', COLONIA CENTRO, PUEBLA, PUE.'
    FROM a, generate_series(1, 200000) AS g;
)SQL";

struct Search
{
    const char* nombre;
    const char* paterno;
    const char* materno;
};

double Report(const char* what, long long rows, double alone, double window)
{
    std::printf("  %s (%lld rows)\n", what, rows);
    std::printf("    the select alone:          %8.2f ms\n", alone * 1000);
    std::printf("    the window's refresh:      %8.2f ms  (%.2fx, goal 1.2x)\n", window * 1000, window / alone);
    return window / alone;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("pldlistas_bench", "zelvo_bench_pldlistas");
    const std::string enlarge = bench::MoreClientsSql(50000, "PL") + kProfiles + bench::CommonNamesSql() + kEntries;
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "50,000 more risk profiles, 200,000 watch-list entries", enlarge, &exitCode))
        return exitCode;

    b.QuietEcho();
    std::printf("Runs: %d (medians)\n", kRuns);
    int status = 0;

    // The watch lists: one, two and three filters, as typed.
    auto* personas = new dlgPersonasExpuestas(nullptr);
    personas->Show();
    for (const Search& s : {Search{"", "hernandez", ""}, Search{"maria", "hernandez", ""},
                            Search{"maria", "hernandez", "lopez"}, Search{"", "munoz", "pena"}}) {
        const std::string select =
            FormatCommand("select * from spersonasexpuestas('%s', '%s', '%s');", s.nombre, s.paterno, s.materno);
        const long long found = b.Count(FormatCommand("select count(*) from spersonasexpuestas('%s', '%s', '%s')",
                                                      s.nombre, s.paterno, s.materno));
        personas->FiltroNombre()->ChangeValue(s.nombre);
        personas->FiltroPaterno()->ChangeValue(s.paterno);
        personas->FiltroMaterno()->ChangeValue(s.materno);
        personas->FillGrid(); // warms the server's caches and plans
        bench::Bench::DrainEvents();
        const double alone = bench::Bench::Time(kRuns, [&] { bench::Bench::Run(select); });
        const double window = bench::Bench::Time(kRuns, [&] { personas->FillGrid(); });
        Report(select.c_str(), found, alone, window);
        std::printf("    the search's limit:        %8.2f ms\n", 50.0);
        if (alone > 0.050 || personas->List().Grid()->GetNumberRows() != found) status = 1;
    }
    personas->Destroy();
    bench::Bench::DrainEvents();

    // The profiles of December 2026: every one of them.
    auto* perfiles = new dlgClientePLDGrid(nullptr);
    perfiles->Show();
    perfiles->Ejercicio()->ChangeValue("2026");
    perfiles->Periodo()->ChangeValue("12");
    const std::string select = "select * from sclientepldgrid(2026, 12);";
    const long long listed = b.Count("select count(*) from sclientepldgrid(2026, 12)");
    perfiles->FillGrid();
    bench::Bench::DrainEvents();
    const double alone = bench::Bench::Time(kRuns, [&] { bench::Bench::Run(select); });
    const double window = bench::Bench::Time(kRuns, [&] { perfiles->FillGrid(); });
    Report(select.c_str(), listed, alone, window);
    if (perfiles->List().Grid()->GetNumberRows() != listed) status = 1;
    perfiles->Destroy();
    bench::Bench::DrainEvents();

    if (b.BoxShown()) status = 1;
    if (status) std::fprintf(stderr, "pldlistas_bench: a search over its limit, or a list short of its rows\n");
    return b.End(status);
}
