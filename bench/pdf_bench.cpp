// PDF benchmarks: a 1,000-page table report built and saved (the target is at most 1 s).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <wx/init.h>
#include "common/Globals.h"
#include "common/pdf/ReportTables.h"

namespace {

const int kPages = 1000;
const int kRowsPerPage = 80;

ReportRows TableRows()
{
    ReportRows rows;
    rows.reserve(kPages * kRowsPerPage);
    for (int i = 0; i < kPages * kRowsPerPage; ++i)
        rows.push_back({wxString::Format("%06d", i), wxString::Format("MA-%05d", i % 9000),
                        wxString::FromUTF8("MUÑOZ PÉREZ JOSÉ ÁNGEL"), "15/03/2024", wxString::Format("%d.50", i),
                        "1,234.56", "12.00", "ACTIVO"});
    return rows;
}

void BM_ThousandPageTableReport(benchmark::State& state)
{
    gRazonSocial = wxString::FromUTF8("CAJA POPULAR SAN JOSÉ");
    static const ReportRows rows = TableRows();
    const std::vector<wxString> titles = {"No.", "CLAVE", "NOMBRE", "FECHA", "MONTO", "SALDO", "TASA", "ESTATUS"};
    const ColumnWidths widths = {15, 20, 60, 20, 25, 25, 15, 20};
    const ColumnAligns aligns = {0, 0, 0, 1, 2, 2, 2, 0};
    for (auto _ : state) {
        pdfReporte report(wxString::FromUTF8("SALDOS DE CUENTAS AL 15/03/2024 - <CONSOLIDADO>"));
        report.AliasNbPages("{nb}");
        report.Renglon = 0;
        PrintReportTable(titles, rows, widths, aligns, 8, report);
        if (!report.SaveAsFile("bench-1000-paginas.pdf") || report.PageCount() != kPages)
            state.SkipWithError("the report was not written");
    }
    std::remove("bench-1000-paginas.pdf");
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_ThousandPageTableReport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
