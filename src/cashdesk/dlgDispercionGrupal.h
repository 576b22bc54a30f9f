// dlgDispercionGrupal: "Dispersión Grupal", the payment of every member loan of a group application into the
// members' "AA" savings contracts, added to the pending disbursements of the teller's transaction. Nothing is
// written to the database here.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/string.h>
#include <wx/toolbar.h>
#include "model/cTransaccion.h"

class dlgDispercionGrupal : public wxDialog
{
public:
    enum { kPrestamoId = 10006, kGuardarId = 10007 };

    dlgDispercionGrupal(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave);

    // A loan chosen: only echoed.
    void OnPrestamo(wxCommandEvent& event);
    // F10: after "Dispersar Prestamos ?", one disbursement per member loan under consecutive keys, and the
    // window closed; a refusal adds nothing.
    void OnGuardar(wxCommandEvent& event);

    wxOwnerDrawnComboBox* Prestamos() const { return m_prestamos; }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    void BuildLayout();

    long m_clienteID;
    cTransaccion* m_transaccion;
    wxToolBar* m_toolbar = nullptr;
    wxOwnerDrawnComboBox* m_prestamos = nullptr;

    wxDECLARE_EVENT_TABLE();
};
