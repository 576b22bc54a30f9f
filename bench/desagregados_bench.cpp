// The disaggregated regulatory reports on a database enlarged to 50,000 loans (bench/LoanBenchData.h), two
// savings accounts for each of their 25,000 clients (50,000 more contracts) and a ledger year of 2027 with
// 40,000 two-line entries a month (960,000 lines): R04 C-0451's whole refresh for September 2026 against
// r04c0451 alone, then its CSV; R08 B-0821's for September 2026 against r08b0821; R09 C-0922's for June 2027
// against r09c0922. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "LoanBenchData.h"
#include "common/report/ReportFilters.h"
#include "reports/regulatory/dlgR04C0451.h"
#include "reports/regulatory/dlgR08B0821.h"
#include "reports/regulatory/dlgR09C0922.h"

namespace {

const char* const kTag = "desagregados_bench";
const char* const kDatabase = "zelvo_bench_desagregados";
const int kRuns = 3;
const int kLoans = 50000;
const int kEntriesPerMonth = 40000;

// A window's refresh for a branch choice, year and period, as the user sets them.
template <class Window> void SetFilters(Window* w, const char* ejercicio, const char* periodo)
{
    ShowChoiceText(w->Sucursal(), kConsolidado);
    w->Ejercicio()->ChangeValue(ejercicio);
    w->Periodo()->ChangeValue(periodo);
}

template <class Window> bench::Figures MeasureWindow(const bench::Bench& b, const std::string& what,
                                                     const std::string& call, Window* w)
{
    return b.Measure(kRuns, what, call, [w] {
        w->Report().Refresh();
        bench::Bench::Draw(w);
        return w->Report().Grid()->GetNumberRows();
    });
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv,
                           "50,000 loans of 25,000 more clients with two savings accounts each, and 960,000 ledger "
                           "lines of 2027",
                           bench::LoanPortfolioSql(kLoans) +
                               bench::SavingsAccountsSql("SELECT clienteid FROM cliente WHERE clave LIKE 'BL%'", 2) +
                               LedgerYearSql(kEntriesPerMonth),
                           &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("desagregados-bench");
    b.QuietEcho();
    int status = 0;
    std::vector<bench::Figures> figures;

    auto* r04 = new dlgR04C0451(nullptr);
    r04->Show();
    SetFilters(r04, "2026", "9");
    figures.push_back(MeasureWindow(b, "R04 C-0451", "select * from r04c0451(0, 2026, 9);", r04));
    const double csv = bench::Bench::Time(3, [&] {
        if (!r04->Report().ExportCsv()) status = 1;
    });
    const size_t r04Rows = r04->Report().Rows().size();
    r04->Destroy();

    auto* r08 = new dlgR08B0821(nullptr);
    r08->Show();
    SetFilters(r08, "2026", "9");
    figures.push_back(MeasureWindow(b, "R08 B-0821", "select * from r08b0821(0, 2026, 9);", r08));
    r08->Destroy();

    auto* r09 = new dlgR09C0922(nullptr);
    r09->Show();
    SetFilters(r09, "2027", "6");
    figures.push_back(MeasureWindow(b, "R09 C-0922", "select * from r09c0922(0, 2027, 6);", r09));
    r09->Destroy();
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    std::printf("  r04c0451.csv (%zu rows)  %8.2f ms\n", r04Rows, csv * 1000);
    if (figures[0].rows < kLoans / 2 || static_cast<int>(r04Rows) != figures[0].rows) {
        std::fprintf(stderr, "%s: %zu R04 rows in the window, %d from the function\n", kTag, r04Rows, figures[0].rows);
        status = 1;
    }
    return b.End(status);
}
