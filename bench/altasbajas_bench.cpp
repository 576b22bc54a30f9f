// The client-file report "Reporte de expedientes" and the change log "Log expediente" on a database enlarged
// to 100,000 more clients (10,000 filed in each year from 2021 to 2030, one in 25 withdrawn in 2030) and one
// client with 200 logged states: the report's whole refresh of the year 2030 against rabrclientes alone,
// its PDF, and the log window's fill against slogcliente alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "clients/dlgAltasBajasGrid.h"
#include "clients/dlgLogCliente.h"
#include "common/Globals.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cCliente.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The dates are the ones main sets on the window's pickers. The refresh is divided by this query's
// time, so a change to one needs the same change to the other.
const char *const kReport = "select * from rabrclientes(0,'2030-01-01', '2030-12-31',0,0, '<TODOS>',2);";
const int kRuns = 9;

// The clients of the banner; the client of the long log changes his street 199 times.
const char *const kClients = R"SQL(
    INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, nosolicitud,
                         clave, nombre, paterno, materno, razonsocial, fechasolicitud, fechaalta, fechanacimiento,
                         calle, noexterior, coloniaid, municipioid, estadoid, codigopostal, ocupacionid, sexo,
                         rfc, curp, ingresomensual, gastomensual)
    SELECT 1, 'ADM', 'ADM', CASE WHEN g % 20 = 0 THEN 2 ELSE 1 END, CASE WHEN g % 7 = 0 THEN 1 ELSE 2 END,
           1 + g % 3, 100000 + g, CASE WHEN g % 7 = 0 THEN ' ' ELSE 'BG' || lpad(g::text, 8, '0') END,
           'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
           CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A. DE C.V.' ELSE '' END,
           date '2021-01-01' + (g % 3652), now(), date '1950-01-01' + (g % 18000), 'CALLE ' || (g % 500),
           (g % 900)::text, 1, 1, 21, 72000, 1 + g % 30, g % 2, 'RFC' || g, 'CURP' || g, 1000 + g % 9000,
           500 + g % 700
    FROM generate_series(1, 100000) AS g;
    INSERT INTO clientebaja (clienteid, motivobajaid, serie)
    SELECT c.clienteid, 1 + c.clienteid % 5, 'ADM' FROM cliente c
    WHERE c.nosolicitud > 100000 AND c.nosolicitud % 25 = 0 AND c.estatusclienteid = 2;
    UPDATE cliente SET estatusclienteid = 3 WHERE nosolicitud > 100000 AND nosolicitud % 25 = 0
      AND estatusclienteid = 2;
    UPDATE logcliente g SET fechahora = timestamp '2030-01-01 10:00' + (g.clienteid % 365) * interval '1 day'
    WHERE (g.datos->>'estatusclienteid') = '3' AND g.fechahora > now() - interval '1 hour'
      AND g.clienteid IN (SELECT clienteid FROM cliente WHERE nosolicitud > 100000);
    DO $$
    DECLARE
      v integer := (SELECT clienteid FROM cliente WHERE nosolicitud = 100001);
    BEGIN
      FOR i IN 1..199 LOOP
        UPDATE cliente SET calle = 'CALLE ' || i, observaciones = 'CAMBIO ' || i WHERE clienteid = v;
      END LOOP;
    END $$;
)SQL";

void SetDay(wxDatePickerCtrl *picker, int y, int m, int d)
{
    // wxDateTime counts months from 0, hence the subtraction: a 12 from the caller becomes 11,
    // which is wxDateTime::Dec.
    picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y));
}

} // namespace

// Measures the two windows one after the other on the same database. A wrong result along the way
// only sets status, so the figures are still printed before the run ends with a failing code.
int main(int argc, char **argv)
{
    bench::Bench b("altasbajas_bench", "zelvo_bench_altasbajas");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more clients, a log of 200 states", kClients, &exitCode))
        return exitCode;
    const long long clients = b.AdminCount("SELECT count(*) FROM cliente");
    // Application 100001 is the row of g = 1, the one the DO block updates 199 times. As 100001 %
    // 25 is 1, the withdrawal update passes it by and adds no state to its log.
    const auto logClient =
        static_cast<int32_t>(b.AdminCount("SELECT clienteid FROM cliente WHERE nosolicitud = 100001"));

    b.QuietEcho("altasbajas-bench-echo.log");
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    gRazonSocial = "CAJA POPULAR DE PRUEBA";
    setenv("ZELVO_NO_OPEN", "1", 1); // the PDF is recorded, never opened
    int status = 0;

    // The report: a year's refresh.
    auto *report = new dlgAltasBajasGrid(nullptr);
    // The filters are set by hand to select what kReport selects; with another selection the ratio
    // would compare different sets of rows.
    report->Sucursal()->SetSelection(0);
    for (wxOwnerDrawnComboBox *list : {report->Promotor(), report->Tipo(), report->Estatus()})
        list->SetSelection(0);
    report->Sexo()->SetSelection(2);
    SetDay(report->FechaInicial(), 2030, 1, 1);
    SetDay(report->FechaFinal(), 2030, 12, 31);
    report->Show();
    // Handles the events left by showing the window before any timing begins.
    bench::Bench::DrainEvents();
    bench::Bench::Run(kReport); // warm the caches and plans once
    // The results come in the order of the steps: r[0] the query alone, r[1] the refresh, r[2] the
    // PDF.
    const std::vector<double> r =
        bench::Bench::TimeByTurns(kRuns, {[] { bench::Bench::Run(kReport); }, [report] { report->FillGrid(); },
                                          [&] {
                                              // A failed PDF doesn't stop the runs; it is
                                              // remembered for the exit code.
                                              if (!report->OnPDF())
                                                  status = 1;
                                          }});
    // Read before Destroy, because the rows belong to the window's report.
    const size_t rows = report->Report().Rows().size();
    report->Destroy();
    // wxWidgets puts off deleting a top-level window until events are handled, so this lets the
    // report go before the log is timed.
    bench::Bench::DrainEvents();

    // The log window of the client with 200 states.
    const std::string log = "select * from slogcliente(" + std::to_string(logClient) + ");";
    cCliente client;
    client.Clear();
    client.ClienteID = logClient;
    // Leaves the catalogue with this client alone. The clearing matters because emplace would keep
    // an entry already there under the same id.
    CatalogoClientes.clear();
    CatalogoClientes.emplace(logClient, client);
    int logRows = 0;
    bench::Bench::Run(log);
    dlgLogCliente *dlg = nullptr;
    // The steps share dlg and depend on their order: the second builds the window, the third fills
    // it again, the fourth counts its rows and destroys it. Each round thus has a new window, and
    // the cost of closing it falls in l[3], which isn't reported.
    const std::vector<double> l = bench::Bench::TimeByTurns(
        kRuns, {[&] { bench::Bench::Run(log); }, [&] { dlg = new dlgLogCliente(nullptr, 0); }, [&] { dlg->FillGrid(); },
                [&] {
                    logRows = dlg->Grid()->GetNumberRows();
                    dlg->Destroy();
                    bench::Bench::DrainEvents();
                }});
    // The 200 states are the client's insertion and his 199 updates. Missing the 1.2x goal isn't
    // checked here: the ratios are only printed.
    if (b.BoxShown() || rows == 0 || logRows != 200)
        status = 1;

    // The times are in seconds, and are multiplied by 1000 for printing. lf is the fill of a
    // window already built; l[1], printed last, also includes building it.
    const double s = r[0], refresh = r[1], ls = l[0], lf = l[2];
    std::printf("Clients: %lld; report rows: %zu; log rows: %d; runs: %d (medians)\n", clients, rows, logRows, kRuns);
    std::printf("  rabrclientes alone (year 2030):       %8.1f ms\n", s * 1000);
    std::printf("  report refresh:                       %8.1f ms  (%.2fx, goal 1.2x)\n", refresh * 1000, refresh / s);
    std::printf("  altasbajas.pdf:                       %8.1f ms\n", r[2] * 1000);
    std::printf("  slogcliente alone (200 states):       %8.1f ms\n", ls * 1000);
    std::printf("  log window fill:                      %8.1f ms  (%.2fx, goal 1.2x)\n", lf * 1000, lf / ls);
    std::printf("  log window opening (built and filled):%8.1f ms\n", l[1] * 1000);
    // Status is also 1 after a failed PDF or an unexpected message box, not just after a wrong row
    // count.
    if (status)
        std::fprintf(stderr, "altasbajas_bench: the windows did not show the expected rows\n");
    return b.End(status);
}
