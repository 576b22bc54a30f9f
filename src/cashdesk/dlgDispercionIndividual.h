// dlgDispercionIndividual: "Dispersión Individual", the payment of one of the client's authorised loans into
// one of the client's "AA" savings contracts, added to the pending disbursements of the teller's transaction.
// Nothing is written to the database here.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "model/cTransaccion.h"

class dlgDispercionIndividual : public wxDialog
{
public:
    enum { kCantidadId = 10005, kContratoId = 10006, kPrestamoId = 10007, kGuardarId = 10008 };

    dlgDispercionIndividual(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);

    // A loan chosen in the list: its amount shown.
    void OnPrestamo(wxCommandEvent& event);
    // A contract chosen: only echoed.
    void OnContrato(wxCommandEvent& event);
    // F10: the disbursement added under the next key, and the window closed; a refusal adds nothing.
    void OnGuardar(wxCommandEvent& event);

    wxOwnerDrawnComboBox* Prestamos() const { return m_prestamos; }
    wxTextCtrl* Cantidad() const { return m_cantidad; }
    wxOwnerDrawnComboBox* Contratos() const { return m_contratos; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const cDispersaCredito& Dispersion() const { return m_dispersion; }

private:
    void BuildLayout();
    void FillListas();

    long m_clienteID;
    cTransaccion* m_transaccion;
    cDispersaCredito m_dispersion;
    wxToolBar* m_toolbar = nullptr;
    wxOwnerDrawnComboBox* m_prestamos = nullptr;
    wxTextCtrl* m_cantidad = nullptr;
    wxOwnerDrawnComboBox* m_contratos = nullptr;

    wxDECLARE_EVENT_TABLE();
};
