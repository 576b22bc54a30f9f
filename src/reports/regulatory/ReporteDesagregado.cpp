// The disaggregated regulatory reports' shared window.
#include "reports/regulatory/ReporteDesagregado.h"
#include <string>
#include "common/Command.h"
#include "common/report/ReportFilters.h"

ReportFrameLayout DesagregadoLayout(const wxSize& gridSize)
{
    ReportFrameLayout layout;
    layout.pdfId = -1;
    layout.helpId = 10009;
    layout.helpTopic = 263;
    layout.gridSize = gridSize;
    // A loan per row: tens of thousands refresh in about the time of their query.
    layout.rowsFromResult = true;
    return layout;
}

std::pair<wxTextCtrl*, wxTextCtrl*> BuildDesagregado(ReportDialogFrame& report,
                                                     const std::vector<std::pair<const char*, const char*>>& own,
                                                     const char* function, const wxString& csvFile)
{
    std::vector<std::pair<const char*, const char*>> columns = {
        {"Periodo", "PERIODO"},
        {"Clave de la federacion", "CLAVE DE LA FEDERACION"},
        {"Clave de la entidad", "CLAVE DE LA ENTIDAD"},
        {"Clave de nivel de la entidad", "CLAVE DE NIVEL DE LA ENTIDAD"},
        {"SubReporte", "SUBREPORTE"},
        {"Numero de secuencia", "NUMERO DE SECUENCIA"}};
    columns.insert(columns.end(), own.begin(), own.end());
    const std::pair<wxTextCtrl*, wxTextCtrl*> fields = report.AddBranchYearPeriod();
    CsvLayout csv;
    report.SetColumns(CaptionedColumns(columns, csv));
    csv.columns = static_cast<int>(columns.size());
    csv.echo = false;
    const std::string format = std::string("select * from ") + function + "(%i, %i, %i);";
    wxTextCtrl* year = fields.first;
    wxTextCtrl* period = fields.second;
    ReportDialogFrame* frame = &report;
    report.SetQuery([frame, format, year, period] {
        return FormatCommand(format.c_str(), frame->BranchId(), ReportNumber(year->GetValue()),
                             ReportNumber(period->GetValue()));
    });
    report.SetCsv(csvFile, csv);
    report.Finish();
    return fields;
}
