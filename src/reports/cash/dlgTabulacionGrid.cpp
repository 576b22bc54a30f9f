// dlgTabulacionGrid on rtabulacion, composed on the shared report frame.
#include "reports/cash/dlgTabulacionGrid.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Text.h"

namespace {

// Sets up a one-day report on the shared frame m_report: first the frame's layout, then in the
// constructor the filters, the nine columns, the files and the callbacks. Query and Title run only
// when called back, so they use the branch, day and serie as they stand then. The date picker is
// kept in the inherited m_fecha.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.rowsFromResult = true; // a busy day's lines refresh in about the time of their query
    layout.filterColumns = 8;
    layout.helpId = 10010;
    layout.helpTopic = 331;
    layout.gridSize = wxSize(900, 500);
    return layout;
}

} // namespace

dlgTabulacionGrid::dlgTabulacionGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de tabulación"), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      DateReportParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice();
    // The two blanks bring the filter items to eight, the filterColumns of the layout: two
    // labelled fields, the blanks, then two more labelled fields.
    m_report.AddBlank();
    m_report.AddBlank();
    m_report.AddLabel("Fecha:");
    m_fecha = m_report.AddDatePicker(10009);
    m_report.AddLabel("    Serie:", false);
    // gSerie is only the starting text; Query sends whatever the field holds.
    m_serie = m_report.AddTextField(3, 4, gSerie);

    m_report.SetColumns({{"Trans.", 70},
                         {"Cantidad", 75, ReportCell::Amount},
                         {"Valor", 100, ReportCell::Amount},
                         {"Total", 100, ReportCell::Amount},
                         {"Instrumento", 105},
                         {"Cheque", 100},
                         {"Cuenta", 110},
                         {"Banco", 110},
                         {"Folio", 110}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The PDF's seventh title reads "CUENTE", as the printed report always has.
    m_report.SetPdf({"tabulacion.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {wxString::FromUTF8("TRANSACCIÓN"), "CANTIDAD", "VALOR", "TOTAL", "INSTRUMENTO", "CHEQUE",
                      "CUENTE", "BANCO", "FOLIO"},
                     {18, 15, 20, 20, 30, 15, 30, 30, 20},
                     {2, 2, 2, 2, 0, 0, 0, 0, 2}});
    // FromUTF8 keeps the accent whatever the locale; a plain narrow literal would be converted by
    // the current one.
    m_report.SetCsv("tabulacion.csv",
                    wxString::FromUTF8("TRANSACCIÓN|CANTIDAD|VALOR|TOTAL|INSTRUMENTO|CHEQUE|CUENTA|BANCO|FOLIO"));
    m_report.Finish();
}

std::string dlgTabulacionGrid::Query() const
{
    // The temporary ReportDate lives until the whole expression ends, so its text is still there
    // while FormatCommand reads it.
    return FormatCommand("select * from rtabulacion(%i,'%s','%s');", m_report.BranchId(), ReportDate(m_fecha).TextoSQL,
                         m_serie->GetValue());
}

wxString dlgTabulacionGrid::Title() const
{
    return DateTitle(wxString::FromUTF8("TABULACIÓN"));
}
