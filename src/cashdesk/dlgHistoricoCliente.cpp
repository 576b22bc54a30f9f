// dlgHistoricoCliente on the enquiry windows' frame; the client block from cCliente.
#include "cashdesk/dlgHistoricoCliente.h"
#include "common/Command.h"
#include "common/Guarded.h"
#include "model/cCliente.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgHistoricoCliente, wxDialog)
    EVT_TOOL(EnquiryGridWindow::kPdfTool, dlgHistoricoCliente::OnExportPdf)
    EVT_TOOL(EnquiryGridWindow::kCsvTool, dlgHistoricoCliente::OnExportCsv)
wxEND_EVENT_TABLE()
// clang-format on

dlgHistoricoCliente::dlgHistoricoCliente(wxWindow* parent, int32_t clienteID)
    : wxDialog(parent, wxID_ANY, "Historico de movimientos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_frame(this), m_clienteID(clienteID)
{
    EnquiryLayout layout;
    layout.exports = true;
    layout.gridSize = wxSize(1280, 600);
    layout.keepsRows = true;
    m_frame.Build(layout, {{"Fecha", 100, ReportCell::Date},
                           {"Serie", 50},
                           {"Folio", 100},
                           {"Deposito", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Retiro", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Interes", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Moratorio", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"IVA", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"ISR", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"IDE", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {"Total", 100, ReportCell::Amount, EnquiryAlign::Right},
                           {wxString::FromUTF8("Descripción"), 200}});
    FillHistoricoCliente();
    m_frame.Finish();
}

void dlgHistoricoCliente::FillHistoricoCliente()
{
    // A client that cannot be read leaves the key and names empty; the server's message is shown.
    cCliente cliente;
    cliente.Clear();
    cliente.ClienteID = m_clienteID;
    cliente.Modified = 1;
    RunGuarded([&] { cliente.Load(); });
    if (cliente.NotFound) cliente.Clear();
    m_header.Clear();
    m_header.AddClient(cliente);
    m_header.AddBlank();
    m_header.AddBlank();
    m_frame.Fill(FormatCommand("select * from shistoricocliente(%li);", static_cast<long>(m_clienteID)));
}

void dlgHistoricoCliente::OnExportPdf(wxCommandEvent&)
{
    EnquiryPdf pdf;
    pdf.fileName = "historicomovimientos.pdf";
    pdf.title = "HISTORICO DE MOVIMIENTOS";
    pdf.titles = {"FECHA", "SERIE", "FOLIO", "DEPOSITO", "RETIRO", "INTERES",
                  "MORATORIO", "IVA", "ISR", "IDE", "TOTAL", "DESCRIPCION"};
    pdf.widths = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 20, 30};
    pdf.aligns = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0};
    pdf.fontSize = 6;
    m_frame.ExportPdf(pdf, &m_header);
}

void dlgHistoricoCliente::OnExportCsv(wxCommandEvent&)
{
    m_frame.ExportCsv("historicomovimientos.csv",
                      "FECHA|SERIE|FOLIO|DEPOSITO|RETIRO|INTERES|MORATORIO|IVA|ISR|IDE|TOTAL|DESCRIPCION");
}
