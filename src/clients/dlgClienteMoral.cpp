// dlgClienteMoral: the legal person's file: its pages, a listed company shown as the client list loaded it, its
// own lists and dates, and what it copies for the save: the address's estado and municipio into the place of
// birth a company lacks.
#include "clients/dlgClienteMoral.h"
#include <wx/panel.h>
#include <wx/sizer.h>
#include "clients/ExpedienteChoices.h"
#include "clients/ExpedienteControls.h"
#include "clients/ExpedienteLayout.h"
#include "clients/ExpedienteSave.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"

namespace {
// Adds to ExpedienteDialog what a company's file needs: its own controls, the record fields behind
// them and the handlers that differ. The controls are built first and the file is opened after
// that, because ShowStoredClient and CopyFields work through the control pointers. Both use
// m_cliente, the record that the list and date handlers also change while the user chooses. Some
// company data sits in fields named for a person: the incorporation date in FechaNacimiento, the
// activity in OcupacionID and the telephone in TelefonoCasa.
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
} // namespace

// Entries are matched by control id, so each id has to stay distinct within the window.
// OnPromotor, OnEstatus, OnActividadGiro and OnFechaConstitucion have their bodies below; the
// other handlers named here are inherited. An event without an entry goes on to the table of
// ExpedienteDialog.
wxBEGIN_EVENT_TABLE(dlgClienteMoral, ExpedienteDialog)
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

dlgClienteMoral::dlgClienteMoral(wxWindow* parent, int row) : ExpedienteDialog(parent, "Expediente persona moral", row)
{
    // Has to come before Open: until the pages are built, m_razonSocial and the other control
    // pointers of this class are null, and ShowStoredClient writes through them without a test.
    BuildLayout();
    Open(kAyudaId, kGuardarId);
}

dlgClienteMoral::~dlgClienteMoral() = default;

void dlgClienteMoral::BuildLayout()
{
    // The ids are matched to the members by position and are all plain ints, so two swapped ones
    // would still compile and send a list's choice to the wrong handler.
    const ExpedienteHeaderIds ids{kPromotorId, kSucursalId, kTipoPersonaId, kEstatusId, kMotivoBajaId,
                                  kFechaSolicitudId};
    const ExpedienteFrame frame = BuildFrame(kGuardarId, " F10-Guardar", ids);
    m_notebook->AddPage(BuildGenerales(m_notebook), "    Generales", true);
    m_notebook->AddPage(BuildDomicilio(m_notebook), "Domicilio");
    m_notebook->AddPage(BuildEstadisticos(m_notebook), wxString::FromUTF8("Estadísticos"));
    m_notebook->AddPage(BuildExpedienteObservaciones(m_notebook, m_observaciones), "Observaciones");
    // A company has no photo, and nothing captures a signature.
    m_notebook->AddPage(new wxPanel(m_notebook), "Foto");
    m_notebook->AddPage(new wxPanel(m_notebook), "Firma");
    // Comes after the last AddPage, so the fit finds all six pages in the notebook.
    FitExpediente(this, frame);
}

wxWindow* dlgClienteMoral::BuildGenerales(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 2);
    ExpedienteRows rows(page);
    rows.Blank();
    m_razonSocial = rows.Field("Razón Social:", 100, 61, FieldLook::Required);
    m_rfc = rows.Field("RFC:", 20, 21, FieldLook::Required);
    // In ascending id, the order a choice is read back in.
    m_actividadGiro = rows.List("Actividad o Giro:", kActividadGiroId, 400, Names(CatalogoOcupaciones));
    m_fechaConstitucion = rows.Date("Fecha de Constitución:", kFechaConstitucionId, m_start);
    rows.Blank();

    // From here on the fields describe the representative. Their pointers are inherited, unlike
    // m_razonSocial, which belongs to this class.
    m_paterno = rows.Field("Parteno Rep. Legal:", 20, 21, FieldLook::Required);
    m_materno = rows.Field("Materno Rep. Legal:", 20, 21);
    m_nombre = rows.Field("Nombre Rep. Legal:", 80, 31, FieldLook::Required);
    m_curp = rows.Field("CURP Rep. Legal:", 20, 21, FieldLook::Required);
    m_ife = rows.Field("No. de IFE Rep. Legal:", 20, 21, FieldLook::Required);
    rows.Blank();
    rows.Blank();
    return page.panel;
}

wxWindow* dlgClienteMoral::BuildDomicilio(wxWindow* book)
{
    // The order here is estado, municipio, colonia, localidad, not the order in which the
    // constants are declared.
    const ExpedientePage page = BuildDomicilioPage(book, {kEstadoId, kMunicipioId, kColoniaId, kLocalidadId});
    ExpedienteRows rows(page), wide(page, 2);
    m_telefono = wide.Field("Teléfono:", 20, 21);
    m_correo = rows.Field("Correo Electrónico:", 80, 41);
    return page.panel;
}

wxWindow* dlgClienteMoral::BuildEstadisticos(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 2);
    ExpedienteRows rows(page);
    rows.Blank();
    m_tipoCliente = rows.List("Tipo Cliente:", kTipoClienteId, 200, Descriptions(CatalogoTipoCliente));
    rows.Blank();
    m_motivoIngreso = rows.List("Motivo de Ingreso:", kMotivoIngresoId, 200, Descriptions(CatalogoMotivoIngreso));
    rows.Blank();
    m_medioSeEntero = rows.List("Medio se Entero:", kMedioSeEnteroId, 200, Descriptions(CatalogoMediosSeEntero));
    rows.Blank();
    return page.panel;
}

void dlgClienteMoral::ShowStoredClient()
{
    // Without a listed client to open, the controls keep the values they were built with.
    if (!OpenListedClient(m_row, m_cliente, m_header)) return;

    // The company and its representative.
    ShowSharedNames();
    m_razonSocial->ChangeValue(FromLatin1(m_cliente.RazonSocial));
    // The incorporation date is kept in FechaNacimiento; CopyFields and OnFechaConstitucion write
    // it back to the same field.
    ShowReportDate(m_fechaConstitucion, m_cliente.FechaNacimiento);

    // "Domicilio".
    ShowSharedAddress();
    m_telefono->ChangeValue(FromLatin1(m_cliente.TelefonoCasa));

    // "Estadísticos", "Observaciones" and the activity.
    ShowSharedLists();
    // The record holds the activity's id and the list shows names, so the id is turned into its
    // catalogue name first.
    ShowChoiceText(m_actividadGiro, NameOf(CatalogoOcupaciones, m_cliente.OcupacionID));

    ShowMotivoBajaAndId();
}

// Save -------------------------------------------------------------------------------------------------------

void dlgClienteMoral::CopyFields()
{
    cCliente& c = m_cliente;
    // A company has no place of birth: the checks of one are met by its address.
    AssignField(c.EstadoNacID, c.EstadoID, c.Modified);
    // With EstadoID 14 and MunicipioID 39 in the record, EstadoNacID becomes 14 and MunicipioNacID
    // 39, replacing whatever they held before.
    AssignField(c.MunicipioNacID, c.MunicipioID, c.Modified);
    CopySharedFields();
    c.SetRazonSocial(ExpedienteText(m_razonSocial->GetValue(), c.RazonSocial).c_str());
    c.SetTelefonoCasa(ExpedienteText(m_telefono->GetValue(), c.TelefonoCasa).c_str());
    // Read again although OnFechaConstitucion stores each change: a date the user leaves as first
    // shown raises no event, and in a new file it reaches the record only here.
    c.SetFechaNacimiento(ReportDate(m_fechaConstitucion));
}

// Lists and dates --------------------------------------------------------------------------------------------

void dlgClienteMoral::OnPromotor(wxCommandEvent& event)
{
    // By position, the order the list was filled in (by serie).
    EchoPosition(event.GetSelection());
    // The entry's key is the serie, and that is what the record stores as its promotor. A position
    // without an entry leaves the promotor unchanged.
    const auto* entry = AtPosition(CatalogoUsuarios, event.GetSelection());
    if (!entry) return;
    LogLine("Promotor" + entry->first);
    m_cliente.SetPromotor(entry->first.c_str());
}

void dlgClienteMoral::OnEstatus(wxCommandEvent& event)
{
    // A refused choice ends here, before ApplyEstatus can touch the motivo de baja list or the
    // clave field.
    if (!ChooseEstatus(m_cliente, event.GetSelection(), m_header.estatus->GetValue())) return;
    LogLine("Valor txtClaveCliente " + ToLatin1CString(m_header.clave->GetValue()));
    ApplyEstatus(m_cliente, m_header.motivoBaja, m_header.clave);
}

void dlgClienteMoral::OnActividadGiro(wxCommandEvent& event)
{
    // Only the position is passed, so the list must keep the order in which BuildGenerales filled
    // it from CatalogoOcupaciones; sorting the list alone would store another activity's id.
    ChooseAt(CatalogoOcupaciones, event.GetSelection(), "Ocupacion ", m_cliente.OcupacionID, m_cliente.Modified);
}

void dlgClienteMoral::OnFechaConstitucion(wxDateEvent&)
{
    m_cliente.SetFechaNacimiento(ReportDate(m_fechaConstitucion));
}
