// The cash desk reports on the demo database enlarged to a month of 100,000 movements at the head office's
// tills (October 2026): 89,000 deposits, withdrawals and cash-deposit taxes and 10,000 loan payments, each a
// transaction with its folio and count line, and 1,000 deposits cancelled by contra movements. The three
// analytic functions together, goal within 2 s; each window's whole refresh against its functions alone, goal
// within 1.2x: the consolidated analytic movements of the month, the folios of the month and the count lines of
// its busiest day. Needs the environment bench/BenchSupport.h names.
#include "BenchSupport.h"
#include "TillBenchData.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/cash/dlgFoliosGrid.h"
#include "reports/cash/dlgRAnaliticoMovs.h"
#include "reports/cash/dlgTabulacionGrid.h"
#include <cstdio>
#include <string>

namespace {

const char* const kTag = "cajareportes_bench";
const char* const kDatabase = "zelvo_bench_cajareportes";
const int kRuns = 7;

// Transactions 100,001 to 199,000, each with one folio and one count line, the day 2026-10-01 plus its number
// modulo 30; the last 10,000 are loan payments on the demo's first loan, the others contract movements of the
// demo's ordinary accounts (by number modulo 10: six deposits, three withdrawals, one cash-deposit tax). The
// first 1,000 deposits are cancelled the same day: a cancellation process, its contra movement and the folio
// marked.
std::string EnlargeSql()
{
    return bench::TillFoliosSql(99000, 30, "CASE WHEN t.transaccionid > 189000 THEN 3 ELSE 2 END") +
           bench::FolioMovementsSql(
               "tipo, fecha, importe, efectivo, serie, concepto, polizaid",
               R"SQL(
           CASE WHEN f.transaccionid % 10 < 6 THEN 'DEP' WHEN f.transaccionid % 10 < 9 THEN 'RET' ELSE 'IDE' END,
           f.fecha,
           CASE WHEN f.transaccionid % 10 < 6 THEN 100 + f.transaccionid % 900
                WHEN f.transaccionid % 10 < 9 THEN -(50 + f.transaccionid % 400) ELSE -(1 + f.transaccionid % 30) END,
           CASE WHEN f.transaccionid % 10 < 6 THEN 100 + f.transaccionid % 900 ELSE 0 END,
           f.serie, 'MOVIMIENTO', (SELECT min(polizaid) FROM poliza))SQL",
               "f.transaccionid BETWEEN 100001 AND 189000") +
           R"SQL(
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, factura, folio, serie, fecha, nopago, capital,
                               interes, moratorio, iva, importe, folioid, polizaid)
    SELECT p.prestamoid, p.clienteid, f.transaccionid, f.transaccionid, f.folio, f.serie, f.fecha, 1, 500,
           100 + f.transaccionid % 50, f.transaccionid % 7, 16, 616 + f.transaccionid % 50 + f.transaccionid % 7,
           f.folioid, (SELECT min(polizaid) FROM poliza)
    FROM folio f CROSS JOIN (SELECT prestamoid, clienteid FROM prestamo ORDER BY prestamoid LIMIT 1) p
    WHERE f.transaccionid > 189000;
    INSERT INTO procesocontrato (sucursalid, tipo, serie, fecha, polizaid)
    SELECT 1, 'CAN', m.serie, m.fecha, m.polizaid FROM movimientocontrato m
    WHERE m.tipo = 'DEP' AND m.transaccionid BETWEEN 100001 AND 101666 ORDER BY m.transaccionid;
    WITH d AS (SELECT m.*, row_number() OVER (ORDER BY m.transaccionid) AS n FROM movimientocontrato m
               WHERE m.tipo = 'DEP' AND m.transaccionid BETWEEN 100001 AND 101666),
         p AS (SELECT x.*, row_number() OVER (ORDER BY x.procesoid) AS n FROM procesocontrato x WHERE x.tipo = 'CAN'
               AND x.fecha >= '2026-10-01'),
         contra AS (INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, procesoid, tipo, fecha, importe,
                                                    serie, concepto, polizaid)
                    SELECT d.contratoid, d.clienteid, 1, p.procesoid, 'CDE', d.fecha, -d.importe, d.serie,
                           'CANCELACION', d.polizaid
                    FROM d JOIN p USING (n) RETURNING 1)
    INSERT INTO cancelacionfolio (folioid, sucursalid, procesoid, polizaid, fecha, serie)
    SELECT d.folioid, 1, p.procesoid, p.polizaid, p.fecha, p.serie FROM d JOIN p USING (n);
    UPDATE folio f SET cancelado = 1 FROM cancelacionfolio c WHERE c.folioid = f.folioid;
)SQL" + bench::TillCountsSql() +
           "    ANALYZE;\n";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "a month of 100,000 movements, October 2026", EnlargeSql(),
                                     &exitCode))
        return exitCode;
    int status = 0;
    {
        const bench::WorkFolder folder("cajareportes-bench-work");
        const long long movimientos =
            b.AdminCount("SELECT (SELECT count(*) FROM movimientocontrato WHERE fecha BETWEEN '2026-10-01' AND "
                         "'2026-10-31') + (SELECT count(*) FROM abonoprestamo WHERE fecha BETWEEN '2026-10-01' AND "
                         "'2026-10-31')");
        std::printf("  movements in October 2026: %lld\n", movimientos);

        const std::vector<std::string> analitico = {
            "select * from ranaliticomovsresumen(0, '2026-10-01', '2026-10-31', '' );",
            "select * from ranaliticomovstabulacion(0, '2026-10-01', '2026-10-31', '' );",
            "select * from ranaliticomovsdetalle(0, '2026-10-01', '2026-10-31', '' );"};
        auto* a = new dlgRAnaliticoMovs(nullptr);
        ShowChoiceText(a->Sucursal(), kConsolidado);
        a->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Oct, 2026));
        a->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Oct, 2026));
        a->Serie()->ChangeValue("");
        a->FillAnalitico(); // the server's caches and plans, once
        const bench::Figures fa = b.Measure(kRuns, "analytic movements of the month", analitico, [&] {
            a->FillAnalitico();
            return a->Resumen()->GetNumberRows() + a->Tabulacion()->GetNumberRows() + a->Detalle()->GetNumberRows();
        });

        auto* f = new dlgFoliosGrid(nullptr);
        ShowChoiceText(f->Sucursal(), kConsolidado);
        f->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Oct, 2026));
        f->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Oct, 2026));
        f->Serie()->ChangeValue("");
        f->FillFolios();
        const bench::Figures ff =
            b.Measure(kRuns, "folios of the month", "select * from rfolios(0,'2026-10-01', '2026-10-31','', -1);", [&] {
                f->FillFolios();
                return f->Report().Grid()->GetNumberRows();
            });

        auto* t = new dlgTabulacionGrid(nullptr);
        ShowChoiceText(t->Sucursal(), kConsolidado);
        t->Fecha()->SetValue(wxDateTime(5, wxDateTime::Oct, 2026));
        t->Serie()->ChangeValue("");
        t->FillTabulacion();
        const bench::Figures ft = b.Measure(kRuns, "count lines of a day", "select * from rtabulacion(0,'2026-10-05','');",
                                            [&] {
                                                t->FillTabulacion();
                                                return t->Report().Grid()->GetNumberRows();
                                            });
        bench::PrintFigures(kRuns, {fa, ff, ft});
        std::printf("  %-28s %8.2f ms  (goal 2000)\n", "three analytic functions", fa.alone * 1000);
        status = movimientos < 100000 || fa.alone > 2 ? 1 : 0;
        for (const bench::Figures* x : {&fa, &ff, &ft})
            if (x->window > 1.2 * x->alone) std::printf("  %s: above its goal\n", x->what.c_str());
        a->Destroy();
        f->Destroy();
        t->Destroy();
        bench::Bench::DrainEvents();
    }
    return b.End(status);
}
