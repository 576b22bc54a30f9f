// The auxiliary movement reports on a busy branch's year: 100,000 two-line entries of the head office spread over
// the twelve months of 2027 and every postable account (200,000 journal lines). The refresh of "Auxiliar de
// Movimientos" (the call, the grid, the running balance) for the whole year and every account, of the audit
// listing for a month, and of the catalogue annexes, each against its function alone; then the movements'
// PDF (about 2,500 pages) built and saved once. Goals: each window within 1.2x, the year's refresh and PDF
// within 3 s each. Needs the test cluster's environment and a display (see BenchSupport.h).
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "common/AccountChoice.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "reports/financial/dlgRAnexosdelCatalogo.h"
#include "reports/financial/dlgReporteAuxiliarMov.h"
#include "reports/financial/dlgReporteAuxiliarMovAudi.h"
#include "support/DialogInput.h"

namespace {

const int kRuns = 5;
const int kActualizar = 10007;
const int kPdf = 10005;


template <class D> std::function<int()> Refresh(D* dlg)
{
    return [dlg] {
        SendCommand(dlg, kActualizar);
        return static_cast<int>(dlg->Report().Rows().size());
    };
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("auxiliarmov_bench", "zelvo_bench_auxiliarmov");
    int exitCode = 0;
    long long lines = 0;
    if (!StartBusyYearBench(b, argc, argv, &lines, &exitCode)) return exitCode;
    const bench::WorkFolder folder("auxiliarmov-bench-work");
    std::vector<bench::Figures> figures;

    auto* dlg = new dlgReporteAuxiliarMov(nullptr);
    SetYear2027(dlg);
    dlg->Show();
    bench::Bench::Draw(dlg);
    const std::string year = "select * from rauxiliarmovi(1,'','','2027-01-01','2027-12-31') "
                             "order by cuentaid,fechapoliza,serieid,nopoliza;";
    bench::Bench::Run(year); // the server's caches and plans warmed once
    figures.push_back(b.Measure(kRuns, "auxiliary movements, 2027, head office", year, Refresh(dlg)));
    const auto pdfStart = bench::Clock::now();
    SendCommand(dlg, kPdf);
    const double pdf = bench::Seconds(pdfStart, bench::Clock::now());
    const bool pdfSaved = wxFileExists("auxiliarmov.pdf");
    dlg->Destroy();

    auto* audi = new dlgReporteAuxiliarMovAudi(nullptr);
    audi->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Jun, 2027));
    audi->FechaFinal()->SetValue(wxDateTime(30, wxDateTime::Jun, 2027));
    audi->Show();
    figures.push_back(b.Measure(kRuns, "audit movements, 06/2027, head office",
                                "select * from rauxiliarmovaudi(1,'','','2027-06-01','2027-06-30');", Refresh(audi)));
    audi->Destroy();

    auto* anexos = new dlgRAnexosdelCatalogo(nullptr);
    anexos->Ejercicio()->ChangeValue("2027");
    anexos->Periodo()->ChangeValue("6");
    anexos->Show();
    figures.push_back(b.Measure(kRuns, "catalogue annexes, 06/2027, head office",
                                "select * from ranexosdelcatalogo(1,'','',2027,6);", Refresh(anexos)));
    anexos->Destroy();

    PrintLedgerFigures(kRuns, figures, lines, "Journal lines of 2027");
    std::printf("auxiliarmov.pdf of %d rows: %.2f s (goal 3 s)%s\n", figures[0].shown, pdf,
                pdfSaved ? "" : ", NOT SAVED");
    return b.End(lines < 200000 || !pdfSaved ? 1 : 0);
}
