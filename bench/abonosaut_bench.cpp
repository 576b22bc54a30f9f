// The employer payment window ("Abonos Automaticos") on a database enlarged with 10,000 more employees holding a
// fortnightly payroll loan each: 2,000 of them on the engineering consultancy's staff, the rest with other
// employers and with none. The window's refill for the consultancy's coming fortnight as its handlers run it
// (the command, the grid and the total), also with the grid then drawn, for every employer, and the payoffs,
// against the function alone. Goal: within 1.2x. Needs the test cluster's environment and a display (see
// BenchSupport.h).
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/cFecha.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "servicing/dlgAbonosAut.h"

namespace {

const int kRuns = 21;

// 10,000 clients filed here, each with a copy of Patrick's payroll loan (client 5, paid every fortnight) and its
// schedule: the first 2,000 work for the engineering consultancy (5), the next 4,000 for the other employers
// (2, 3, 4 and 6) and the rest for none.
const char* const kEnlarge = R"SQL(
    UPDATE cliente SET empresaid = CASE WHEN clienteid <= 102000 THEN 5 WHEN clienteid <= 106000
                                        THEN (ARRAY[2, 3, 4, 6])[1 + clienteid % 4] END
    WHERE clienteid > 100000;
    CREATE TEMP TABLE mapa AS
    SELECT c.clienteid, nextval(pg_get_serial_sequence('prestamo', 'prestamoid'))::integer AS prestamoid
    FROM cliente c WHERE c.clienteid > 100000;
    INSERT INTO prestamo
    SELECT (jsonb_populate_record(p, jsonb_build_object('prestamoid', m.prestamoid, 'clienteid', m.clienteid,
                                                        'noprestamo', 'BQ' || lpad(m.clienteid::text, 7, '0')))).*
    FROM mapa m, prestamo p WHERE p.clienteid = 5 AND p.quincenal AND p.estatusprestamoid IN (3, 4);
    INSERT INTO amortizacion
    SELECT (jsonb_populate_record(a, jsonb_build_object(
              'amortizacionid', nextval(pg_get_serial_sequence('amortizacion', 'amortizacionid')),
              'prestamoid', m.prestamoid))).*
    FROM mapa m, amortizacion a JOIN prestamo p ON p.prestamoid = a.prestamoid
    WHERE p.clienteid = 5 AND p.quincenal AND p.estatusprestamoid IN (3, 4);
)SQL";

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("abonosaut_bench", "zelvo_bench_abonosaut");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "10,000 more payroll loans, 2,000 of them of one employer",
                           bench::MoreClientsSql(10000, "BQ") + kEnlarge, &exitCode))
        return exitCode;

    // The query echo is not what is measured.
    b.QuietEcho();
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    gSerie = "ADM";
    LoadCatalogEmpresas();

    // The coming fortnight: the payroll loans' first instalment falls due at its end.
    cFecha hoy;
    hoy.Today();
    const wxDateTime fin = wxDateTime::Today() + wxDateSpan::Days(16);
    cFecha quincena;
    quincena.Set(fin.GetYear(), fin.GetMonth() + 1, fin.GetDay());
    auto* dlg = new dlgAbonosAut(nullptr, 2, "CLAVE", hoy);
    ShowReportDate(dlg->FechaInicial(), hoy);
    ShowReportDate(dlg->FechaFinal(), quincena);
    dlg->Show();
    dlg->Update();
    bench::Bench::DrainEvents();

    auto call = [&](const char* function, int empresa) {
        return std::string("select * from ") + function + "(" + std::to_string(empresa) + ", '" + hoy.TextoSQL +
               "', '" + hoy.TextoSQL + "', '" + quincena.TextoSQL + "');";
    };
    // The window's refresh as the teller's choice runs it (the fill: the command, the grid and the total), and
    // the same with the grid then drawn.
    auto refresh = [dlg](bool liquidar, bool drawn) {
        return [dlg, liquidar, drawn] {
            if (liquidar)
                dlg->LlenaGridLiquidar();
            else
                dlg->LlenaGrid();
            if (drawn)
                dlg->Update();
            return dlg->Grid()->GetNumberRows() - 1;
        };
    };
    std::vector<bench::Figures> figures;
    dlg->EmpresaID = 5;
    bench::Bench::Run(call("scalculopagoempresa", 5)); // the server's caches and plans warmed once
    figures.push_back(b.Measure(kRuns, "consultancy, fortnight", call("scalculopagoempresa", 5), refresh(false, false)));
    figures.push_back(b.Measure(kRuns, "consultancy, fortnight, drawn", call("scalculopagoempresa", 5),
                                refresh(false, true)));
    figures.push_back(b.Measure(kRuns, "consultancy, payoffs", call("scalculopagoempresaliquidar", 5),
                                refresh(true, false)));
    dlg->EmpresaID = 0;
    figures.push_back(b.Measure(kRuns, "every employer, fortnight", call("scalculopagoempresa", 0),
                                refresh(false, false)));
    const bool fewRows = figures[0].rows < 2000;

    dlg->Destroy();
    bench::Bench::DrainEvents();
    bench::PrintFigures(kRuns, figures);
    if (fewRows) std::fprintf(stderr, "abonosaut_bench: the consultancy's fortnight has %d rows\n", figures[0].rows);
    return b.End(fewRows ? 1 : 0);
}
