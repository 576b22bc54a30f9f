// The branch list and the list of non-working days on a database enlarged to 200 branches with 5,000
// non-working days among them: each list's whole fill (its catalogue read again and shown) against its
// select alone, "SELECT * from ssucursal(NULL);" and "select * from sinhabil(null);". Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h). With --prepare it only builds the
// database and leaves it.
#include "BenchSupport.h"
#include "admin/dlgInhabilesGrid.h"
#include "admin/dlgSucursalGrid.h"
#include "common/Globals.h"
#include "model/Catalogs.h"

namespace {

const char *const kName = "sucursales_bench";
const char *const kDatabase = "zelvo_bench_sucursales";
const int kRuns = 41;

// 199 branches besides the head office, all in the centre of Puebla, and 5,000 days spread over the 200 (25
// each, from 2030 on; the demo's 14 of the head office come on top of them).
const char *const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO sucursal (sucursalid, estadoid, municipioid, coloniaid, regionid, nombre, host, basedatos, esquema,
                      calle, noexterior, codigopostal, razonsocial, rfc, gerente, contador, homoclave, version,
                      estatus, leyendarecibo, tasaiva, parteexentaide)
SELECT g, 21, 1, 1, 1, 'SUCURSAL NUMERO ' || g, 'LOCALHOST', 'ZELVO', 'SUC' || g, 'AVENIDA ' || g, g::text, 72000,
       'CAJA POPULAR SAN RAFAEL, S.C. DE A.P. DE R.L. DE C.V.', 'CPS9803126K4', 'GERENTE DE LA SUCURSAL ' || g,
       'CONTADOR DE LA SUCURSAL ' || g, 'S' || g, '1.0.15', 1, 'CONSERVE ESTE COMPROBANTE', 16, 15000
FROM generate_series(2, 200) g;
SELECT setval(pg_get_serial_sequence('sucursal', 'sucursalid'), 200);
INSERT INTO inhabil (sucursalid, fecha, concepto)
SELECT 1 + g % 200, date '2030-01-01' + g / 200, 'DIA INHABIL NUMERO ' || g
FROM generate_series(0, 4999) g;
ANALYZE;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b(kName, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "200 branches, 5,000 non-working days", kData, &exitCode))
        return exitCode;
    LoadCatalogInhabiles();

    std::vector<bench::Figures> figures;
    figures.push_back(
        b.MeasureList(kRuns, "branch list", "SELECT * from ssucursal(NULL);", new dlgSucursalGrid(nullptr)));
    figures.push_back(
        b.MeasureList(kRuns, "non-working days", "select * from sinhabil(null);", new dlgInhabilesGrid(nullptr)));
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    return b.End();
}
