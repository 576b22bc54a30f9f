// The cash cut on the demo database enlarged to 200,000 ordinary folios of cash deposits over ten days, each
// with its count line, 20,000 of them on one day: the consolidated cut of that day (all series), the window's
// fill (three grids and both export lists) against "select * from rcortecajaresumen(%i, '%s', '%s' );",
// "select * from rcortecajatabulacion(…);" and "select * from rcortecajadetalle(…);" alone, goal within 1.2x;
// then its CSV and PDF, goal within 2 s each. Needs the environment bench/BenchSupport.h names.
#include "BenchSupport.h"
#include "cashdesk/dlgCorteCaja.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>

namespace {

const char* const kTag = "cortecaja_bench";
const char* const kDatabase = "zelvo_bench_cortecaja";
const int kRuns = 11;

// Transactions 100,001 to 300,000 of the head office, one a folio of a deposit into one of the demo's
// ordinary accounts and one count line; the day of each is 2026-10-01 plus its number modulo 10, so 2026-10-05
// has 20,000.
std::string EnlargeSql()
{
    return R"SQL(
    INSERT INTO transaccion (sucursalid, transaccionid, serie, fecha, polizaid)
    SELECT 1, 100000 + g, CASE WHEN g % 3 = 0 THEN 'CJA' ELSE 'ADM' END, date '2026-10-01' + g % 10,
           (SELECT min(polizaid) FROM poliza)
    FROM generate_series(1, 200000) AS g;
    INSERT INTO folio (sucursalid, transaccionid, serie, folio, tipo, fecha)
    SELECT t.sucursalid, t.transaccionid, t.serie, 1000000 + t.transaccionid, 2, t.fecha
    FROM transaccion t WHERE t.transaccionid > 100000;
    WITH cuentas AS (SELECT row_number() OVER (ORDER BY contratoid) - 1 AS n, contratoid, clienteid FROM contrato
                     WHERE productopid = 'AA' AND estatuscontratoid = 1),
         total AS (SELECT count(*) AS c FROM cuentas)
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, folioid, tipo, fecha, importe,
                                    efectivo, serie, concepto)
    SELECT k.contratoid, k.clienteid, 1, f.transaccionid, f.folioid, 'DEP', f.fecha, 100 + f.transaccionid % 900,
           100 + f.transaccionid % 900, f.serie, 'DEPOSITO'
    FROM folio f CROSS JOIN total
    JOIN cuentas k ON k.n = f.transaccionid % total.c
    WHERE f.transaccionid > 100000;
    INSERT INTO tabulacion (sucursalid, instrumentoid, cantidad, valor, importe, transaccionid)
    SELECT 1, 15, 1, 100 + t.transaccionid % 900, 100 + t.transaccionid % 900, t.transaccionid
    FROM transaccion t WHERE t.transaccionid > 100000;
    UPDATE contrato c SET saldo = s.saldo
    FROM (SELECT contratoid, sum(importe) AS saldo FROM movimientocontrato GROUP BY contratoid) s
    WHERE s.contratoid = c.contratoid;
)SQL";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    if (argc < 1 || !b.Start(argv[0])) return 2;
    if (!b.PrepareSaid("200,000 folios over ten days, 20,000 on 2026-10-05", EnlargeSql()) || !b.OpenSession())
        return 1;
    gSucursalID = 1;
    gSerie = "ADM";
    gNombreSucursal = "MATRIZ";
    b.QuietEcho();
    LoadCatalogSucursales();
    int status = 0;
    {
        const bench::WorkFolder folder("cortecaja-bench-work");
        auto* d = new dlgCorteCaja(nullptr);
        ShowChoiceText(d->Sucursal(), kConsolidado);
        d->Fecha()->SetValue(wxDateTime(5, wxDateTime::Oct, 2026));
        d->Serie()->ChangeValue("");
        d->FillCorteCaja(); // the server's caches and plans, once
        const std::vector<std::string> calls = {"select * from rcortecajaresumen(0, '2026-10-05', '' );",
                                                "select * from rcortecajatabulacion(0, '2026-10-05', '' );",
                                                "select * from rcortecajadetalle(0, '2026-10-05', '' );"};
        const bench::Figures fill = b.Measure(kRuns, "consolidated cash cut's fill", calls, [&] {
            d->FillCorteCaja();
            return d->Resumen()->GetNumberRows() + d->Tabulacion()->GetNumberRows() +
                   static_cast<int>(d->DetailRows().size());
        });
        bench::PrintFigures(kRuns, {fill});
        wxCommandEvent tool(wxEVT_TOOL);
        const double csv = bench::Bench::Time(3, [&] { d->OnCsv(tool); });
        const double pdf = bench::Bench::Time(3, [&] { d->OnPdf(tool); });
        std::printf("  %-28s %8.2f ms  (goal 2000)\n", "CSV of the cut", csv * 1000);
        std::printf("  %-28s %8.2f ms  (goal 2000)\n", "PDF of the cut", pdf * 1000);
        status = d->DetailRows().size() < 20000 || csv > 2 || pdf > 2 || b.BoxShown() ? 1 : 0;
        d->Destroy();
        bench::Bench::DrainEvents();
    }
    b.Finish();
    return status;
}
