// The regulatory form windows R04 A-0411 and R08 A-0815 on a database enlarged to 50,000 loans (LoanPortfolioSql,
// two each for 25,000 more clients) and 100,000 savings and term contracts of those clients (four in five
// ordinary savings with three deposits through 2026, one in five a term deposit funded in 2026 and maturing
// over the year after), for September 2026: each PDF command's own work (the call, the data file, the output
// cleared) with pdftk stood in by the program-running seam, against its function alone; then one real pdftk
// run, timed apart. Goal: within 1.2x. ZELVO_BENCH_LOANS and ZELVO_BENCH_CONTRACTS set other counts.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "LoanBenchData.h"
#include "common/Seams.h"
#include "common/pdf/FormPrinter.h"
#include "common/report/FormReport.h"
#include "reports/regulatory/dlgR04A0411.h"
#include "reports/regulatory/dlgR08A0815.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/ffile.h>

namespace {

const char *const kTag = "formasregulatorias_bench";
const char *const kDatabase = "zelvo_bench_formasregulatorias";
const int kRuns = 3;

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b(kTag, kDatabase);
    if (argc < 1 || !b.Start(argv[0]))
        return 2;
    const int loans = bench::PortfolioLoans();
    const int contracts = bench::ContractCount();
    if (!b.PrepareSaid(std::to_string(loans) + " loans and " + std::to_string(contracts) + " contracts of " +
                           std::to_string(loans / 2) + " more clients",
                       bench::LoanPortfolioSql(loans) + bench::ContractsSql(contracts, loans / 2)))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv))
        return 0;
    if (!b.OpenSession())
        return 1;
    bench::UseDemoLogin();
    bench::TillSession();
    bench::WorkFolder work("formasregulatorias-bench");
    b.QuietEcho();
    int status = 0;

    // pdftk stood in: the output written at once, so that the command's own work is what is timed.
    SetRunExternalProgramHook([](const std::vector<wxString> &argv) {
        wxFFile(argv[5], "wb").Write(std::string("%PDF-1.4\n"));
        return 0;
    });
    std::vector<bench::Figures> figures;
    auto *r04 = new dlgR04A0411(nullptr);
    r04->Controls().sucursal->SetValue("<CONSOLIDADO>");
    r04->Controls().ejercicio->ChangeValue("2026");
    r04->Controls().periodo->ChangeValue("9");
    wxCommandEvent pdf(wxEVT_MENU, kFormReportPdfId);
    figures.push_back(b.Measure(kRuns, "R04 A-0411", "SELECT * FROM r04a0411(0,2026,9,0);", [&] {
        r04->OnPDF(pdf);
        return wxFileExists("r04a0411t.pdf") ? 1 : 0;
    }));
    auto *r08 = new dlgR08A0815(nullptr);
    r08->Controls().ejercicio->ChangeValue("2026");
    r08->Controls().periodo->ChangeValue("9");
    figures.push_back(b.Measure(kRuns, "R08 A-0815", "SELECT * FROM r08a0815(1,2026,9,0);", [&] {
        r08->OnPDF(pdf);
        return wxFileExists("r08a0815t.pdf") ? 1 : 0;
    }));

    // One real pdftk run of each form, apart.
    SetRunExternalProgramHook(nullptr);
    const double pdftk04 = bench::Bench::Time(1, [&] {
        if (!RunPdftk({FormPrinter("r04a0411").BlankForm(), "fill_form", "r04a0411.fdf", "output", "r04a0411t.pdf",
                       "dont_ask"},
                      "pdftk r04a0411", "r04a0411t.pdf"))
            status = 1;
    });
    const double pdftk08 = bench::Bench::Time(1, [&] {
        if (!RunPdftk({FormPrinter("r08a0815").BlankForm(), "fill_form", "r08a0815.fdf", "output", "r08a0815t.pdf",
                       "dont_ask"},
                      "pdftk r08a0815", "r08a0815t.pdf"))
            status = 1;
    });
    r04->Destroy();
    r08->Destroy();
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    std::printf("  pdftk r04a0411  %8.2f ms\n  pdftk r08a0815  %8.2f ms\n", pdftk04 * 1000, pdftk08 * 1000);
    std::printf("  loans in the portfolio: %lld; contracts in the deposits: %lld\n",
                b.AdminCount("SELECT count(*) FROM cartera_al('2026-09-30', 0)"),
                b.AdminCount("SELECT count(*) FROM captacion_al('2026-09-30', 0)"));
    for (const bench::Figures &f : figures)
        if (f.rows != 1 || f.shown != 1)
            status = 1;
    if (b.BoxShown())
        status = 1;
    b.Finish();
    return status;
}
