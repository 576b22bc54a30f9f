// dlgConsultaPRD on sconsultasaldoprestamosd; the header from the loan, its client and its product.
#include "reports/portfolio/dlgConsultaPRD.h"
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Text.h"
#include "model/cCliente.h"
#include "model/cPrestamo.h"
#include "model/cProductoA.h"
#include "reports/portfolio/LoanMovements.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgConsultaPRD, wxDialog)
    EVT_TOOL(EnquiryGridWindow::kPdfTool, dlgConsultaPRD::OnExportPdf)
    EVT_TOOL(EnquiryGridWindow::kCsvTool, dlgConsultaPRD::OnExportCsv)
wxEND_EVENT_TABLE()
// clang-format on

dlgConsultaPRD::dlgConsultaPRD(wxWindow* parent, long prestamoID)
    : wxDialog(parent, wxID_ANY, "Analitico de Prestamo", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      EnquiryWindowParts(this), m_prestamoID(prestamoID)
{
    EnquiryLayout layout;
    layout.exports = true;
    layout.gridSize = wxSize(950, 300);
    layout.rowSelection = false;
    layout.keepsRows = true;
    // The columns, the PDF layout and the CSV heading come from LoanMovements.h and also serve
    // dlgConsultaPRDGrupal, so a change there reaches both windows.
    m_frame.Build(layout, LoanMovementColumns());
    FillGrid();
    m_frame.Finish();
}

void dlgConsultaPRD::FillGrid()
{
    // A loan, client or product that cannot be read leaves its values empty; the server's message is shown.
    cPrestamo prestamo;
    cCliente cliente;
    cProductoA producto;
    // Cleared here because the guarded block below may end before it reaches either load.
    cliente.Clear();
    producto.Clear();
    prestamo.PrestamoID = static_cast<int32_t>(m_prestamoID);
    prestamo.Modified = 1;
    // The order matters: the loan supplies the client id and the product code that the next two
    // loads need. A failure at one step skips the rest, so a loan that cannot be read also leaves
    // client and product blank.
    RunGuarded([&] {
        prestamo.Load();
        cliente.ClienteID = prestamo.ClienteID;
        cliente.Modified = 1;
        cliente.Load();
        producto.SetProducto(prestamo.Producto);
        producto.Load();
    });
    // The block is a member, so it is emptied before it is built again; otherwise each fill would
    // lengthen it.
    m_header.Clear();
    m_header.AddClient(cliente);
    m_header.AddBlank();
    m_header.Add("PRESTAMO:", FromLatin1(prestamo.NoPrestamo));
    m_header.AddBlank();
    m_header.Add("PRODUCTO:", FromLatin1(producto.Descripcion));
    m_header.AddBlank();
    // Uses the id given to the constructor, not the loaded loan, so the movements are asked for
    // even when the header failed.
    m_frame.Fill(FormatCommand("select * from sconsultasaldoprestamosd(%li);", m_prestamoID));
}

void dlgConsultaPRD::OnExportPdf(wxCommandEvent&)
{
    m_frame.ExportPdf(LoanMovementPdf("ANALITICO DE MOVIMIENTOS DE PRESTAMOS"), &m_header);
}

void dlgConsultaPRD::OnExportCsv(wxCommandEvent&)
{
    m_frame.ExportCsv(kLoanMovementCsv, kLoanMovementCsvHeader);
}
