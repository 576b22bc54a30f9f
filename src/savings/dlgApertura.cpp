// dlgApertura on ClientKeyLookup and ContratosLista.
#include "savings/dlgApertura.h"
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ClienteLookups.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "savings/PrintContratoInversion.h"
#include "shell/Help.h"

namespace {
// Finds a client by key, then lists, opens and prints his contracts. A search sets the client's
// id, name and found key together; the contract list asks for the id through a callback and calls
// RefreshClient once its editor has closed. Toolbar tools and function keys send the same command
// ids, so both reach the same handlers.
const int kBuscarId = 10005;
const int kNuevoId = 10006;
const int kEditarId = 10007;
const int kContratoId = 10008;
const int kAyudaId = 10009;
const int kHelpTopic = 25;
// The list shows at least so many rows after a search.
const int kFilasVacias = 10;
} // namespace

dlgApertura::dlgApertura(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Apertura de contratos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    box->Add(new wxStaticText(area, wxID_ANY, "Clave:", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), cell);
    m_clave = new wxTextCtrl(area, wxID_ANY, gHomoclave, wxDefaultPosition, wxSize(120, -1));
    // No key is longer than a client's.
    m_clave->SetMaxLength(20);
    box->Add(m_clave, cell);
    m_nombre = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(350, -1), wxTE_READONLY);
    m_nombre->SetBackgroundColour(wxColour(237, 236, 235));
    m_nombre->SetForegroundColour(wxColour(0, 0, 255));
    box->Add(m_nombre, cell);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    m_toolbar = MakeReportToolBar(this, true);
    m_toolbar->SetWindowStyleFlag(m_toolbar->GetWindowStyleFlag() | wxTB_NODIVIDER | wxBORDER_NONE);
    AddReportTool(m_toolbar, kBuscarId, "F3-Buscar", "Buscar", "buscar");
    m_toolbar->AddSeparator();
    AddReportTool(m_toolbar, kNuevoId, "F4-Nuevo", "Nuevo", "nuevo");
    AddReportTool(m_toolbar, kEditarId, "F5-Editar", "Editar", "editar");
    AddReportTool(m_toolbar, kContratoId, "F6-Contrato", "Contrato", "imprimir");
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    // The list must exist before the next line, because Grid() reaches through m_lista without a
    // check. The first callback reads m_clienteId at the time of the call, so a command gets the
    // client current then, not the one known when the window was built.
    m_lista.reset(new ContratosLista(this, [this] { return m_clienteId; }, [this] { RefreshClient(); }));
    top->Add(Grid(), wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);

    Bind(wxEVT_MENU, &dlgApertura::OnBuscar, this, kBuscarId);
    Bind(wxEVT_MENU, &dlgApertura::OnNuevo, this, kNuevoId);
    Bind(wxEVT_MENU, &dlgApertura::OnEditar, this, kEditarId);
    Bind(wxEVT_MENU, &dlgApertura::OnContrato, this, kContratoId);
    Bind(wxEVT_MENU, &dlgApertura::OnAyuda, this, kAyudaId);
    wxAcceleratorEntry keys[5];
    keys[0].Set(wxACCEL_NORMAL, WXK_F3, kBuscarId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F4, kNuevoId);
    keys[2].Set(wxACCEL_NORMAL, WXK_F5, kEditarId);
    keys[3].Set(wxACCEL_NORMAL, WXK_F6, kContratoId);
    keys[4].Set(wxACCEL_NORMAL, WXK_F1, kAyudaId);
    SetAcceleratorTable(wxAcceleratorTable(5, keys));
    m_clave->SetFocus();
}

dlgApertura::~dlgApertura() = default;

void dlgApertura::FillContratos(long clienteId) { m_lista->FillContratos(clienteId); }

void dlgApertura::OnBuscar(wxCommandEvent&)
{
    long clienteId = 0;
    wxString nombre;
    // The lookup writes into locals, so the client on show is untouched until the result is known.
    const ClientKeyResult result = ClientKeyLookup(this, m_clave, clienteId, nullptr, &nombre);
    if (result == ClientKeyResult::NoChoice) {
        // Nothing chosen: the client shown stays; the emptied key field gets the branch's prefix back.
        m_clave->ChangeValue(gHomoclave);
        return;
    }
    // Done before the two remaining results part, so that after NotFound no id, name or key of the
    // previous client is left for a command to use.
    m_clienteId = 0;
    m_nombre->ChangeValue(wxEmptyString);
    m_claveCliente.clear();
    if (result == ClientKeyResult::NotFound) {
        // The list showed the previous client's contracts.
        m_lista->Reset(kFilasVacias);
        return;
    }
    LogLine("Encontro cliente");
    m_clienteId = clienteId;
    m_nombre->ChangeValue(nombre);
    // Kept apart from the field because the user may type another key before the contract editor
    // is used; RefreshClient looks up this copy.
    m_claveCliente = ToLatin1CString(m_clave->GetValue());
    ShowClientNotices(m_clienteId);
    // FillContratos leaves rows past its list untouched, so the grid is emptied first: after a
    // client with 8 contracts, one with 3 would otherwise still show 5 rows of the former. Here he
    // gets 3 rows filled and 7 blank.
    m_lista->Reset(kFilasVacias);
    FillContratos(m_clienteId);
}

// The list's callback after its editor. It fills the grid without a Reset, so the rows stay in
// place, but FillContratos forgets the pick: a row must be picked again before the next edit or
// print.
void dlgApertura::RefreshClient()
{
    LogLine("Buscar cliente en base a la captura ");
    // The client the list belongs to, by the key he was found with.
    RunGuarded([&] {
        const ClientKeyMatch match = MatchClientKey(m_claveCliente);
        // On a miss only the name changes; the id and the listed contracts stay as they were.
        if (match.clienteId <= 0) {
            m_nombre->ChangeValue("NO ENCONTRADO");
            return;
        }
        m_clienteId = match.clienteId;
        m_nombre->ChangeValue(match.nombre);
        FillContratos(m_clienteId);
    });
}

void dlgApertura::OnNuevo(wxCommandEvent&) { m_lista->Nuevo(); }

void dlgApertura::OnEditar(wxCommandEvent&) { m_lista->Editar(); }

// Without a picked contract the id is 0, which the route of this window refuses with a message
// before it asks the server.
void dlgApertura::OnContrato(wxCommandEvent&) { PrintContratoInversion(m_lista->PickedContrato(), true); }

void dlgApertura::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
