// dlgInversion: the investment funding of the cash desk.
#include "savings/dlgInversion.h"
#include "cashdesk/ItemWindow.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"

// The ids come from the class's enum, and BuildLayout gives the same ones to the contract list and
// the save tool; an entry here whose id no control carries would never fire.
wxBEGIN_EVENT_TABLE(dlgInversion, wxDialog)
    EVT_COMBOBOX(dlgInversion::kContratoId, dlgInversion::OnAplicarA)
    EVT_TOOL(dlgInversion::kGuardarId, dlgInversion::OnGuardar)
wxEND_EVENT_TABLE()

dlgInversion::dlgInversion(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Inversión"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_clienteID(clienteID), m_transaccion(transaccion)
{
    // The layout has to come first: m_cantidad is handed to OpenItemWindow, and the callback
    // appends to m_contratos; both are null until BuildLayout has run.
    BuildLayout();
    OpenItemWindow([this] { FillContratos(); }, m_deposito, clienteID, clave, m_cantidad);
}

void dlgInversion::BuildLayout()
{
    ItemWindowLayout layout = BeginItemWindow(this, kGuardarId);
    m_toolbar = layout.toolbar;
    m_cantidad = MakeShownBox(layout.area, kCantidadId, wxTE_RIGHT, 15, 16);
    AddItemRow(layout, "Cantidad:", m_cantidad);
    m_contratos = MakeReportChoice(layout.area, kContratoId, kAnchoLista, wxArrayString());
    AddItemRow(layout, "Aplicar A:", m_contratos);
    EndItemWindow(this, layout, "Deposito");
}

// Leaves the answer as the session's result, which the callers read by position: 0 is the
// contract's id, 3 the product, 8 the number shown in the list and 11 the amount. A change to the
// columns of scontratoxcliente touches all three callers.
void dlgInversion::QueryContratos()
{
    RunCommand(FormatCommand("SELECT * from scontratoxcliente(%li) where estatuscontratoid=4;", m_clienteID),
               Echo::Bare);
}

// Appends without clearing, so it is meant to run once per window; a second call would list each
// contract twice. NumeroDeEntrada later takes the number back out of the text made here.
void dlgInversion::FillContratos()
{
    QueryContratos();
    for (int r = 0; r < ResultRows(); ++r) m_contratos->Append(ContractEntry(ResultValue(r, 3), ResultInt(r, 8)));
}

// Asks the database again and finds the contract by its number, not by its place in the list, so
// the amount shown is the current one. A contract no longer in the answer leaves the amount box as
// it was.
void dlgInversion::OnAplicarA(wxCommandEvent&)
{
    const wxString entrada = m_contratos->GetValue();
    LogLine(ToLatin1CString(entrada));
    RunGuarded([&] {
        QueryContratos();
        const int fila = ContractRowOfNumber(NumeroDeEntrada(entrada));
        if (fila >= 0) m_cantidad->ChangeValue(AmountToText(ParseAmount(ResultValue(fila, 11))));
        // The result is released only after the last value has been read from it.
        SetSessionResult(nullptr);
    });
}

void dlgInversion::OnGuardar(wxCommandEvent&)
{
    RunGuarded([this] {
        const int elegido = m_contratos->GetSelection();
        if (elegido == wxNOT_FOUND) ::Raise(Latin1(kSeleccioneContrato));
        const long numero = NumeroDeEntrada(m_contratos->GetString(elegido));
        // The amount and product are taken from this new answer, not from the text in m_cantidad,
        // which is there for display.
        QueryContratos();
        const int fila = ContractRowOfNumber(numero);
        // The contract was funded or cancelled since the list was filled.
        if (fila < 0) ::Raise(Latin1(kSeleccioneContrato));
        // Works on a copy: fields not set below keep what m_deposito held, and a refusal further
        // down leaves m_deposito unchanged.
        cDepositoInversion deposito(m_deposito);
        deposito.ContratoID = ResultInt(fila, 0);
        deposito.Importe = ParseAmount(ResultValue(fila, 11)).Valor;
        deposito.Efectivo = 0;
        CopyBounded(deposito.Producto, ResultValue(fila, 3));
        SetSessionResult(nullptr);
        // The funding is not in the database yet, so the query still offers a contract whose
        // deposit is already waiting in this session; this check keeps it from being added twice.
        if (InvestmentPending(deposito.ContratoID)) ::Raise(ContratoPendienteText(numero));
        // The negated comparison refuses zero and negative amounts, and also a NaN, which a test
        // for <= 0 would let through.
        if (!(deposito.Importe > 0)) ::Raise(Latin1(kImporteNoMayorCero));
        // The key is the size plus one: with two deposits waiting, the new one gets 3. This relies
        // on the keys running from 1 without gaps, since an existing key would be overwritten.
        PendingInvestmentDeposits[static_cast<int>(PendingInvestmentDeposits.size()) + 1] = deposito;
        m_deposito = deposito;
        EndDialog(wxID_OK);
    });
}
