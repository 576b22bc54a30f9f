// The enquiry windows on the demo database enlarged to 50,000 more clients, 20,000 loans with 100,000 payments
// and 100,000 contracts with a year of movements (EnquiryBench.h): each window's fill (FillGrid, then drawn)
// against its stored function alone, and against every command the fill sends (the two windows with a header
// block also read the loan, the client and the product). Goal: within 1.2x of the function.
#include "BenchSupport.h"
#include "EnquiryBench.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/cFecha.h"
#include "reports/portfolio/dlgConsultaH.h"
#include "reports/portfolio/dlgConsultaHD.h"
#include "reports/portfolio/dlgConsultaPR.h"
#include "reports/portfolio/dlgConsultaPRD.h"
#include "reports/portfolio/dlgConsultaPRDGrupal.h"
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using enquiry_bench::kClave;
using enquiry_bench::kCliente;
using enquiry_bench::kEnlarge;

namespace {

const int kRuns = 15;

struct Window
{
    const char *name;
    std::string function; // the command of its rows
    wxDialog *dialog;
    std::function<void()> fill;
    int rows; // the rows it must show
};

// The commands one fill sends, read back from its echo.
std::vector<std::string> CommandsOf(const std::function<void()> &fill, std::ostream *quiet)
{
    std::ostringstream echo;
    SetQueryLogSink(&echo);
    fill();
    SetQueryLogSink(quiet);
    std::vector<std::string> commands;
    std::istringstream lines(echo.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("query ", 0) == 0)
            line = line.substr(6);
        if (line.rfind("select ", 0) == 0 || line.rfind("SELECT ", 0) == 0)
            commands.push_back(line);
    }
    return commands;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("consultas_bench", "zelvo_bench_consultas");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "20,000 loans, 100,000 payments, 100,000 contracts more", kEnlarge,
                           &exitCode))
        return exitCode;
    b.QuietEcho("consultas-bench-echo.log");
    cFecha hoy;
    hoy.Today();
    const auto prestamo = static_cast<int>(
        bench::Bench::Count(FormatCommand("SELECT prestamoid FROM sprestamosvigentes(%li)", kCliente)));
    const auto contrato = static_cast<int>(
        bench::Bench::Count(FormatCommand("SELECT contratoid FROM sconsultasaldod(%li, NULL) LIMIT 1", kCliente)));

    auto *pr = new dlgConsultaPR(nullptr, kCliente);
    auto *prd = new dlgConsultaPRD(nullptr, prestamo);
    auto *grupal = new dlgConsultaPRDGrupal(nullptr, prestamo);
    auto *h = new dlgConsultaH(nullptr, kCliente);
    auto *hd = new dlgConsultaHD(nullptr, kCliente, "AA", contrato);
    std::vector<Window> windows = {
        {"dlgConsultaPR", FormatCommand("select * from sconsultasaldoprestamos(%li,'%s');", kCliente, hoy.Texto), pr,
         [pr] { pr->FillGrid(); }, 1},
        {"dlgConsultaPRD", FormatCommand("select * from sconsultasaldoprestamosd(%li);", static_cast<long>(prestamo)),
         prd, [prd] { prd->FillGrid(); }, 5},
        {"dlgConsultaPRDGrupal",
         FormatCommand("select * from sconsultasaldoprestamosdgrupales(%li);", static_cast<long>(prestamo)), grupal,
         [grupal] { grupal->FillGrid(); }, 5},
        {"dlgConsultaH", FormatCommand("select * from sconsultasaldo(%li,'%s');", kCliente, hoy.Texto), h,
         [h] { h->FillGrid(); }, 2},
        {"dlgConsultaHD",
         FormatCommand("select * from sconsultasaldod(%li,'%s', %li);", kCliente, "AA", static_cast<long>(contrato)),
         hd, [hd] { hd->FillGrid(); }, 12},
    };
    auto rowsOf = [](wxDialog *d) {
        for (wxWindow *child : d->GetChildren())
            if (auto *grid = dynamic_cast<wxGrid *>(child))
                return grid->GetNumberRows();
        return -1;
    };

    int status = 0;
    std::printf("Client %s of 50,000 more; runs: %d (medians)\n", kClave, kRuns);
    for (Window &w : windows) {
        w.dialog->Show();
        bench::Bench::Draw(w.dialog);
        const std::vector<std::string> commands = CommandsOf(w.fill, b.QuietSink());
        auto function = [&] { bench::Bench::Run(w.function); };
        auto all = [&] { bench::Bench::TimeCommands(commands); };
        auto drawn = [&] { bench::Bench::Draw(w.dialog); };
        // The first command after drawing is slower, whichever it is: a round of them first, not counted.
        const std::vector<double> t = bench::Bench::TimeByTurns(kRuns, {all, function, all, w.fill, drawn});
        if (rowsOf(w.dialog) != w.rows) {
            std::fprintf(stderr, "consultas_bench: %s shows %d rows, not %d\n", w.name, rowsOf(w.dialog), w.rows);
            status = 1;
        }
        const double a = t[1], c = t[2], f = t[3], d = t[3] + t[4];
        std::printf("  %-21s function alone %6.2f ms; its %zu commands %6.2f ms; fill %6.2f ms (%.2fx, %.2fx of"
                    " all); drawn %6.2f ms (%.2fx)\n",
                    w.name, a * 1000, commands.size(), c * 1000, f * 1000, f / a, f / c, d * 1000, d / a);
        w.dialog->Destroy();
        bench::Bench::DrainEvents();
    }
    return b.End(status);
}
