// The balance enquiry "Consulta de Saldos" on the demo database enlarged to 50,000 more clients, 20,000 loans
// with 240,000 instalments and 100,000 contracts with a year of movements (EnquiryBench.h): a client lookup's
// fills (the loans and accounts grids, drawn) against "select * from fconsultaprestamos('%s');" and
// "select * from sconsultasaldod(%li, cast('%s' as date));" alone, and a loan click (the schedule and the
// amounts due, drawn) against "select * from fconsultaamortizacion(%i);" and "select * from
// scalculoabonod(%i,'%s');" alone. Goal: within 1.2x. Also the whole lookup from the typed key, notices
// included, against its four commands.
#include "EnquiryBench.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/cFecha.h"
#include "reports/portfolio/dlgConsultaSaldos.h"
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace enquiry_bench;

namespace {

const char* const kDatabase = "zelvo_bench_consultasaldos";
const int kRuns = 15;

void Click(wxGrid* grid, int row)
{
    wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, 1);
    grid->ProcessWindowEvent(event);
}

} // namespace

int main(int, char** argv)
{
    if (!StartToolkit("consultasaldos_bench", argv[0])) return 2;
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (50,000 clients, 20,000 loans, 100,000 contracts more)...\n", kDatabase);
    const auto prepStart = Clock::now();
    if (!PrepareDatabase(kDatabase) || !OpenSession(kDatabase)) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    std::ofstream quiet("consultasaldos-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    gHomoclave = "BQ";
    cFecha hoy;
    hoy.Today();
    const std::string prestamos = FormatCommand("select * from fconsultaprestamos('%s');", kClave);
    const std::string cuentas =
        FormatCommand("select * from sconsultasaldod(%li, cast('%s' as date));", kCliente, hoy.Texto);
    const std::string cliente = FormatCommand("SELECT * from fclientexclave('%s');", kClave);
    const std::string avisos = FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE';", kCliente);

    auto* dlg = new dlgConsultaSaldos(nullptr);
    dlg->Show();
    dlg->Update();
    DrainEvents();
    dlg->ClientKey()->ChangeValue(kClave);
    wxCommandEvent search(wxEVT_MENU, dlgConsultaSaldos::kBuscarCliente);
    dlg->ProcessWindowEvent(search); // warms the server's caches and plans once
    DrainEvents();
    int status = dlg->CurrentClientId == kCliente && dlg->LoansGrid()->GetNumberRows() == 1 &&
                         dlg->AccountsGrid()->GetNumberRows() == 2
                     ? 0
                     : 1;
    const std::string prestamo = std::string(dlg->LoansGrid()->GetCellValue(0, 0).utf8_str());
    const std::string amortizacion = "select * from fconsultaamortizacion(" + prestamo + ");";
    const std::string adeudo = "select * from scalculoabonod(" + prestamo + ",'" + hoy.TextoSQL + "');";

    std::vector<double> fillAlone, fill, fillDrawn, clickAlone, click, clickDrawn, lookupAlone, lookup, repaint;
    for (int run = 0; run < kRuns; ++run) {
        TimeCommands({prestamos, cuentas}); // the first command after drawing is slower, whichever it is: not counted
        fillAlone.push_back(TimeCommands({prestamos, cuentas}));
        auto start = Clock::now();
        dlg->FillClientBalances();
        fill.push_back(Seconds(start, Clock::now()));
        dlg->Update();
        DrainEvents();
        fillDrawn.push_back(Seconds(start, Clock::now()));

        TimeCommands({amortizacion, adeudo});
        clickAlone.push_back(TimeCommands({amortizacion, adeudo}));
        start = Clock::now();
        Click(dlg->LoansGrid(), 0);
        click.push_back(Seconds(start, Clock::now()));
        dlg->Update();
        DrainEvents();
        clickDrawn.push_back(Seconds(start, Clock::now()));
        if (dlg->ScheduleGrid()->GetNumberRows() != 12) status = 1;
        start = Clock::now();
        dlg->ScheduleGrid()->Refresh();
        dlg->Update();
        DrainEvents();
        repaint.push_back(Seconds(start, Clock::now()));

        TimeCommands({cliente, prestamos, cuentas, avisos});
        lookupAlone.push_back(TimeCommands({cliente, prestamos, cuentas, avisos}));
        start = Clock::now();
        dlg->ProcessWindowEvent(search);
        dlg->Update();
        DrainEvents();
        lookup.push_back(Seconds(start, Clock::now()));
    }
    if (boxes.shown) status = 1;
    SetQueryLogSink(nullptr);
    dlg->Destroy();
    DrainEvents();

    auto line = [](const char* what, double t, double alone, const char* goal) {
        std::printf("  %-52s %8.2f ms  (%.2fx%s)\n", what, t * 1000, t / alone, goal);
    };
    const double fa = Median(fillAlone), ca = Median(clickAlone), la = Median(lookupAlone);
    std::printf("Client %s of 50,000 more; runs: %d (medians)\n", kClave, kRuns);
    std::printf("  fconsultaprestamos + sconsultasaldod alone:          %8.2f ms\n", fa * 1000);
    line("lookup's fills (loans and accounts grids)", Median(fill), fa, "");
    line("lookup's fills, drawn", Median(fillDrawn), fa, ", goal 1.2x");
    std::printf("  fconsultaamortizacion + scalculoabonod alone:        %8.2f ms\n", ca * 1000);
    line("loan click (schedule and amounts due)", Median(click), ca, "");
    line("loan click, drawn", Median(clickDrawn), ca, ", goal 1.2x");
    std::printf("  of which drawing the schedule (a repaint alone):     %8.2f ms\n", Median(repaint) * 1000);
    std::printf("  the lookup's four commands alone:                     %8.2f ms\n", la * 1000);
    line("whole lookup from the typed key, drawn", Median(lookup), la, "");
    if (status) std::fprintf(stderr, "consultasaldos_bench: the window did not show the client's loan and accounts\n");

    boxes.Unregister();
    DropDatabase(kDatabase);
    wxEntryCleanup();
    return status;
}
