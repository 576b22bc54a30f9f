// dlgTraspasaSaldos: the "Traspaso de saldos entre cuentas" window. Moves the whole balance of one account of
// a branch to another account through the database, in one transaction.
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include <wx/odcombo.h>

class dlgTraspasaSaldos : public wxDialog
{
public:
    explicit dlgTraspasaSaldos(wxWindow* parent);
    ~dlgTraspasaSaldos() override;

    void OnGuardar(wxCommandEvent& event);
    void OnSucursal(wxCommandEvent& event);
    void OnCuentaInicial(wxCommandEvent& event);
    void OnCuentaFinal(wxCommandEvent& event);
    void OnBuscarInicial(wxCommandEvent& event);
    void OnBuscarFinal(wxCommandEvent& event);

    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxOwnerDrawnComboBox* CuentaInicial() const { return m_inicial; }
    wxOwnerDrawnComboBox* CuentaFinal() const { return m_final; }

    // The branch sent with the transfer: the login branch until a choice names another.
    int32_t SucursalID;

private:
    void EchoCuenta(const char* caption, wxOwnerDrawnComboBox* combo);

    wxOwnerDrawnComboBox* m_sucursal;
    wxOwnerDrawnComboBox* m_inicial;
    wxOwnerDrawnComboBox* m_final;

    wxDECLARE_EVENT_TABLE();
};
