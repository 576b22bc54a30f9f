// What the natural- and legal-person files lay out alike: the window around the pages, the header box above
// the notebook, the address rows of the "Domicilio" page and the "Observaciones" page, each built, filled from
// a stored client and read back the same way.
#pragma once
#include <memory>
#include <wx/datectrl.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "clients/AddressBlock.h"

class cCliente;

// The ids of the header's lists and picker.
struct ExpedienteHeaderIds
{
    int promotor;
    int sucursal;
    int tipoPersona;
    int estatus;
    int motivoBaja;
    int fechaSolicitud;
};

// "Promotor:", "Sucursal:", "Tipo de Persona:", "No. de Solicitud:", "Fecha de Solicitud:", "Clave:", "Estatus:"
// and "Motivo Baja:" in a box without caption, two pairs a row.
struct ExpedienteHeader
{
    wxOwnerDrawnComboBox* promotor = nullptr;
    wxOwnerDrawnComboBox* sucursal = nullptr;
    wxOwnerDrawnComboBox* tipoPersona = nullptr;
    wxTextCtrl* noSolicitud = nullptr;
    wxDatePickerCtrl* fechaSolicitud = nullptr;
    wxTextCtrl* clave = nullptr;
    wxOwnerDrawnComboBox* estatus = nullptr;
    wxOwnerDrawnComboBox* motivoBaja = nullptr;
};

// Builds the header over parent into top (centred, 5 pixels round): the statuses the row's file may take
// (EstatusEntries), "Motivo Baja:" off, the picker starting on start.
ExpedienteHeader BuildExpedienteHeader(wxWindow* parent, wxSizer* top, const ExpedienteHeaderIds& ids, int row,
                                       const wxDateTime& start);
// The window around the pages: its one save tool " F10-Guardar" (with the help text given) stretched across,
// the header below it and an empty notebook the window fills with its pages. FitExpediente puts the notebook
// in, fits the window, keeps that size as its least and centres it on its parent.
struct ExpedienteFrame
{
    wxBoxSizer* top = nullptr;
    wxToolBar* toolbar = nullptr;
    ExpedienteHeader header;
    wxNotebook* notebook = nullptr;
};
ExpedienteFrame BuildExpedienteFrame(wxDialog* dialog, int guardarId, const wxString& guardarHelp,
                                     const ExpedienteHeaderIds& ids, int row, const wxDateTime& start);
void FitExpediente(wxDialog* dialog, const ExpedienteFrame& frame);
// F1 (help) and F10 (save).
void InstallExpedienteKeys(wxDialog* dialog, int ayudaId, int guardarId);

// A stored client's header: every value the record holds, "Estatus:" off for a rejected application (4).
void ShowExpedienteHeader(const ExpedienteHeader& header, const cCliente& cliente);
// Opening the file of a row of the client list: "Sucursal:" off, the row's client copied into the record
// ("Cliente " and the name echoed) and its header shown. A row that holds no client leaves the record no
// stored client, so no save can write over client id 0, and gives false.
bool OpenListedClient(int row, cCliente& cliente, const ExpedienteHeader& header);

// The address rows of "Domicilio", on a grid of four columns: a blank row, "Calle:", "No. Ext.:" with
// "No. Int.:", "Colonia:", "Localidad:", "Municipio:", "Estado:" with "C.P.:" (filled by the colonia, never
// typed), "Entre Calles:" and "Referencia Domicilio:". The window adds its phones and e-mail after them.
struct ExpedienteDomicilio
{
    wxTextCtrl* calle = nullptr;
    wxTextCtrl* noExterior = nullptr;
    wxTextCtrl* noInterior = nullptr;
    std::unique_ptr<AddressBlock> block;
    wxTextCtrl* codigoPostal = nullptr;
    wxTextCtrl* entreCalles = nullptr;
    wxTextCtrl* referenciaDomicilio = nullptr;
};

// The block writes the client's estado, municipio, colonia, localidad and C.P.
void BuildExpedienteDomicilio(ExpedienteDomicilio& domicilio, wxWindow* area, wxFlexGridSizer* grid,
                              const AddressListIds& ids, cCliente& cliente);
// A stored client's address: the texts, and the lists positioned on its ids (running their loaders).
void ShowExpedienteDomicilio(ExpedienteDomicilio& domicilio, const cCliente& cliente);
// The address texts into the record, in capitals.
void CopyExpedienteDomicilio(const ExpedienteDomicilio& domicilio, cCliente& cliente);

// The "Observaciones" page: one field of several lines, bounded to the record's 254 characters.
wxWindow* BuildExpedienteObservaciones(wxWindow* book, wxTextCtrl*& observaciones);
