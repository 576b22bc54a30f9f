// dlgDepositoNormal: "Deposito", one cash deposit into one of the client's savings contracts, added to the
// pending deposits of the teller's transaction. Nothing is written to the database here.
#pragma once
#include <cstdint>
#include <string>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "cashdesk/FormaContrato.h"
#include "cashdesk/wxPenStyleComboBox.h"
#include "model/cTransaccion.h"

class dlgDepositoNormal : public wxDialog
{
public:
    dlgDepositoNormal(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);

    // A contract chosen in the list: its product code and description.
    void OnAplicarA(wxCommandEvent& event);
    // F10: the deposit added under the next key, and the window closed; a refusal adds nothing.
    void OnGuardar(wxCommandEvent& event);

    wxTextCtrl* Cantidad() const { return m_forma.cantidad; }
    wxPenStyleComboBox* Contratos() const { return m_forma.contratos; }
    wxTextCtrl* Producto() const { return m_forma.producto; }
    wxTextCtrl* Descripcion() const { return m_forma.descripcion; }
    wxTextCtrl* Concepto() const { return m_forma.concepto; }
    wxTextCtrl* Costo() const { return m_forma.costo; }
    wxToolBar* ToolBar() const { return m_forma.toolbar; }
    const cDeposito& Deposito() const { return m_deposito; }

private:
    long m_clienteID;
    cTransaccion* m_transaccion;
    cDeposito m_deposito;
    FormaContrato m_forma;

    wxDECLARE_EVENT_TABLE();
};
