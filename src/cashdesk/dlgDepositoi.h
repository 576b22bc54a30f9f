// dlgDepositoi: "Deposito", the chooser of what the teller takes in for the client: a deposit, an
// investment, a loan disbursement, a loan payment, a file of deposits or the employer's payments. Each tool
// opens its window for the teller window's client and transaction, and the chooser closes after it.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/toolbar.h>
#include "common/cFecha.h"
#include "model/cTransaccion.h"

class dlgDepositoi : public wxDialog
{
public:
    // Tool ids; the first six have keys (F2, F3, F6, F7, F11, F12).
    enum { kNormal = 0, kInversion, kDispersionIndividual, kDispersionGrupal, kAbonoIndividual, kAbonoGrupal,
           kCargaDepositos, kAbonosAutomaticos, kNumHerramientas };

    dlgDepositoi(wxWindow* parent, long clienteID, cTransaccion* transaccion, const wxString& clave, int anio,
                 int mes, int dia);

    void OnNormal(wxCommandEvent& event);
    void OnInversion(wxCommandEvent& event);
    void OnDispersionIndividual(wxCommandEvent& event);
    void OnDispersionGrupal(wxCommandEvent& event);
    void OnAbonoIndividual(wxCommandEvent& event);
    void OnAbonoGrupal(wxCommandEvent& event);
    void OnCargaDepositos(wxCommandEvent& event);
    void OnAbonosAutomaticos(wxCommandEvent& event);

    // The toolbar holding a tool (0 to 7).
    wxToolBar* ToolBarOf(int tool) const { return m_barras[tool / 2]; }
    const cFecha& Fecha() const { return m_fecha; }

private:
    // Shows the operation window modally, destroys it and closes the chooser, whatever the window did.
    void Run(wxDialog* operacion);

    long m_clienteID;
    cTransaccion* m_transaccion;
    wxString m_clave;
    cFecha m_fecha;
    wxToolBar* m_barras[4] = {};

    wxDECLARE_EVENT_TABLE();
};
