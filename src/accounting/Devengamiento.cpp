// The pieces the accrual windows share.
#include "accounting/Devengamiento.h"
#include "common/Command.h"

namespace devengamiento {

ReportFrameLayout FrameLayout(int helpId, bool pdf)
{
    ReportFrameLayout layout;
    layout.filterColumns = pdf ? 5 : 7; // one row of filters
    layout.refreshId = kActualizar;
    layout.branchId = kSucursal;
    layout.pdfId = pdf ? kPdf : -1;
    layout.csvId = kCsv;
    layout.helpId = helpId;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(1130, 400);
    layout.gridGrows = true;
    return layout;
}

void AddGuardarTool(ReportDialogFrame& report, std::function<void()> handler)
{
    report.AddTool(kGuardar, " F10-Guardar", "Guardar", "guardar", std::move(handler));
}

MonthFilters AddMonthFilters(ReportDialogFrame& report)
{
    MonthFilters filters;
    report.AddLabel("Sucursal:");
    report.AddBranchChoice();
    report.AddLabel("     Ejercicio:");
    filters.ejercicio = report.AddYearField();
    report.AddLabel("     Periodo:");
    filters.periodo = report.AddPeriodField();
    report.AddBlank();
    return filters;
}

std::string MonthQuery(const char* format, const ReportDialogFrame& report, const MonthFilters& filters)
{
    return FormatCommand(format, report.BranchId(),
                         ReportNumber(filters.ejercicio->GetValue()), ReportNumber(filters.periodo->GetValue()));
}

} // namespace devengamiento
