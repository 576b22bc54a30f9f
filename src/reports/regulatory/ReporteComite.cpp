// The product schedules' and the committee reports' shared pieces.
#include "reports/regulatory/ReporteComite.h"
#include "common/Command.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include <string>

// Supplies the pieces for two families of regulatory windows. ComiteLayout starts from
// AnaliticoLayout and replaces four ids, keeping its other settings, such as the grid size and the
// help topic. BuildCedula fills a frame its caller has already constructed and finishes it, so the
// caller adds nothing afterwards.
ReportFrameLayout ComiteLayout(const wxSize &gridSize)
{
    ReportFrameLayout layout = AnaliticoLayout(gridSize);
    layout.refreshId = 10006;
    layout.csvId = 10005;
    layout.helpId = 10008;
    layout.branchId = 10007;
    return layout;
}

void BuildCedula(ReportDialogFrame &report, const std::vector<std::pair<const char *, const char *>> &columns,
                 const char *function, const wxString &csvFile, const wxString &title)
{
    report.AddLabel("Sucursal:");
    report.AddBranchChoice();
    // CaptionedColumns takes this layout as well as the columns, so the fields set below are
    // assigned after that call.
    CsvLayout csv;
    report.SetColumns(CaptionedColumns(columns, csv));
    csv.columns = static_cast<int>(columns.size());
    csv.echo = false;
    // Both title lines hold eleven fields, whatever the report's column count.
    wxString blanks;
    for (int i = 0; i < 10; ++i)
        blanks += "| ";
    csv.titleLine = title + blanks;
    csv.secondTitleLine = " " + blanks;
    const std::string format = std::string("select * from ") + function + "(%i);";
    // The callback outlives this function, so it holds its own copy of the format and a pointer to
    // the frame, which must still exist at each refresh.
    ReportDialogFrame *frame = &report;
    report.SetQuery([frame, format] { return FormatCommand(format.c_str(), frame->BranchId()); });
    report.SetCsv(csvFile, csv);
    report.Finish();
}
