// dlgConsultaDev on sconsultadevengamiento, the daily accrual rule the accrual process books.
#include "reports/portfolio/dlgConsultaDev.h"
#include "common/Command.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgConsultaDev, wxDialog)
    EVT_TOOL(EnquiryGridWindow::kPdfTool, dlgConsultaDev::OnExportPdf)
    EVT_TOOL(EnquiryGridWindow::kCsvTool, dlgConsultaDev::OnExportCsv)
wxEND_EVENT_TABLE()
// clang-format on

dlgConsultaDev::dlgConsultaDev(wxWindow* parent, long prestamoID)
    : wxDialog(parent, wxID_ANY, "Consulta de Devengamiento de Prestamo", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      EnquiryWindowParts(this), m_prestamoID(prestamoID)
{
    EnquiryLayout layout;
    layout.exports = true;
    layout.gridSize = wxSize(800, 600);
    // Both exports work from the kept rows, so this setting goes together with exports.
    layout.keepsRows = true;
    // The order here is the order of the exported cells. A column added or moved also changes the
    // CSV heading and, if it comes before Atraso, the three PDF lists.
    m_frame.Build(layout, {{wxString::FromUTF8("Día"), 50, ReportCell::Text, EnquiryAlign::Right},
                           {"No Amort.", 80, ReportCell::Text, EnquiryAlign::Right},
                           {"Fecha", 100, ReportCell::Date, EnquiryAlign::Centre},
                           {"Sdo. Insoluto", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Sdo. Vigente", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Sdo. Vencido", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Int. Dev.", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Atraso", 100, ReportCell::Text, EnquiryAlign::Right}});
    // Runs after Build, which gives the frame the columns that the rows go into.
    FillGrid();
    m_frame.Finish();
}

void dlgConsultaDev::FillGrid()
{
    // The id is a long, which is what %li expects; another integer type would need a cast or
    // another placeholder.
    m_frame.Fill(FormatCommand("select * from sconsultadevengamiento(%li);", m_prestamoID));
}

void dlgConsultaDev::OnExportPdf(wxCommandEvent&)
{
    EnquiryPdf pdf;
    pdf.fileName = "devengadoprestamos.pdf";
    pdf.title = "ANALITICO DEVENGAMIENTO DE PRESTAMO";
    // Seven titles, widths and alignments stand for the first seven of the eight grid columns.
    // Atraso can be left out because it is the last one.
    pdf.titles = {"DIA", "NO AMORT", "FECHA", "SDO INSOLUTO", "SDO VIGENTE", "SDO VENCIDO", "INT. DEV."};
    pdf.widths = {7, 8, 16, 16, 16, 16, 16};
    pdf.aligns = {1, 1, 2, 2, 2, 2, 2};
    pdf.logs = true;
    m_frame.ExportPdf(pdf);
}

void dlgConsultaDev::OnExportCsv(wxCommandEvent&)
{
    // Eight names for eight grid columns, in grid order, parted by the bar character.
    m_frame.ExportCsv("devengadoprestamos.csv",
                      "DIA|NOAMORTIZACION|FECHA|SALDO INSOLUTO|SALDO VIGENTE|SALDO VENCIDO|INT. DEVENGADO|ATRASO");
}
