// dlgClienteMoral: "Expediente persona moral", the file of a legal person: the company's name, RFC, activity and
// date of incorporation, its legal representative, its address (address block), the statistics and remarks,
// kept in the same record as a natural person's file; the client's notices in force when it opens; F10 saves.
#pragma once
#include <cstdint>
#include <memory>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "clients/AddressBlock.h"
#include "clients/ExpedienteLayout.h"
#include "model/cCliente.h"

class dlgClienteMoral : public wxDialog
{
public:
    // row: a row of the client list (FindClienteByRow), -1 for a new file. A row that holds no client opens
    // the window empty, its record not a stored one.
    dlgClienteMoral(wxWindow* parent, int row);
    ~dlgClienteMoral() override;

    // When the file could not be filled (the server refused the next application number or the last
    // withdrawal reason), its message has been shown under "Error" and the window closes without opening.
    int ShowModal() override;
    bool LoadFailed() const { return m_loadFailed; }

    void OnGuardar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnPromotor(wxCommandEvent& event);
    void OnSucursal(wxCommandEvent& event);
    void OnTipoPersona(wxCommandEvent& event);
    void OnEstatus(wxCommandEvent& event);
    void OnColonia(wxCommandEvent& event);
    void OnMunicipio(wxCommandEvent& event);
    void OnEstado(wxCommandEvent& event);
    void OnLocalidad(wxCommandEvent& event);
    void OnTipoCliente(wxCommandEvent& event);
    void OnMotivoIngreso(wxCommandEvent& event);
    void OnMedioSeEntero(wxCommandEvent& event);
    void OnActividadGiro(wxCommandEvent& event);
    void OnMotivoBaja(wxCommandEvent& event);
    void OnFechaSolicitud(wxDateEvent& event);
    void OnFechaConstitucion(wxDateEvent& event);

    // The edited record and the id of the stored client (0 for a new file).
    const cCliente& Cliente() const { return m_cliente; }
    int32_t ClienteId() const { return m_clienteId; }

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
    wxTextCtrl* RazonSocial() const { return m_razonSocial; }
    wxTextCtrl* RFC() const { return m_rfc; }
    wxOwnerDrawnComboBox* ActividadGiro() const { return m_actividadGiro; }
    wxDatePickerCtrl* FechaConstitucion() const { return m_fechaConstitucion; }
    wxTextCtrl* Paterno() const { return m_paterno; }
    wxTextCtrl* Materno() const { return m_materno; }
    wxTextCtrl* Nombre() const { return m_nombre; }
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
    wxTextCtrl* Telefono() const { return m_telefono; }
    wxTextCtrl* Correo() const { return m_correo; }
    // "Estadísticos" and "Observaciones".
    wxOwnerDrawnComboBox* TipoCliente() const { return m_tipoCliente; }
    wxOwnerDrawnComboBox* MotivoIngreso() const { return m_motivoIngreso; }
    wxOwnerDrawnComboBox* MedioSeEntero() const { return m_medioSeEntero; }
    wxTextCtrl* Observaciones() const { return m_observaciones; }

private:
    void BuildLayout();
    wxWindow* BuildGenerales(wxWindow* book);
    wxWindow* BuildDomicilio(wxWindow* book);
    wxWindow* BuildEstadisticos(wxWindow* book);
    void ShowNewFile();
    void ShowStoredClient();
    // The fields into the record, as the save reads them.
    void CopyFields();

    const int m_row;
    // The pickers' starting day: today for a new file, the record's cleared date for a listed client.
    const wxDateTime m_start;
    cCliente m_cliente;
    int32_t m_clienteId = 0;
    bool m_loadFailed = false;

    wxToolBar* m_toolbar = nullptr;
    wxNotebook* m_notebook = nullptr;
    ExpedienteHeader m_header;
    ExpedienteDomicilio m_dom;
    wxTextCtrl* m_razonSocial = nullptr;
    wxTextCtrl* m_rfc = nullptr;
    wxOwnerDrawnComboBox* m_actividadGiro = nullptr;
    wxDatePickerCtrl* m_fechaConstitucion = nullptr;
    wxTextCtrl* m_paterno = nullptr;
    wxTextCtrl* m_materno = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxTextCtrl* m_curp = nullptr;
    wxTextCtrl* m_ife = nullptr;
    wxTextCtrl* m_telefono = nullptr;
    wxTextCtrl* m_correo = nullptr;
    wxOwnerDrawnComboBox* m_tipoCliente = nullptr;
    wxOwnerDrawnComboBox* m_motivoIngreso = nullptr;
    wxOwnerDrawnComboBox* m_medioSeEntero = nullptr;
    wxTextCtrl* m_observaciones = nullptr;

    wxDECLARE_EVENT_TABLE();
};
