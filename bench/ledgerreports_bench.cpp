// The journal and the general ledger on a busy branch's year: 100,000 two-line entries of the head office
// spread over the twelve months of 2027 and every postable account (200,000 journal lines). The refresh of
// "Reporte de Diario" for the whole year, every type and serie, of "Libro de mayor" for periods 1 to 12 and
// every account, and of "Estado de la Entidad" and "Catalogo de Cuentas", each against its function alone.
// Goal: each window within 1.2x. Needs the test cluster's environment and a display (see BenchSupport.h).
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "reports/financial/dlgREstadoEntidad.h"
#include "reports/financial/dlgRLibrodeMayor.h"
#include "reports/financial/dlgReporteCatalogo.h"
#include "reports/financial/dlgReporteDiario.h"
#include "support/DialogInput.h"

namespace {

const int kRuns = 5;

template <class D> std::function<int()> Refresh(D* dlg, int id)
{
    return [dlg, id] {
        SendCommand(dlg, id);
        return static_cast<int>(dlg->Report().Grid()->GetNumberRows());
    };
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("ledgerreports_bench", "zelvo_bench_ledgerreports");
    int exitCode = 0;
    long long lines = 0;
    if (!StartBusyYearBench(b, argc, argv, &lines, &exitCode)) return exitCode;
    const bench::WorkFolder folder("ledgerreports-bench-work");
    std::vector<bench::Figures> figures;

    auto* diario = new dlgReporteDiario(nullptr);
    SetYear2027(diario);
    diario->Tipo()->SetSelection(4);
    diario->Serie()->ChangeValue("");
    diario->Show();
    bench::Bench::Draw(diario);
    const std::string year = "select * from rdiario(1,'2027-01-01','2027-12-31','<','');";
    bench::Bench::Run(year); // the server's caches and plans warmed once
    figures.push_back(b.Measure(kRuns, "journal, 2027, head office, every type", year,
                                Refresh(diario, dlgReporteDiario::kActualizar)));
    diario->Destroy();

    auto* mayor = new dlgRLibrodeMayor(nullptr);
    mayor->Ejercicio()->ChangeValue("2027");
    mayor->PeriodoInicial()->ChangeValue("1");
    mayor->PeriodoFinal()->ChangeValue("12");
    mayor->Show();
    figures.push_back(b.Measure(kRuns, "general ledger, 2027 periods 1-12, head office",
                                "select * from rlibrodemayor(1,'','',2027,1,12);",
                                Refresh(mayor, dlgRLibrodeMayor::kActualizar)));
    mayor->Destroy();

    auto* entidad = new dlgREstadoEntidad(nullptr);
    entidad->Ejercicio()->ChangeValue("2027");
    entidad->Periodo()->ChangeValue("12");
    entidad->Show();
    figures.push_back(b.Measure(kRuns, "entity statement, 12/2027, head office",
                                "select * from restadoentidad(1,2027,12);",
                                Refresh(entidad, dlgREstadoEntidad::kActualizar)));
    entidad->Destroy();

    auto* catalogo = new dlgReporteCatalogo(nullptr);
    catalogo->Show();
    figures.push_back(b.Measure(kRuns, "chart of accounts, every account", "select * from rcatalogo('', '');",
                                Refresh(catalogo, dlgReporteCatalogo::kActualizar)));
    catalogo->Destroy();

    PrintLedgerFigures(kRuns, figures, lines, "Journal lines of 2027");
    return b.End(lines < 200000 ? 1 : 0);
}
