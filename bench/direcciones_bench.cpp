// The municipality, neighbourhood and occupation lists on a database enlarged to 2,500 more municipalities
// (1,000 of them in one state), 150,000 neighbourhoods (10,000 in one municipality) and 1,000 more
// occupations: each list's whole fill against its select alone, "select * from smunicipio(%li) order by
// nombremunicipio;", "select * from scolonia(%li) order by nombrecolonia;" and "select * from socupacion(null);".
// Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h). With --prepare it only builds the
// database and leaves it.
#include "BenchSupport.h"
#include "admin/dlgGColonias.h"
#include "admin/dlgGMunicipios.h"
#include "admin/dlgOcupacionGrid.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "support/DialogInput.h"

namespace {

const char *const kName = "direcciones_bench";
const char *const kDatabase = "zelvo_bench_direcciones";
const int kRuns = 21;
const int kOaxaca = 20;
const int kBigMunicipality = 1001; // the first new one, in Oaxaca

// Municipalities 1001 to 3500 (1,001 to 2,000 in Oaxaca, the rest over every other state); 10,000
// neighbourhoods in the first of them and 140,000 over the others, their names repeating now and then; 1,000
// occupations.
const char *const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO municipio (municipioid, estadoid, nombre)
SELECT 1000 + g, CASE WHEN g <= 1000 THEN 20 ELSE 1 + g % 32 END, 'MUNICIPIO NUMERO ' || g
FROM generate_series(1, 2500) g;
SELECT setval(pg_get_serial_sequence('municipio', 'municipioid'), 3500);
INSERT INTO colonia (estadoid, municipioid, nombre, codigopostal)
SELECT 20, 1001, 'COLONIA ' || (g % 9000) || ' DE LA MUNICIPALIDAD GRANDE', 68000 + g % 1000
FROM generate_series(1, 10000) g;
INSERT INTO colonia (estadoid, municipioid, nombre, codigopostal)
SELECT m.estadoid, m.municipioid, 'COLONIA ' || g, 10000 + g % 80000
FROM generate_series(1, 140000) g JOIN municipio m ON m.municipioid = 1002 + g % 2499;
INSERT INTO ocupacion (c1, c2, nombre)
SELECT 1 + g % 3, 10 + g % 80, 'OCUPACION O ACTIVIDAD NUMERO ' || g FROM generate_series(1, 1000) g;
ANALYZE;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b(kName, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "2,500 municipalities, 150,000 neighbourhoods, 1,000 occupations",
                                     kData, &exitCode))
        return exitCode;
    LoadCatalogEstados();
    LoadCatalogOcupaciones();
    const int oaxaca = CatalogPositionOf(CatalogoEstados, kOaxaca);

    std::vector<bench::Figures> figures;
    auto *municipios = new dlgGMunicipios(nullptr);
    PickEntry(municipios->Estado(), oaxaca);
    figures.push_back(b.MeasureList(
        kRuns, "municipalities of a state",
        "select * from smunicipio(" + std::to_string(kOaxaca) + ") order by nombremunicipio;", municipios));
    auto *colonias = new dlgGColonias(nullptr);
    PickEntry(colonias->Estado(), oaxaca);
    PickEntry(colonias->Municipio(), CatalogPositionOf(CatalogoMunicipios, kBigMunicipality));
    figures.push_back(b.MeasureList(
        kRuns, "neighbourhoods of a municipality",
        "select * from scolonia(" + std::to_string(kBigMunicipality) + ") order by nombrecolonia;", colonias));
    figures.push_back(
        b.MeasureList(kRuns, "occupations", "select * from socupacion(null);", new dlgOcupacionGrid(nullptr)));
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    return b.End();
}
