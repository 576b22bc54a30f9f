// The cash cut on the demo database enlarged to 200,000 ordinary folios of cash deposits over ten days, each
// with its count line, 20,000 of them on one day: the consolidated cut of that day (all series), the window's
// fill (three grids and both export lists) against "select * from rcortecajaresumen(%i, '%s', '%s' );",
// "select * from rcortecajatabulacion(…);" and "select * from rcortecajadetalle(…);" alone, goal within 1.2x;
// then its CSV and PDF, goal within 2 s each. Needs the environment bench/BenchSupport.h names.
#include "BenchSupport.h"
#include "TillBenchData.h"
#include "cashdesk/dlgCorteCaja.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>

namespace {

const char* const kTag = "cortecaja_bench";
const char* const kDatabase = "zelvo_bench_cortecaja";
const int kRuns = 11;

// Transactions 100,001 to 300,000 of the head office, one a folio of a deposit into one of the demo's
// ordinary accounts and one count line; the day of each is 2026-10-01 plus its number modulo 10, so 2026-10-05
// has 20,000.
std::string EnlargeSql()
{
    return bench::TillFoliosSql(200000, 10, "2") +
           bench::FolioMovementsSql(
               "tipo, fecha, importe, efectivo, serie, concepto",
               "'DEP', f.fecha, 100 + f.transaccionid % 900, 100 + f.transaccionid % 900, f.serie, 'DEPOSITO'",
               "f.transaccionid > 100000") +
           bench::TillCountsSql();
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "200,000 folios over ten days, 20,000 on 2026-10-05", EnlargeSql(),
                                     &exitCode))
        return exitCode;
    int status = 0;
    {
        const bench::WorkFolder folder("cortecaja-bench-work");
        auto* d = new dlgCorteCaja(nullptr);
        ShowChoiceText(d->Sucursal(), kConsolidado);
        d->Fecha()->SetValue(wxDateTime(5, wxDateTime::Oct, 2026));
        d->Serie()->ChangeValue("");
        d->FillCorteCaja(); // the server's caches and plans, once
        const std::vector<std::string> calls = {"select * from rcortecajaresumen(0, '2026-10-05', '' );",
                                                "select * from rcortecajatabulacion(0, '2026-10-05', '' );",
                                                "select * from rcortecajadetalle(0, '2026-10-05', '' );"};
        const bench::Figures fill = b.Measure(kRuns, "consolidated cash cut's fill", calls, [&] {
            d->FillCorteCaja();
            return d->Resumen()->GetNumberRows() + d->Tabulacion()->GetNumberRows() +
                   static_cast<int>(d->DetailRows().size());
        });
        bench::PrintFigures(kRuns, {fill});
        wxCommandEvent tool(wxEVT_TOOL);
        const double csv = bench::Bench::Time(3, [&] { d->OnCsv(tool); });
        const double pdf = bench::Bench::Time(3, [&] { d->OnPdf(tool); });
        std::printf("  %-28s %8.2f ms  (goal 2000)\n", "CSV of the cut", csv * 1000);
        std::printf("  %-28s %8.2f ms  (goal 2000)\n", "PDF of the cut", pdf * 1000);
        status = d->DetailRows().size() < 20000 || csv > 2 || pdf > 2 ? 1 : 0;
        d->Destroy();
        bench::Bench::DrainEvents();
    }
    return b.End(status);
}
