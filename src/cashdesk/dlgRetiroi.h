// dlgRetiroi: "Retiro", one cash withdrawal from one of the client's savings contracts, added to the pending
// withdrawals of the teller's transaction; a product that requires it asks for a one-time authorisation code
// first. Nothing else is written to the database here.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "cashdesk/FormaContrato.h"
#include "model/cTransaccion.h"

class dlgRetiroi : public wxDialog
{
public:
    dlgRetiroi(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);

    // A contract chosen in the list: its product code and description.
    void OnAplicarA(wxCommandEvent& event);
    // F10: the withdrawal added under the next key (after the authorisation code, when the product asks for
    // one) and the window closed; a refusal adds nothing and leaves the window open.
    void OnGuardar(wxCommandEvent& event);

    wxTextCtrl* Cantidad() const { return m_forma.cantidad; }
    wxPenStyleComboBox* Contratos() const { return m_forma.contratos; }
    wxTextCtrl* Producto() const { return m_forma.producto; }
    wxTextCtrl* Descripcion() const { return m_forma.descripcion; }
    wxTextCtrl* Concepto() const { return m_forma.concepto; }
    wxToolBar* ToolBar() const { return m_forma.toolbar; }
    const cRetiro& Retiro() const { return m_retiro; }

private:
    long m_clienteID;
    cTransaccion* m_transaccion;
    cRetiro m_retiro;
    FormaContrato m_forma;

    wxDECLARE_EVENT_TABLE();
};
