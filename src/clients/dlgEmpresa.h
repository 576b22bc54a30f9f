// dlgEmpresa: the "Empresa" window, which captures a new employer company or changes one: its name and its
// address, with the linked estado, municipio and colonia lists.
#pragma once
#include <memory>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "clients/AddressBlock.h"
#include "model/cEmpresa.h"

class dlgEmpresa : public wxDialog
{
public:
    // position -1 opens an empty form for a new company; 0 or more the company at that position of
    // CatalogoEmpresas in key order (the company list's row). A position the map has no company at opens an
    // empty form for a new company too.
    dlgEmpresa(wxWindow* parent, int position);
    ~dlgEmpresa() override;

    const cEmpresa& Record() const { return m_empresa; }
    AddressBlock& Address() { return *m_address; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* Calle() const { return m_calle; }
    wxTextCtrl* NoExterior() const { return m_noExterior; }
    wxTextCtrl* NoInterior() const { return m_noInterior; }
    wxTextCtrl* CodigoPostal() const { return m_codigoPostal; }
    wxTextCtrl* EntreCalles() const { return m_entreCalles; }
    wxTextCtrl* Referencia() const { return m_referencia; }

private:
    void BuildLayout();
    void ShowRecord();
    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    cEmpresa m_empresa;
    std::unique_ptr<AddressBlock> m_address;
    wxTextCtrl* m_nombre = nullptr;
    wxTextCtrl* m_calle = nullptr;
    wxTextCtrl* m_noExterior = nullptr;
    wxTextCtrl* m_noInterior = nullptr;
    wxTextCtrl* m_codigoPostal = nullptr;
    wxTextCtrl* m_entreCalles = nullptr;
    wxTextCtrl* m_referencia = nullptr;
};
