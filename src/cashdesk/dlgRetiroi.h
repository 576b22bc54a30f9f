// dlgRetiroi: "Retiro", one cash withdrawal from one of the client's savings contracts, added to the pending
// withdrawals of the teller's transaction; a product that requires it asks for a one-time authorisation code
// first. Nothing else is written to the database here.
#pragma once
#include "cashdesk/FormaContratoDialog.h"
#include "model/cTransaccion.h"

class dlgRetiroi : public FormaContratoDialog
{
public:
    dlgRetiroi(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);

    // F10: the withdrawal added under the next key (after the authorisation code, when the product asks for
    // one) and the window closed; a refusal adds nothing and leaves the window open.
    void OnGuardar(wxCommandEvent& event);

    const cRetiro& Retiro() const { return m_retiro; }

private:
    cRetiro m_retiro;

    wxDECLARE_EVENT_TABLE();
};
