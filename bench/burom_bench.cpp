// The company credit-bureau report on a database enlarged to 5,000 loans of 1,000 companies (five each, every
// one with a guarantor): rburom alone against the window's whole refresh (grid, row store and tape) followed
// by both its files, "cintaPM.txt" and "rmorales.csv" (goal: within 1.2x).
// Needs the test cluster's environment and a display (see BenchSupport.h). With --prepare it only builds the
// database and leaves it.
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "reports/loans/dlgBuroM.h"

namespace {

const char* const kName = "burom_bench";
const char* const kDatabase = "zelvo_bench_burom";
const int kRuns = 9;

// Companies BM00000001.. with an address, a legal representative and a telephone; loans PM00000001.. of twelve
// weekly instalments from January 2031, five per company, each with a guarantor; on 1 June 2031 the loans of
// every third company have paid all that was due, the others owe from 1 to 146 days.
const char* const kData = R"SQL(
SET client_min_messages = warning;
SET session_replication_role = replica;  -- the change log's triggers are not what is measured
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                     nosolicitud, clave, nombre, paterno, materno, razonsocial, rfc, curp, fechasolicitud, calle,
                     noexterior, coloniaid, municipioid, estadoid, codigopostal, telefonocasa)
SELECT 400000 + g, 1, 'ADM', 'ADM', 2, 2, 1, 400000 + g, 'BM' || lpad(g::text, 8, '0'), 'REPRESENTANTE ' || g,
       'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), 'COMERCIALIZADORA ' || g || ', S.A. DE C.V.',
       'CBM' || lpad(g::text, 6, '0') || 'AB1', 'REPR' || lpad(g::text, 6, '0') || 'HPLXXX01', date '2020-01-01',
       'CALLE ' || (g % 300), (g % 90)::text, 11, 2, 21, 72000 + g % 900, '222' || lpad(g::text, 7, '0')
FROM generate_series(1, 1000) AS g;
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 400000 + g, 1, 400000 + (g - 1) / 5 + 1 FROM generate_series(1, 5000) AS g;
INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                      finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                      periododias, monto, saldoinsoluto, fecha, fechaentrega, fechavencimiento, nosolicitud,
                      tipointegrante, destino, usuarioalta, promotor)
SELECT 400000 + g, 1, 'PI', 'GES', 'ADM', 1, 400000 + (g - 1) / 5 + 1, 3, 1, 4, 'PM' || lpad(g::text, 8, '0'), 12,
       48, 96, 7, 6000, 6000, date '2030-12-25', date '2030-12-30' + g % 150, date '2030-12-30' + g % 150 + 84,
       400000 + g, 4, 'CAPITAL DE TRABAJO', 'ADM', 'ADM'
FROM generate_series(1, 5000) AS g;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
SELECT 400000 + g, k, date '2030-12-30' + g % 150 + 7 * k, 6000 - 500 * (k - 1), 500,
       round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2),
       round(round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2) * 0.16, 2)
FROM generate_series(1, 5000) AS g CROSS JOIN generate_series(1, 12) AS k;
UPDATE amortizacion x SET capitalpagado = capital, interespagado = interes, ivapagado = iva, estatus = 2,
       fechapago = x.fechavencimiento
WHERE x.prestamoid BETWEEN 400001 AND 405000 AND ((x.prestamoid - 400001) / 5) % 3 = 0
  AND x.fechavencimiento < date '2031-06-01';
UPDATE prestamo p SET saldoinsoluto = p.monto - s.pagado, fechaultimopago = s.ultimo
FROM (SELECT prestamoid, sum(capitalpagado) pagado, max(fechapago) ultimo FROM amortizacion
      WHERE prestamoid BETWEEN 400001 AND 405000 AND capitalpagado > 0 GROUP BY prestamoid) s
WHERE s.prestamoid = p.prestamoid;
INSERT INTO aval (empresaid, prestamoid, tipoviviendaid, nombre, paterno, materno, calle, noexterior, codigopostal,
                  telefonocasa, coloniaid, municipioid, estadoid)
SELECT 1, 400000 + g, 1, 'AVAL ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), 'CALLE ' || (g % 300),
       (g % 90)::text, 72000, '222' || lpad(g::text, 7, '0'), 11, 2, 21
FROM generate_series(1, 5000) AS g;
SET session_replication_role = DEFAULT;
SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), (SELECT max(prestamoid) FROM prestamo));
SELECT setval(pg_get_serial_sequence('cliente', 'clienteid'), (SELECT max(clienteid) FROM cliente));
ANALYZE;
)SQL";

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kName, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "5,000 loans of 1,000 companies with their guarantors", kData,
                                     &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder folder(kName);

    std::vector<bench::Figures> figures;
    auto* d = new dlgBuroM(nullptr);
    d->Sucursal()->SetValue("<CONSOLIDADO>");
    d->Fecha()->SetValue(wxDateTime(1, wxDateTime::Jun, 2031));
    figures.push_back(b.Measure(kRuns, "refresh and both files, 1 June 2031", "select * from rburom(0, '2031-06-01');",
                                [d] {
                                    d->Report().Fill();
                                    d->WriteTape();
                                    d->Report().ExportCsv();
                                    return d->Report().Grid()->GetNumberRows();
                                }));
    figures.push_back(b.Measure(kRuns, "refresh alone, 1 June 2031", "select * from rburom(0, '2031-06-01');", [d] {
        d->Report().Fill();
        return d->Report().Grid()->GetNumberRows();
    }));
    d->Destroy();

    bench::PrintFigures(kRuns, figures);
    return b.End();
}
