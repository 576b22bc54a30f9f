// FormaContratoDialog: what the normal deposit and the withdrawal windows are alike in: the client and the
// teller's transaction they serve, the contract form, its controls and the product a contract choice shows.
// Each window keeps its own class, its event table, its line and its save.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "cashdesk/FormaContrato.h"
#include "cashdesk/wxPenStyleComboBox.h"
#include "model/cTransaccion.h"

class FormaContratoDialog : public wxDialog
{
public:
    // A contract chosen in the list: its product code and description.
    void OnAplicarA(wxCommandEvent& event);

    wxTextCtrl* Cantidad() const { return m_forma.cantidad; }
    wxPenStyleComboBox* Contratos() const { return m_forma.contratos; }
    wxTextCtrl* Producto() const { return m_forma.producto; }
    wxTextCtrl* Descripcion() const { return m_forma.descripcion; }
    wxTextCtrl* Concepto() const { return m_forma.concepto; }
    wxToolBar* ToolBar() const { return m_forma.toolbar; }

protected:
    FormaContratoDialog(wxWindow* parent, const wxString& title, long clienteID, cTransaccion* transaccion);

    long m_clienteID;
    cTransaccion* m_transaccion;
    FormaContrato m_forma;
};
