// dlgDocumentos on sdocumentoingreso, udocumento and the client's scan transfers (udoc, sdoc, ddoc).
#include "clients/dlgDocumentos.h"
#include <wx/sizer.h>
#include "clients/ClienteLookups.h"
#include "common/Command.h"
#include "common/Session.h"
#include "model/cDocumento.h"
#include "shell/Help.h"

namespace {
// Ties one client to a DocumentChecklist, which does the work on the documents. The constructor
// resolves the list row to a client id, and FillGrid queries with that id. Clicks and tool
// commands are forwarded to the checklist, which reaches the stored scans through the four
// functions it is given at construction.
const int kHelpTopic = 25;
} // namespace

wxBEGIN_EVENT_TABLE(dlgDocumentos, wxDialog)
    EVT_MENU(DocumentChecklist::IdNuevo, dlgDocumentos::OnNuevo)
    EVT_MENU(DocumentChecklist::IdGuardar, dlgDocumentos::OnGuardar)
    EVT_MENU(DocumentChecklist::IdAyuda, dlgDocumentos::OnAyuda)
    EVT_TOOL(DocumentChecklist::IdVerDocumento, dlgDocumentos::OnVerDocumento)
    EVT_TOOL(DocumentChecklist::IdCapturar, dlgDocumentos::OnCapturar)
    EVT_TOOL(DocumentChecklist::IdBorrar, dlgDocumentos::OnBorrar)
    EVT_GRID_CELL_LEFT_CLICK(dlgDocumentos::OnCellLeftClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgDocumentos::OnCellDoubleClick)
wxEND_EVENT_TABLE()

dlgDocumentos::dlgDocumentos(wxWindow* parent, int row)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Check-List Documentación"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_checklist(this, DocumentTransfers{
                            [this](const cDocumento& doc) {
                                // Asking for a document's client also makes that client the
                                // window's current one: a later FillGrid or ClienteID() would use
                                // the new id.
                                m_clienteId = doc.ClienteID;
                                m_cliente.ClienteID = doc.ClienteID;
                                return m_clienteId;
                            },
                            [](long cliente, int32_t tipo) {
                                // The checklist passes the client as a long, while the cCliente
                                // calls get 32 bits, hence the cast here and in the next two
                                // functions.
                                return cCliente::LoadDocumentFile(static_cast<int32_t>(cliente), tipo);
                            },
                            [](const std::string& path, long cliente, int32_t tipo) {
                                cCliente::SaveDocumentFile(path, static_cast<int32_t>(cliente), tipo);
                            },
                            [](long cliente, int32_t tipo) {
                                cCliente::DeleteDocumentFile(static_cast<int32_t>(cliente), tipo);
                            }})
{
    m_cliente.Clear();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(DocumentChecklist::MakeToolBar(this, true), wxSizerFlags());
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    row1->Add(m_checklist.Table(), wxSizerFlags(1).Expand());
    top->Add(row1, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    Centre(wxBOTH);
    DocumentChecklist::SetKeys(this);

    LogLine("ClienteID " + std::to_string(row));
    const cCliente* cliente = FindClienteByRow(row);
    LogLine(std::string("Cliente ") + (cliente ? cliente->Nombre : ""));
    // Must be set before FillGrid, which puts it into the query. A row without a client gives id
    // 0.
    m_clienteId = cliente ? cliente->ClienteID : 0;
    FillGrid();
}

// For client 57 the command is "SELECT * from sdocumentoingreso(57);". The %li matches the long
// type of m_clienteId.
void dlgDocumentos::FillGrid() { m_checklist.Fill(FormatCommand("SELECT * from sdocumentoingreso(%li);", m_clienteId)); }

void dlgDocumentos::OnCellLeftClick(wxGridEvent& event)
{
    m_checklist.CellLeftClick(event.GetRow(), event.GetCol());
    // Lets the grid go on with its own handling of the click, such as moving the cursor; without
    // it the click would end here.
    event.Skip();
}

void dlgDocumentos::OnCellDoubleClick(wxGridEvent& event)
{
    LogLine("Editar");
    event.Skip();
}

// Neither a row nor a client is passed to View, Capture or Delete; the checklist has to know the
// document itself.
void dlgDocumentos::OnVerDocumento(wxCommandEvent&) { m_checklist.View(); }

void dlgDocumentos::OnCapturar(wxCommandEvent&) { m_checklist.Capture(); }

void dlgDocumentos::OnBorrar(wxCommandEvent&) { m_checklist.Delete(); }

void dlgDocumentos::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

void dlgDocumentos::OnNuevo(wxCommandEvent&) { LogLine("Nuevo"); }

void dlgDocumentos::OnGuardar(wxCommandEvent&) { LogLine(""); }
