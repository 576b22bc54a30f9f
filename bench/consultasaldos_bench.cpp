// The balance enquiry "Consulta de Saldos" on the demo database enlarged to 50,000 more clients, 20,000 loans
// with 240,000 instalments and 100,000 contracts with a year of movements (EnquiryBench.h): a client lookup's
// fills (the loans and accounts grids, drawn) against "select * from fconsultaprestamos('%s');" and
// "select * from sconsultasaldod(%li, cast('%s' as date));" alone, and a loan click (the schedule and the
// amounts due, drawn) against "select * from fconsultaamortizacion(%i);" and "select * from
// scalculoabonod(%i,'%s');" alone. Goal: within 1.2x. Also the whole lookup from the typed key, notices
// included, against its four commands.
#include "BenchSupport.h"
#include "EnquiryBench.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/cFecha.h"
#include "reports/portfolio/dlgConsultaSaldos.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>

using enquiry_bench::kClave;
using enquiry_bench::kCliente;

namespace {

const int kRuns = 15;

void Click(wxGrid *grid, int row)
{
    wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, 1);
    grid->ProcessWindowEvent(event);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("consultasaldos_bench", "zelvo_bench_consultasaldos");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "50,000 clients, 20,000 loans, 100,000 contracts more",
                           enquiry_bench::kEnlarge, &exitCode))
        return exitCode;
    b.QuietEcho("consultasaldos-bench-echo.log");
    gHomoclave = "BQ";
    cFecha hoy;
    hoy.Today();
    const std::string prestamos = FormatCommand("select * from fconsultaprestamos('%s');", kClave);
    const std::string cuentas =
        FormatCommand("select * from sconsultasaldod(%li, cast('%s' as date));", kCliente, hoy.Texto);
    const std::string cliente = FormatCommand("SELECT * from fclientexclave('%s');", kClave);
    const std::string avisos = FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE';", kCliente);

    auto *dlg = new dlgConsultaSaldos(nullptr);
    dlg->Show();
    bench::Bench::Draw(dlg);
    dlg->ClientKey()->ChangeValue(kClave);
    SendCommand(dlg, dlgConsultaSaldos::kBuscarCliente); // warms the server's caches and plans once
    bench::Bench::DrainEvents();
    int status = dlg->CurrentClientId == kCliente && dlg->LoansGrid()->GetNumberRows() == 1 &&
                         dlg->AccountsGrid()->GetNumberRows() == 2
                     ? 0
                     : 1;
    const std::string prestamo = std::string(dlg->LoansGrid()->GetCellValue(0, 0).utf8_str());
    const std::string amortizacion = "select * from fconsultaamortizacion(" + prestamo + ");";
    const std::string adeudo = "select * from scalculoabonod(" + prestamo + ",'" + hoy.TextoSQL + "');";

    // Each command round is run once uncounted first: the first command after drawing is slower, whichever it is.
    auto round = [](std::vector<std::string> commands) { return [commands] { bench::Bench::TimeCommands(commands); }; };
    auto drawn = [dlg] { bench::Bench::Draw(dlg); };
    const std::vector<double> t = bench::Bench::TimeByTurns(
        kRuns,
        {round({prestamos, cuentas}), round({prestamos, cuentas}), [dlg] { dlg->FillClientBalances(); }, drawn,
         round({amortizacion, adeudo}), round({amortizacion, adeudo}), [dlg] { Click(dlg->LoansGrid(), 0); }, drawn,
         [&] {
             if (dlg->ScheduleGrid()->GetNumberRows() != 12)
                 status = 1;
             dlg->ScheduleGrid()->Refresh();
             drawn();
         },
         round({cliente, prestamos, cuentas, avisos}), round({cliente, prestamos, cuentas, avisos}),
         [&] {
             SendCommand(dlg, dlgConsultaSaldos::kBuscarCliente);
             drawn();
         }});
    if (b.BoxShown())
        status = 1;
    dlg->Destroy();
    bench::Bench::DrainEvents();

    auto line = [](const char *what, double time, double alone, const char *goal) {
        std::printf("  %-52s %8.2f ms  (%.2fx%s)\n", what, time * 1000, time / alone, goal);
    };
    const double fa = t[1], ca = t[5], la = t[10];
    std::printf("Client %s of 50,000 more; runs: %d (medians)\n", kClave, kRuns);
    std::printf("  fconsultaprestamos + sconsultasaldod alone:          %8.2f ms\n", fa * 1000);
    line("lookup's fills (loans and accounts grids)", t[2], fa, "");
    line("lookup's fills, drawn", t[2] + t[3], fa, ", goal 1.2x");
    std::printf("  fconsultaamortizacion + scalculoabonod alone:        %8.2f ms\n", ca * 1000);
    line("loan click (schedule and amounts due)", t[6], ca, "");
    line("loan click, drawn", t[6] + t[7], ca, ", goal 1.2x");
    std::printf("  of which drawing the schedule (a repaint alone):     %8.2f ms\n", t[8] * 1000);
    std::printf("  the lookup's four commands alone:                     %8.2f ms\n", la * 1000);
    line("whole lookup from the typed key, drawn", t[11], la, "");
    if (status)
        std::fprintf(stderr, "consultasaldos_bench: the window did not show the client's loan and accounts\n");
    return b.End(status);
}
