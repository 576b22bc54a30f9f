// dlgDepositoNormal: "Deposito", one cash deposit into one of the client's savings contracts, added to the
// pending deposits of the teller's transaction. Nothing is written to the database here.
#pragma once
#include <cstdint>
#include <string>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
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

    wxTextCtrl* Cantidad() const { return m_cantidad; }
    wxPenStyleComboBox* Contratos() const { return m_contratos; }
    wxTextCtrl* Producto() const { return m_producto; }
    wxTextCtrl* Descripcion() const { return m_descripcion; }
    wxTextCtrl* Concepto() const { return m_concepto; }
    wxTextCtrl* Costo() const { return m_costo; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const cDeposito& Deposito() const { return m_deposito; }

private:
    void BuildLayout();
    void FillContratos();
    // The contract id of a number among the client's contracts, asked again; 0 when none has it.
    int32_t ContratoDelNumero(long numero);

    long m_clienteID;
    cTransaccion* m_transaccion;
    cDeposito m_deposito;
    wxToolBar* m_toolbar = nullptr;
    wxTextCtrl* m_cantidad = nullptr;
    wxPenStyleComboBox* m_contratos = nullptr;
    wxTextCtrl* m_producto = nullptr;
    wxTextCtrl* m_descripcion = nullptr;
    wxTextCtrl* m_concepto = nullptr;
    wxTextCtrl* m_costo = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The product code and contract number of a contract list entry: the text before its first blank, and the
// text after it read as a decimal number (0 when there is none).
std::string ProductoDeEntrada(const wxString& entrada);
long NumeroDeEntrada(const wxString& entrada);
