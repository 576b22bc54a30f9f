// dlgAval on cAval and PrestamoAvales, the client lookups, the address block and the "Avala" list.
#include "loans/dlgAval.h"
#include <string>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "common/EditorKeys.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "loans/dlgAvala.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cCliente.h"
#include "model/cPrestamo.h"

namespace {

// Edits one guarantor of a loan in a dialog with four tabs. The work is done on m_aval, a private
// copy of an entry in the shared map PrestamoAvales. List choices go into that copy as they are
// made, while text fields, check boxes and the client key are read only at save time. ShowAval
// fills the controls from the copy, TakeControls goes the other way, and OnGuardar validates the
// copy and puts it back into the map. A client found by key can fill the form through OnBuscar and
// ShowCliente. The layout must exist before any of this, as all of it goes through the control
// pointers.
const int kTextId = 1001;
const int kNameId = 1000;
const int kGuardarId = 1002;
const int kTipoViviendaId = 1004;
const int kEmpresaId = 1005;
const int kColoniaId = 1006;
const int kMunicipioId = 1007;
const int kEstadoId = 1008;
const int kBuscarId = 1009;
const int kAvalaId = 1010;

wxString Amount(double value) { return AmountToText(RoundAmount(value)); }
// Returns the text by value, so a c_str() taken from the result is valid only until the end of the
// statement that uses it.
std::string Latin1Of(const wxTextCtrl* field) { return ToLatin1CString(field->GetValue()); }

// Serves any catalogue whose entries have a Descripcion. An id the catalogue does not hold gives
// an empty text, so a record without a choice can still be shown.
template <class Map> wxString DescriptionOf(const Map& map, int32_t id)
{
    const auto* entry = CatalogEntry(map, id);
    return entry ? FromLatin1(entry->Descripcion) : wxString();
}

// Companies carry a Nombre instead of a Descripcion, so the template above does not fit them.
wxString EmpresaName(int32_t id)
{
    const cEmpresa* empresa = CatalogEntry(CatalogoEmpresas, id);
    return empresa ? FromLatin1(empresa->Nombre) : wxString();
}

// An empty row of a grid: one empty caption in each cell.
void AddEmptyRow(wxFlexGridSizer* grid, wxWindow* parent)
{
    // A flex grid has no row break: cells fill from left to right. With two columns this adds two
    // captions, and the next item starts a row again, provided the row before was complete.
    for (int c = 0; c < grid->GetCols(); ++c)
        grid->Add(new wxStaticText(parent, kNameId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                  wxSizerFlags().CentreVertical().Border(wxALL, 5));
}

} // namespace

// EVT_MENU also serves the toolbar, because wx sends a tool click as the same event type as a menu
// command. The ids 1000 and 1001 are shared by many controls and have no entry here.
wxBEGIN_EVENT_TABLE(dlgAval, wxDialog)
    EVT_MENU(kGuardarId, dlgAval::OnGuardar)
    EVT_COMBOBOX(kTipoViviendaId, dlgAval::OnTipoVivienda)
    EVT_COMBOBOX(kEmpresaId, dlgAval::OnEmpresa)
    EVT_MENU(kBuscarId, dlgAval::OnBuscar)
    EVT_COMBOBOX(kColoniaId, dlgAval::OnColonia)
    EVT_COMBOBOX(kMunicipioId, dlgAval::OnMunicipio)
    EVT_COMBOBOX(kEstadoId, dlgAval::OnEstado)
    EVT_MENU(kAvalaId, dlgAval::OnAvala)
wxEND_EVENT_TABLE()

dlgAval::dlgAval(wxWindow* parent, cPrestamo* prestamo, int key, bool soloLectura)
    : wxDialog(parent, wxID_ANY, "Aval", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_prestamo(prestamo), m_key(key), m_soloLectura(soloLectura)
{
    // Cleared before the layout, because BuildDomicilio ties the address block to fields of this
    // record.
    m_aval.Clear();
    BuildLayout();
    // Key -1 asks for a new guarantor, and a key missing from the map is treated the same way:
    // with keys 0 to 2, key 5 opens an empty form. The count test also keeps at() from throwing.
    if (key != -1 && PrestamoAvales.count(key)) {
        LogLine("buscando partida " + std::to_string(key));
        m_aval.CopyFrom(PrestamoAvales.at(key));
        ShowAval();
        // OnGuardar goes by this flag to replace the entry m_key instead of adding one.
        m_edit = true;
    } else {
        // The company the list shows first is the one a new guarantor works for until another is chosen.
        m_key = -1;
        if (!CatalogoEmpresas.empty()) {
            m_empresa->SetSelection(0);
            // SetSelection sends no event, so OnEmpresa does not run and the id has to be stored
            // by hand. The first catalogue entry is the right one because BuildTrabajo lists the
            // companies in catalogue order.
            AssignField(m_aval.EmpresaID, CatalogoEmpresas.begin()->first, m_aval.Modified);
        }
    }
    if (m_soloLectura) {
        // For viewing only, the tool is disabled and the save key is not set up; OnGuardar tests
        // the flag again.
        m_toolbar->EnableTool(kGuardarId, false);
    } else {
        SetSaveKey(this, kGuardarId);
    }
    m_nombre->SetFocus();
}

// Defined here, where AddressBlock is a complete type, which the smart pointer needs in order to
// delete it.
dlgAval::~dlgAval() = default;

void dlgAval::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeSaveToolBar(this, kGuardarId);
    top->Add(m_toolbar, wxSizerFlags().Expand());
    m_notebook = new wxNotebook(this, wxID_ANY);
    // The pages appear in the order of these calls. Each method creates controls that ShowAval and
    // TakeControls use without a null test, so none of the four can be left out.
    BuildAval(m_notebook);
    BuildDomicilio(m_notebook);
    BuildTrabajo(m_notebook);
    BuildObservaciones(m_notebook);
    m_notebook->SetSelection(0);
    top->Add(m_notebook, wxSizerFlags(1).Expand());
    SetSizerAndFit(top);
    // The fitted size becomes the minimum, so the user can enlarge the window but not cut off
    // controls. This has to follow SetSizerAndFit, and centring comes last because it depends on
    // the final size.
    SetMinSize(GetSize());
    Centre(wxBOTH);
}

void dlgAval::BuildAval(wxNotebook* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2, 5);
    ExpedienteRows rows(page);
    rows.ControlsFirst().FieldId(kTextId);
    AddEmptyRow(page.grid, page.area);
    m_clave = rows.FieldWithTool("Clave:", 20, 21, FieldLook::Plain, kBuscarId, " F3 Buscar", " F3 Buscar", "buscar");
    AddEmptyRow(page.grid, page.area);
    rows.FieldId(kNameId);
    m_paterno = rows.Field("Paterno: ", 20, 21, FieldLook::Required);
    m_materno = rows.Field("Materno: ", 20, 21);
    // As wide as the record: a client's given names copied by F3 may take all 80.
    m_nombre = rows.FieldWithTool("Nombre: ", sizeof(m_aval.Nombre) - 1, 41, FieldLook::Required, kAvalaId, "Avala",
                                  " Avala", "layout");
    AddEmptyRow(page.grid, page.area);
    // The field is created before its label but added to the grid after it: creation order decides
    // the tab order, while the order of the Add calls decides the cells.
    m_parentesco = MakeExpedienteField(page.area, 20, 21, FieldLook::Required, 0, kNameId);
    page.grid->Add(MakeExpedienteLabel(page.area, "Parentesco:"), ExpedienteCell());
    page.grid->Add(m_parentesco, wxSizerFlags().CentreVertical().Border(wxALL, 5));
    book->AddPage(page.panel, "Aval", true);
}

void dlgAval::BuildDomicilio(wxNotebook* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2, 5);
    ExpedienteRows rows(page);
    rows.ControlsFirst().FieldId(kTextId);
    AddEmptyRow(page.grid, page.area);
    m_calle = rows.Field("Calle:", 50, 41, FieldLook::Required);
    // One row with two fields: the call returns the outer number's field and sets m_noInterior
    // through its last argument.
    m_noExterior = rows.FieldPair("No. Ext.:", 10, 11, FieldLook::Required, "No. Int.:", m_noInterior);
    m_entreCalles = rows.Field("Entre Calles:", 50, 51);

    // A state choice clears the municipio and colonia, a municipio choice the colonia: an address is never
    // stored with the parts of two places.
    const AddressFields fields = AddressFieldsOf(m_aval);
    // These ids are the ones in the event table, which sends the choices to OnEstado, OnMunicipio
    // and OnColonia, and from there back to the block.
    AddressListIds ids;
    ids.estado = kEstadoId;
    ids.municipio = kMunicipioId;
    ids.colonia = kColoniaId;
    // The block works on the address ids of m_aval itself, which is why TakeControls does not read
    // these lists. It must exist before the rows below, which place the lists it made.
    m_address = std::make_unique<AddressBlock>(page.area, ids, fields);
    m_codigoPostal = MakeExpedienteField(page.area, 10, 11, FieldLook::Plain, 0, kTextId);
    m_address->SetCodigoPostalField(m_codigoPostal);
    rows.Add("Colonia:", m_address->Colonia());
    rows.Add("Municipio:", m_address->Municipio());
    rows.Add("Estado:", m_address->Estado());
    rows.Add("C.P.:", m_codigoPostal);

    m_referencia = rows.Field("Referencia Domicilio:", 50, 51);
    m_telefonoCasa = rows.Field("Teléfono Casa:", 20, 21);
    m_horarioDomicilio = rows.Field("Horario de Domicilio:", 20, 21);
    m_celular = rows.Field("Celular:", 20, 21);
    m_telefonoRecados = rows.Field("Teléfono Recados:", 20, 21);
    wxArrayString viviendas;
    // Every entry goes in, in catalogue order, since OnTipoVivienda turns the position chosen back
    // into an entry. Sorting or filtering the list here would store the wrong id.
    for (const auto& entry : CatalogoTipoVivienda) viviendas.Add(FromLatin1(entry.second.Descripcion));
    m_tipoVivienda = rows.List("Tipo de Vivienda:", kTipoViviendaId, 200, viviendas);
    book->AddPage(page.panel, "Domicilio");
}

void dlgAval::BuildTrabajo(wxNotebook* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2, 5);
    ExpedienteRows rows(page);
    rows.ControlsFirst().FieldId(kTextId);
    AddEmptyRow(page.grid, page.area);
    m_tieneTrabajo = rows.Add("Tiene Trabajo:", new wxCheckBox(page.area, kNameId, wxEmptyString));
    m_negocioPropio = rows.Add("Negocio Propio:", new wxCheckBox(page.area, kNameId, wxEmptyString));
    wxArrayString empresas;
    // Position and catalogue entry must match here too: OnEmpresa reads the choice by position,
    // and the constructor takes position 0 for the first company.
    for (const auto& entry : CatalogoEmpresas) empresas.Add(FromLatin1(entry.second.Nombre));
    m_empresa = rows.List("Empresa:", kEmpresaId, 400, empresas, false);
    m_telefonoTrabajo = rows.Field("Telefono del Trabajo:", 20, 21);
    m_horarioTrabajo = rows.Field("Horario de Trabajo:", 20, 21);
    m_ingresoMensual = rows.Field("Ingreso Mensual $:", 10, 11, FieldLook::Plain, wxTE_RIGHT);
    m_ingresoExtra = rows.Field("Ingreso Extra $:", 10, 11, FieldLook::Plain, wxTE_RIGHT);
    m_gastoMensual = rows.Field("Gasto Mensual $:", 10, 11, FieldLook::Plain, wxTE_RIGHT);
    book->AddPage(page.panel, "Trabajo");
}

void dlgAval::BuildObservaciones(wxNotebook* book)
{
    ExpedientePage page = MakeExpedientePage(book, 1, 5);
    ExpedienteRows rows(page);
    AddEmptyRow(page.grid, page.area);
    // The record holds 254 characters: the field takes no more.
    m_observaciones = rows.FieldId(kTextId).Field("Observaciones:", sizeof(m_aval.Observaciones) - 1, 61,
                                                  FieldLook::Plain, wxTE_MULTILINE);
    book->AddPage(page.panel, "Observaciones");
}

void dlgAval::ShowAval()
{
    LogLine("lClienteAvalID -> " + std::to_string(m_aval.ClienteID));
    // An id below 1 means the guarantor is not linked to a client, so there is no key to look up.
    if (m_aval.ClienteID < 1) {
        m_clave->ChangeValue(wxEmptyString);
    } else {
        LookupClaveCliente(m_aval.ClienteID);
        m_clave->ChangeValue(FromLatin1(m_claveBuffer));
    }
    // Remembers which client the shown key stands for. If the key of client 25 could not be read,
    // the box is empty, yet a save with the box untouched still keeps 25.
    m_claveMostrada.Show(m_aval.ClienteID, m_clave->GetValue());
    m_nombre->ChangeValue(FromLatin1(m_aval.Nombre));
    m_paterno->ChangeValue(FromLatin1(m_aval.Paterno));
    m_materno->ChangeValue(FromLatin1(m_aval.Materno));
    m_calle->ChangeValue(FromLatin1(m_aval.Calle));
    m_noExterior->ChangeValue(FromLatin1(m_aval.NoExterior));
    m_noInterior->ChangeValue(FromLatin1(m_aval.NoInterior));
    m_entreCalles->ChangeValue(FromLatin1(m_aval.EntreCalles));
    m_referencia->ChangeValue(FromLatin1(m_aval.ReferenciaDomicilio));
    // The cast makes the argument match %li, which expects a long whatever type int32_t is.
    m_codigoPostal->ChangeValue(wxString::Format("%li", static_cast<long>(m_aval.CodigoPostal)));
    // Shown from the widest area to the narrowest, as a municipio belongs to a state and a colonia
    // to a municipio.
    m_address->ShowEstado();
    m_address->ShowMunicipio();
    LogLine("MuncipioIDAval " + std::to_string(m_aval.MunicipioID));
    m_address->ShowColonia();
    LogLine("ColoniaIDAval " + std::to_string(m_aval.ColoniaID));
    m_telefonoCasa->ChangeValue(FromLatin1(m_aval.TelefonoCasa));
    m_telefonoTrabajo->ChangeValue(FromLatin1(m_aval.TelefonoTrabajo));
    m_celular->ChangeValue(FromLatin1(m_aval.Celular));
    m_telefonoRecados->ChangeValue(FromLatin1(m_aval.TelefonoRecados));
    m_horarioDomicilio->ChangeValue(FromLatin1(m_aval.HorarioDomicilio));
    m_horarioTrabajo->ChangeValue(FromLatin1(m_aval.HorarioTrabajo));
    m_ingresoMensual->ChangeValue(Amount(m_aval.IngresoMensual));
    m_ingresoExtra->ChangeValue(Amount(m_aval.IngresoExtra));
    m_gastoMensual->ChangeValue(Amount(m_aval.GastoMensual));
    m_observaciones->ChangeValue(FromLatin1(m_aval.Observaciones));
    m_parentesco->ChangeValue(FromLatin1(m_aval.Parentesco));
    // These lists are set by text, and an id missing from its catalogue comes through as an empty
    // one.
    ShowChoiceText(m_tipoVivienda, DescriptionOf(CatalogoTipoVivienda, m_aval.TipoViviendaID));
    ShowChoiceText(m_empresa, EmpresaName(m_aval.EmpresaID));
    m_tieneTrabajo->SetValue(m_aval.TieneTrabajo != 0);
    m_negocioPropio->SetValue(m_aval.NegocioPropio != 0);
}

// Leaves its result in m_claveBuffer instead of returning it; the caller reads it from there right
// after the call.
void dlgAval::LookupClaveCliente(long clienteID)
{
    m_claveBuffer = ToLatin1CString(FindClaveCliente(static_cast<int32_t>(clienteID)));
}

// ---- Client lookup

void dlgAval::OnBuscar(wxCommandEvent&)
{
    // Noted before FindCliente, which is handed the box itself, so that the test at the end goes
    // by what the user had typed.
    const bool typed = !m_clave->GetValue().empty();
    cCliente cliente;
    int32_t clienteId = 0;
    const ClientKeyResult result = FindCliente(this, m_clave, cliente, clienteId);
    // The user chose nobody: the form and the present link stay as they are.
    if (result == ClientKeyResult::NoChoice) return;
    if (result == ClientKeyResult::NotFound) {
        // No client has that key: the guarantor is linked to none; what was typed in the form stays.
        m_clave->ChangeValue(wxEmptyString);
        // Remembering client 0 with an empty key makes TakeControls see the box as unchanged and
        // store 0, without another lookup.
        m_claveMostrada.Show(0, wxEmptyString);
        return;
    }
    // Only the controls change here. The link to the client is made at save time, when
    // TakeControls looks up the key in the box.
    m_paterno->ChangeValue(FromLatin1(cliente.Paterno));
    m_materno->ChangeValue(FromLatin1(cliente.Materno));
    m_nombre->ChangeValue(FromLatin1(cliente.Nombre));
    // A typed key brings the names only; a client chosen from an empty key brings the whole file.
    if (!typed) ShowCliente(cliente);
}

void dlgAval::ShowCliente(const cCliente& c)
{
    m_calle->ChangeValue(FromLatin1(c.Calle));
    m_noExterior->ChangeValue(FromLatin1(c.NoExterior));
    m_noInterior->ChangeValue(FromLatin1(c.NoInterior));
    // The three ids go straight into the record, because the block shows what the record holds;
    // the Show calls below must therefore follow. The texts around them stay in the controls until
    // the save.
    AssignField(m_aval.EstadoID, c.EstadoID, m_aval.Modified);
    AssignField(m_aval.MunicipioID, c.MunicipioID, m_aval.Modified);
    AssignField(m_aval.ColoniaID, c.ColoniaID, m_aval.Modified);
    m_address->ShowEstado();
    m_address->ShowMunicipio();
    m_address->ShowColonia();
    m_codigoPostal->ChangeValue(wxString::Format("%li", static_cast<long>(c.CodigoPostal)));
    m_entreCalles->ChangeValue(FromLatin1(c.EntreCalles));
    m_referencia->ChangeValue(FromLatin1(c.ReferenciaDomicilio));
    m_telefonoCasa->ChangeValue(FromLatin1(c.TelefonoCasa));
    m_celular->ChangeValue(FromLatin1(c.Celular));
    m_telefonoRecados->ChangeValue(FromLatin1(c.TelefonoRecados));
    m_horarioDomicilio->ChangeValue(FromLatin1(c.HorarioDomicilio));
    // Stored as well as shown: setting the list from code does not pass through OnTipoVivienda,
    // and TakeControls does not read this list.
    AssignField(m_aval.TipoViviendaID, c.TipoViviendaID, m_aval.Modified);
    ShowChoiceText(m_tipoVivienda, DescriptionOf(CatalogoTipoVivienda, c.TipoViviendaID));
    // Tiene Trabajo, the company, the relationship and the remarks are not taken from the client;
    // they keep what the form has.
    m_negocioPropio->SetValue(c.NegocioPropio != 0);
    m_telefonoTrabajo->ChangeValue(FromLatin1(c.TelefonoTrabajo));
    m_horarioTrabajo->ChangeValue(FromLatin1(c.HorarioTrabajo));
    m_ingresoMensual->ChangeValue(Amount(c.IngresoMensual));
    m_ingresoExtra->ChangeValue(Amount(c.IngresoExtra));
    m_gastoMensual->ChangeValue(Amount(c.GastoMensual));
}

// ---- Choices

void dlgAval::OnEstado(wxCommandEvent& event) { m_address->OnEstado(event.GetSelection()); }
void dlgAval::OnMunicipio(wxCommandEvent& event) { m_address->OnMunicipio(event.GetSelection()); }
void dlgAval::OnColonia(wxCommandEvent& event) { m_address->OnColonia(event.GetSelection()); }

void dlgAval::OnTipoVivienda(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetSelection()));
    // The position counts catalogue entries, so it relies on the list having been filled in that
    // order. With no entry at the position, the id stored before remains.
    const auto* entry = CatalogEntryAt(CatalogoTipoVivienda, event.GetSelection());
    if (!entry) return;
    LogLine("Tipo vivienda " + std::to_string(entry->first));
    AssignField(m_aval.TipoViviendaID, entry->first, m_aval.Modified);
}

void dlgAval::OnEmpresa(wxCommandEvent& event)
{
    LogLine(std::to_string(event.GetSelection()));
    // Works like the housing choice: the position leads to the catalogue entry, and its key is
    // what the record keeps.
    const auto* entry = CatalogEntryAt(CatalogoEmpresas, event.GetSelection());
    if (!entry) return;
    LogLine("Empresa " + std::to_string(entry->first));
    AssignField(m_aval.EmpresaID, entry->first, m_aval.Modified);
}

void dlgAval::OnAvala(wxCommandEvent&)
{
    LogLine("Desplegando creditos a los que avala");
    // The names come from the controls, not from m_aval, so the list follows what is typed now
    // even if it has not been saved.
    dlgAvala avala(this, m_paterno->GetValue(), m_materno->GetValue(), m_nombre->GetValue());
    avala.ShowModal();
}

// ---- Save

void dlgAval::TakeControls()
{
    // The housing type, company, estado, municipio and colonia are not read below: their handlers
    // have already put them into the record.
    cAval& a = m_aval;
    a.SetNombre(Latin1Of(m_nombre).c_str());
    a.SetPaterno(Latin1Of(m_paterno).c_str());
    a.SetMaterno(Latin1Of(m_materno).c_str());
    a.SetParentesco(Latin1Of(m_parentesco).c_str());
    // Three outcomes. For a guarantor linked to client 25, an untouched key keeps 25 without a
    // lookup, an erased key gives 0, and a changed key is looked up and gives that client's id, or
    // 0 if nobody has it.
    int32_t clienteId = 0;
    const std::string clave = Latin1Of(m_clave);
    if (m_claveMostrada.Unchanged(m_clave->GetValue())) {
        clienteId = static_cast<int32_t>(m_claveMostrada.ClienteId()); // also when its key could not be read
    } else if (!clave.empty()) {
        cCliente cliente;
        cliente.Clear();
        // An error raised here ends the save in OnGuardar before the map is touched.
        cliente.LoadByClave(clave.c_str());
        clienteId = cliente.NotFound ? 0 : cliente.ClienteID;
    }
    AssignField(a.ClienteID, clienteId, a.Modified);
    a.SetCalle(Latin1Of(m_calle).c_str());
    a.SetNoExterior(Latin1Of(m_noExterior).c_str());
    a.SetNoInterior(Latin1Of(m_noInterior).c_str());
    a.SetEntreCalles(Latin1Of(m_entreCalles).c_str());
    a.SetReferenciaDomicilio(Latin1Of(m_referencia).c_str());
    AssignField(a.CodigoPostal, FieldNumber(m_codigoPostal->GetValue()), a.Modified);
    a.SetTelefonoCasa(Latin1Of(m_telefonoCasa).c_str());
    a.SetHorarioDomicilio(Latin1Of(m_horarioDomicilio).c_str());
    a.SetCelular(Latin1Of(m_celular).c_str());
    a.SetTelefonoRecados(Latin1Of(m_telefonoRecados).c_str());
    // The record keeps the boxes as the numbers 0 and 1; ShowAval takes any value other than 0 as
    // ticked.
    AssignField(a.TieneTrabajo, m_tieneTrabajo->GetValue() ? 1 : 0, a.Modified);
    AssignField(a.NegocioPropio, m_negocioPropio->GetValue() ? 1 : 0, a.Modified);
    a.SetHorarioTrabajo(Latin1Of(m_horarioTrabajo).c_str());
    a.SetTelefonoTrabajo(Latin1Of(m_telefonoTrabajo).c_str());
    AssignField(a.IngresoMensual, ParseAmount(m_ingresoMensual->GetValue()).Valor, a.Modified);
    AssignField(a.IngresoExtra, ParseAmount(m_ingresoExtra->GetValue()).Valor, a.Modified);
    AssignField(a.GastoMensual, ParseAmount(m_gastoMensual->GetValue()).Valor, a.Modified);
    a.SetObservaciones(Latin1Of(m_observaciones).c_str());
}

void dlgAval::OnGuardar(wxCommandEvent&)
{
    // Opened to be looked at (the balance enquiry): nothing is ever put back.
    if (m_soloLectura) return;
    if (!AskRegistrar()) return;
    LogLine("Guardando ");
    // Becomes true only as the last step of the guarded block, so an error on the way leaves the
    // dialog open with everything that was typed.
    bool saved = false;
    RunGuarded([&] {
        // Taking and validating come before any change to PrestamoAvales: a guarantor that is
        // refused leaves the map as it was.
        TakeControls();
        m_aval.Validate();
        if (m_edit) {
            LogLine("Edicion actualizando partida " + std::to_string(m_key));
            // An edit marks the loan as changed only if the guarantor itself was. The dialog can
            // be opened without a loan, hence the null test.
            if (m_aval.Modified) {
                if (m_prestamo) m_prestamo->Modified = 1;
                LogLine("si hubo cambios");
            }
            // Erasing first makes the next line create a new entry under the same key, so the copy
            // does not land on the old contents. References to the old entry are no longer valid
            // after this.
            PrestamoAvales.erase(m_key);
            PrestamoAvales[m_key].CopyFrom(m_aval);
        } else {
            // Keys run 0 to n-1 (removed guarantors keep theirs): a new one takes n.
            int32_t n = static_cast<int32_t>(PrestamoAvales.size());
            // The count is used unless that key is taken; then it is one past the highest. Keys 0,
            // 1, 2 give 3. Keys 0 and 2 give 2, which is taken, so 3. An empty map gives 0 and
            // does not reach rbegin(), which needs an entry.
            if (PrestamoAvales.count(n)) n = PrestamoAvales.rbegin()->first + 1;
            LogLine("insertando aval a prestamo " + std::to_string(n));
            // A new guarantor changes the loan in any case, so Modified of the guarantor is not
            // asked here.
            if (m_prestamo) m_prestamo->Modified = 1;
            PrestamoAvales[n].CopyFrom(m_aval);
        }
        saved = true;
    });
    if (saved) {
        // A save ends with wxID_CANCEL too, so the return code does not tell a caller whether
        // something was stored; the result is in PrestamoAvales and in the loan's Modified.
        SetReturnCode(wxID_CANCEL);
        Close(true);
    }
}
