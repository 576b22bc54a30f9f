// dlgAval: "Aval", one guarantor of the loan being edited, captured or changed in the loan's guarantor list
// (PrestamoAvales); the loan's save writes it. The guarantor may be a client: the key in "Clave:" links it.
#pragma once
#include <memory>
#include <string>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "clients/AddressBlock.h"
#include "common/report/ClientKeyLookup.h"
#include "model/cAval.h"

class cCliente;
class cPrestamo;

class dlgAval : public wxDialog
{
public:
    // key -1 captures a new guarantor; otherwise the PrestamoAvales entry under key is edited (a key the
    // list lacks opens an empty form for a new one). soloLectura opens it to be looked at: no save.
    dlgAval(wxWindow* parent, cPrestamo* prestamo, int key, bool soloLectura = false);
    ~dlgAval() override;

    // The handlers of the event table.
    void OnGuardar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnAvala(wxCommandEvent& event);
    void OnTipoVivienda(wxCommandEvent& event);
    void OnEmpresa(wxCommandEvent& event);
    void OnEstado(wxCommandEvent& event);
    void OnMunicipio(wxCommandEvent& event);
    void OnColonia(wxCommandEvent& event);

    // The key of a client id into the clave buffer ("" for none).
    void LookupClaveCliente(long clienteID);

    const cAval& Aval() const { return m_aval; }
    bool Edicion() const { return m_edit; }
    const std::string& ClaveBuffer() const { return m_claveBuffer; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    wxNotebook* Notebook() const { return m_notebook; }
    AddressBlock& Address() { return *m_address; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Paterno() const { return m_paterno; }
    wxTextCtrl* Materno() const { return m_materno; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* Parentesco() const { return m_parentesco; }
    wxTextCtrl* Calle() const { return m_calle; }
    wxTextCtrl* NoExterior() const { return m_noExterior; }
    wxTextCtrl* NoInterior() const { return m_noInterior; }
    wxTextCtrl* EntreCalles() const { return m_entreCalles; }
    wxTextCtrl* CodigoPostal() const { return m_codigoPostal; }
    wxTextCtrl* Referencia() const { return m_referencia; }
    wxTextCtrl* TelefonoCasa() const { return m_telefonoCasa; }
    wxTextCtrl* HorarioDomicilio() const { return m_horarioDomicilio; }
    wxTextCtrl* Celular() const { return m_celular; }
    wxTextCtrl* TelefonoRecados() const { return m_telefonoRecados; }
    wxOwnerDrawnComboBox* TipoVivienda() const { return m_tipoVivienda; }
    wxCheckBox* TieneTrabajo() const { return m_tieneTrabajo; }
    wxCheckBox* NegocioPropio() const { return m_negocioPropio; }
    wxOwnerDrawnComboBox* Empresa() const { return m_empresa; }
    wxTextCtrl* TelefonoTrabajo() const { return m_telefonoTrabajo; }
    wxTextCtrl* HorarioTrabajo() const { return m_horarioTrabajo; }
    wxTextCtrl* IngresoMensual() const { return m_ingresoMensual; }
    wxTextCtrl* IngresoExtra() const { return m_ingresoExtra; }
    wxTextCtrl* GastoMensual() const { return m_gastoMensual; }
    wxTextCtrl* Observaciones() const { return m_observaciones; }

private:
    void BuildLayout();
    void BuildAval(wxNotebook* book);
    void BuildDomicilio(wxNotebook* book);
    void BuildTrabajo(wxNotebook* book);
    void BuildObservaciones(wxNotebook* book);
    void ShowAval();
    // What a client chosen in the search brings: the address, phones, housing and work data.
    void ShowCliente(const cCliente& cliente);
    void TakeControls();

    cPrestamo* m_prestamo;
    int m_key;
    bool m_edit = false;
    bool m_soloLectura;
    cAval m_aval;
    std::string m_claveBuffer;
    ShownClientKey m_claveMostrada;
    std::unique_ptr<AddressBlock> m_address;

    wxToolBar* m_toolbar = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxTextCtrl *m_clave = nullptr, *m_paterno = nullptr, *m_materno = nullptr, *m_nombre = nullptr;
    wxTextCtrl *m_parentesco = nullptr, *m_calle = nullptr, *m_noExterior = nullptr, *m_noInterior = nullptr;
    wxTextCtrl *m_entreCalles = nullptr, *m_codigoPostal = nullptr, *m_referencia = nullptr;
    wxTextCtrl *m_telefonoCasa = nullptr, *m_horarioDomicilio = nullptr, *m_celular = nullptr;
    wxTextCtrl *m_telefonoRecados = nullptr, *m_telefonoTrabajo = nullptr, *m_horarioTrabajo = nullptr;
    wxTextCtrl *m_ingresoMensual = nullptr, *m_ingresoExtra = nullptr, *m_gastoMensual = nullptr;
    wxTextCtrl* m_observaciones = nullptr;
    wxOwnerDrawnComboBox *m_tipoVivienda = nullptr, *m_empresa = nullptr;
    wxCheckBox *m_tieneTrabajo = nullptr, *m_negocioPropio = nullptr;

    wxDECLARE_EVENT_TABLE();
};
