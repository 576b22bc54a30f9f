// The window, the header, the address rows and the remarks the two client files share.
#include "clients/ExpedienteLayout.h"
#include <wx/statbox.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteChoices.h"
#include "clients/ExpedienteControls.h"
#include "clients/ExpedienteSave.h"
#include "common/EditorKeys.h"
#include "common/report/ReportFilters.h"
#include "model/cCliente.h"

// Builds the controls the client files share, fills them from a cCliente and reads the address
// texts back. BuildExpedienteFrame comes first and leaves an empty notebook; once the window has
// hung its pages there, FitExpediente sizes the window to them. OpenListedClient fills the record
// and the header, ShowExpedienteDomicilio the address. The address ids and the postal code reach
// the record through pointers held by AddressBlock, while CopyExpedienteDomicilio reads only the
// typed texts.
ExpedienteHeader BuildExpedienteHeader(wxWindow* parent, wxSizer* top, const ExpedienteHeaderIds& ids, int row,
                                       const wxDateTime& start)
{
    ExpedienteHeader h;
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxEmptyString);
    // The controls become children of the box itself, as wxWidgets advises for what lies inside a
    // wxStaticBoxSizer.
    wxWindow* area = box->GetStaticBox();
    // Each call below adds a label and its control, two of the four columns, so the order of the
    // calls is the layout: eight pairs fill four rows, and a call moved or added shifts all that
    // follow.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    ExpedienteRows rows(area, grid);

    h.promotor = rows.List("Promotor:", ids.promotor, 300, Names(CatalogoUsuarios));
    h.sucursal = rows.List("Sucursal:", ids.sucursal, 200, Names(CatalogoSucursales));

    h.tipoPersona = rows.List("Tipo de Persona:", ids.tipoPersona, 200, Descriptions(CatalogoPersona));
    h.noSolicitud = rows.Field("No. de Solicitud:", 10, 11, FieldLook::ReadOnly, wxTE_RIGHT);

    h.fechaSolicitud = rows.Date("Fecha de Solicitud:", ids.fechaSolicitud, start);
    h.clave = rows.Field("Clave:", 20, 21, FieldLook::ReadOnly);

    h.estatus = rows.List("Estatus:", ids.estatus, 200, EstatusEntries(row));
    h.motivoBaja = rows.List("Motivo Baja:", ids.motivoBaja, 200, Descriptions(CatalogoMotivoBaja));
    // Off for the user only; ShowMotivoBajaAndId still puts the stored reason into it.
    SetListEnabled(h.motivoBaja, false);

    box->Add(grid);
    top->Add(box, wxSizerFlags().Centre().Border(wxALL, 5));
    return h;
}

ExpedienteFrame BuildExpedienteFrame(wxDialog* dialog, int guardarId, const wxString& guardarHelp,
                                     const ExpedienteHeaderIds& ids, int row, const wxDateTime& start)
{
    ExpedienteFrame frame;
    // The sizer belongs to no window until FitExpediente hands it to the dialog, so the caller
    // must pass the returned frame on.
    frame.top = new wxBoxSizer(wxVERTICAL);
    frame.toolbar = MakeSaveToolBar(dialog, guardarId, guardarHelp);
    frame.top->Add(frame.toolbar, wxSizerFlags().Expand());
    frame.header = BuildExpedienteHeader(dialog, frame.top, ids, row, start);
    frame.notebook = new wxNotebook(dialog, wxID_ANY);
    return frame;
}

void FitExpediente(wxDialog* dialog, const ExpedienteFrame& frame)
{
    // With proportion 1 the notebook takes the extra height when the window is enlarged; the
    // toolbar and the header keep theirs.
    frame.top->Add(frame.notebook, wxSizerFlags(1).Expand());
    // The fit measures the pages present now, so they must all be in the notebook before this
    // call. The least size is read after it, or it would be the size before fitting.
    dialog->SetSizerAndFit(frame.top);
    dialog->SetMinSize(dialog->GetSize());
    dialog->CentreOnParent(wxBOTH);
}

void InstallExpedienteKeys(wxDialog* dialog, int ayudaId, int guardarId)
{
    // The two ids change places here: this function takes help first, SetSaveHelpKeys takes save
    // first. Both are plain ints, so the compiler would not notice a mix-up.
    SetSaveHelpKeys(dialog, guardarId, ayudaId);
}

void ShowExpedienteHeader(const ExpedienteHeader& h, const cCliente& c)
{
    // The users are looked up by a text key, the other catalogs of the header by a numeric id.
    ShowChoiceText(h.promotor, NameOf(CatalogoUsuarios, std::string(c.Promotor)));
    ShowChoiceText(h.sucursal, NameOf(CatalogoSucursales, c.SucursalID));
    ShowChoiceText(h.tipoPersona, DescriptionOf(CatalogoPersona, c.PersonaID));
    // The cast makes the argument match %i whatever integer type the field has.
    h.noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(c.NoSolicitud)));
    ShowReportDate(h.fechaSolicitud, c.FechaSolicitud);
    // The current status is no entry of the list unless it is 4; the list shows it all the same.
    ShowChoiceText(h.estatus, DescriptionOf(CatalogoEstatusCliente, c.EstatusClienteID));
    if (c.EstatusClienteID == 4) h.estatus->Disable();
    h.clave->ChangeValue(FromLatin1(c.Clave));
}

bool OpenListedClient(int row, cCliente& cliente, const ExpedienteHeader& header)
{
    // Done before the lookup, so the branch is off even when the row holds no client.
    header.sucursal->Disable();
    const cCliente* listed = FindClienteByRow(row);
    if (!listed) {
        // SaveExpediente chooses between Insert and Update by this flag, so a record left like
        // this can never take the Update path.
        cliente.NotFound = 1;
        return false;
    }
    // The window edits its own copy. The catalog's record stays as it was until SaveExpediente has
    // written the changes.
    cliente.CopyFrom(*listed);
    LogLine(std::string("Cliente ") + cliente.Nombre);
    ShowExpedienteHeader(header, cliente);
    return true;
}

void BuildExpedienteDomicilio(ExpedienteDomicilio& d, wxWindow* area, wxFlexGridSizer* grid,
                              const AddressListIds& ids, cCliente& cliente)
{
    // Both helpers add to the same grid, rows for two pairs a row and wide for a pair that has the
    // row to itself, so the calls must stay in the order of the page.
    ExpedienteRows rows(area, grid), wide(area, grid, 2);
    rows.Blank();
    d.calle = wide.Field("Calle:", 50, 41, FieldLook::Required);
    d.noExterior = rows.Field("No. Ext.:", 10, 11, FieldLook::Required);
    d.noInterior = rows.Field("No. Int.:", 10, 11);

    wxStaticText* coloniaLabel = MakeExpedienteLabel(area, "Colonia:");
    wxStaticText* localidadLabel = MakeExpedienteLabel(area, "Localidad:");
    wxStaticText* municipioLabel = MakeExpedienteLabel(area, "Municipio:");
    wxStaticText* estadoLabel = MakeExpedienteLabel(area, "Estado:");
    // The block works on the record through these addresses: cliente must outlive d, and a choice
    // in a list needs no copying at save.
    AddressFields fields;
    fields.estadoId = &cliente.EstadoID;
    fields.municipioId = &cliente.MunicipioID;
    fields.coloniaId = &cliente.ColoniaID;
    fields.localidadId = &cliente.LocalidadID;
    fields.codigoPostal = &cliente.CodigoPostal;
    fields.modified = &cliente.Modified;
    d.block.reset(new AddressBlock(area, ids, fields));
    AddPair(grid, coloniaLabel, d.block->Colonia(), 2);
    AddPair(grid, localidadLabel, d.block->Localidad(), 2);
    AddPair(grid, municipioLabel, d.block->Municipio(), 2);
    // No span here, unlike the three pairs above: the postal code made next takes the other half
    // of this row.
    AddPair(grid, estadoLabel, d.block->Estado());
    // The colonia choice fills the C.P.; nobody types it.
    d.codigoPostal = rows.Field("C.P.:", 10, 11, FieldLook::Required);
    d.codigoPostal->Disable();
    // The field is made after the block so that it lands beside "Estado:", so the block learns of
    // it only now, before any record is shown.
    d.block->SetCodigoPostalField(d.codigoPostal);

    d.entreCalles = wide.Field("Entre Calles:", 50, 51);
    d.referenciaDomicilio = wide.Field("Referencia Domicilio:", 50, 51);
}

void ShowExpedienteDomicilio(ExpedienteDomicilio& d, const cCliente& c)
{
    d.calle->ChangeValue(FromLatin1(c.Calle));
    d.noExterior->ChangeValue(FromLatin1(c.NoExterior));
    d.noInterior->ChangeValue(FromLatin1(c.NoInterior));
    // ShowRecord takes no client: it reads through the pointers given at building. c must
    // therefore be the same record BuildExpedienteDomicilio was given, or the texts and the lists
    // would show different clients.
    d.block->ShowRecord();
    d.entreCalles->ChangeValue(FromLatin1(c.EntreCalles));
    d.referenciaDomicilio->ChangeValue(FromLatin1(c.ReferenciaDomicilio));
}

void CopyExpedienteDomicilio(const ExpedienteDomicilio& d, cCliente& c)
{
    // Only the typed texts are copied. The postal code is left out because the block has a pointer
    // to the record's own field.
    c.SetCalle(ExpedienteText(d.calle->GetValue(), c.Calle).c_str());
    c.SetNoExterior(ExpedienteText(d.noExterior->GetValue(), c.NoExterior).c_str());
    c.SetNoInterior(ExpedienteText(d.noInterior->GetValue(), c.NoInterior).c_str());
    c.SetEntreCalles(ExpedienteText(d.entreCalles->GetValue(), c.EntreCalles).c_str());
    c.SetReferenciaDomicilio(ExpedienteText(d.referenciaDomicilio->GetValue(), c.ReferenciaDomicilio).c_str());
}

wxWindow* BuildExpedienteObservaciones(wxWindow* book, wxTextCtrl*& observaciones)
{
    ExpedientePage page = MakeExpedientePage(book, 2);
    AddBlankRow(page.grid);
    wxStaticText* label = MakeExpedienteLabel(page.area, "Observaciones:");
    // Only the height is set here; -1 leaves the width to SetWidthInUnits below.
    observaciones = new wxTextCtrl(page.area, kExpedienteFieldId, wxEmptyString, wxDefaultPosition, wxSize(-1, 120),
                                   wxTE_MULTILINE);
    // The record holds 254 characters; the 255th would run into the next field.
    LimitTextLength(observaciones, sizeof(cCliente::Observaciones) - 1);
    SetWidthInUnits(observaciones, 71);
    AddPair(page.grid, label, observaciones);
    return page.panel;
}
