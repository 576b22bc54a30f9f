// The collection letters on a database enlarged to 20,000 clients with a loan each, 240,000 weekly
// instalments in all, a third of the loans paid up to the day: the window's refresh ("Cartas de cobranza",
// its whole fill of the table and the row store) against "select * from scartascobranza(...);" alone (goal:
// within 1.2x), and a run of 100 debtor letters until the joined file is written (goal: 2 minutes).
// Needs the test cluster's environment and a display (see bench/BenchSupport.h), ZELVO_RESOURCES and pdftk.
// With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "collections/dlgCartasCobranza.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "model/Catalogs.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

const int kRuns = 9;
const int kLetters = 100;


} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("cartas_bench", "zelvo_bench_cartas");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "20,000 loans, 240,000 instalments, a third paid up to the day",
                           bench::WeeklyLoansSql(), &exitCode))
        return exitCode;
    bench::HeadOfficeAdmin();
    const bench::WorkFolder folder("cartas-bench-work"); // the letters go there
    b.QuietEcho("cartas-bench-echo.log");
    LoadCatalogSucursales();
    LoadCatalogRangosCartasCobranza();
    SetClockHook([] { return wxDateTime(1, wxDateTime::Jun, 2031, 9, 0, 0); });

    auto *window = new dlgCartasCobranza(nullptr);
    const bench::Figures refresh = b.Measure(kRuns, "refresh of the list",
                                             "select * from scartascobranza(1, '2031-06-01', -1, '', '' );", [window] {
                                                 SendCommand(window, dlgCartasCobranza::IdActualizar);
                                                 return window->Report().Table()->GetRowCount();
                                             });

    // 100 rows whose days fall in one regular letter's range, the others unticked.
    wxAdvTable *table = window->Report().Table();
    int ticked = 0;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const long dias = std::atol(table->GetCellValue(r, 2).utf8_str());
        const bool tick = ticked < kLetters && dias >= 1 && dias <= 90;
        table->m_model->SetValue(r, 1, tick ? "1" : "0");
        ticked += tick;
    }
    auto start = bench::Clock::now();
    window->PrintCartas(kCartaDeudor);
    const double letters = bench::Seconds(start, bench::Clock::now());
    const int pages = PdfPages("cartacobranzai.pdf");
    window->Destroy();

    SetClockHook(nullptr);

    bench::PrintFigures(kRuns, {refresh});
    std::printf("  %d debtor letters     joined file of %d pages in %.1f s (goal 120 s)\n", ticked, pages, letters);
    return b.End(pages != kLetters ? 1 : 0);
}
