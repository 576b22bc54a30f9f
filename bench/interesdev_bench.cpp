// The loans' accrued-interest report on the loan portfolio of the loan report benches (50,000 loans,
// LoanPortfolioSql, two each for 25,000 more clients) with the accruals the loan accrual process records running
// at every month's end of 2026 through September (LoanAccrualsSql): the window's whole refresh for the first week
// of September 2026, one row per loan accruing and day, against rinteresdev alone, then its CSV. Goal: within
// 1.2x. ZELVO_BENCH_LOANS sets another count.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "LoanBenchData.h"
#include "reports/financial/dlgRInteresDev.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kTag = "interesdev_bench";
const int kRuns = 3;

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b(kTag, "zelvo_bench_interesdev");
    const int loans = bench::PortfolioLoans();
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv,
                           std::to_string(loans) + " loans of " + std::to_string(loans / 2) +
                               " more clients, accrued at every month's end of 2026 through September",
                           bench::LoanPortfolioSql(loans) + bench::LoanAccrualsSql("2026-09-30"), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("interesdev-bench");
    b.EchoInMemory();
    int status = 0;

    // The window fills for today as it opens; the week is chosen after.
    auto *window = new dlgRInteresDev(nullptr);
    window->Show();
    ChooseDate(window->Fecha(), 2026, 9, 1);
    ChooseDate(window->A(), 2026, 9, 7);
    const std::string call = "select * from rinteresdev('01/09/2026','07/09/2026');";
    const auto refresh = [window] { SendCommand(window, dlgRInteresDev::kActualizar); };
    std::vector<bench::Figures> figures;
    figures.push_back(b.Measure(kRuns, "Interes devengado, 1-7/09/2026", call, [&] {
        refresh();
        bench::Bench::Draw(window);
        return window->Report().Grid()->GetNumberRows();
    }));
    const double csv = bench::Bench::Time(kRuns, [&] {
        if (!window->Report().ExportCsv())
            status = 1;
    });
    const size_t rows = window->Report().Rows().size();
    const bool sends = b.Sends(refresh, call);
    window->Destroy();
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    std::printf("  interesdev.csv (%zu rows)  %8.2f ms\n", rows, csv * 1000);
    std::printf("  accrual records: %lld\n", b.AdminCount("SELECT count(*) FROM devengoprestamo"));
    const bench::Figures &f = figures.front();
    if (!sends || f.rows < loans || f.shown != f.rows || static_cast<int>(rows) != f.rows) {
        std::fprintf(stderr, "%s: %d rows from the function, %d in the window, %zu in the file%s\n", kTag, f.rows,
                     f.shown, rows, sends ? "" : "; the window sent another call");
        status = 1;
    }
    return b.End(status);
}
