// dlgApertura: "Apertura de contratos", the accounts and investment contracts of a client found by key: the
// client's notices in force, the contract list, the contract editor for a new or the picked contract, and the
// printed investment contract.
#pragma once
#include <memory>
#include <string>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "savings/ContratosLista.h"

class dlgApertura : public wxDialog
{
public:
    explicit dlgApertura(wxWindow* parent);
    ~dlgApertura() override;

    // The client's contracts into the list from its first row (ContratosLista::FillContratos).
    void FillContratos(long clienteId);

    // F3: the client of the key field (typed, or chosen in the client search), his notices in force, and
    // his contracts in a list of at least ten rows.
    void OnBuscar(wxCommandEvent& event);
    void OnNuevo(wxCommandEvent& event);
    void OnEditar(wxCommandEvent& event);
    void OnContrato(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    long ClienteId() const { return m_clienteId; }
    ContratosLista& Lista() const { return *m_lista; }
    wxGrid* Grid() const { return m_lista->Grid(); }
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxToolBar* ToolBar() const { return m_toolbar; }

private:
    // After the contract editor: the client's name and contracts again, rewritten in place.
    void RefreshClient();

    std::unique_ptr<ContratosLista> m_lista;
    wxTextCtrl* m_clave = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxToolBar* m_toolbar = nullptr;
    long m_clienteId = 0;
    std::string m_claveCliente; // the key the client was found by
};
