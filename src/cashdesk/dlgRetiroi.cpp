// dlgRetiroi: the withdrawal of the cash desk.
#include "cashdesk/dlgRetiroi.h"
#include "cashdesk/dlgPideAutorizacion.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cProductoP.h"

namespace {
const char* const kSinAutorizacion = "No existe la clave de autorización o ya ha sido utilizada, Verifique !!!";
} // namespace

wxBEGIN_EVENT_TABLE(dlgRetiroi, FormaContratoDialog)
    EVT_COMBOBOX(FormaContrato::kContratoId, dlgRetiroi::OnAplicarA)
    EVT_TOOL(FormaContrato::kGuardarId, dlgRetiroi::OnGuardar)
wxEND_EVENT_TABLE()

dlgRetiroi::dlgRetiroi(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave)
    : FormaContratoDialog(parent, "Retiro", clienteID, transaccion)
{
    // Every id and amount starts at 0 (the record's own defaults).
    m_forma.Open(this, "Retiro", false, m_clienteID, clave, m_retiro);
}

void dlgRetiroi::OnGuardar(wxCommandEvent&)
{
    // A raise at any step leaves the lambda before the withdrawal is added and the window closed,
    // so the teller can correct the entry and save again.
    RunGuarded([this] {
        // Contract and amount first: no code is used up on a withdrawal that could not be taken.
        const FormaContrato::Captura captura = m_forma.Take(m_clienteID);
        cProductoP producto;
        producto.SetProductoID(captura.producto.c_str());
        // Load comes after SetProductoID, which tells it which product to read: the one of the
        // captured contract.
        producto.Load();
        int32_t autorizacion = 0;
        // A product that is not found, or that needs no authorisation, goes on with authorisation
        // id 0.
        if (!producto.NotFound && producto.AutorizacionRetiro) {
            gAutorizacionID = 0;
            {
                // ShowModal's return value is not used: the prompt's answer is gAutorizacionID,
                // which is still 0 when it was cancelled.
                dlgPideAutorizacion prompt(this, m_clienteID, 0);
                prompt.ShowModal();
            }
            if (gAutorizacionID < 1) ::Raise(Latin1(kSinAutorizacion));
            autorizacion = gAutorizacionID;
        }
        // Filled as a copy, so m_retiro, which Retiro() exposes, changes only once the withdrawal
        // has been added.
        cRetiro retiro(m_retiro);
        CopyBounded(retiro.Producto, captura.producto);
        retiro.ContratoID = captura.contratoID;
        retiro.Importe = captura.importe;
        retiro.Efectivo = 0;
        CopyBounded(retiro.Concepto, captura.concepto);
        retiro.AutorizacionID = autorizacion;
        LogLine(wxString::Format("%f", captura.importe).ToStdString());
        // Keys run from 1 without gaps: with two withdrawals pending the size is 2 and the new key
        // 3. The scheme relies on that, because assigning to an existing key would replace its
        // withdrawal.
        PendingWithdrawals[static_cast<int>(PendingWithdrawals.size()) + 1] = retiro;
        m_retiro = retiro;
        EndDialog(wxID_OK);
    });
}
