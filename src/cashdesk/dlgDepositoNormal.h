// dlgDepositoNormal: "Deposito", one cash deposit into one of the client's savings contracts, added to the
// pending deposits of the teller's transaction. Nothing is written to the database here.
#pragma once
#include "cashdesk/FormaContratoDialog.h"
#include "model/cTransaccion.h"

class dlgDepositoNormal : public FormaContratoDialog
{
public:
    dlgDepositoNormal(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);

    // F10: the deposit added under the next key, and the window closed; a refusal adds nothing.
    void OnGuardar(wxCommandEvent& event);

    wxTextCtrl* Costo() const { return m_forma.costo; }
    const cDeposito& Deposito() const { return m_deposito; }

private:
    cDeposito m_deposito;

    wxDECLARE_EVENT_TABLE();
};
