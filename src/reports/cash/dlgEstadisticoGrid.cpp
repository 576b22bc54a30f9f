// dlgEstadisticoGrid on restadistico_ctas, composed on the shared report frame.
#include "reports/cash/dlgEstadisticoGrid.h"
#include "common/Command.h"
#include "common/Text.h"

// wxDialog has to stay the first base: bases are built in the order of the class declaration, and
// DateReportParts receives this as the window to build on.
dlgEstadisticoGrid::dlgEstadisticoGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de estadístico de cuentas"), wxDefaultPosition,
               wxDefaultSize, kReportDialogStyle),
      DateReportParts(this, HelpReportLayout(10010, 332, wxSize(630, 450)))
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice(-1);
    m_report.AddBlank();
    m_report.AddBlank();
    m_report.AddLabel("Fecha:");
    m_fecha = m_report.AddDatePicker(10009);

    CsvLayout csv;
    // Four names split by bars, in the order of the grid's columns. The PDF has its own captions,
    // so renaming a column means changing it in three places.
    csv.header = wxString::FromUTF8("PRODUCTO|DESCRIPCIÓN|NO. REGISTROS|SALDO");
    csv.echo = false;
    // Built apart from the list below because its right alignment is set by name.
    ReportColumn registros{"No. Registros", 100};
    registros.right = true;
    m_report.SetColumns({{"Producto", 100},
                         {wxString::FromUTF8("Descripción"), 250},
                         registros,
                         {"Saldo", 150, ReportCell::Amount}});
    // Both functions read the filters when they are called, not now, so a refresh uses the branch
    // and date then chosen.
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    m_report.SetPdf({"estadistico.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"PRODUCTO", wxString::FromUTF8("DESCRIPCIÓN"), "NO. DE REGISTROS", "SALDO"},
                     {30, 70, 50, 50},
                     {1, 0, 1, 2}});
    m_report.SetCsv("estadistico.csv", csv);
    m_report.Finish();
}

// Passes the branch as a number and the date as quoted text. For branch 3 the command begins
// "select * from restadistico_ctas(3,'".
std::string dlgEstadisticoGrid::Query() const
{
    return FormatCommand("select * from restadistico_ctas(%i,'%s');", m_report.BranchId(), ReportDate(m_fecha).TextoSQL);
}

// The date as dd/mm/yyyy, one blank when the picker holds none.
wxString dlgEstadisticoGrid::Title() const
{
    return DateTitle("ESTADISTICO DE CUENTAS");
}
