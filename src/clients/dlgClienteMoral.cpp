// dlgClienteMoral: the legal person's file: its window, a new file's starting values, a listed company shown as
// the client list loaded it, the notices in force, the lists and dates, and the save, which copies the address's
// estado and municipio into the place of birth a company lacks.
#include "clients/dlgClienteMoral.h"
#include <string>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteChoices.h"
#include "clients/ExpedienteControls.h"
#include "clients/ExpedienteSave.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"

namespace {
const int kPromotorId = 10006;
const int kSucursalId = 10007;
const int kTipoPersonaId = 10008;
const int kEstatusId = 10009;
const int kColoniaId = 10010;
const int kMunicipioId = 10011;
const int kEstadoId = 10012;
const int kLocalidadId = 10013;
const int kTipoClienteId = 10014;
const int kMotivoIngresoId = 10015;
const int kMedioSeEnteroId = 10016;
const int kActividadGiroId = 10017;
const int kMotivoBajaId = 10018;
const int kGuardarId = 10019;
const int kFechaSolicitudId = 10020;
const int kFechaConstitucionId = 10021;
const int kAyudaId = 10022;

const int kHelpTopic = 21;
const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
} // namespace

wxBEGIN_EVENT_TABLE(dlgClienteMoral, wxDialog)
    EVT_MENU(kGuardarId, dlgClienteMoral::OnGuardar)
    EVT_MENU(kAyudaId, dlgClienteMoral::OnAyuda)
    EVT_COMBOBOX(kPromotorId, dlgClienteMoral::OnPromotor)
    EVT_COMBOBOX(kSucursalId, dlgClienteMoral::OnSucursal)
    EVT_COMBOBOX(kTipoPersonaId, dlgClienteMoral::OnTipoPersona)
    EVT_COMBOBOX(kEstatusId, dlgClienteMoral::OnEstatus)
    EVT_COMBOBOX(kColoniaId, dlgClienteMoral::OnColonia)
    EVT_COMBOBOX(kMunicipioId, dlgClienteMoral::OnMunicipio)
    EVT_COMBOBOX(kEstadoId, dlgClienteMoral::OnEstado)
    EVT_COMBOBOX(kLocalidadId, dlgClienteMoral::OnLocalidad)
    EVT_COMBOBOX(kTipoClienteId, dlgClienteMoral::OnTipoCliente)
    EVT_COMBOBOX(kMotivoIngresoId, dlgClienteMoral::OnMotivoIngreso)
    EVT_COMBOBOX(kMedioSeEnteroId, dlgClienteMoral::OnMedioSeEntero)
    EVT_COMBOBOX(kActividadGiroId, dlgClienteMoral::OnActividadGiro)
    EVT_COMBOBOX(kMotivoBajaId, dlgClienteMoral::OnMotivoBaja)
    EVT_DATE_CHANGED(kFechaSolicitudId, dlgClienteMoral::OnFechaSolicitud)
    EVT_DATE_CHANGED(kFechaConstitucionId, dlgClienteMoral::OnFechaConstitucion)
wxEND_EVENT_TABLE()

dlgClienteMoral::dlgClienteMoral(wxWindow* parent, int row)
    : wxDialog(parent, wxID_ANY, "Expediente persona moral", wxDefaultPosition, wxDefaultSize, kStyle), m_row(row),
      m_start(row == -1 ? wxDefaultDateTime : wxDateTime(1, wxDateTime::Jan, 1900))
{
    BuildLayout();
    // A number or a reason the server refuses leaves the file unfilled: the message is shown and the
    // window does not open (ShowModal).
    m_loadFailed = !RunGuarded([&] {
        if (m_row == -1) ShowNewFile();
        else ShowStoredClient();
    });
    if (m_loadFailed) return;
    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_NORMAL, WXK_F1, kAyudaId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F10, kGuardarId);
    SetAcceleratorTable(wxAcceleratorTable(2, keys));
    m_paterno->SetFocus();
    ShowClientNotices(m_clienteId);
}

dlgClienteMoral::~dlgClienteMoral() = default;

int dlgClienteMoral::ShowModal()
{
    if (m_loadFailed) return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void dlgClienteMoral::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toolbar = MakeReportToolBar(this);
    AddReportTool(m_toolbar, kGuardarId, " F10-Guardar", " F10-Guardar", "guardar");
    m_toolbar->Realize();
    top->Add(m_toolbar, wxSizerFlags().Expand());

    BuildHeader(top);

    m_notebook = new wxNotebook(this, wxID_ANY);
    m_notebook->AddPage(BuildGenerales(m_notebook), "    Generales", true);
    m_notebook->AddPage(BuildDomicilio(m_notebook), "Domicilio");
    m_notebook->AddPage(BuildEstadisticos(m_notebook), wxString::FromUTF8("Estadísticos"));
    m_notebook->AddPage(BuildObservaciones(m_notebook), "Observaciones");
    // A company has no photo, and nothing captures a signature.
    m_notebook->AddPage(new wxPanel(m_notebook), "Foto");
    m_notebook->AddPage(new wxPanel(m_notebook), "Firma");
    top->Add(m_notebook, wxSizerFlags(1).Expand());

    SetSizerAndFit(top);
    SetMinSize(GetSize());
    CentreOnParent(wxBOTH);
}

void dlgClienteMoral::BuildHeader(wxSizer* top)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 0, 0);

    wxStaticText* label = MakeExpedienteLabel(area, "Promotor:");
    m_promotor = MakeExpedienteList(area, kPromotorId, 300, Names(CatalogoUsuarios));
    AddPair(grid, label, m_promotor);
    label = MakeExpedienteLabel(area, "Sucursal:");
    m_sucursal = MakeExpedienteList(area, kSucursalId, 200, Names(CatalogoSucursales));
    AddPair(grid, label, m_sucursal);

    label = MakeExpedienteLabel(area, "Tipo de Persona:");
    m_tipoPersona = MakeExpedienteList(area, kTipoPersonaId, 200, Descriptions(CatalogoPersona));
    AddPair(grid, label, m_tipoPersona);
    label = MakeExpedienteLabel(area, "No. de Solicitud:");
    m_noSolicitud = MakeExpedienteField(area, 10, 11, FieldLook::ReadOnly, wxTE_RIGHT);
    AddPair(grid, label, m_noSolicitud);

    label = MakeExpedienteLabel(area, "Fecha de Solicitud:");
    m_fechaSolicitud = MakeExpedienteDatePicker(area, kFechaSolicitudId, m_start);
    AddPair(grid, label, m_fechaSolicitud);
    label = MakeExpedienteLabel(area, "Clave:");
    m_clave = MakeExpedienteField(area, 20, 21, FieldLook::ReadOnly);
    AddPair(grid, label, m_clave);

    label = MakeExpedienteLabel(area, "Estatus:");
    m_estatus = MakeExpedienteList(area, kEstatusId, 200, EstatusEntries(m_row));
    AddPair(grid, label, m_estatus);
    label = MakeExpedienteLabel(area, "Motivo Baja:");
    m_motivoBaja = MakeExpedienteList(area, kMotivoBajaId, 200, Descriptions(CatalogoMotivoBaja));
    SetListEnabled(m_motivoBaja, false);
    AddPair(grid, label, m_motivoBaja);

    box->Add(grid);
    top->Add(box, wxSizerFlags().Centre().Border(wxALL, 5));
}

wxWindow* dlgClienteMoral::BuildGenerales(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2);
    wxWindow* area = page.area;
    wxFlexGridSizer* grid = page.grid;
    AddBlankRow(grid);
    wxStaticText* label = MakeExpedienteLabel(area, "Razón Social:");
    m_razonSocial = MakeExpedienteField(area, 100, 61, FieldLook::Required);
    AddPair(grid, label, m_razonSocial);
    label = MakeExpedienteLabel(area, "RFC:");
    m_rfc = MakeExpedienteField(area, 20, 21, FieldLook::Required);
    AddPair(grid, label, m_rfc);
    label = MakeExpedienteLabel(area, "Actividad o Giro:");
    // In ascending id, the order a choice is read back in.
    m_actividadGiro = MakeExpedienteList(area, kActividadGiroId, 400, Names(CatalogoOcupaciones));
    AddPair(grid, label, m_actividadGiro);
    label = MakeExpedienteLabel(area, "Fecha de Constitución:");
    m_fechaConstitucion = MakeExpedienteDatePicker(area, kFechaConstitucionId, m_start);
    AddPair(grid, label, m_fechaConstitucion);
    AddBlankRow(grid);

    label = MakeExpedienteLabel(area, "Parteno Rep. Legal:");
    m_paterno = MakeExpedienteField(area, 20, 21, FieldLook::Required);
    AddPair(grid, label, m_paterno);
    label = MakeExpedienteLabel(area, "Materno Rep. Legal:");
    m_materno = MakeExpedienteField(area, 20, 21);
    AddPair(grid, label, m_materno);
    label = MakeExpedienteLabel(area, "Nombre Rep. Legal:");
    m_nombre = MakeExpedienteField(area, 80, 31, FieldLook::Required);
    AddPair(grid, label, m_nombre);
    label = MakeExpedienteLabel(area, "CURP Rep. Legal:");
    m_curp = MakeExpedienteField(area, 20, 21, FieldLook::Required);
    AddPair(grid, label, m_curp);
    label = MakeExpedienteLabel(area, "No. de IFE Rep. Legal:");
    m_ife = MakeExpedienteField(area, 20, 21, FieldLook::Required);
    AddPair(grid, label, m_ife);
    AddBlankRow(grid);
    AddBlankRow(grid);
    return page.panel;
}

wxWindow* dlgClienteMoral::BuildDomicilio(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 4);
    wxWindow* area = page.area;
    wxFlexGridSizer* grid = page.grid;
    AddBlankRow(grid);
    wxStaticText* label = MakeExpedienteLabel(area, "Calle:");
    m_calle = MakeExpedienteField(area, 50, 41, FieldLook::Required);
    AddPair(grid, label, m_calle, 2);
    label = MakeExpedienteLabel(area, "No. Ext.:");
    m_noExterior = MakeExpedienteField(area, 10, 11, FieldLook::Required);
    AddPair(grid, label, m_noExterior);
    label = MakeExpedienteLabel(area, "No. Int.:");
    m_noInterior = MakeExpedienteField(area, 10, 11);
    AddPair(grid, label, m_noInterior);

    wxStaticText* coloniaLabel = MakeExpedienteLabel(area, "Colonia:");
    wxStaticText* localidadLabel = MakeExpedienteLabel(area, "Localidad:");
    wxStaticText* municipioLabel = MakeExpedienteLabel(area, "Municipio:");
    wxStaticText* estadoLabel = MakeExpedienteLabel(area, "Estado:");
    AddressListIds ids;
    ids.estado = kEstadoId;
    ids.municipio = kMunicipioId;
    ids.colonia = kColoniaId;
    ids.localidad = kLocalidadId;
    AddressFields fields;
    fields.estadoId = &m_cliente.EstadoID;
    fields.municipioId = &m_cliente.MunicipioID;
    fields.coloniaId = &m_cliente.ColoniaID;
    fields.localidadId = &m_cliente.LocalidadID;
    fields.codigoPostal = &m_cliente.CodigoPostal;
    fields.modified = &m_cliente.Modified;
    m_domicilio.reset(new AddressBlock(area, ids, fields));
    AddPair(grid, coloniaLabel, m_domicilio->Colonia(), 2);
    AddPair(grid, localidadLabel, m_domicilio->Localidad(), 2);
    AddPair(grid, municipioLabel, m_domicilio->Municipio(), 2);
    AddPair(grid, estadoLabel, m_domicilio->Estado());
    label = MakeExpedienteLabel(area, "C.P.:");
    // The colonia choice fills the C.P.; nobody types it.
    m_codigoPostal = MakeExpedienteField(area, 10, 11, FieldLook::Required);
    m_codigoPostal->Disable();
    m_domicilio->SetCodigoPostalField(m_codigoPostal);
    AddPair(grid, label, m_codigoPostal);

    label = MakeExpedienteLabel(area, "Entre Calles:");
    m_entreCalles = MakeExpedienteField(area, 50, 51);
    AddPair(grid, label, m_entreCalles, 2);
    label = MakeExpedienteLabel(area, "Referencia Domicilio:");
    m_referenciaDomicilio = MakeExpedienteField(area, 50, 51);
    AddPair(grid, label, m_referenciaDomicilio, 2);
    label = MakeExpedienteLabel(area, "Teléfono:");
    m_telefono = MakeExpedienteField(area, 20, 21);
    AddPair(grid, label, m_telefono, 2);
    label = MakeExpedienteLabel(area, "Correo Electrónico:");
    m_correo = MakeExpedienteField(area, 80, 41);
    AddPair(grid, label, m_correo);
    return page.panel;
}

wxWindow* dlgClienteMoral::BuildEstadisticos(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2);
    wxWindow* area = page.area;
    wxFlexGridSizer* grid = page.grid;
    AddBlankRow(grid);
    wxStaticText* label = MakeExpedienteLabel(area, "Tipo Cliente:");
    m_tipoCliente = MakeExpedienteList(area, kTipoClienteId, 200, Descriptions(CatalogoTipoCliente));
    AddPair(grid, label, m_tipoCliente);
    AddBlankRow(grid);
    label = MakeExpedienteLabel(area, "Motivo de Ingreso:");
    m_motivoIngreso = MakeExpedienteList(area, kMotivoIngresoId, 200, Descriptions(CatalogoMotivoIngreso));
    AddPair(grid, label, m_motivoIngreso);
    AddBlankRow(grid);
    label = MakeExpedienteLabel(area, "Medio se Entero:");
    m_medioSeEntero = MakeExpedienteList(area, kMedioSeEnteroId, 200, Descriptions(CatalogoMediosSeEntero));
    AddPair(grid, label, m_medioSeEntero);
    AddBlankRow(grid);
    return page.panel;
}

wxWindow* dlgClienteMoral::BuildObservaciones(wxWindow* book)
{
    ExpedientePage page = MakeExpedientePage(book, 2);
    AddBlankRow(page.grid);
    wxStaticText* label = MakeExpedienteLabel(page.area, "Observaciones:");
    m_observaciones = new wxTextCtrl(page.area, kExpedienteFieldId, wxEmptyString, wxDefaultPosition, wxSize(-1, 120),
                                     wxTE_MULTILINE);
    // The record holds 254 characters; the 255th would run into the next field.
    LimitTextLength(m_observaciones, sizeof(m_cliente.Observaciones) - 1);
    SetWidthInUnits(m_observaciones, 71);
    AddPair(page.grid, label, m_observaciones);
    return page.panel;
}

void dlgClienteMoral::ShowNewFile()
{
    StartNewFile(m_cliente, m_noSolicitud, m_sucursal);
    m_clienteId = 0;
    SetPromotorDefault(m_cliente, m_promotor);
}

void dlgClienteMoral::ShowStoredClient()
{
    m_sucursal->Disable();
    const cCliente* listed = FindClienteByRow(m_row);
    if (!listed) {
        // A row that holds no client: the window opens empty, and its record is no stored client, so a
        // save can never write over client id 0.
        m_cliente.NotFound = 1;
        return;
    }
    m_cliente.CopyFrom(*listed);
    LogLine(std::string("Cliente ") + m_cliente.Nombre);

    // Header.
    ShowChoiceText(m_promotor, NameOf(CatalogoUsuarios, std::string(m_cliente.Promotor)));
    ShowChoiceText(m_sucursal, NameOf(CatalogoSucursales, m_cliente.SucursalID));
    ShowChoiceText(m_tipoPersona, DescriptionOf(CatalogoPersona, m_cliente.PersonaID));
    m_noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(m_cliente.NoSolicitud)));
    ShowDate(m_fechaSolicitud, m_cliente.FechaSolicitud);
    // The current status is no entry of the list unless it is 4; the list shows it all the same.
    ShowChoiceText(m_estatus, DescriptionOf(CatalogoEstatusCliente, m_cliente.EstatusClienteID));
    if (m_cliente.EstatusClienteID == 4) m_estatus->Disable();

    // The company and its representative.
    m_clave->ChangeValue(FromLatin1(m_cliente.Clave));
    m_paterno->ChangeValue(FromLatin1(m_cliente.Paterno));
    m_materno->ChangeValue(FromLatin1(m_cliente.Materno));
    m_nombre->ChangeValue(FromLatin1(m_cliente.Nombre));
    m_razonSocial->ChangeValue(FromLatin1(m_cliente.RazonSocial));
    m_rfc->ChangeValue(FromLatin1(m_cliente.RFC));
    m_curp->ChangeValue(FromLatin1(m_cliente.CURP));
    m_ife->ChangeValue(FromLatin1(m_cliente.IFE));
    ShowDate(m_fechaConstitucion, m_cliente.FechaNacimiento);

    // "Domicilio".
    m_calle->ChangeValue(FromLatin1(m_cliente.Calle));
    m_noExterior->ChangeValue(FromLatin1(m_cliente.NoExterior));
    m_noInterior->ChangeValue(FromLatin1(m_cliente.NoInterior));
    m_domicilio->ShowRecord();
    m_entreCalles->ChangeValue(FromLatin1(m_cliente.EntreCalles));
    m_referenciaDomicilio->ChangeValue(FromLatin1(m_cliente.ReferenciaDomicilio));
    m_telefono->ChangeValue(FromLatin1(m_cliente.TelefonoCasa));
    m_correo->ChangeValue(FromLatin1(m_cliente.Correo));

    // "Estadísticos", "Observaciones" and the activity.
    ShowChoiceText(m_tipoCliente, DescriptionOf(CatalogoTipoCliente, m_cliente.TipoClienteID));
    ShowChoiceText(m_motivoIngreso, DescriptionOf(CatalogoMotivoIngreso, m_cliente.MotivoIngresoID));
    ShowChoiceText(m_medioSeEntero, DescriptionOf(CatalogoMediosSeEntero, m_cliente.MedioSeEnteroID));
    m_observaciones->ChangeValue(FromLatin1(m_cliente.Observaciones));
    ShowChoiceText(m_actividadGiro, NameOf(CatalogoOcupaciones, m_cliente.OcupacionID));

    // "Motivo Baja:" the client's last withdrawal reason; the list stays off.
    ShowChoiceText(m_motivoBaja, DescriptionOf(CatalogoMotivoBaja, m_cliente.LoadMotivoBaja()));

    m_clienteId = m_cliente.ClienteID;
}

// Save -------------------------------------------------------------------------------------------------------

void dlgClienteMoral::CopyFields()
{
    cCliente& c = m_cliente;
    // A company has no place of birth: the checks of one are met by its address.
    AssignField(c.EstadoNacID, c.EstadoID, c.Modified);
    AssignField(c.MunicipioNacID, c.MunicipioID, c.Modified);
    AssignField(c.NoSolicitud, ReportNumber(m_noSolicitud->GetValue()), c.Modified);
    c.SetClave(ExpedienteText(m_clave->GetValue()).c_str());
    c.SetPaterno(ExpedienteText(m_paterno->GetValue()).c_str());
    c.SetMaterno(ExpedienteText(m_materno->GetValue()).c_str());
    c.SetNombre(ExpedienteText(m_nombre->GetValue()).c_str());
    c.SetRazonSocial(ExpedienteText(m_razonSocial->GetValue()).c_str());
    c.SetRFC(ExpedienteText(m_rfc->GetValue()).c_str());
    c.SetCURP(ExpedienteText(m_curp->GetValue()).c_str());
    c.SetIFE(ExpedienteText(m_ife->GetValue()).c_str());
    c.SetCalle(ExpedienteText(m_calle->GetValue()).c_str());
    c.SetNoExterior(ExpedienteText(m_noExterior->GetValue()).c_str());
    c.SetNoInterior(ExpedienteText(m_noInterior->GetValue()).c_str());
    c.SetEntreCalles(ExpedienteText(m_entreCalles->GetValue()).c_str());
    c.SetReferenciaDomicilio(ExpedienteText(m_referenciaDomicilio->GetValue()).c_str());
    c.SetTelefonoCasa(ExpedienteText(m_telefono->GetValue()).c_str());
    c.SetCorreo(ExpedienteText(m_correo->GetValue()).c_str());
    c.SetObservaciones(ExpedienteText(m_observaciones->GetValue()).c_str());
    c.SetUsuario(ToLatin1CString(gSerie).c_str());
    c.SetFechaNacimiento(ReportDate(m_fechaConstitucion));
    c.SetFechaSolicitud(ReportDate(m_fechaSolicitud));
}

void dlgClienteMoral::OnGuardar(wxCommandEvent&)
{
    LogLine(std::to_string(CatalogRowCounts[kClientesSlot]));
    CopyFields();
    if (!SaveExpediente(m_cliente)) return;
    if (IsModal()) EndModal(wxID_OK);
    else SetReturnCode(wxID_OK);
}

void dlgClienteMoral::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

// Lists and dates --------------------------------------------------------------------------------------------

void dlgClienteMoral::OnPromotor(wxCommandEvent& event)
{
    // By position, the order the list was filled in (by serie).
    EchoPosition(event.GetSelection());
    const auto* entry = AtPosition(CatalogoUsuarios, event.GetSelection());
    if (!entry) return;
    LogLine("Promotor" + entry->first);
    m_cliente.SetPromotor(entry->first.c_str());
}

void dlgClienteMoral::OnSucursal(wxCommandEvent& event) { ChooseSucursal(m_cliente, event.GetSelection(), m_clave); }

void dlgClienteMoral::OnTipoPersona(wxCommandEvent& event)
{
    ChooseTipoPersona(m_cliente, event.GetSelection(), m_tipoPersona->GetValue());
}

void dlgClienteMoral::OnEstatus(wxCommandEvent& event)
{
    if (!ChooseEstatus(m_cliente, event.GetSelection(), m_estatus->GetValue())) return;
    LogLine("Valor txtClaveCliente " + ToLatin1CString(m_clave->GetValue()));
    ApplyEstatus(m_cliente, m_motivoBaja, m_clave);
}

void dlgClienteMoral::OnColonia(wxCommandEvent& event) { m_domicilio->OnColonia(event.GetSelection()); }
void dlgClienteMoral::OnMunicipio(wxCommandEvent& event) { m_domicilio->OnMunicipio(event.GetSelection()); }
void dlgClienteMoral::OnEstado(wxCommandEvent& event) { m_domicilio->OnEstado(event.GetSelection()); }
void dlgClienteMoral::OnLocalidad(wxCommandEvent& event) { m_domicilio->OnLocalidad(event.GetSelection()); }

void dlgClienteMoral::OnTipoCliente(wxCommandEvent& event)
{
    ChooseAt(CatalogoTipoCliente, event.GetSelection(), "Tipo Cliente ", m_cliente.TipoClienteID, m_cliente.Modified);
}

void dlgClienteMoral::OnMotivoIngreso(wxCommandEvent& event)
{
    ChooseAt(CatalogoMotivoIngreso, event.GetSelection(), "Motivo Ingreso ", m_cliente.MotivoIngresoID,
             m_cliente.Modified);
}

void dlgClienteMoral::OnMedioSeEntero(wxCommandEvent& event)
{
    ChooseAt(CatalogoMediosSeEntero, event.GetSelection(), "Medio se Entero ", m_cliente.MedioSeEnteroID,
             m_cliente.Modified);
}

void dlgClienteMoral::OnActividadGiro(wxCommandEvent& event)
{
    ChooseAt(CatalogoOcupaciones, event.GetSelection(), "Ocupacion ", m_cliente.OcupacionID, m_cliente.Modified);
}

void dlgClienteMoral::OnMotivoBaja(wxCommandEvent& event)
{
    ChooseAt(CatalogoMotivoBaja, event.GetSelection(), "MotivoBaja", m_cliente.MotivoBajaID, m_cliente.Modified);
}

void dlgClienteMoral::OnFechaSolicitud(wxDateEvent&) { m_cliente.SetFechaSolicitud(ReportDate(m_fechaSolicitud)); }

void dlgClienteMoral::OnFechaConstitucion(wxDateEvent&)
{
    m_cliente.SetFechaNacimiento(ReportDate(m_fechaConstitucion));
}
