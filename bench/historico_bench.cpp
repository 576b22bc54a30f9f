// The client movement history on the demo database enlarged to 20,000 more clients with an ordinary account
// each and a deposit in every month of 2026, and one client whose account moved 10,000 times (deposits and
// withdrawals, one a day) with a loan paid month by month: the window's fill (client block, grid and kept rows)
// against "SELECT * FROM scliente(%li);" and "select * from shistoricocliente(%li);" alone, goal within 1.2x; then its CSV and PDF, goal within 2 s each.
// Needs the environment bench/BenchSupport.h names.
#include "BenchSupport.h"
#include "cashdesk/dlgHistoricoCliente.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include <cstdio>
#include <string>

namespace {

const char* const kTag = "historico_bench";
const char* const kDatabase = "zelvo_bench_historico";
const int kRuns = 21;
// The first of the added clients (g = 1). EnlargeSql writes the same id as the literal 100001, so
// both must change together or the window opens on a client with only twelve movements.
const long kCliente = 100001;

// Returns one script whose order matters. The balances are summed from the movements, so that
// UPDATE follows both inserts. The loan's instalments are marked paid before abonoprestamo copies
// their paid amounts and dates. The busy client gets 12 monthly deposits like the others plus
// 9,988 daily movements, 10,000 in all; every third day is a withdrawal of 50, the rest deposits
// of 120.50.
std::string EnlargeSql()
{
    // The new clients come first, because the accounts take the ids 100001 to 120000 for granted.
    // Account numbers above 2000000 then pick out just these accounts for the deposits. In the
    // loan, instalment 1 starts from 12,000 and carries 1,000 capital, 360 interest and 57.60 tax,
    // so its payment is 1,417.60; instalment 12 starts from the last 1,000. The twelve payments
    // use folios 1 to 12, hence the next folio of 13.
    return bench::MoreClientsSql(20000, "HC") + R"SQL(
    INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                          estatuscontratoid)
    SELECT 1, 'ADM', 'AA', 100000 + g, 'ADM', 2000000 + g, date '2025-06-01', 1 FROM generate_series(1, 20000) AS g;
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie,
                                    concepto)
    SELECT c.contratoid, c.clienteid, 1, 1, 'DEP', date '2026-01-15' + make_interval(months => m - 1), 100 + m,
           'ADM', 'DEPOSITO'
    FROM contrato c CROSS JOIN generate_series(1, 12) AS m WHERE c.nocontrato > 2000000;
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie,
                                    concepto)
    SELECT c.contratoid, c.clienteid, 1, 1, CASE WHEN k % 3 = 0 THEN 'RET' ELSE 'DEP' END,
           date '1999-01-01' + k, CASE WHEN k % 3 = 0 THEN -50 ELSE 120.5 END, 'ADM', 'MOVIMIENTO'
    FROM contrato c CROSS JOIN generate_series(1, 9988) AS k WHERE c.clienteid = 100001;
    UPDATE contrato c SET saldo = s.saldo
    FROM (SELECT contratoid, sum(importe) AS saldo FROM movimientocontrato WHERE clienteid > 100000
          GROUP BY contratoid) s
    WHERE s.contratoid = c.contratoid;

    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) VALUES (1, 100001, 1, 100001);
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, finalidadid,
                          condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto, fecha,
                          nosolicitud, tipointegrante, destino, usuarioalta, promotor, periododias, fechaentrega,
                          fechaprimerpago, fechavencimiento, saldoinsoluto, siguientefolio)
    VALUES (1, 'PI', 'ADM', 'ADM', 1, 100001, 3, 1, 4, 'HC00000001', 12, 36, 72, 12000, date '2026-01-02', 100001, 4,
            'CAPITAL DE TRABAJO', 'ADM', 'ADM', 30, date '2026-01-05', date '2026-02-05', date '2027-01-05', 12000, 1);
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
    SELECT p.prestamoid, k, (p.fechaentrega + make_interval(months => k))::date, 13000 - k * 1000, 1000,
           (13000 - k * 1000) * 0.03, round((13000 - k * 1000) * 0.03 * 0.16, 2)
    FROM prestamo p CROSS JOIN generate_series(1, 12) AS k WHERE p.noprestamo = 'HC00000001';
    UPDATE amortizacion x SET capitalpagado = x.capital, interespagado = x.interes, ivapagado = x.iva, estatus = 2,
           fechapago = x.fechavencimiento
    FROM prestamo p WHERE p.prestamoid = x.prestamoid AND p.noprestamo = 'HC00000001';
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, factura, folio, serie, fecha, nopago, tipo,
                               capital, interes, iva, importe)
    SELECT x.prestamoid, 100001, 0, 0, x.noamortizacion, 'ADM', x.fechapago, x.noamortizacion, 'C', x.capitalpagado,
           x.interespagado, x.ivapagado, x.capitalpagado + x.interespagado + x.ivapagado
    FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid WHERE p.noprestamo = 'HC00000001';
    UPDATE prestamo p SET saldoinsoluto = 0, estatusprestamoid = 6, siguientefolio = 13
    WHERE p.noprestamo = 'HC00000001';
)SQL";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    // On false the run ends here with the code StartBench left in exitCode. The 240,000 is 20,000
    // accounts by 12 months, without the busy client's further 9,988.
    if (!bench::StartBench(b, argc, argv, "20,000 more clients with 240,000 movements; one client with 10,000",
                           EnlargeSql(), &exitCode))
        return exitCode;
    // Branch and serie match the rows EnlargeSql writes: sucursalid 1 and serie ADM.
    gSucursalID = 1;
    gSerie = "ADM";
    b.QuietEcho();
    int status = 0;
    {
        // The block makes the folder go out of scope before End is called, and after the window
        // that exports is gone.
        const bench::WorkFolder folder("historico-bench-work");
        auto* d = new dlgHistoricoCliente(nullptr, kCliente); // the server's caches and plans, once
        // The fill reads the client (its block) and then the history.
        const std::vector<std::string> calls = {FormatCommand("SELECT * FROM scliente(%li);", kCliente),
                                                FormatCommand("select * from shistoricocliente(%li);", kCliente)};
        // The window is built once and refilled on each run, so its construction stays out of the
        // figure. The count returned covers both calls: 10,001 history rows give 10,002.
        const bench::Figures fill = b.Measure(kRuns, "history's fill", calls, [&] {
            d->FillHistoricoCliente();
            return static_cast<int>(d->Rows().size()) + 1; // and the client's row
        });
        bench::PrintFigures(kRuns, {fill});
        wxCommandEvent tool(wxEVT_TOOL);
        // The handlers are called directly, so one event object serves both exports. Times are in
        // seconds: 0.85 prints as 850.00 ms and meets the goal of 2.
        const double csv = bench::Bench::Time(5, [&] { d->OnExportCsv(tool); });
        const double pdf = bench::Bench::Time(5, [&] { d->OnExportPdf(tool); });
        std::printf("  %-28s %8.2f ms  (goal 2000)\n", "CSV of the history", csv * 1000);
        std::printf("  %-28s %8.2f ms  (goal 2000)\n", "PDF of the history", pdf * 1000);
        // 10,001 rows is one more than the account's movements, so a history without any loan row
        // fails. The fill's ratio to the calls is printed but does not enter this status.
        status = d->Rows().size() < 10001 || csv > 2 || pdf > 2 || b.BoxShown() ? 1 : 0;
        d->Destroy();
        // Destroy on a top-level window only queues its deletion; running the pending events lets
        // it happen inside the block.
        bench::Bench::DrainEvents();
    }
    return b.End(status);
}
