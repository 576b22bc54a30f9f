// dlgFoliosGrid on rfolios, composed on the shared report frame.
#include "reports/cash/dlgFoliosGrid.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"

namespace {

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.rowsFromResult = true; // a month's rows refresh in about the time of their query
    layout.filterColumns = 10;
    layout.helpId = 10012;
    layout.helpTopic = 333;
    layout.gridSize = wxSize(1050, 450);
    return layout;
}

} // namespace

dlgFoliosGrid::dlgFoliosGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de folios", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice(-1);
    m_report.AddLabel(" Fecha Inicial:");
    m_inicial = m_report.AddDatePicker(10010);
    m_report.AddLabel(" Fecha Final:");
    m_final = m_report.AddDatePicker(10011);
    m_report.AddLabel(" Serie:", false);
    m_serie = m_report.AddTextField(3, 4, gSerie);
    m_report.AddLabel(" Estatus:");
    wxArrayString estatus;
    estatus.Add(kTodos);
    estatus.Add("VIGENTES");
    estatus.Add("CANCELADO");
    m_estatus = m_report.AddChoice(10009, -1, estatus, "Estatus");

    // The grid shows the result's columns in its own order, and the files keep the grid's.
    ReportColumn poliza{"Poliza", 125};
    poliza.source = 3;
    ReportColumn fecha{"Fecha", 125, ReportCell::Date};
    fecha.source = 2;
    ReportColumn clave{"Clave", 150};
    clave.source = 4;
    ReportColumn monto{"Monto", 120, ReportCell::Amount};
    monto.source = 6;
    ReportColumn concepto{"Concepto", 300};
    concepto.source = 5;
    m_report.SetColumns({{"Folio", 100}, {"Serie", 100}, poliza, fecha, clave, monto, concepto});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    m_report.SetPdf({"folios.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"FOLIO", "SERIE", "POLIZA", "FECHA", "CLAVE", "MONTO", "CONCEPTO"},
                     {20, 20, 20, 20, 20, 30, 70},
                     {2, 1, 1, 1, 1, 2, 0}});
    m_report.SetCsv("folios.csv", "FOLIO|SERIE|POLIZA|FECHA|CLAVE|MONTO|CONCEPTO");
    m_report.Finish();
}

// The status by the position of its entry: 0 "<TODOS>", 1 "VIGENTES", 2 "CANCELADO", -1 while none is chosen.
std::string dlgFoliosGrid::Query() const
{
    return FormatCommand("select * from rfolios(%i,'%s', '%s','%s', %i);", m_report.BranchId(),
                         ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL, m_serie->GetValue(),
                         m_estatus->GetSelection());
}

// Two blanks after "DEL", as the printed report always had.
wxString dlgFoliosGrid::Title() const
{
    return DateRangeTitle("FOLIOS DEL  ");
}
