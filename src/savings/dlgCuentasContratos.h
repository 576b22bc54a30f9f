// dlgCuentasContratos: "Apertura de cuentas y contratos", the accounts and investment contracts of the client of
// a row of the client list: the contract list, the contract editor for a new or the picked contract, and the
// printed contract.
#pragma once
#include <memory>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/toolbar.h>
#include "savings/ContratosLista.h"

class dlgCuentasContratos : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h); a row that
    // holds no client leaves the window without one.
    dlgCuentasContratos(wxWindow* parent, int row);
    ~dlgCuentasContratos() override;

    void OnNuevo(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnContrato(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    long ClienteId() const { return m_clienteId; }
    ContratosLista& Lista() const { return *m_lista; }
    wxGrid* Grid() const { return m_lista->Grid(); }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    void RefreshList();

    std::unique_ptr<ContratosLista> m_lista;
    wxToolBar* m_toolbar = nullptr;
    long m_clienteId = 0;
};
