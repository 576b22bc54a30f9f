// The natural-person credit-bureau report over 50,000 loan accounts of 50,000 members (six monthly instalments
// each, disbursed through 2026, a third of them paid up to a month before the date): rburof alone against the
// window's whole refresh (the grid, the row store and the tape) followed by its three writers ("Cinta", "CSV",
// "CSV Excel"). Goal: within 1.2 times the function.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h). With --prepare it only
// builds the database and leaves it.
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "reports/loans/dlgBuroF.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRuns = 3;
const int kAccounts = 50000;

// Members of the head office with a whole address, one individual loan each with its schedule, and payments
// of the first instalments of every third loan.
std::string AccountsSql()
{
    const std::string n = std::to_string(kAccounts);
    return bench::CommonNamesSql() +
           "INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, "
           "nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud, fechanacimiento, rfc, "
           "estadocivilid, sexo, calle, noexterior, coloniaid, municipioid, estadoid, localidadid, codigopostal, "
           "telefonocasa) "
           "SELECT 300000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 300000 + g, 'BF' || lpad(g::text, 8, '0'), "
           "a.nom[1 + g % 30] || ' ' || a.nom[1 + (g / 30) % 30], a.ap[1 + g % 50], a.ap[1 + (g / 50) % 50], '', "
           "date '2020-01-01', date '1960-01-01' + (g % 15000), 'XAXX' || lpad((g % 999999)::text, 6, '0'), "
           "1 + g % 5, g % 2, 'CALLE ' || (g % 300) || ' PONIENTE', (g % 5000)::text, 11, 2, 21, 5, 72840, "
           "'222' || lpad(g::text, 7, '0') "
           "FROM a, generate_series(1, " + n + ") AS g;"
           "INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) "
           "SELECT 1, 300000 + g, 1, 300000 + g FROM generate_series(1, " + n + ") AS g;"
           "INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, "
           "estatusprestamoid, finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, "
           "monto, fecha, nosolicitud, tipointegrante, destino, usuarioalta, fechaentrega, fechavencimiento, "
           "fechaprimerpago, periododias, saldoinsoluto) "
           "SELECT 300000 + g, 1, 'PI', 'ADM', 'ADM', 1, 300000 + g, 3, 1, 4, 'BF' || lpad(g::text, 8, '0'), 6, 36, "
           "72, 6000, date '2026-01-01' + (g % 300), 300000 + g, 4, 'DESTINO', 'ADM', date '2026-01-01' + (g % 300), "
           "date '2026-01-01' + (g % 300) + 180, date '2026-01-01' + (g % 300) + 30, 30, 6000 "
           "FROM generate_series(1, " + n + ") AS g;"
           "INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva) "
           "SELECT 300000 + g, k, date '2026-01-01' + (g % 300) + 30 * k, 6000 - 1000 * (k - 1), 1000, "
           "round((6000 - 1000 * (k - 1)) * 0.03, 2), round((6000 - 1000 * (k - 1)) * 0.03 * 0.16, 2) "
           "FROM generate_series(1, " + n + ") AS g, generate_series(1, 6) AS k;";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("burof_bench", "zelvo_bench_burof");
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "50,000 natural-person loan accounts with their schedules",
                                     "BEGIN;" + AccountsSql() + "COMMIT;", &exitCode, "burof-bench-echo.log"))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("burof-bench-files");

    auto* dlg = new dlgBuroF(nullptr);
    dlg->Sucursal()->SetValue("<CONSOLIDADO>");
    dlg->Fecha()->SetValue(wxDateTime(30, wxDateTime::Nov, 2026));
    const char* call = "select * from rburof(0, '2026-11-30');";
    bench::Bench::Run(call); // the server's caches and plans warmed once
    const bench::Figures f = b.Measure(kRuns, "rburof: refresh and the three files", call, [dlg] {
        SendCommand(dlg, dlgBuroF::kActualizar);
        SendCommand(dlg, dlgBuroF::kCinta);
        SendCommand(dlg, dlgBuroF::kCsv);
        SendCommand(dlg, dlgBuroF::kCsvExcel);
        return dlg->Report().Grid()->GetNumberRows();
    });
    const bench::Figures refresh = b.Measure(kRuns, "rburof: refresh alone", call, [dlg] {
        SendCommand(dlg, dlgBuroF::kActualizar);
        return dlg->Report().Grid()->GetNumberRows();
    });
    const size_t tape = dlg->Tape().empty() ? 0 : dlg->Tape()[0].size();
    dlg->Destroy();
    bench::Bench::DrainEvents();

    int status = b.BoxShown() || f.rows < kAccounts || tape == 0 ? 1 : 0;
    std::printf("Accounts: %d listed, tape of %zu bytes; load %s\n", f.rows, tape, bench::Load().c_str());
    bench::PrintFigures(kRuns, {f, refresh});
    if (status) std::fprintf(stderr, "burof_bench: the report did not list the accounts or build the tape\n");
    return b.End(status);
}
