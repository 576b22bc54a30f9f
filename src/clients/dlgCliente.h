// dlgCliente: "Expediente persona fisica", the file of a natural person: header, the pages "    Generales",
// "Domicilio", "Estadísticos", "Trabajo", "Conyuge", "Observaciones", "Foto" and "Firma", the place of birth
// and the home address as address blocks, and the client's notices in force when it opens; F10 saves it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "clients/AddressBlock.h"
#include "clients/ExpedienteLayout.h"
#include "model/cCliente.h"

class dlgCliente : public wxDialog
{
public:
    // row: a row of the client list (FindClienteByRow), -1 for a new file. A row that holds no client opens
    // the window empty, its record not a stored one.
    dlgCliente(wxWindow* parent, int row);
    ~dlgCliente() override;

    // When the file could not be filled (the server refused the next application number or the last
    // withdrawal reason), its message has been shown under "Error" and the window closes without opening.
    int ShowModal() override;
    bool LoadFailed() const { return m_loadFailed; }

    // Save (F10) and help (F1).
    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    // The header's and the pages' lists.
    void OnPromotor(wxCommandEvent& event);
    void OnSucursal(wxCommandEvent& event);
    void OnTipoPersona(wxCommandEvent& event);
    void OnEstatus(wxCommandEvent& event);
    void OnTipoCliente(wxCommandEvent& event);
    void OnSexo(wxCommandEvent& event);
    void OnEstadoCivil(wxCommandEvent& event);
    void OnRegimenBienes(wxCommandEvent& event);
    void OnNivelEstudios(wxCommandEvent& event);
    void OnTipoVivienda(wxCommandEvent& event);
    void OnMotivoIngreso(wxCommandEvent& event);
    void OnMedioSeEntero(wxCommandEvent& event);
    void OnOcupacion(wxCommandEvent& event);
    void OnEmpresa(wxCommandEvent& event);
    void OnOcupacionConyuge(wxCommandEvent& event);
    void OnEmpresaConyuge(wxCommandEvent& event);
    void OnMotivoBaja(wxCommandEvent& event);
    // The two dates; the birth date asks the server for the age.
    void OnFechaSolicitud(wxDateEvent& event);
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

    // The address lists' choices.
    void OnEstadoNacimiento(wxCommandEvent& event);
    void OnMunicipioNacimiento(wxCommandEvent& event);
    void OnEstado(wxCommandEvent& event);
    void OnMunicipio(wxCommandEvent& event);
    void OnColonia(wxCommandEvent& event);
    void OnLocalidad(wxCommandEvent& event);

    // The edited record, the id of the stored client (0 for a new file) and the spouse's key as found.
    const cCliente& Cliente() const { return m_cliente; }
    int32_t ClienteId() const { return m_clienteId; }
    const wxString& ClaveConyuge() const { return m_claveConyuge; }

    wxToolBar* ToolBar() const { return m_toolbar; }
    wxNotebook* Notebook() const { return m_notebook; }
    // Header.
    wxOwnerDrawnComboBox* Promotor() const { return m_header.promotor; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_header.sucursal; }
    wxOwnerDrawnComboBox* TipoPersona() const { return m_header.tipoPersona; }
    wxTextCtrl* NoSolicitud() const { return m_header.noSolicitud; }
    wxDatePickerCtrl* FechaSolicitud() const { return m_header.fechaSolicitud; }
    wxTextCtrl* Clave() const { return m_header.clave; }
    wxOwnerDrawnComboBox* Estatus() const { return m_header.estatus; }
    wxOwnerDrawnComboBox* MotivoBaja() const { return m_header.motivoBaja; }
    // "    Generales".
    wxTextCtrl* Paterno() const { return m_paterno; }
    wxTextCtrl* Materno() const { return m_materno; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxDatePickerCtrl* FechaNacimiento() const { return m_fechaNacimiento; }
    wxTextCtrl* Edad() const { return m_edad; }
    AddressBlock& Nacimiento() const { return *m_nacimiento; }
    wxOwnerDrawnComboBox* Sexo() const { return m_sexo; }
    wxTextCtrl* RFC() const { return m_rfc; }
    wxTextCtrl* CURP() const { return m_curp; }
    wxTextCtrl* IFE() const { return m_ife; }
    // "Domicilio".
    wxTextCtrl* Calle() const { return m_dom.calle; }
    wxTextCtrl* NoExterior() const { return m_dom.noExterior; }
    wxTextCtrl* NoInterior() const { return m_dom.noInterior; }
    AddressBlock& Domicilio() const { return *m_dom.block; }
    wxTextCtrl* CodigoPostal() const { return m_dom.codigoPostal; }
    wxTextCtrl* EntreCalles() const { return m_dom.entreCalles; }
    wxTextCtrl* ReferenciaDomicilio() const { return m_dom.referenciaDomicilio; }
    wxTextCtrl* TelefonoCasa() const { return m_telefonoCasa; }
    wxTextCtrl* Celular() const { return m_celular; }
    wxTextCtrl* TelefonoRecados() const { return m_telefonoRecados; }
    wxTextCtrl* Correo() const { return m_correo; }
    // "Estadísticos".
    wxOwnerDrawnComboBox* TipoCliente() const { return m_tipoCliente; }
    wxOwnerDrawnComboBox* EstadoCivil() const { return m_estadoCivil; }
    wxOwnerDrawnComboBox* RegimenBienes() const { return m_regimenBienes; }
    wxOwnerDrawnComboBox* NivelEstudios() const { return m_nivelEstudios; }
    wxOwnerDrawnComboBox* TipoVivienda() const { return m_tipoVivienda; }
    wxTextCtrl* TiempoVivienda() const { return m_tiempoVivienda; }
    wxOwnerDrawnComboBox* MotivoIngreso() const { return m_motivoIngreso; }
    wxOwnerDrawnComboBox* MedioSeEntero() const { return m_medioSeEntero; }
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
    // "Observaciones" and "Foto".
    wxTextCtrl* Observaciones() const { return m_observaciones; }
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
    void ShowNewFile();
    void ShowStoredClient();
    // The régimen entries the estado civil allows: every one but 1 when married (2), else 1 alone.
    void FillRegimen(int32_t estadoCivilId);
    // The fields into the record, as the save reads them.
    void CopyFields();
    // The birth date as the server's functions take it.
    std::string FechaNacimientoSQL() const;
    // Runs a one-value query of the "Generales" tools; false when it gave no row (or failed).
    bool QueryValue(const std::string& command, wxString& value);

    const int m_row;
    // The pickers' starting day: today for a new file, the record's cleared date for a listed client.
    const wxDateTime m_start;
    cCliente m_cliente;
    int32_t m_clienteId = 0;
    wxString m_claveConyuge;
    wxArrayString m_regimenItems; // the entries the "Régimen de Bienes:" list is created with
    bool m_loadFailed = false;

    wxToolBar* m_toolbar = nullptr;
    wxNotebook* m_notebook = nullptr;
    ExpedienteHeader m_header;
    ExpedienteDomicilio m_dom;
    wxTextCtrl* m_paterno = nullptr;
    wxTextCtrl* m_materno = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxDatePickerCtrl* m_fechaNacimiento = nullptr;
    wxTextCtrl* m_edad = nullptr;
    std::unique_ptr<AddressBlock> m_nacimiento;
    wxOwnerDrawnComboBox* m_sexo = nullptr;
    wxTextCtrl* m_rfc = nullptr;
    wxTextCtrl* m_curp = nullptr;
    wxTextCtrl* m_ife = nullptr;
    wxTextCtrl* m_telefonoCasa = nullptr;
    wxTextCtrl* m_celular = nullptr;
    wxTextCtrl* m_telefonoRecados = nullptr;
    wxTextCtrl* m_correo = nullptr;
    wxOwnerDrawnComboBox* m_tipoCliente = nullptr;
    wxOwnerDrawnComboBox* m_estadoCivil = nullptr;
    wxOwnerDrawnComboBox* m_regimenBienes = nullptr;
    wxOwnerDrawnComboBox* m_nivelEstudios = nullptr;
    wxOwnerDrawnComboBox* m_tipoVivienda = nullptr;
    wxTextCtrl* m_tiempoVivienda = nullptr;
    wxOwnerDrawnComboBox* m_motivoIngreso = nullptr;
    wxOwnerDrawnComboBox* m_medioSeEntero = nullptr;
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
    wxTextCtrl* m_observaciones = nullptr;
    wxToolBar* m_fotoTools = nullptr;
    wxStaticBitmap* m_foto = nullptr;

    wxDECLARE_EVENT_TABLE();
};
