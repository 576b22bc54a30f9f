// dlgDepositoNormal: the normal deposit of the cash desk.
#include "cashdesk/dlgDepositoNormal.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"

// Turns one captured form into an entry of PendingDeposits. The constructor opens the shared form
// on m_deposito, and saving takes the captured values, completes a deposit with them, queues it
// and closes the window with wxID_OK.
wxBEGIN_EVENT_TABLE(dlgDepositoNormal, FormaContratoDialog)
    EVT_COMBOBOX(FormaContrato::kContratoId, dlgDepositoNormal::OnAplicarA)
    EVT_TOOL(FormaContrato::kGuardarId, dlgDepositoNormal::OnGuardar)
wxEND_EVENT_TABLE()

dlgDepositoNormal::dlgDepositoNormal(wxWindow* parent, long clienteID, cTransaccion* transaccion,
                                     const wxString& clave)
    : FormaContratoDialog(parent, "Deposito", clienteID, transaccion)
{
    // Every id and amount starts at 0 (the record's own defaults).
    m_forma.Open(this, "Deposito", true, m_clienteID, clave, m_deposito);
}

void dlgDepositoNormal::OnGuardar(wxCommandEvent&)
{
    RunGuarded([this] {
        const FormaContrato::Captura captura = m_forma.Take(m_clienteID);
        // Filled as a copy, so a failure before the last steps leaves both m_deposito and the
        // pending map as they were.
        cDeposito deposito(m_deposito);
        CopyBounded(deposito.Producto, captura.producto);
        deposito.ContratoID = captura.contratoID;
        deposito.Importe = captura.importe;
        deposito.Efectivo = 0;
        CopyBounded(deposito.Concepto, captura.concepto);
        deposito.Costo = captura.costo;
        LogLine(wxString::Format("%f", captura.importe).ToStdString());
        // The key is the current size plus one: with two deposits pending, the new one gets key 3.
        // This relies on the keys running from 1 without gaps.
        PendingDeposits[static_cast<int>(PendingDeposits.size()) + 1] = deposito;
        m_deposito = deposito;
        EndDialog(wxID_OK);
    });
}
