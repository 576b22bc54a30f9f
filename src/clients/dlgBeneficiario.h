// dlgBeneficiario: "Beneficiario", one beneficiary (or reference person) of the contract being edited: the
// names, relationship and share, an optional client link, and the address as a three-level address block. It
// works on BeneficiariosContrato only; the contract's own save writes the beneficiaries.
#pragma once
#include <cstdint>
#include <memory>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "clients/AddressBlock.h"
#include "common/report/ClientKeyLookup.h"
#include "model/cBeneficiario.h"

class cContrato;

class dlgBeneficiario : public wxDialog
{
public:
    // partida: -1 for a new beneficiary, or the key of an entry of BeneficiariosContrato (a key the map does
    // not hold opens a new one). The dialog touches only the contract's modified byte.
    dlgBeneficiario(wxWindow* parent, cContrato* contrato, int partida);
    ~dlgBeneficiario() override;

    // F10: the fields into the working copy, checked, and into the map; the dialog then closes.
    void OnGuardar(wxCommandEvent& event);
    // " F3 Buscar": the names, the address and the phone of the client the key (or the search) names.
    void OnBuscar(wxCommandEvent& event);
    void OnColonia(wxCommandEvent& event);
    void OnMunicipio(wxCommandEvent& event);
    void OnEstado(wxCommandEvent& event);

    const cBeneficiario& Beneficiario() const { return m_beneficiario; }
    int Partida() const { return m_partida; }
    bool Editando() const { return m_editando; }

    wxToolBar* ToolBar() const { return m_toolbar; }
    wxNotebook* Notebook() const { return m_notebook; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* Paterno() const { return m_paterno; }
    wxTextCtrl* Materno() const { return m_materno; }
    wxTextCtrl* Parentesco() const { return m_parentesco; }
    wxTextCtrl* Porcentaje() const { return m_porcentaje; }
    wxTextCtrl* Calle() const { return m_calle; }
    wxTextCtrl* NoExterior() const { return m_noExterior; }
    wxTextCtrl* NoInterior() const { return m_noInterior; }
    wxTextCtrl* EntreCalles() const { return m_entreCalles; }
    AddressBlock& Domicilio() const { return *m_domicilio; }
    wxTextCtrl* CodigoPostal() const { return m_codigoPostal; }
    wxTextCtrl* ReferenciaDomicilio() const { return m_referenciaDomicilio; }
    wxTextCtrl* TelefonoCasa() const { return m_telefonoCasa; }

private:
    void BuildLayout();
    wxWindow* BuildBeneficiario(wxWindow* book);
    wxWindow* BuildDomicilio(wxWindow* book);
    void ShowEntry();
    // The fields into the working copy, as the save reads them.
    void CopyFields();

    cContrato* m_contrato;
    cBeneficiario m_beneficiario;
    int m_partida;
    bool m_editando = false;

    wxToolBar* m_toolbar = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxTextCtrl* m_clave = nullptr;
    ShownClientKey m_claveMostrada; // the stored client and the key shown for him
    wxTextCtrl* m_nombre = nullptr;
    wxTextCtrl* m_paterno = nullptr;
    wxTextCtrl* m_materno = nullptr;
    wxTextCtrl* m_parentesco = nullptr;
    wxTextCtrl* m_porcentaje = nullptr;
    wxTextCtrl* m_calle = nullptr;
    wxTextCtrl* m_noExterior = nullptr;
    wxTextCtrl* m_noInterior = nullptr;
    wxTextCtrl* m_entreCalles = nullptr;
    std::unique_ptr<AddressBlock> m_domicilio;
    wxTextCtrl* m_codigoPostal = nullptr;
    wxTextCtrl* m_referenciaDomicilio = nullptr;
    wxTextCtrl* m_telefonoCasa = nullptr;

    wxDECLARE_EVENT_TABLE();
};
