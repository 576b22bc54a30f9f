// ExpedienteDialog: what the natural- and legal-person files are alike in: the record they edit, the header,
// the names and identity keys, the home address, the lists of "Estadísticos" both have, the "Observaciones"
// page, their opening and their save. Each file keeps its own window class, its ids, its event table and
// the pages only it has.
#pragma once
#include "clients/AddressBlock.h"
#include "clients/ExpedienteControls.h"
#include "clients/ExpedienteLayout.h"
#include "model/cCliente.h"
#include <cstdint>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

class ExpedienteDialog : public wxDialog
{
public:
    ~ExpedienteDialog() override;

    // When the file could not be filled (the server refused the next application number or the last
    // withdrawal reason), its message has been shown under "Error" and the window closes without opening.
    int ShowModal() override;
    bool LoadFailed() const { return m_loadFailed; }

    // Save (F10) and help (F1).
    void OnGuardar(wxCommandEvent &event);
    void OnAyuda(wxCommandEvent &event);
    // The lists and the date both files handle alike.
    void OnSucursal(wxCommandEvent &event);
    void OnTipoPersona(wxCommandEvent &event);
    void OnTipoCliente(wxCommandEvent &event);
    void OnMotivoIngreso(wxCommandEvent &event);
    void OnMedioSeEntero(wxCommandEvent &event);
    void OnMotivoBaja(wxCommandEvent &event);
    void OnFechaSolicitud(wxDateEvent &event);
    // The home address lists' choices.
    void OnEstado(wxCommandEvent &event);
    void OnMunicipio(wxCommandEvent &event);
    void OnColonia(wxCommandEvent &event);
    void OnLocalidad(wxCommandEvent &event);

    // The edited record and the id of the stored client (0 for a new file).
    const cCliente &Cliente() const { return m_cliente; }
    int32_t ClienteId() const { return m_clienteId; }

    wxToolBar *ToolBar() const { return m_toolbar; }
    wxNotebook *Notebook() const { return m_notebook; }
    // Header.
    wxOwnerDrawnComboBox *Promotor() const { return m_header.promotor; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_header.sucursal; }
    wxOwnerDrawnComboBox *TipoPersona() const { return m_header.tipoPersona; }
    wxTextCtrl *NoSolicitud() const { return m_header.noSolicitud; }
    wxDatePickerCtrl *FechaSolicitud() const { return m_header.fechaSolicitud; }
    wxTextCtrl *Clave() const { return m_header.clave; }
    wxOwnerDrawnComboBox *Estatus() const { return m_header.estatus; }
    wxOwnerDrawnComboBox *MotivoBaja() const { return m_header.motivoBaja; }
    // Names and identity keys ("    Generales").
    wxTextCtrl *Paterno() const { return m_paterno; }
    wxTextCtrl *Materno() const { return m_materno; }
    wxTextCtrl *Nombre() const { return m_nombre; }
    wxTextCtrl *RFC() const { return m_rfc; }
    wxTextCtrl *CURP() const { return m_curp; }
    wxTextCtrl *IFE() const { return m_ife; }
    // "Domicilio".
    wxTextCtrl *Calle() const { return m_dom.calle; }
    wxTextCtrl *NoExterior() const { return m_dom.noExterior; }
    wxTextCtrl *NoInterior() const { return m_dom.noInterior; }
    AddressBlock &Domicilio() const { return *m_dom.block; }
    wxTextCtrl *CodigoPostal() const { return m_dom.codigoPostal; }
    wxTextCtrl *EntreCalles() const { return m_dom.entreCalles; }
    wxTextCtrl *ReferenciaDomicilio() const { return m_dom.referenciaDomicilio; }
    wxTextCtrl *Correo() const { return m_correo; }
    // "Estadísticos" and "Observaciones".
    wxOwnerDrawnComboBox *TipoCliente() const { return m_tipoCliente; }
    wxOwnerDrawnComboBox *MotivoIngreso() const { return m_motivoIngreso; }
    wxOwnerDrawnComboBox *MedioSeEntero() const { return m_medioSeEntero; }
    wxTextCtrl *Observaciones() const { return m_observaciones; }

protected:
    // row: a row of the client list (FindClienteByRow), -1 for a new file. A row that holds no client opens
    // the window empty, its record not a stored one.
    ExpedienteDialog(wxWindow *parent, const wxString &title, int row);

    // The window's frame (its save tool, the header and the empty notebook) kept in the members.
    ExpedienteFrame BuildFrame(int guardarId, const wxString &guardarHelp, const ExpedienteHeaderIds &ids);
    // Called by the window's constructor once its pages are built: fills a new file or the row's client (a
    // number or a reason the server refuses leaves the file unfilled: the message is shown and the window
    // does not open), then the keys, the focus on "Paterno" and the client's notices.
    void Open(int ayudaId, int guardarId);
    // The "Domicilio" page of four columns with its address rows, the lists on these ids; the window adds
    // its phones and e-mail after them.
    ExpedientePage BuildDomicilioPage(wxWindow *book, const AddressListIds &ids);

    // A new file: the header's starting values and the promotor. A window with starting values of its own
    // sets them and calls this.
    virtual void ShowNewFile();
    // A stored client, shown by the window in the order of its pages with the pieces below.
    virtual void ShowStoredClient() = 0;
    // The names and keys, the address with its e-mail, the lists both files have and the remarks; last the
    // client's withdrawal reason ("Motivo Baja:", the list stays off) and its id.
    void ShowSharedNames();
    void ShowSharedAddress();
    void ShowSharedLists();
    void ShowMotivoBajaAndId();
    // Every field into the record, as the save reads them; may raise (shown as a failed save).
    virtual void CopyFields() = 0;
    // The fields both files have.
    void CopySharedFields();

    const int m_row;
    // The pickers' starting day: today for a new file, the record's cleared date for a listed client.
    const wxDateTime m_start;
    cCliente m_cliente;
    int32_t m_clienteId = 0;
    bool m_loadFailed = false;

    wxToolBar *m_toolbar = nullptr;
    wxNotebook *m_notebook = nullptr;
    ExpedienteHeader m_header;
    ExpedienteDomicilio m_dom;
    wxTextCtrl *m_paterno = nullptr;
    wxTextCtrl *m_materno = nullptr;
    wxTextCtrl *m_nombre = nullptr;
    wxTextCtrl *m_rfc = nullptr;
    wxTextCtrl *m_curp = nullptr;
    wxTextCtrl *m_ife = nullptr;
    wxTextCtrl *m_correo = nullptr;
    wxOwnerDrawnComboBox *m_tipoCliente = nullptr;
    wxOwnerDrawnComboBox *m_motivoIngreso = nullptr;
    wxOwnerDrawnComboBox *m_medioSeEntero = nullptr;
    wxTextCtrl *m_observaciones = nullptr;
};
