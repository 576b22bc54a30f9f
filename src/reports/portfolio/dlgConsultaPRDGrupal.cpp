// dlgConsultaPRDGrupal on sconsultasaldoprestamosdgrupales.
#include "reports/portfolio/dlgConsultaPRDGrupal.h"
#include "common/Command.h"
#include "reports/portfolio/LoanMovements.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgConsultaPRDGrupal, wxDialog)
    EVT_TOOL(EnquiryGridWindow::kPdfTool, dlgConsultaPRDGrupal::OnExportPdf)
    EVT_TOOL(EnquiryGridWindow::kCsvTool, dlgConsultaPRDGrupal::OnExportCsv)
wxEND_EVENT_TABLE()
// clang-format on

dlgConsultaPRDGrupal::dlgConsultaPRDGrupal(wxWindow* parent, long prestamoID)
    : wxDialog(parent, wxID_ANY, "Analitico de Abonos de Prestamo Grupales", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      EnquiryWindowParts(this), m_prestamoID(prestamoID)
{
    EnquiryLayout layout;
    layout.exports = true;
    layout.gridSize = wxSize(950, 300);
    layout.keepsRows = true;
    // Uses the same column set as dlgConsultaPRD, so the rows of the group query have to suit
    // those columns too.
    m_frame.Build(layout, LoanMovementColumns());
    FillGrid();
    m_frame.Finish();
}

void dlgConsultaPRDGrupal::FillGrid()
{
    // The id is the one the balance window reads from its loans grid in group mode, and it goes to
    // the group function, not to the one for a single loan.
    m_frame.Fill(FormatCommand("select * from sconsultasaldoprestamosdgrupales(%li);", m_prestamoID));
}

void dlgConsultaPRDGrupal::OnExportPdf(wxCommandEvent&)
{
    // No header block is passed, unlike in dlgConsultaPRD, so the title is all this call supplies
    // to identify the report.
    m_frame.ExportPdf(LoanMovementPdf("ANALITICO DE MOVIMIENTOS DE PRESTAMOS GRUPALES"));
}

void dlgConsultaPRDGrupal::OnExportCsv(wxCommandEvent&)
{
    m_frame.ExportCsv(kLoanMovementCsv, kLoanMovementCsvHeader);
}
