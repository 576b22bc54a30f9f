// dlgDocumentosP on sdocumentoprestamo, udocumento and the loan's scan transfers (udocprestamo, sdocprestamo,
// ddocprestamo).
#include "loans/dlgDocumentosP.h"
#include <wx/sizer.h>
#include "common/Command.h"
#include "common/Session.h"
#include "model/EntityRecord.h"
#include "model/cDocumento.h"
#include "shell/Help.h"

namespace {
// Connects a loan's document checklist to its toolbar, keys and grid events. The constructor gives
// DocumentChecklist four callbacks that go through m_prestamo: one settles which loan a document
// belongs to, the others export, store and delete its scan. The view, capture and delete handlers
// only forward to the checklist, which holds the table and calls back when it needs a transfer.
const int kHelpTopic = 25;
} // namespace

wxBEGIN_EVENT_TABLE(dlgDocumentosP, wxDialog)
    EVT_MENU(DocumentChecklist::IdNuevo, dlgDocumentosP::OnNuevo)
    EVT_MENU(DocumentChecklist::IdGuardar, dlgDocumentosP::OnGuardar)
    EVT_GRID_CELL_LEFT_CLICK(dlgDocumentosP::OnClickCelda)
    EVT_MENU(DocumentChecklist::IdAyuda, dlgDocumentosP::OnAyuda)
    EVT_GRID_CELL_LEFT_DCLICK(dlgDocumentosP::OnDobleClickCelda)
    EVT_TOOL(DocumentChecklist::IdVerDocumento, dlgDocumentosP::OnVisualizar)
    EVT_TOOL(DocumentChecklist::IdCapturar, dlgDocumentosP::OnCapturar)
    EVT_TOOL(DocumentChecklist::IdBorrar, dlgDocumentosP::OnBorrar)
wxEND_EVENT_TABLE()

dlgDocumentosP::dlgDocumentosP(wxWindow* parent, long prestamoID)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Check-List Documentación"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prestamoId(prestamoID),
      m_checklist(this,
                  DocumentTransfers{[this](const cDocumento& doc) {
                                        // The document's own loan id replaces the one the window
                                        // was opened with, in the window and in m_prestamo, so
                                        // both name the same loan.
                                        m_prestamoId = doc.PrestamoID;
                                        AssignField(m_prestamo.PrestamoID, doc.PrestamoID, m_prestamo.Modified);
                                        return m_prestamoId;
                                    },
                                    [this](long prestamo, int32_t tipo) {
                                        return m_prestamo.ExportDocument(static_cast<int32_t>(prestamo), tipo);
                                    },
                                    [this](const std::string& path, long prestamo, int32_t tipo) {
                                        m_prestamo.StoreDocument(path, static_cast<int32_t>(prestamo), tipo);
                                    },
                                    [this](long prestamo, int32_t tipo) {
                                        // The type goes first here, while StoreDocument and
                                        // ExportDocument take the loan before it. Both values are
                                        // int32_t, so a swapped pair would still compile.
                                        m_prestamo.DeleteDocument(tipo, static_cast<int32_t>(prestamo));
                                    }},
                  true)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(DocumentChecklist::MakeToolBar(this, false), wxSizerFlags());
    auto* fila = new wxBoxSizer(wxHORIZONTAL);
    fila->Add(m_checklist.Table(), wxSizerFlags(1).Expand());
    top->Add(fila, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    Centre(wxBOTH);
    DocumentChecklist::SetKeys(this);

    LogLine("PrestamoID " + std::to_string(prestamoID));
    // Filled last: the sizer has been fitted and the minimum size taken by now, so neither depends
    // on the loan's rows.
    FillGrid();
}

void dlgDocumentosP::FillGrid()
{
    // Uses m_prestamoId as it stands at the call. The first callback may change it later, so a
    // second fill would list the loan of the last document worked on.
    m_checklist.Fill(FormatCommand("SELECT * from sdocumentoprestamo(%li);", m_prestamoId));
}

void dlgDocumentosP::OnClickCelda(wxGridEvent& event)
{
    m_checklist.CellLeftClick(event.GetRow(), event.GetCol());
    // Skip passes the click on to the grid, which still has to move its cursor.
    event.Skip();
}

void dlgDocumentosP::OnDobleClickCelda(wxGridEvent& event)
{
    LogLine("Editar");
    event.Skip();
}

void dlgDocumentosP::OnVisualizar(wxCommandEvent&) { m_checklist.View(); }

void dlgDocumentosP::OnCapturar(wxCommandEvent&) { m_checklist.Capture(); }

void dlgDocumentosP::OnBorrar(wxCommandEvent&) { m_checklist.Delete(); }

void dlgDocumentosP::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

void dlgDocumentosP::OnNuevo(wxCommandEvent&) { LogLine("Nuevo"); }

void dlgDocumentosP::OnGuardar(wxCommandEvent&) { LogLine(""); }
