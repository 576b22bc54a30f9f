// dlgInversion: "Inversión", the funding of one of the client's investment contracts waiting for its deposit
// (status 4): a deposit of the contract's whole amount added to the pending investment deposits of the
// teller's transaction. Nothing is written to the database here.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "model/cTransaccion.h"

class dlgInversion : public wxDialog
{
public:
    enum { kCantidadId = 10005, kContratoId = 10006, kGuardarId = 10007 };

    dlgInversion(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);

    // A contract chosen in the list: its amount shown.
    void OnAplicarA(wxCommandEvent& event);
    // F10: the funding added under the next key, and the window closed; a refusal adds nothing.
    void OnGuardar(wxCommandEvent& event);

    wxTextCtrl* Cantidad() const { return m_cantidad; }
    wxOwnerDrawnComboBox* Contratos() const { return m_contratos; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const cDepositoInversion& Deposito() const { return m_deposito; }

private:
    void BuildLayout();
    void FillContratos();
    // Sends the query of the client's contracts waiting for their funding, echoed bare.
    void QueryContratos();

    long m_clienteID;
    cTransaccion* m_transaccion;
    cDepositoInversion m_deposito;
    wxToolBar* m_toolbar = nullptr;
    wxTextCtrl* m_cantidad = nullptr;
    wxOwnerDrawnComboBox* m_contratos = nullptr;

    wxDECLARE_EVENT_TABLE();
};
