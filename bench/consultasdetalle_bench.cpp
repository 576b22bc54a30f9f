// The balance enquiry's group mode and its guarantor and accrual windows on the demo database enlarged as
// EnquiryBench.h says (20,000 loans with 240,000 instalments, 100,000 contracts with a year of movements), its
// first 10,000 borrowers then gathered into 2,000 groups of five whose loans become group loans, every loan
// with a guarantor (the first three), and a loan of 36 monthly instalments delivered three years ago. Each
// fill (then drawn) against its stored functions alone: the group lookup's fills, a group loan's click, the
// guarantors, the guaranteed loans, the three-year loan's daily accrual and a savings account's months.
// Goal: within 1.2x.
#include "BenchSupport.h"
#include "EnquiryBench.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/cFecha.h"
#include "reports/portfolio/dlgAvaladosConsultaSaldos.h"
#include "reports/portfolio/dlgAvalesConsultaSaldos.h"
#include "reports/portfolio/dlgConsultaDev.h"
#include "reports/portfolio/dlgConsultaSaldos.h"
#include "reports/portfolio/dlgDevengaCapConsultaSaldos.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using enquiry_bench::kCliente;

namespace {

// Every step of a timing round is repeated this many times, and the printed times are medians over
// these runs, so one slow run hardly moves a figure.
const int kRuns = 15;

// Groups, guarantors and the three-year loan, after the enquiry's enlargement.
const char *const kGroups = R"SQL(
    INSERT INTO grupo (sucursalid, nombre, nointegrantes, horapago)
    SELECT 1, 'GRUPO CONSULTA ' || g, 5, '10:00' FROM generate_series(1, 2000) AS g;
    CREATE TEMP TABLE zb_miembro AS
    SELECT c.clienteid, gr.grupoid, c.n % 5 + 1 AS nointegrante, 500000 + c.n / 5 AS nosolicitud
    FROM (SELECT clienteid, row_number() OVER (ORDER BY clienteid) - 1 AS n FROM cliente
          WHERE clienteid BETWEEN 200001 AND 210000) c
    JOIN (SELECT grupoid, row_number() OVER (ORDER BY grupoid) - 1 AS n FROM grupo
          WHERE nombre LIKE 'GRUPO CONSULTA %') gr ON gr.n = c.n / 5;
    INSERT INTO integrante (clienteid, grupoid, nointegrante) SELECT clienteid, grupoid, nointegrante FROM zb_miembro;
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, nosolicitud, grupoid, min(clienteid) FROM zb_miembro GROUP BY nosolicitud, grupoid;
    UPDATE prestamo p SET grupoid = m.grupoid, nosolicitud = m.nosolicitud,
                          integranteid = (SELECT i.integranteid FROM integrante i
                                          WHERE i.grupoid = m.grupoid AND i.clienteid = m.clienteid)
    FROM zb_miembro m WHERE p.clienteid = m.clienteid;

    -- Every loan backed by a client of the enlargement without a loan; the first loan by three.
    INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, nombre, paterno, materno, coloniaid,
                      municipioid, estadoid)
    SELECT 1, p.prestamoid, 220001 + (p.n * 7 + k) % 29999, 1, 'AVAL ' || p.n, 'PATERNO', 'MATERNO', c.coloniaid,
           c.municipioid, c.estadoid
    FROM (SELECT prestamoid, row_number() OVER (ORDER BY prestamoid) - 1 AS n FROM prestamo
          WHERE noprestamo LIKE 'BQ%') p
    CROSS JOIN generate_series(0, 2) AS k
    CROSS JOIN (SELECT coloniaid, municipioid, estadoid FROM aval ORDER BY avalid LIMIT 1) c
    WHERE k = 0 OR p.n = 0;

    -- Three years of monthly instalments, delivered three years ago, the first 24 paid on their day.
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid) VALUES (1, 600001, 1, 240001);
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, finalidadid,
                          condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto, fecha,
                          nosolicitud, tipointegrante, destino, usuarioalta, promotor, periododias, fechaentrega,
                          fechaprimerpago, fechavencimiento, saldoinsoluto, siguientefolio)
    VALUES (1, 'PI', 'ADM', 'ADM', 1, 240001, 3, 1, 4, 'BQTRES', 36, 36, 72, 36000, current_date - 1096, 600001, 4,
            'CAPITAL DE TRABAJO', 'ADM', 'ADM', 30, current_date - 1095, current_date - 1065, current_date + 15,
            12000, 25);
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva,
                              capitalpagado, interespagado, ivapagado, estatus, fechapago)
    SELECT p.prestamoid, k, p.fechaentrega + 30 * k, 37000 - k * 1000, 1000, (37000 - k * 1000) * 0.03,
           round((37000 - k * 1000) * 0.03 * 0.16, 2), CASE WHEN k <= 24 THEN 1000 ELSE 0 END,
           CASE WHEN k <= 24 THEN (37000 - k * 1000) * 0.03 ELSE 0 END,
           CASE WHEN k <= 24 THEN round((37000 - k * 1000) * 0.03 * 0.16, 2) ELSE 0 END,
           CASE WHEN k <= 24 THEN 2 ELSE 0 END, CASE WHEN k <= 24 THEN p.fechaentrega + 30 * k END
    FROM prestamo p CROSS JOIN generate_series(1, 36) AS k WHERE p.noprestamo = 'BQTRES';
    UPDATE prestamo SET fechavencimiento = fechaentrega + 30 * 36 WHERE noprestamo = 'BQTRES';
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, factura, folio, serie, fecha, nopago, tipo,
                               capital, interes, iva, importe)
    SELECT x.prestamoid, 240001, 0, 0, x.noamortizacion, 'ADM', x.fechapago, x.noamortizacion, 'C',
           x.capitalpagado, x.interespagado, x.ivapagado, x.capitalpagado + x.interespagado + x.ivapagado
    FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid
    WHERE p.noprestamo = 'BQTRES' AND x.estatus = 2;
    ANALYZE;
)SQL";

// Simulates a left click in column 1 of the given row. ProcessWindowEvent runs the handlers before
// it returns, so timing this call covers all the work they do synchronously, without a mouse or
// the event queue.
void Click(wxGrid *grid, int row)
{
    wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, 1);
    grid->ProcessWindowEvent(event);
}

// Searches only the dialog's direct children and takes the first grid found; a grid nested inside
// a panel would be missed. No grid gives -1, which differs from the 0 of an empty grid, though the
// check in main rejects both.
int RowsOf(wxDialog *d)
{
    for (wxWindow *child : d->GetChildren())
        if (auto *grid = dynamic_cast<wxGrid *>(child))
            return grid->GetNumberRows();
    return -1;
}

// One printed line of results. The text is held as a bare pointer, so it must outlive the vector
// of figures; the callers pass string literals or pointers to them.
struct Figure
{
    const char *what;
    // Seconds, turned into milliseconds only when printed. The drawn time includes the fill, and
    // the time alone is the divisor of both ratios.
    double alone, fill, drawn;
};

} // namespace

// Runs in two halves on one database: first the enquiry window in group mode, where lookup, fills
// and clicks share one dialog, then four detail windows that each have their own function. Wrong
// row counts set status but do not stop the run, so the remaining figures are still measured.
int main(int argc, char **argv)
{
    bench::Bench b("consultasdetalle_bench", "zelvo_bench_consultasdetalle");
    int exitCode = 0;
    // The SQL of kGroups must come second, since it regroups and backs loans that the enlargement
    // inserts. The 20,002 guarantors are one for each of the 20,000 loans plus two extra for the
    // first; the three-year loan is inserted after that step and gets none.
    if (!bench::StartBench(b, argc, argv,
                           "20,000 loans (10,000 in 2,000 groups), 20,002 guarantors, 100,000 contracts more",
                           std::string(enquiry_bench::kEnlarge) + kGroups, &exitCode))
        return exitCode;
    b.QuietEcho("consultasdetalle-bench-echo.log");
    gHomoclave = "BQ";
    cFecha hoy;
    hoy.Today();
    int status = 0;
    std::vector<Figure> figures;
    // Wraps a set of commands as one timed step. The inner lambda keeps its own copy of the
    // vector, so the step stays valid after the temporary list it was made from is gone.
    auto round = [](std::vector<std::string> commands) { return [commands] { bench::Bench::TimeCommands(commands); }; };

    // The group of the enquiry's client: its lookup's fills and a click on its group loan.
    const long grupo = static_cast<long>(
        b.AdminCount(FormatCommand("SELECT grupoid FROM integrante WHERE clienteid = %li", kCliente)));
    auto *dlg = new dlgConsultaSaldos(nullptr);
    dlg->Show();
    bench::Bench::Draw(dlg);
    // ChangeValue sets the text without raising a text event, so the lookup starts only with the
    // command sent next.
    dlg->GroupKey()->ChangeValue(wxString::Format("%li", grupo));
    SendCommand(dlg, dlgConsultaSaldos::kBuscarGrupo);
    bench::Bench::DrainEvents();
    // A group has five members with two contracts each, hence 5 x 2 = 10 accounts, while the
    // members' loans are expected as a single group loan row.
    if (dlg->LoansGrid()->GetNumberRows() != 1 || dlg->AccountsGrid()->GetNumberRows() != 10) {
        std::fprintf(stderr, "consultasdetalle_bench: the group shows %d loans and %d accounts\n",
                     dlg->LoansGrid()->GetNumberRows(), dlg->AccountsGrid()->GetNumberRows());
        status = 1;
    }
    const std::string prestamos = FormatCommand("select * from fconsultaprestamosgrupales(%li);", grupo);
    const std::string cuentas =
        FormatCommand("select * from sconsultasaldodgrupales(%li, cast('%s' as date));", grupo, hoy.Texto);
    // The loan's id is taken from the first cell of the loans grid, so this has to follow the
    // lookup that fills it.
    const std::string prestamo = std::string(dlg->LoansGrid()->GetCellValue(0, 0).utf8_str());
    const std::string amortizacion = "select * from fconsultaamortizaciongrupal(" + prestamo + ");";
    const std::string adeudo = "select * from scalculoabonod(" + prestamo + ",'" + hoy.TextoSQL + "');";
    auto drawn = [dlg] { bench::Bench::Draw(dlg); };
    // Each t[i] is the time of step i in this list, so adding or moving a step means renumbering
    // the indexes used below. Steps 0 and 7 repeat the commands that follow them and are not
    // reported, because the first command after drawing is slower. The click at step 9 leaves its
    // schedule for step 2 of the next turn; only the first turn has no click before it.
    std::vector<double> t = bench::Bench::TimeByTurns(
        kRuns, {round({prestamos, cuentas}), round({prestamos, cuentas}), [dlg] { dlg->FillGroupBalances(); }, drawn,
                round({prestamos, cuentas}), [dlg] { dlg->FillGroupBalances(); }, drawn, round({amortizacion, adeudo}),
                round({amortizacion, adeudo}), [dlg] { Click(dlg->LoansGrid(), 0); }, drawn});
    // The last loan click has left its schedule in the grid, and a loan of the enlargement has 12
    // instalments (240,000 over 20,000 loans).
    if (dlg->ScheduleGrid()->GetNumberRows() != 12)
        status = 1;
    // The first fill after a click also empties the schedule the click showed; the next finds it empty.
    figures.push_back({"group lookup's fills after a loan click (fconsultaprestamosgrupales + sconsultasaldodgrupales)",
                       t[1], t[2], t[2] + t[3]});
    figures.push_back({"group lookup's fills, schedule already empty", t[4], t[5], t[5] + t[6]});
    figures.push_back({"group loan click (fconsultaamortizaciongrupal + scalculoabonod)", t[8], t[9], t[9] + t[10]});
    // Destroy only queues a top-level window for deletion, so the events are drained before the
    // next windows are created and timed.
    dlg->Destroy();
    bench::Bench::DrainEvents();

    // The detail windows, each on its own function.
    const long loan = static_cast<long>(
        b.AdminCount(FormatCommand("SELECT min(prestamoid) FROM prestamo WHERE clienteid = %li", kCliente)));
    const long tres = static_cast<long>(b.AdminCount("SELECT prestamoid FROM prestamo WHERE noprestamo = 'BQTRES'"));
    // The first loan's guarantors are clients 220001 + k for k from 0 to 2, so if this is that
    // loan, the lowest is 220001.
    const long aval = static_cast<long>(
        b.AdminCount(FormatCommand("SELECT min(clienteid) FROM aval WHERE prestamoid = %li", loan)));
    const long contrato = static_cast<long>(b.AdminCount(
        FormatCommand("SELECT contratoid FROM contrato WHERE clienteid = %li AND productopid = 'AA'", kCliente)));
    // Days accrued, up to today or the due date, whichever comes first. Delivery was 1,095 days
    // before the build and the term is 30 x 36 = 1,080 days, so the due date has passed and the
    // result is 1,080, even if the database is used on a later day.
    const long dias = static_cast<long>(b.AdminCount(
        FormatCommand("SELECT least(current_date, fechavencimiento) - fechaentrega FROM prestamo WHERE prestamoid = %li",
                      tres)));
    auto *avales = new dlgAvalesConsultaSaldos(nullptr, loan);
    auto *avalados = new dlgAvaladosConsultaSaldos(nullptr, aval);
    auto *dev = new dlgConsultaDev(nullptr, tres);
    auto *cap = new dlgDevengaCapConsultaSaldos(nullptr, contrato);
    // Pairs a window's fill with the single command it is compared to. A rows value of -1 means
    // the exact count is not fixed and at least one row is enough.
    struct Window
    {
        const char *what;
        std::string function;
        wxDialog *dialog;
        std::function<void()> fill;
        int rows;
    };
    // The 3 rows expected of the guarantors window hold only while the enquiry client's loan is
    // the first of the enlargement, the one given three guarantors.
    const std::vector<Window> windows = {
        {"dlgAvalesConsultaSaldos (savalesconsultasaldos)",
         FormatCommand("select * from savalesconsultasaldos(%li);", loan), avales, [avales] { avales->FillGrid(); }, 3},
        {"dlgAvaladosConsultaSaldos (savaladosconsultasaldos)",
         FormatCommand("select * from savaladosconsultasaldos(%li);", aval), avalados,
         [avalados] { avalados->FillGrid(); }, -1},
        {"dlgConsultaDev, 3-year loan (sconsultadevengamiento)",
         FormatCommand("select * from sconsultadevengamiento(%li);", tres), dev, [dev] { dev->FillGrid(); },
         static_cast<int>(dias)},
        {"dlgDevengaCapConsultaSaldos (sdevengacapconsultasaldos)",
         FormatCommand("select * from sdevengacapconsultasaldos(%li);", contrato), cap, [cap] { cap->FillGrid(); },
         -1},
    };
    for (const Window &w : windows) {
        // The window is shown and drawn once beforehand, so its first painting stays out of the
        // timings.
        w.dialog->Show();
        bench::Bench::Draw(w.dialog);
        auto function = [&] { bench::Bench::Run(w.function); };
        auto shown = [&] { bench::Bench::Draw(w.dialog); };
        // The function runs twice because the draw that ends each turn slows the command after it;
        // t[0] absorbs that and t[1] is the figure used.
        t = bench::Bench::TimeByTurns(kRuns, {function, function, w.fill, shown});
        // Checks the rows left by the last fill. The second test also catches an empty or missing
        // grid where no exact count is set.
        if ((w.rows >= 0 && RowsOf(w.dialog) != w.rows) || RowsOf(w.dialog) < 1) {
            std::fprintf(stderr, "consultasdetalle_bench: %s shows %d rows\n", w.what, RowsOf(w.dialog));
            status = 1;
        }
        figures.push_back({w.what, t[1], t[2], t[2] + t[3]});
        w.dialog->Destroy();
        bench::Bench::DrainEvents();
    }

    std::printf("Runs: %d (medians); the 3-year loan accrues %ld days\n", kRuns, dias);
    // With 10 ms alone, a 9 ms fill and 2 ms of drawing, the line shows 0.90x and 1.10x. The goal
    // is only printed: a ratio above 1.2 does not change status.
    for (const Figure &f : figures)
        std::printf("  %-88s alone %7.2f ms; fill %7.2f ms (%.2fx); drawn %7.2f ms (%.2fx, goal 1.2x)\n", f.what,
                    f.alone * 1000, f.fill * 1000, f.fill / f.alone, f.drawn * 1000, f.drawn / f.alone);
    return b.End(status);
}
