// The treasury windows on the demo database with 5,000 bank movements in November 2026 on the BBVA checkbook
// (deposits and cheques, each booked by its entry, a third of them reconciled), besides 20,000 more entries on
// other accounts in the months before: the whole refresh of the treasury movements report, of the
// reconciliation and of the bank movements window, from the command to the painted list, against "select * from
// rmovstesoreria(%i, %i, '%s', %i, %i);", "select * from sconciliacionbancaria(%i,%i,%i,'%s','%s', %i);" and
// "select * from smovibanco(%i,%i,%i,'%s','%s');" alone. Goal: within 1.2x. Needs the environment
// bench/BenchSupport.h names.
#include <cstdio>
#include <string>
#include "BenchSupport.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "treasury/dlgConciliacion.h"
#include "treasury/dlgGMoviBanco.h"
#include "treasury/dlgRMovsTesoreria.h"

namespace {

// Enlarges the demo database with one SQL script, then opens three windows one after another and
// times the refresh of each against a single select. Each window gets the same year, month and
// checkbook, is filled once untimed, and is then handed to Measure together with the select's text
// and a lambda that refills it and returns its row count. The filters set in a window and the
// arguments written into its select have to agree, or the two times compare different work. The
// row counts of the three measurements decide the exit status.
const char* const kTag = "tesoreria_bench";
const char* const kDatabase = "zelvo_bench_tesoreria";
// Passed to Measure and to PrintFigures alike, so the printed figures name the number of runs
// really made.
const int kRuns = 21;

// Entry numbers keep the two groups apart: 500001 to 505000 are the November movements, 600001 to
// 620000 the other entries, 2,000 in each of periods 1 to 10. Every third g is a withdrawal, the
// rest are deposits. The reconciled third is numero % 3 = 1, which means g % 3 = 2 (500002 gives
// 1), so only deposits are marked. Each entry gets two lines that balance: g = 1 charges 101 to
// 110202 and credits 101 to 210101.
std::string EnlargeSql()
{
    // The replica role also turns off foreign key checks, so the script itself must insert rows
    // that match. The role goes back to origin before the balances are computed.
    return R"SQL(
    SET client_min_messages = warning;
    -- Written whole, the balances once at the end: the triggers would add them up again row by row.
    SET session_replication_role = replica;
    CREATE TEMP TABLE nov AS
    SELECT g, (SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 11) AS periodoid,
           date '2026-11-01' + (g % 30) AS fecha, g % 3 = 0 AS retiro
    FROM generate_series(1, 5000) AS g;
    INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto)
    SELECT 1, 'ADM', n.periodoid, n.fecha, CASE WHEN n.retiro THEN 'E' ELSE 'I' END, 500000 + n.g, 500000 + n.g, 'P',
           'MOVIMIENTO BANCARIO ' || n.g
    FROM nov n;
    INSERT INTO movibanco (clase, serie, fecha, periodoid, polizaid, chequeraid, referencia, nodocumento, beneficiario,
                           tipomovimiento, importe)
    SELECT CASE WHEN n.retiro THEN 'R' ELSE 'D' END, 'ADM', n.fecha, n.periodoid, z.polizaid,
           (SELECT chequeraid FROM chequera WHERE nocuenta = '0198765432'), '', 'D' || n.g,
           'BENEFICIARIO ' || n.g, CASE WHEN n.retiro THEN 'CH' ELSE 'DE' END, CASE WHEN n.retiro THEN 0 ELSE -1 END
    FROM nov n JOIN poliza z ON z.numero = 500000 + n.g AND z.periodoid = n.periodoid;
    INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono)
    SELECT 1, n.periodoid, z.polizaid, l.cuenta, l.cargo, l.abono
    FROM nov n JOIN poliza z ON z.numero = 500000 + n.g AND z.periodoid = n.periodoid
    CROSS JOIN LATERAL (VALUES ('110202', CASE WHEN n.retiro THEN 0 ELSE 100 + n.g % 50 END,
                                          CASE WHEN n.retiro THEN 60 + n.g % 20 ELSE 0 END),
                               ('210101', CASE WHEN n.retiro THEN 60 + n.g % 20 ELSE 0 END,
                                          CASE WHEN n.retiro THEN 0 ELSE 100 + n.g % 50 END)) AS l(cuenta, cargo, abono);
    INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto)
    SELECT 1, 'ADM', p.periodoid, p.fechainicial, 'D', 600000 + g, 600000 + g, 'P', 'OTRA POLIZA ' || g
    FROM generate_series(1, 20000) AS g
    JOIN periodo p ON p.sucursalid = 1 AND p.ejercicio = 2026 AND p.periodo = 1 + g % 10;
    INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono)
    SELECT 1, z.periodoid, z.polizaid, l.cuenta, l.cargo, l.abono
    FROM poliza z CROSS JOIN (VALUES ('540103', 10, 0), ('110102', 0, 10)) AS l(cuenta, cargo, abono)
    WHERE z.numero > 600000;
    UPDATE movibanco b SET conciliado = true, fechaconciliacion = now()
    FROM poliza z WHERE z.polizaid = b.polizaid AND z.numero > 500000 AND z.numero <= 600000 AND z.numero % 3 = 1;
    SET session_replication_role = origin;
    SELECT zactualizasaldoschequera(chequeraid) FROM chequera;
)SQL";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    // A false return ends the program with the exit code stored here, before any window exists.
    if (!bench::StartHeadOfficeBench(b, argc, argv, "5,000 bank movements in a month, 20,000 other entries",
                                     EnlargeSql(), &exitCode))
        return exitCode;
    // Read before the first window is built, since each window then looks its checkbook up by
    // account number.
    LoadCatalogChequeras();
    int status = 0;
    {
        auto* d = new dlgRMovsTesoreria(nullptr);
        d->Ejercicio()->ChangeValue("2026");
        d->Periodo()->ChangeValue("11");
        // FindString gives wxNOT_FOUND for an account that is not in the list, and the window
        // would then have no checkbook selected.
        d->Cuenta()->SetSelection(d->Cuenta()->FindString("0198765432"));
        d->Report().Fill(); // the server's caches and plans, once
        // The window is filtered by bank account number, while this select takes the ledger
        // account 110202, the one the script books the bank side of each movement to.
        const std::string call = FormatCommand("select * from rmovstesoreria(%i, %i, '%s', %i, %i);", 2026, 11,
                                               "110202", 1, 0);
        const bench::Figures fill = b.Measure(kRuns, "treasury movements", call, [&] {
            d->Report().Fill();
            return d->Report().Grid()->GetNumberRows();
        });
        // For a top-level wxWidgets window Destroy only queues the deletion, so the events are
        // drained before the next window is built and timed.
        d->Destroy();
        bench::Bench::DrainEvents();

        auto* c = new dlgConciliacion(nullptr);
        c->Ejercicio()->ChangeValue("2026");
        c->Periodo()->ChangeValue("11");
        c->Serie()->ChangeValue("");
        c->Cuenta()->SetSelection(c->Cuenta()->FindString("0198765432"));
        c->Report().Fill();
        const std::string conciliacion =
            FormatCommand("select * from sconciliacionbancaria(%i,%i,%i,'%s','%s', %i);", 1, 2026, 11, "",
                          "0198765432", 0);
        const bench::Figures marks = b.Measure(kRuns, "reconciliation", conciliacion, [&] {
            c->Report().Fill();
            // Counts the rows the report holds, where the other two measurements count grid rows.
            return static_cast<int>(c->Report().Rows().size());
        });
        c->Destroy();
        bench::Bench::DrainEvents();

        auto* g = new dlgGMoviBanco(nullptr);
        g->Ejercicio()->ChangeValue("2026");
        g->Periodo()->ChangeValue("11");
        g->Cuenta()->SetSelection(g->Cuenta()->FindString("0198765432"));
        g->Report().Fill();
        const std::string movimientos =
            FormatCommand("select * from smovibanco(%i,%i,%i,'%s','%s');", 1, 2026, 11, "ADM", "0198765432");
        const bench::Figures list = b.Measure(kRuns, "bank movements", movimientos, [&] {
            g->Report().Fill();
            // Update paints the pending area at once, which keeps the painting inside the measured
            // time.
            g->Report().Grid()->Update();
            return g->Report().Grid()->GetNumberRows();
        });
        bench::PrintFigures(kRuns, {fill, marks, list});
        // The script puts 5,000 movements in November, so a lower count in any measurement means
        // the times were taken on less data than intended, and the run fails.
        status = fill.rows < 5000 || marks.rows < 5000 || list.rows < 5000 ? 1 : 0;
        g->Destroy();
        bench::Bench::DrainEvents();
    }
    return b.End(status);
}
