// dlgConsultaHD on the three-argument sconsultasaldod; the header from the client and the savings product.
#include "reports/portfolio/dlgConsultaHD.h"
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Text.h"
#include "model/cCliente.h"
#include "model/cProductoP.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgConsultaHD, wxDialog)
    EVT_TOOL(EnquiryGridWindow::kPdfTool, dlgConsultaHD::OnExportPdf)
    EVT_TOOL(EnquiryGridWindow::kCsvTool, dlgConsultaHD::OnExportCsv)
wxEND_EVENT_TABLE()
// clang-format on

dlgConsultaHD::dlgConsultaHD(wxWindow* parent, long clienteID, wxString tipo, long contratoID)
    : wxDialog(parent, wxID_ANY, "Analitico de Haberes", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      EnquiryWindowParts(this), m_clienteID(clienteID), m_tipo(std::move(tipo)), m_contratoID(contratoID)
{
    EnquiryLayout layout;
    layout.exports = true;
    layout.gridSize = wxSize(930, 300);
    layout.keepsRows = true;
    // These seven columns set the order that the PDF lists and the CSV heading repeat.
    m_frame.Build(layout, {{"Fecha", 100, ReportCell::Date},
                           {"Serie", 100},
                           {"Folio", 100},
                           {"Deposito", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Retiro", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Saldo", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Concepto", 300}});
    FillGrid();
    m_frame.Finish();
}

void dlgConsultaHD::FillGrid()
{
    // A client or product that cannot be read leaves its values empty; the server's message is shown.
    cCliente cliente;
    cProductoP producto;
    cliente.Clear();
    // Set after Clear, so that the reset cannot wipe the id that Load is to look up.
    cliente.ClienteID = static_cast<int32_t>(m_clienteID);
    cliente.Modified = 1;
    // Both loads share one guard, so a client that fails to load also skips the product and leaves
    // its description unread.
    RunGuarded([&] {
        cliente.Load();
        // The product type travels as Latin-1 text. The temporary string behind c_str lives until
        // the end of this statement, which covers the call.
        producto.SetProductoID(ToLatin1CString(m_tipo).c_str());
        producto.Load();
    });
    // The block is a member and is built anew at each fill; without this a second FillGrid would
    // add the same lines again.
    m_header.Clear();
    m_header.AddClient(cliente);
    m_header.AddBlank();
    m_header.Add("PRODUCTO:", FromLatin1(producto.Descripcion));
    m_header.AddBlank();
    // The result of the guard is not tested, so the movements are asked for even when the header
    // could not be read.
    m_frame.Fill(FormatCommand("select * from sconsultasaldod(%li,'%s', %li);", m_clienteID, m_tipo, m_contratoID));
}

void dlgConsultaHD::OnExportPdf(wxCommandEvent&)
{
    EnquiryPdf pdf;
    pdf.fileName = "detallemovimientos.pdf";
    pdf.title = "ANALITICO DE MOVIMIENTOS DE HABERES";
    pdf.titles = {"FECHA", "SERIE", "FOLIO", "DEPOSITO", "RETIRO", "SALDO", "CONCEPTO"};
    // Six columns of 20 and one of 80 for the concept make 200 in all; the three amounts, at
    // positions 3 to 5, have alignment 2 where the others have 0.
    pdf.widths = {20, 20, 20, 20, 20, 20, 80};
    pdf.aligns = {0, 0, 0, 2, 2, 2, 0};
    m_frame.ExportPdf(pdf, &m_header);
}

void dlgConsultaHD::OnExportCsv(wxCommandEvent&)
{
    m_frame.ExportCsv("detallemovimientos.csv", "FECHA|SERIE|FOLIO|DEPOSITO|RETIRO|SALDO|CONCEPTO");
}
