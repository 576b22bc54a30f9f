// The product simulator on the demo database: a 360-payment loan simulation's whole fill of its grid and row
// list against fsimuladorprestamo alone, and a monthly savings simulation of ten years against
// fsimuladorcaptacion alone; then the loan's PDF and CSV. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names.
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "savings/dlgSimuladorProductosGrid.h"

namespace {

const char* const kTag = "simulador_bench";
const char* const kDatabase = "zelvo_bench_simulador";
const int kRuns = 41;

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    // The fixed-term product pays monthly here, so a long term gives a row a month; the products' limits are
    // lifted so the long terms simulated here are quoted.
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "the demo, its fixed-term product paying monthly",
                                     "UPDATE productop SET retirorendimientomensual = true, plazofinal = 0, montofinal = 0 "
                                     "WHERE productopid = 'PF';"
                                     "UPDATE productoa SET montofinal = 0, plazomaximo = 0 WHERE producto = 'PI';",
                                     &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("simulador-bench");
    LoadCatalogs();
    int status = 0;
    std::vector<bench::Figures> figures;

    auto* d = new dlgSimuladorProductosGrid(nullptr);
    d->Monto()->ChangeValue("250,000.00");
    ShowChoiceText(d->TipoPrestamo(), "PI CREDITO INDIVIDUAL");
    d->Amortizaciones()->ChangeValue("360");
    d->PeriodoDias()->ChangeValue("30");
    d->TasaNormal()->ChangeValue("18.00");
    d->FechaEntrega()->SetValue(wxDateTime(5, wxDateTime::Jan, 2026));
    d->FechaPrimerPago()->SetValue(wxDateTime(4, wxDateTime::Feb, 2026));
    figures.push_back(b.Measure(kRuns, "Prestamo de 360 pagos",
                                "select * from fsimuladorprestamo(1,'PI', 250000.000000, 360, 30,'2026-01-05', -1, "
                                "'2026-02-04', 18.000000);",
                                [&] {
                                    d->SimulateLoan();
                                    return d->LoanGrid()->GetNumberRows();
                                }));
    ShowChoiceText(d->TipoMovimiento(), "PF INVERSION A PLAZO FIJO");
    d->Plazo()->ChangeValue("3650");
    d->FechaDeposito()->SetValue(wxDateTime(5, wxDateTime::Jan, 2026));
    figures.push_back(b.Measure(kRuns, "Captacion mensual 10 anios",
                                "select * from fsimuladorcaptacion(1, 'PF', 250000.000000, 3650,'2026-01-05');", [&] {
                                    d->SimulateSavings();
                                    return d->SavingsGrid()->GetNumberRows();
                                }));
    const double pdf = bench::Bench::Time(3, [&] { d->PrintLoanSimulation(); });
    const double csv = bench::Bench::Time(3, [&] { d->ExportLoanSimulationCsv(); });
    const size_t rows = d->LoanScheduleRows().size();
    d->Destroy();
    bench::Bench::DrainEvents();

    bench::PrintFigures(kRuns, figures);
    std::printf("  simuladorprestamo.pdf (%zu rows)  %8.2f ms\n", rows, pdf * 1000);
    std::printf("  simuladorprestamo.csv (%zu rows)  %8.2f ms\n", rows, csv * 1000);
    if (rows != 360 || figures[1].rows < 120) {
        std::fprintf(stderr, "%s: %zu loan rows, %d savings rows\n", kTag, rows, figures[1].rows);
        status = 1;
    }
    return b.End(status);
}
