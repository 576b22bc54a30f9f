// dlgCliente: "Expediente persona fisica", the file of a natural person: header, the pages "    Generales",
// "Domicilio", "Estadísticos", "Trabajo", "Conyuge", "Observaciones", "Foto" and "Firma", the place of birth
// and the home address as address blocks, and the client's notices in force when it opens; F10 saves it.
#pragma once
#include <memory>
#include <string>
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/odcombo.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "clients/AddressBlock.h"
#include "clients/ExpedienteDialog.h"
#include "common/report/ClientKeyLookup.h"

class dlgCliente : public ExpedienteDialog
{
public:
    // row: a row of the client list (FindClienteByRow), -1 for a new file.
    dlgCliente(wxWindow* parent, int row);
    ~dlgCliente() override;

    // The lists only this file has, or reads its own way.
    void OnPromotor(wxCommandEvent& event);
    void OnEstatus(wxCommandEvent& event);
    void OnSexo(wxCommandEvent& event);
    void OnEstadoCivil(wxCommandEvent& event);
    void OnRegimenBienes(wxCommandEvent& event);
    void OnNivelEstudios(wxCommandEvent& event);
    void OnTipoVivienda(wxCommandEvent& event);
    void OnOcupacion(wxCommandEvent& event);
    void OnEmpresa(wxCommandEvent& event);
    void OnOcupacionConyuge(wxCommandEvent& event);
    void OnEmpresaConyuge(wxCommandEvent& event);
    // The birth date asks the server for the age.
    void OnFechaNacimiento(wxDateEvent& event);
    // What the server computes from the names and the birth date, and the clients of the same name.
    void OnRFC(wxCommandEvent& event);
    void OnCURP(wxCommandEvent& event);
    void OnHomonimos(wxCommandEvent& event);
    // The spouse from the client search (or the typed key).
    void OnBuscarConyuge(wxCommandEvent& event);
    // The photo of a stored file: shown from "foto.jpg", stored from a chosen JPEG, deleted.
    void OnVerFoto(wxCommandEvent& event);
    void OnCapturarFoto(wxCommandEvent& event);
    void OnBorrarFoto(wxCommandEvent& event);

    // The place of birth's lists.
    void OnEstadoNacimiento(wxCommandEvent& event);
    void OnMunicipioNacimiento(wxCommandEvent& event);

    // The spouse's key as found.
    const wxString& ClaveConyuge() const { return m_conyugeMostrado.Key(); }

    // "    Generales".
    wxDatePickerCtrl* FechaNacimiento() const { return m_fechaNacimiento; }
    wxTextCtrl* Edad() const { return m_edad; }
    AddressBlock& Nacimiento() const { return *m_nacimiento; }
    wxOwnerDrawnComboBox* Sexo() const { return m_sexo; }
    // "Domicilio".
    wxTextCtrl* TelefonoCasa() const { return m_telefonoCasa; }
    wxTextCtrl* Celular() const { return m_celular; }
    wxTextCtrl* TelefonoRecados() const { return m_telefonoRecados; }
    // "Estadísticos".
    wxOwnerDrawnComboBox* EstadoCivil() const { return m_estadoCivil; }
    wxOwnerDrawnComboBox* RegimenBienes() const { return m_regimenBienes; }
    wxOwnerDrawnComboBox* NivelEstudios() const { return m_nivelEstudios; }
    wxOwnerDrawnComboBox* TipoVivienda() const { return m_tipoVivienda; }
    wxTextCtrl* TiempoVivienda() const { return m_tiempoVivienda; }

    // "Trabajo".
    wxOwnerDrawnComboBox* Ocupacion() const { return m_ocupacion; }
    wxCheckBox* NegocioPropio() const { return m_negocioPropio; }
    wxOwnerDrawnComboBox* Empresa() const { return m_empresa; }
    wxTextCtrl* Puesto() const { return m_puesto; }
    wxTextCtrl* TelefonoTrabajo() const { return m_telefonoTrabajo; }
    wxTextCtrl* HorarioTrabajo() const { return m_horarioTrabajo; }
    wxTextCtrl* HorarioDomicilio() const { return m_horarioDomicilio; }
    wxTextCtrl* IngresoMensual() const { return m_ingresoMensual; }
    wxTextCtrl* IngresoExtra() const { return m_ingresoExtra; }
    wxTextCtrl* GastoMensual() const { return m_gastoMensual; }
    wxTextCtrl* DependientesEconomicos() const { return m_dependientesEconomicos; }
    wxTextCtrl* EdadesDependientes() const { return m_edadesDependientes; }
    wxTextCtrl* CompromisoAhorro() const { return m_compromisoAhorro; }
    wxTextCtrl* PeriodoAhorro() const { return m_periodoAhorro; }
    // "Conyuge".
    wxTextCtrl* ClaveConyugeField() const { return m_claveConyugeField; }
    wxTextCtrl* PaternoConyuge() const { return m_paternoConyuge; }
    wxTextCtrl* MaternoConyuge() const { return m_maternoConyuge; }
    wxTextCtrl* NombreConyuge() const { return m_nombreConyuge; }
    wxOwnerDrawnComboBox* OcupacionConyuge() const { return m_ocupacionConyuge; }
    wxOwnerDrawnComboBox* EmpresaConyuge() const { return m_empresaConyuge; }
    wxTextCtrl* PuestoConyuge() const { return m_puestoConyuge; }
    // "Foto".
    wxToolBar* FotoTools() const { return m_fotoTools; }
    wxStaticBitmap* Foto() const { return m_foto; }

private:
    // Building, in the order of creation.
    void BuildLayout();
    wxWindow* BuildGenerales(wxWindow* book);
    wxWindow* BuildDomicilio(wxWindow* book);
    wxWindow* BuildEstadisticos(wxWindow* book);
    wxWindow* BuildTrabajo(wxWindow* book);
    wxWindow* BuildConyuge(wxWindow* book);
    wxWindow* BuildFoto(wxWindow* book);

    // Filling.
    void ShowNewFile() override;
    void ShowStoredClient() override;
    // The régimen entries the estado civil allows: every one but 1 when married (2), else 1 alone.
    void FillRegimen(int32_t estadoCivilId);
    void CopyFields() override;
    // The birth date as the server's functions take it.
    std::string FechaNacimientoSQL() const;
    // Runs a one-value query of the "Generales" tools; false when it gave no row (or failed).
    bool QueryValue(const std::string& command, wxString& value);

    ShownClientKey m_conyugeMostrado; // the stored spouse and the key shown for him
    wxArrayString m_regimenItems; // the entries the "Régimen de Bienes:" list is created with

    wxDatePickerCtrl* m_fechaNacimiento = nullptr;
    wxTextCtrl* m_edad = nullptr;
    std::unique_ptr<AddressBlock> m_nacimiento;
    wxOwnerDrawnComboBox* m_sexo = nullptr;
    wxTextCtrl* m_telefonoCasa = nullptr;
    wxTextCtrl* m_celular = nullptr;
    wxTextCtrl* m_telefonoRecados = nullptr;
    wxOwnerDrawnComboBox* m_estadoCivil = nullptr;
    wxOwnerDrawnComboBox* m_regimenBienes = nullptr;
    wxOwnerDrawnComboBox* m_nivelEstudios = nullptr;
    wxOwnerDrawnComboBox* m_tipoVivienda = nullptr;
    wxTextCtrl* m_tiempoVivienda = nullptr;
    wxOwnerDrawnComboBox* m_ocupacion = nullptr;
    wxCheckBox* m_negocioPropio = nullptr;
    wxOwnerDrawnComboBox* m_empresa = nullptr;
    wxTextCtrl* m_puesto = nullptr;
    wxTextCtrl* m_telefonoTrabajo = nullptr;
    wxTextCtrl* m_horarioTrabajo = nullptr;
    wxTextCtrl* m_horarioDomicilio = nullptr;
    wxTextCtrl* m_ingresoMensual = nullptr;
    wxTextCtrl* m_ingresoExtra = nullptr;
    wxTextCtrl* m_gastoMensual = nullptr;
    wxTextCtrl* m_dependientesEconomicos = nullptr;
    wxTextCtrl* m_edadesDependientes = nullptr;
    wxTextCtrl* m_compromisoAhorro = nullptr;
    wxTextCtrl* m_periodoAhorro = nullptr;
    wxTextCtrl* m_claveConyugeField = nullptr;
    wxTextCtrl* m_paternoConyuge = nullptr;
    wxTextCtrl* m_maternoConyuge = nullptr;
    wxTextCtrl* m_nombreConyuge = nullptr;
    wxOwnerDrawnComboBox* m_ocupacionConyuge = nullptr;
    wxOwnerDrawnComboBox* m_empresaConyuge = nullptr;
    wxTextCtrl* m_puestoConyuge = nullptr;
    wxToolBar* m_fotoTools = nullptr;
    wxStaticBitmap* m_foto = nullptr;

    wxDECLARE_EVENT_TABLE();
};
