// The overdue portfolio and the expected collections on a database enlarged to 20,000 loans with 240,000 weekly
// instalments, a third of the loans paid up to 1 June 2031 (bench::WeeklyLoansSql): each window's whole
// refresh (grid, row store and the first repaint) against its function alone (goal: within 1.2x), and each
// function on its own (goal: 2 s): "Cartera Vencida" at 1 June 2031, "Cobranza Esperada" over May 2031.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h). With --prepare it only builds
// the database and leaves it.
#include <cstdio>
#include <vector>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "reports/portfolio/dlgCarteraVencidaGrid.h"
#include "reports/portfolio/dlgCobranzaEsperada.h"

namespace {

const int kRuns = 9;
const double kFunctionGoal = 2.0;

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("cartera_bench", "zelvo_bench_cartera");
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "20,000 loans, 240,000 instalments, a third paid up to the day",
                                     bench::WeeklyLoansSql(), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    LoadCatalogUsuarios();
    LoadCatalogClasificacionCredito();
    LoadCatalogProductosA();
    LoadCatalogEmpresas();

    std::vector<bench::Figures> figures;
    auto* cartera = new dlgCarteraVencidaGrid(nullptr);
    cartera->Show();
    cartera->Fecha()->SetValue(wxDateTime(1, wxDateTime::Jun, 2031));
    figures.push_back(b.Measure(kRuns, "overdue portfolio at 01/06/2031",
                                "select * from rcarteravencida(1, '2031-06-01', '', '', -1, '', '');", [cartera] {
                                    cartera->FillCartera();
                                    bench::Bench::Draw(cartera);
                                    return cartera->Report().Grid()->GetNumberRows();
                                }));
    cartera->Destroy();

    auto* cobranza = new dlgCobranzaEsperada(nullptr);
    cobranza->Show();
    cobranza->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::May, 2031));
    cobranza->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::May, 2031));
    figures.push_back(
        b.Measure(kRuns, "expected collections of May 2031",
                  "select * from rcobranzaesperada(1, '', '', '2031-05-01', '2031-05-31', -1,  '', '',0, 0);", [cobranza] {
                      cobranza->FillCobranza();
                      bench::Bench::Draw(cobranza);
                      return cobranza->Report().Grid()->GetNumberRows();
                  }));
    cobranza->Destroy();

    bench::PrintFigures(kRuns, figures);
    int status = 0;
    for (const bench::Figures& f : figures) {
        std::printf("  %-34s function %.2f s (goal %.1f s)\n", f.what.c_str(), f.alone, kFunctionGoal);
        if (f.alone > kFunctionGoal) status = 1;
    }
    std::printf("  machine load %s\n", bench::Load().c_str());
    return b.End(status);
}
