// dlgCuentasContratos on the client list's row hand-over and ContratosLista.
#include "savings/dlgCuentasContratos.h"
#include <string>
#include <wx/sizer.h>
#include "clients/ClienteLookups.h"
#include "common/Session.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/cCliente.h"
#include "savings/PrintContratoInversion.h"
#include "shell/Help.h"

namespace {
// These ids tie each command together: the toolbar tool, the wxEVT_MENU binding and the
// accelerator key all use the same one, so a click and its key end in the same handler.
const int kNuevoId = 10006;
const int kEditarId = 10007;
const int kContratoId = 10008;
const int kAyudaId = 10009;
const int kHelpTopic = 25;
} // namespace

dlgCuentasContratos::dlgCuentasContratos(wxWindow* parent, int row)
    : wxDialog(parent, wxID_ANY, "Apertura de cuentas y contratos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this, true);
    // The new flags are OR-ed onto the current style so that what MakeReportToolBar set is kept.
    m_toolbar->SetWindowStyleFlag(m_toolbar->GetWindowStyleFlag() | wxTB_NODIVIDER | wxBORDER_NONE);
    AddSeparatedTools(m_toolbar, {{kNuevoId, "Nuevo", "Nuevo", "nuevo"},
                                  {kEditarId, "Editar", "Editar", "editar"},
                                  {kContratoId, "Contrato", "Contrato", "imprimir"}});
    top->Add(m_toolbar, wxSizerFlags().Expand());
    // The list gets callbacks, not values: the first reads m_clienteId each time it is called, so
    // it sees the client even though the member is still 0 here. Grid() on the next line goes
    // through m_lista, so the list has to exist first.
    m_lista.reset(new ContratosLista(this, [this] { return m_clienteId; }, [this] { RefreshList(); }));
    top->Add(Grid(), wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);

    Bind(wxEVT_MENU, &dlgCuentasContratos::OnNuevo, this, kNuevoId);
    Bind(wxEVT_MENU, &dlgCuentasContratos::OnEditar, this, kEditarId);
    Bind(wxEVT_MENU, &dlgCuentasContratos::OnContrato, this, kContratoId);
    Bind(wxEVT_MENU, &dlgCuentasContratos::OnAyuda, this, kAyudaId);
    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_NORMAL, WXK_F4, kNuevoId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F5, kEditarId);
    keys[2].Set(wxACCEL_NORMAL, WXK_F6, kContratoId);
    keys[3].Set(wxACCEL_NORMAL, WXK_F1, kAyudaId);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));

    // The client list counts its rows from the highest client id down.
    LogLine("ClienteID " + std::to_string(row));
    // A row without a client leaves m_clienteId at 0, and the list is then filled for client 0.
    if (const cCliente* cliente = FindClienteByRow(row)) {
        LogLine(std::string("Cliente ") + cliente->Nombre);
        m_clienteId = cliente->ClienteID;
    }
    m_lista->FillContratos(m_clienteId);
}

// Members are destroyed before the wxDialog base, so m_lista goes while the dialog's child windows
// still exist.
dlgCuentasContratos::~dlgCuentasContratos() = default;

// Given to the list as its second callback. It refills for the client found at opening; the row is
// not looked up again.
void dlgCuentasContratos::RefreshList()
{
    LogLine("Buscar cliente en base a la captura ");
    m_lista->FillContratos(m_clienteId);
}

// New and edit are left to the list, which reaches the client through the callback it got at
// construction.
void dlgCuentasContratos::OnNuevo(wxCommandEvent&) { m_lista->Nuevo(); }

void dlgCuentasContratos::OnEditar(wxCommandEvent&) { m_lista->Editar(); }

// Whatever is picked, none included: the form's own error follows when there is nothing to print.
void dlgCuentasContratos::OnContrato(wxCommandEvent&) { PrintContratoInversion(m_lista->PickedContrato(), false); }

void dlgCuentasContratos::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
