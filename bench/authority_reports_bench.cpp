// The three reports to the authority over a month of 200,000 operations of 5,000 clients (196,000 savings
// movements and 4,000 loan payments, each with its transaction, folio and cash count, after a February of
// 100,000 more): each stored function alone (ropr, ropi, ropp; goal 2 s) and each window's whole refresh, the
// grid and its rows included (goal 1.2 times its function).
// Needs the test cluster's environment and a display (see bench/BenchSupport.h). With --prepare it only
// builds the database and leaves it.
#include "BenchSupport.h"
#include "PldBenchData.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "prevention/dlgROPI.h"
#include "prevention/dlgROPP.h"
#include "prevention/dlgROPR.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRuns = 5;

// The report of the month over every branch: its function alone against the window's refresh.
template <class D> bench::Figures Measure(const bench::Bench &b, const char *function)
{
    auto *dlg = new D(nullptr);
    AuthorityFilters &filters = dlg->Filters();
    filters.sucursal->SetValue("<CONSOLIDADO>");
    filters.desde->SetValue(wxDateTime(1, wxDateTime::Mar, 2016));
    filters.hasta->SetValue(wxDateTime(31, wxDateTime::Mar, 2016));
    const bench::Figures f =
        b.Measure(kRuns, function, std::string("select * from ") + function + "(0,'2016-03-01', '2016-03-31');", [dlg] {
            dlg->FillGrid();
            return static_cast<int>(dlg->Report().Rows().size());
        });
    dlg->Destroy();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("authority_reports_bench", "zelvo_bench_pld");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "5,000 clients, 200,000 operations in March 2016 and 100,000 in February",
                           "BEGIN;" + pldbench::MonthSql() + "COMMIT;", &exitCode))
        return exitCode;
    gNombreSucursal = "MATRIZ";
    b.QuietEcho("authority-reports-bench-echo.log");
    LoadCatalogSucursales();

    const std::vector<bench::Figures> figures = {Measure<dlgROPR>(b, "ropr"), Measure<dlgROPI>(b, "ropi"),
                                                 Measure<dlgROPP>(b, "ropp")};
    int status = 0;
    bench::PrintFigures(kRuns, figures);
    for (const bench::Figures &f : figures)
        if (f.alone > 2.0) {
            std::fprintf(stderr, "authority_reports_bench: %s alone over its limit of 2000 ms\n", f.what.c_str());
            status = 1;
        }
    return b.End(status);
}
