// The loan exchange files on the loan reports' portfolio (bench/LoanBenchData.h: 50,000 loans of 25,000 more
// members, every second loan funded by a financier): each window's whole refresh against its function alone,
// then its file: the Patmir member file of 2026 against rpatmir, the insurer's loans on 30/09/2026 against
// rprestamosaseguradora and the financier's loans of 2026 against rprestamosfinanciera. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "LoanBenchData.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/loans/dlgPrestamosAseguradora.h"
#include "reports/loans/dlgPrestamosFinanciera.h"
#include "reports/loans/dlgRPatmir.h"
#include "support/DialogInput.h"

namespace {

const char* const kTag = "intercambioprestamos_bench";
const int kRuns = 3;
const int kActualizar = 10007, kCsv = 10006;

struct Timed
{
    bench::Figures figures;
    double csv = 0;
    bool echoed = false; // the window sent the call measured alone
};

// The window's refresh measured against the call, then its file; the echo of one more refresh tells whether
// the window sends that very call.
Timed MeasureWindow(bench::Bench& b, const char* what, const std::string& call, wxDialog* dlg,
                    ReportDialogFrame& report)
{
    Timed t;
    t.figures = b.Measure(kRuns, what, call, [&] {
        SendCommand(dlg, kActualizar);
        return report.Grid()->GetNumberRows();
    });
    t.csv = bench::Bench::Time(kRuns, [&] { SendCommand(dlg, kCsv); });
    b.ClearEcho();
    SendCommand(dlg, kActualizar);
    t.echoed = b.EchoText().find(call + "\n") != std::string::npos;
    dlg->Destroy();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, "zelvo_bench_intercambioprestamos");
    const int loans = bench::PortfolioLoans();
    int exitCode = 0;
    if (!bench::StartBench(
            b, argc, argv,
            std::to_string(loans) + " loans of " + std::to_string(loans / 2) + " more members, every second one funded",
            bench::LoanPortfolioSql(loans) +
                "UPDATE prestamo SET fondeo = true, clientefinanciera = 'CF' || clienteid, "
                "lineafinanciera = 'L1', disposicionfinanciera = 'D' || prestamoid, "
                "contratofinanciera = 'C' || prestamoid WHERE prestamoid > 200000 AND prestamoid % 2 = 0;",
            &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("intercambioprestamos-bench");
    b.EchoInMemory();
    LoadCatalogUsuarios();
    LoadCatalogProductosA();
    LoadCatalogEstatusPrestamo();
    std::vector<Timed> timed;

    auto* patmir = new dlgRPatmir(nullptr);
    ShowChoiceText(patmir->Sucursal(), kConsolidado);
    patmir->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Jan, 2026));
    patmir->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    timed.push_back(MeasureWindow(b, "Patmir", "select * from rpatmir(0, '2026-01-01', '2026-12-31' );", patmir,
                                  patmir->Report()));

    auto* aseguradora = new dlgPrestamosAseguradora(nullptr);
    ShowChoiceText(aseguradora->Sucursal(), kConsolidado);
    aseguradora->Fecha()->SetValue(wxDateTime(30, wxDateTime::Sep, 2026));
    timed.push_back(MeasureWindow(b, "Prestamos para aseguradora",
                                  "select * from rprestamosaseguradora(0, '2026-09-30', 0.000000);", aseguradora,
                                  aseguradora->Report()));

    auto* financiera = new dlgPrestamosFinanciera(nullptr);
    ShowChoiceText(financiera->Sucursal(), kConsolidado);
    financiera->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Jan, 2026));
    financiera->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    timed.push_back(MeasureWindow(
        b, "Prestamos para financiera",
        "select * from rprestamosfinanciera(0, '2026-01-01', '2026-12-31', '', '', '', -1, '' );", financiera,
        financiera->Report()));
    bench::Bench::DrainEvents();

    int status = 0;
    std::vector<bench::Figures> figures;
    for (const Timed& t : timed) {
        figures.push_back(t.figures);
        // Every member and loan of the portfolio is in each file (the insurer's: the loans in force).
        if (!t.echoed || t.figures.rows < loans / 2 || t.figures.shown != t.figures.rows) {
            std::fprintf(stderr, "%s: %s: %d rows from the function, %d in the window%s\n", kTag,
                         t.figures.what.c_str(), t.figures.rows, t.figures.shown,
                         t.echoed ? "" : ", another call sent");
            status = 1;
        }
    }
    bench::PrintFigures(kRuns, figures);
    for (const Timed& t : timed)
        std::printf("  %-28s file (%d rows)  %8.2f ms\n", t.figures.what.c_str(), t.figures.shown, t.csv * 1000);
    return b.End(status);
}
