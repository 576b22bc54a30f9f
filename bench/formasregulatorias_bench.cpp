// The regulatory form windows R03 C-0331, R04 A-0411, R04 B-0417, R08 A-0811, R08 A-0815, R20 A-2011 and
// R21 A-2111 on a database enlarged to 50,000 loans (LoanPortfolioSql, two each for 25,000 more clients), 100,000
// savings and term contracts of those clients (four in five ordinary savings with three deposits through 2026, one
// in five a term deposit funded in 2026 and maturing over the year after) and a ledger year of 2026 with 40,000
// two-line entries a month (960,000 lines, LedgerYearSql), for September 2026: each PDF command's own work (the
// call, the data file, the output cleared) with pdftk stood in by the program-running seam, against its function
// alone; then one real pdftk run of each form, timed apart. Goal: within 1.2x. ZELVO_BENCH_LOANS and
// ZELVO_BENCH_CONTRACTS set other counts.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "LoanBenchData.h"
#include "common/Seams.h"
#include "common/pdf/FormPrinter.h"
#include "common/report/FormReport.h"
#include "reports/regulatory/dlgR03C0331.h"
#include "reports/regulatory/dlgR04A0411.h"
#include "reports/regulatory/dlgR04B0417.h"
#include "reports/regulatory/dlgR08A0811.h"
#include "reports/regulatory/dlgR08A0815.h"
#include "reports/regulatory/dlgR20A2011.h"
#include "reports/regulatory/dlgR21A2111.h"
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <wx/ffile.h>

namespace {

const char *const kTag = "formasregulatorias_bench";
const char *const kDatabase = "zelvo_bench_formasregulatorias";
const int kRuns = 3;
const int kEntriesPerMonth = 40000;

// One form window as the bench drives it: its name, its form, the call it must send and its PDF command.
struct Form
{
    const char *what;
    const char *stem;
    std::string call;
    wxDialog *window;
    std::function<void()> pdf;
};

// A form window for September 2026 of the branch choice given (none: the one it opens with).
template <class Window> Form MakeForm(const char *what, const char *stem, const std::string &call, const char *branch)
{
    auto *window = new Window(nullptr);
    if (branch)
        window->Controls().sucursal->SetValue(branch);
    window->Controls().ejercicio->ChangeValue("2026");
    window->Controls().periodo->ChangeValue("9");
    return {what, stem, call, window, [window] {
                wxCommandEvent pdf(wxEVT_MENU, kFormReportPdfId);
                window->OnPDF(pdf);
            }};
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b(kTag, kDatabase);
    const int loans = bench::PortfolioLoans();
    const int contracts = bench::ContractCount();
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv,
                           std::to_string(loans) + " loans and " + std::to_string(contracts) + " contracts of " +
                               std::to_string(loans / 2) + " more clients, and 960,000 ledger lines of 2026",
                           bench::LoanPortfolioSql(loans) + bench::ContractsSql(contracts, loans / 2) +
                               LedgerYearSql(kEntriesPerMonth, 1, 2026),
                           &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::TillSession();
    bench::WorkFolder work("formasregulatorias-bench");
    b.EchoInMemory();
    int status = 0;

    // pdftk stood in: the output written at once, so that the command's own work is what is timed.
    SetRunExternalProgramHook([](const std::vector<wxString> &argv) {
        wxFFile(argv[5], "wb").Write(std::string("%PDF-1.4\n"));
        return 0;
    });
    // R04 B-0417 always reports on the session's branch; R08 A-0815 is measured on the branch it opens with, as
    // it always was.
    std::vector<Form> forms{
        MakeForm<dlgR03C0331>("R03 C-0331", "r03c0331", "SELECT * FROM r03c0331(0,2026,9,0);", "<CONSOLIDADO>"),
        MakeForm<dlgR04A0411>("R04 A-0411", "r04a0411", "SELECT * FROM r04a0411(0,2026,9,0);", "<CONSOLIDADO>"),
        MakeForm<dlgR04B0417>("R04 B-0417", "r04b0417", "SELECT * FROM r04b0417(1,2026,9,0);", nullptr),
        MakeForm<dlgR08A0811>("R08 A-0811", "r08a0811", "SELECT * FROM r08a0811(0,2026,9,0);", "<CONSOLIDADO>"),
        MakeForm<dlgR08A0815>("R08 A-0815", "r08a0815", "SELECT * FROM r08a0815(1,2026,9,0);", nullptr),
        MakeForm<dlgR20A2011>("R20 A-2011", "r20a2011", "SELECT * FROM r20a2011(0,2026,9,0);", "<CONSOLIDADO>"),
        MakeForm<dlgR21A2111>("R21 A-2111", "r21a2111", "SELECT * FROM r21a2111(0,2026,9,0);", "<CONSOLIDADO>"),
    };
    std::vector<bench::Figures> figures;
    for (const Form &f : forms) {
        const std::string output = std::string(f.stem) + "t.pdf";
        figures.push_back(b.Measure(kRuns, f.what, f.call, [&] {
            f.pdf();
            return wxFileExists(output) ? 1 : 0;
        }));
        if (!b.Sends(f.pdf, f.call)) {
            std::fprintf(stderr, "%s: %s sent another call than %s\n", kTag, f.what, f.call.c_str());
            status = 1;
        }
    }

    // One real pdftk run of each form, apart.
    SetRunExternalProgramHook(nullptr);
    std::vector<double> pdftk;
    for (const Form &f : forms) {
        const std::string stem = f.stem;
        pdftk.push_back(bench::Bench::Time(1, [&] {
            if (!RunPdftk(
                    {FormPrinter(stem).BlankForm(), "fill_form", stem + ".fdf", "output", stem + "t.pdf", "dont_ask"},
                    "pdftk " + stem, stem + "t.pdf"))
                status = 1;
        }));
    }
    for (const Form &f : forms)
        f.window->Destroy();
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    for (size_t i = 0; i < forms.size(); ++i)
        std::printf("  pdftk %s  %8.2f ms\n", forms[i].stem, pdftk[i] * 1000);
    std::printf("  loans in the portfolio: %lld; contracts in the deposits: %lld; ledger lines of 2026: %lld\n",
                b.AdminCount("SELECT count(*) FROM cartera_al('2026-09-30', 0)"),
                b.AdminCount("SELECT count(*) FROM captacion_al('2026-09-30', 0)"),
                b.AdminCount("SELECT count(*) FROM movipoliza m JOIN poliza z USING (polizaid) "
                             "WHERE z.fecha BETWEEN '2026-01-01' AND '2026-12-31'"));
    for (const bench::Figures &f : figures)
        if (f.rows != 1 || f.shown != 1)
            status = 1;
    return b.End(status);
}
