// dlgCliente: the natural person's file: its window, a new file's starting values, a listed client shown as
// the client list loaded it, the notices in force, and what the user does with it: the lists and dates, the
// age, RFC and CURP the server computes, homonyms, the spouse, the photo and the save.
#include "clients/dlgCliente.h"
#include <iterator>
#include <string>
#include <vector>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteChoices.h"
#include "clients/ExpedienteControls.h"
#include "clients/ExpedienteLayout.h"
#include "clients/ExpedienteSave.h"
#include "clients/dlgHomonimos.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Pictures.h"

namespace {
// These ids tie the controls made by the Build methods to the handlers in the event table. They
// have to stay distinct within the window, since the table picks a handler by event type and id: a
// second combo box with 10017 would also run OnSexo.
const int kPromotorId = 10006;
const int kSucursalId = 10007;
const int kTipoPersonaId = 10008;
const int kEstatusId = 10009;
const int kMunicipioNacimientoId = 10010;
const int kEstadoNacimientoId = 10011;
const int kColoniaId = 10012;
const int kMunicipioId = 10013;
const int kEstadoId = 10014;
const int kLocalidadId = 10015;
const int kTipoClienteId = 10016;
const int kSexoId = 10017;
const int kEstadoCivilId = 10018;
const int kRegimenBienesId = 10019;
const int kNivelEstudiosId = 10020;
const int kTipoViviendaId = 10021;
const int kMotivoIngresoId = 10022;
const int kMedioSeEnteroId = 10023;
const int kOcupacionId = 10024;
const int kEmpresaId = 10026;
const int kOcupacionConyugeId = 10028;
const int kEmpresaConyugeId = 10029;
const int kMotivoBajaId = 10030;
const int kGuardarId = 10031;
const int kFechaSolicitudId = 10032;
const int kFechaNacimientoId = 10033;
const int kAyudaId = 10034;
const int kBuscarConyugeId = 10035;
const int kRFCId = 10037;
const int kVerFotoId = 10038;
const int kCapturarFotoId = 10039;
const int kBorrarFotoId = 10040;
const int kHomonimosId = 10041;
const int kCURPId = 10042;

// A relative name, so the file lies in the working directory. OnVerFoto deletes it, runs
// cCliente::LoadPhoto and then reads the picture from here, so the name has to match the file that
// LoadPhoto leaves.
const char* const kFotoFile = "foto.jpg";

wxString Number(int32_t value) { return wxString::Format("%i", static_cast<int>(value)); }

// The occupations' list holds them by name: a choice gives the occupation's own id.
int32_t OcupacionIdOf(const std::pair<const std::string, cOcupacion>& entry) { return entry.second.OcupacionID; }
} // namespace

// Toolbar tools report as menu events, hence EVT_MENU for the save, search and photo tools.
// Command events climb from a page's control through its parents to the dialog, so one table
// serves the pages of the notebook. The list handlers put a choice into m_cliente as it is made,
// while typed texts wait in their controls until CopyFields.
wxBEGIN_EVENT_TABLE(dlgCliente, ExpedienteDialog)
    EVT_MENU(kGuardarId, dlgCliente::OnGuardar)
    EVT_MENU(kAyudaId, dlgCliente::OnAyuda)
    EVT_MENU(kBuscarConyugeId, dlgCliente::OnBuscarConyuge)
    EVT_MENU(kRFCId, dlgCliente::OnRFC)
    EVT_MENU(kCURPId, dlgCliente::OnCURP)
    EVT_MENU(kHomonimosId, dlgCliente::OnHomonimos)
    EVT_MENU(kVerFotoId, dlgCliente::OnVerFoto)
    EVT_MENU(kCapturarFotoId, dlgCliente::OnCapturarFoto)
    EVT_MENU(kBorrarFotoId, dlgCliente::OnBorrarFoto)
    EVT_DATE_CHANGED(kFechaSolicitudId, dlgCliente::OnFechaSolicitud)
    EVT_DATE_CHANGED(kFechaNacimientoId, dlgCliente::OnFechaNacimiento)
    EVT_COMBOBOX(kPromotorId, dlgCliente::OnPromotor)
    EVT_COMBOBOX(kSucursalId, dlgCliente::OnSucursal)
    EVT_COMBOBOX(kTipoPersonaId, dlgCliente::OnTipoPersona)
    EVT_COMBOBOX(kEstatusId, dlgCliente::OnEstatus)
    EVT_COMBOBOX(kTipoClienteId, dlgCliente::OnTipoCliente)
    EVT_COMBOBOX(kSexoId, dlgCliente::OnSexo)
    EVT_COMBOBOX(kEstadoCivilId, dlgCliente::OnEstadoCivil)
    EVT_COMBOBOX(kRegimenBienesId, dlgCliente::OnRegimenBienes)
    EVT_COMBOBOX(kNivelEstudiosId, dlgCliente::OnNivelEstudios)
    EVT_COMBOBOX(kTipoViviendaId, dlgCliente::OnTipoVivienda)
    EVT_COMBOBOX(kMotivoIngresoId, dlgCliente::OnMotivoIngreso)
    EVT_COMBOBOX(kMedioSeEnteroId, dlgCliente::OnMedioSeEntero)
    EVT_COMBOBOX(kOcupacionId, dlgCliente::OnOcupacion)
    EVT_COMBOBOX(kEmpresaId, dlgCliente::OnEmpresa)
    EVT_COMBOBOX(kOcupacionConyugeId, dlgCliente::OnOcupacionConyuge)
    EVT_COMBOBOX(kEmpresaConyugeId, dlgCliente::OnEmpresaConyuge)
    EVT_COMBOBOX(kMotivoBajaId, dlgCliente::OnMotivoBaja)
    EVT_COMBOBOX(kMunicipioNacimientoId, dlgCliente::OnMunicipioNacimiento)
    EVT_COMBOBOX(kEstadoNacimientoId, dlgCliente::OnEstadoNacimiento)
    EVT_COMBOBOX(kColoniaId, dlgCliente::OnColonia)
    EVT_COMBOBOX(kMunicipioId, dlgCliente::OnMunicipio)
    EVT_COMBOBOX(kEstadoId, dlgCliente::OnEstado)
    EVT_COMBOBOX(kLocalidadId, dlgCliente::OnLocalidad)
wxEND_EVENT_TABLE()

dlgCliente::dlgCliente(wxWindow* parent, int row) : ExpedienteDialog(parent, "Expediente persona fisica", row)
{
    // The controls come first, because showing a file writes into them. Both calls stand in the
    // constructor's body, where the base and the members of dlgCliente are already constructed.
    BuildLayout();
    Open(kAyudaId, kGuardarId);
}

dlgCliente::~dlgCliente() = default;

void dlgCliente::BuildLayout()
{
    const ExpedienteHeaderIds ids{kPromotorId, kSucursalId, kTipoPersonaId, kEstatusId, kMotivoBajaId,
                                  kFechaSolicitudId};
    const ExpedienteFrame frame = BuildFrame(kGuardarId, " Guardar", ids);
    // The tabs stand in the order of these calls, and the true opens the window on this one.
    m_notebook->AddPage(BuildGenerales(m_notebook), "    Generales", true);
    m_notebook->AddPage(BuildDomicilio(m_notebook), "Domicilio");
    m_notebook->AddPage(BuildEstadisticos(m_notebook), wxString::FromUTF8("Estadísticos"));
    m_notebook->AddPage(BuildTrabajo(m_notebook), "Trabajo");
    m_notebook->AddPage(BuildConyuge(m_notebook), "Conyuge");
    m_notebook->AddPage(BuildExpedienteObservaciones(m_notebook, m_observaciones), "Observaciones");
    m_notebook->AddPage(BuildFoto(m_notebook), "Foto");
    m_notebook->AddPage(new wxPanel(m_notebook), "Firma"); // nothing captures a signature
    // Comes after the last AddPage, so the window is fitted with its pages in place.
    FitExpediente(this, frame);
}

wxWindow* dlgCliente::BuildGenerales(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 2);
    ExpedienteRows rows(page);
    rows.Blank();
    m_paterno = rows.Field("Paterno:", 20, 21, FieldLook::Required);
    m_materno = rows.Field("Materno:", 20, 21);
    m_nombre =
        rows.FieldWithTool("Nombre:", 80, 31, FieldLook::Required, kHomonimosId, "Homonimos", " Homonimos", "buscar");
    rows.Blank();

    m_fechaNacimiento = rows.Date("Fecha de Nacimiento:", kFechaNacimientoId, m_start);
    // Read-only, but still the carrier of the age: OnFechaNacimiento writes the server's answer
    // here and CopyFields reads it back into the record.
    m_edad = rows.Field("Edad:", 3, 4, FieldLook::ReadOnly, wxTE_RIGHT);
    // Both captions are created before the address block makes its lists. wxWidgets takes the tab
    // order from the order of creation, so moving these lines can change more than the layout.
    wxStaticText* municipioLabel = MakeExpedienteLabel(page.area, "Municipio de Nacimiento:");
    wxStaticText* estadoLabel = MakeExpedienteLabel(page.area, "Estado de Nacimiento:");
    AddressListIds ids;
    ids.estado = kEstadoNacimientoId;
    ids.municipio = kMunicipioNacimientoId;
    AddressFields fields;
    // The block receives pointers into m_cliente and writes a choice straight into the record,
    // with its modified flag. The record must therefore stay at the same address for as long as
    // the block lives. A place of birth has two levels, so no colonia is given.
    fields.estadoId = &m_cliente.EstadoNacID;
    fields.municipioId = &m_cliente.MunicipioNacID;
    fields.modified = &m_cliente.Modified;
    m_nacimiento.reset(new AddressBlock(page.area, ids, fields));
    AddPair(page.grid, municipioLabel, m_nacimiento->Municipio());
    AddPair(page.grid, estadoLabel, m_nacimiento->Estado());
    wxArrayString sexos;
    // The position is the stored value: choosing "1.- FEMENINO" puts 1 into Sexo, and OnCURP sends
    // that 1 to the server. Reordering these entries would change the meaning of stored files.
    sexos.Add("0.- MASCULINO");
    sexos.Add("1.- FEMENINO");
    m_sexo = rows.List("Sexo:", kSexoId, 200, sexos);
    rows.Blank();

    // This box and the CURP one also take typed text. Their tools run OnRFC and OnCURP, which
    // replace what stands in the box when the server answers.
    m_rfc = rows.FieldWithTool("RFC:", 20, 21, FieldLook::Required, kRFCId, "RFC", " RFC", "calcular");
    m_curp = rows.FieldWithTool("CURP:", 20, 21, FieldLook::Required, kCURPId, "CURP", " CURP", "calcular");
    m_ife = rows.Field("No. de IFE:", 20, 21, FieldLook::Required);
    rows.Blank();
    return page.panel;
}

wxWindow* dlgCliente::BuildDomicilio(wxWindow* book)
{
    // The ids are matched by position: estado, municipio, colonia, localidad. They are plain
    // integers, so the compiler would accept a swapped pair and the lists would then run each
    // other's handlers.
    const ExpedientePage page = BuildDomicilioPage(book, {kEstadoId, kMunicipioId, kColoniaId, kLocalidadId});
    ExpedienteRows rows(page), wide(page, 2);
    m_telefonoCasa = wide.Field("Teléfono Casa:", 20, 21);
    m_celular = wide.Field("Celular:", 20, 21);
    m_telefonoRecados = wide.Field("Teléfono Recados:", 20, 21);
    m_correo = rows.Field("Correo Electronico:", 80, 41);
    return page.panel;
}

wxWindow* dlgCliente::BuildEstadisticos(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 2);
    ExpedienteRows rows(page);
    rows.Blank();
    m_tipoCliente = rows.List("Tipo:", kTipoClienteId, 200, Descriptions(CatalogoTipoCliente));
    rows.Blank();
    m_estadoCivil = rows.List("Estado Civil:", kEstadoCivilId, 200, Descriptions(CatalogoEstadoCivil));
    // The list starts with the whole catalogue. FillRegimen later empties both the list and this
    // array and refills only the list, so the array does not tell what is on offer.
    m_regimenItems = Descriptions(CatalogoRegimenBienes);
    m_regimenBienes = rows.List("Régimen de Bienes:", kRegimenBienesId, 200, m_regimenItems);
    rows.Blank();
    m_nivelEstudios = rows.List("Nivel de Estudios:", kNivelEstudiosId, 200, Descriptions(CatalogoNivelEstudio));
    rows.Blank();
    m_tipoVivienda = rows.List("Tipo de Vivienda:", kTipoViviendaId, 200, Descriptions(CatalogoTipoVivienda));
    m_tiempoVivienda = rows.Field("Tiempo en Vivienda:", 10, 11);
    rows.Blank();
    m_motivoIngreso = rows.List("Motivo de Ingreso:", kMotivoIngresoId, 200, Descriptions(CatalogoMotivoIngreso));
    m_medioSeEntero = rows.List("Medio se Entero:", kMedioSeEnteroId, 200, Descriptions(CatalogoMediosSeEntero));
    rows.Blank();
    return page.panel;
}

wxWindow* dlgCliente::BuildTrabajo(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 4);
    ExpedienteRows rows(page), wide(page, 2);
    // Occupations in the byte order of their stored names; companies in ascending id.
    wxArrayString ocupaciones;
    // OnOcupacion turns the chosen position back into an entry of this same map, so the list must
    // hold one line per entry, unsorted and unfiltered: position 2 has to be the map's third
    // occupation. The companies below follow the same rule with CatalogoEmpresas.
    for (const auto& entry : CatalogoOcupacionesPorNombre) ocupaciones.Add(FromLatin1(entry.second.Nombre));
    const wxArrayString empresas = Names(CatalogoEmpresas);

    rows.Blank();
    m_ocupacion = wide.List("Ocupación:", kOcupacionId, 400, ocupaciones);
    wxStaticText* label = MakeExpedienteLabel(page.area, "Negocio Propio:");
    // The event table has no entry for this box: its state reaches NegocioPropio when CopyFields
    // reads it.
    m_negocioPropio = new wxCheckBox(page.area, kExpedienteLabelId, wxEmptyString);
    AddPair(page.grid, label, m_negocioPropio, 2);
    m_empresa = wide.List("Empresa:", kEmpresaId, 400, empresas, false);
    m_puesto = wide.Field("Puesto:", 40, 41);
    m_telefonoTrabajo = wide.Field("Telefono del Trabajo:", 20, 21);
    m_horarioTrabajo = wide.Field("Horario de Trabajo:", 20, 21);
    m_horarioDomicilio = wide.Field("Horario de Domicilio:", 20, 21);
    m_ingresoMensual = rows.Field("Ingreso Mensual $:", 10, 11, FieldLook::Plain, wxTE_RIGHT);
    m_ingresoExtra = rows.Field("Ingreso Extra $:", 10, 11, FieldLook::Plain, wxTE_RIGHT);
    m_gastoMensual = wide.Field("Gasto Mensual $:", 10, 11, FieldLook::Plain, wxTE_RIGHT);
    m_dependientesEconomicos = wide.Field("Dependientes Economicos:", 3, 4, FieldLook::Plain, wxTE_CENTRE);
    m_edadesDependientes = wide.Field("Edades Dependientes:", 20, 21);
    m_compromisoAhorro = rows.Field("Compromiso de Ahorro $:", 10, 11, FieldLook::Plain, wxTE_RIGHT);
    m_periodoAhorro = rows.Field("Periodo Ahorro:", 3, 4, FieldLook::Plain, wxTE_CENTRE);
    return page.panel;
}

wxWindow* dlgCliente::BuildConyuge(wxWindow* book)
{
    const ExpedientePage page = MakeExpedientePage(book, 2);
    ExpedienteRows rows(page);
    rows.Blank();
    // A key typed here is not looked up while typing. The F3 tool fills the names from it, and
    // CopyFields turns it into the spouse's id at the save.
    m_claveConyugeField =
        rows.FieldWithTool("Clave:", 20, 21, FieldLook::Plain, kBuscarConyugeId, " F3 Buscar", " F3 Buscar", "buscar");
    rows.Blank();
    m_paternoConyuge = rows.Field("Paterno:", 20, 21);
    m_maternoConyuge = rows.Field("Materno:", 20, 21);
    m_nombreConyuge = rows.Field("Nombre:", 80, 31);
    rows.Blank();
    wxArrayString ocupaciones;
    // Same order as the client's own occupations, as OnOcupacionConyuge also goes by position in
    // this map.
    for (const auto& entry : CatalogoOcupacionesPorNombre) ocupaciones.Add(FromLatin1(entry.second.Nombre));
    m_ocupacionConyuge = rows.List("Ocupación:", kOcupacionConyugeId, 400, ocupaciones);
    m_empresaConyuge = rows.List("Empresa:", kEmpresaConyugeId, 400, Names(CatalogoEmpresas), false);
    m_puestoConyuge = rows.Field("Puesto:", 40, 41);
    return page.panel;
}

wxWindow* dlgCliente::BuildFoto(wxWindow* book)
{
    auto* panel = new wxPanel(book);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, wxEmptyString);
    // The toolbar and the picture are made as children of the static box, not of the panel, which
    // is how wxWidgets wants the contents of a static box sizer parented.
    wxWindow* area = box->GetStaticBox();
    m_fotoTools = new wxToolBar(area, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTB_HORIZONTAL | wxTB_TEXT | wxTB_NODIVIDER | wxBORDER_NONE);
    // Set before the tools are added and realized, so that they are laid out for pictures of this
    // size.
    m_fotoTools->SetToolBitmapSize(wxSize(27, 27));
    m_fotoTools->AddTool(kVerFotoId, " F2-Ver Foto", ToolPicture("foto"), "Ver Foto");
    m_fotoTools->AddSeparator();
    m_fotoTools->AddTool(kCapturarFotoId, "F3-Capturar", ToolPicture("camara"), "Capturar Fotografia");
    m_fotoTools->AddSeparator();
    m_fotoTools->AddTool(kBorrarFotoId, "F4-Borrar", ToolPicture("borrar"), "Borrar Foto Capturada");
    m_fotoTools->AddSeparator();
    // wxToolBar needs this call after its tools are added; without it they may not appear.
    m_fotoTools->Realize();
    box->Add(m_fotoTools, wxSizerFlags().Expand());
    // The size is the one OnVerFoto scales a photo to; change the two together.
    m_foto = new wxStaticBitmap(area, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxSize(320, 240));
    box->Add(m_foto, wxSizerFlags(1).Expand());
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 5));
    panel->SetSizer(outer);
    return panel;
}

// Sets what is particular to a natural person, then leaves the rest of the starting values to the
// base class.
void dlgCliente::ShowNewFile()
{
    // There is no régimen to choose until the estado civil is known: OnEstadoCivil enables the
    // list and fills it with the entries allowed.
    SetListEnabled(m_regimenBienes, false);
    m_edad->ChangeValue("0");
    ExpedienteDialog::ShowNewFile();
}

// Shows the record page by page, after OpenListedClient has filled m_cliente from the list row.
// When that fails the method leaves at once and the page controls stay as they were built. Later
// steps lean on earlier ones, so keep the order within each group.
void dlgCliente::ShowStoredClient()
{
    if (!OpenListedClient(m_row, m_cliente, m_header)) return;

    // "    Generales" and the place of birth.
    ShowSharedNames();
    // The age is shown as stored; the server is asked for a new one in OnFechaNacimiento.
    // ChangeValue, unlike SetValue, sends no text event, so filling the window does not look like
    // typing.
    m_edad->ChangeValue(Number(m_cliente.Edad));
    ShowReportDate(m_fechaNacimiento, m_cliente.FechaNacimiento);
    m_nacimiento->ShowRecord();

    // "Domicilio": positioned after the place of birth, so the municipio map ends with the home estado's.
    ShowSharedAddress();
    m_telefonoCasa->ChangeValue(FromLatin1(m_cliente.TelefonoCasa));
    m_celular->ChangeValue(FromLatin1(m_cliente.Celular));
    m_telefonoRecados->ChangeValue(FromLatin1(m_cliente.TelefonoRecados));

    // "Estadísticos" and "Observaciones".
    ShowSharedLists();
    // Another stored value selects nothing, rather than passing the list a position it does not
    // have.
    if (m_cliente.Sexo == 0 || m_cliente.Sexo == 1) m_sexo->SetSelection(m_cliente.Sexo);
    ShowChoiceText(m_estadoCivil, DescriptionOf(CatalogoEstadoCivil, m_cliente.EstadoCivilID));
    // Has to run before the régimen is shown: it clears the list, selection included, and puts in
    // the entries that this estado civil allows.
    FillRegimen(m_cliente.EstadoCivilID);
    ShowChoiceText(m_regimenBienes, DescriptionOf(CatalogoRegimenBienes, m_cliente.RegimenBienesID));
    ShowChoiceText(m_nivelEstudios, DescriptionOf(CatalogoNivelEstudio, m_cliente.NivelEstudioID));
    ShowChoiceText(m_tipoVivienda, DescriptionOf(CatalogoTipoVivienda, m_cliente.TipoViviendaID));
    m_tiempoVivienda->ChangeValue(FromLatin1(m_cliente.TiempoVivienda));

    // "Trabajo".
    ShowChoiceText(m_ocupacion, NameOf(CatalogoOcupaciones, m_cliente.OcupacionID));
    // A stored value other than 0 ticks the box, and CopyFields then writes it back as 1.
    m_negocioPropio->SetValue(m_cliente.NegocioPropio != 0);
    ShowChoiceText(m_empresa, NameOf(CatalogoEmpresas, m_cliente.EmpresaID));
    m_puesto->ChangeValue(FromLatin1(m_cliente.Puesto));
    m_telefonoTrabajo->ChangeValue(FromLatin1(m_cliente.TelefonoTrabajo));
    m_horarioTrabajo->ChangeValue(FromLatin1(m_cliente.HorarioTrabajo));
    m_horarioDomicilio->ChangeValue(FromLatin1(m_cliente.HorarioDomicilio));
    // A figure's commas and cents may make it longer than the field takes typed: shown whole all the same.
    ShowFigure(m_ingresoMensual, AmountToText(m_cliente.IngresoMensual));
    ShowFigure(m_ingresoExtra, AmountToText(m_cliente.IngresoExtra));
    ShowFigure(m_gastoMensual, AmountToText(m_cliente.GastoMensual));
    ShowFigure(m_dependientesEconomicos, Number(m_cliente.DependientesEconomicos));
    m_edadesDependientes->ChangeValue(FromLatin1(m_cliente.EdadesDependientes));
    ShowFigure(m_compromisoAhorro, AmountToText(m_cliente.CompromisoAhorro));
    ShowFigure(m_periodoAhorro, Number(m_cliente.PeriodoAhorro));

    // "Conyuge": the spouse's key is asked for only when there is a spouse.
    LogLine("lClienteConyugeID -> " + std::to_string(m_cliente.ClienteConyugeID));
    // The id and the key shown for it are kept together, so that CopyFields can tell an untouched
    // key from an edited one and keep the stored id without a new lookup.
    m_conyugeMostrado.Show(m_cliente.ClienteConyugeID, m_cliente.ClienteConyugeID > 0
                                                          ? FindClaveCliente(m_cliente.ClienteConyugeID)
                                                          : wxString());
    m_claveConyugeField->ChangeValue(m_conyugeMostrado.Key());
    m_paternoConyuge->ChangeValue(FromLatin1(m_cliente.PaternoConyuge));
    m_maternoConyuge->ChangeValue(FromLatin1(m_cliente.MaternoConyuge));
    m_nombreConyuge->ChangeValue(FromLatin1(m_cliente.NombreConyuge));
    ShowChoiceText(m_ocupacionConyuge, NameOf(CatalogoOcupaciones, m_cliente.OcupacionConyugeID));
    LogLine("EmpresaID Conyuge" + std::to_string(m_cliente.EmpresaConyugeID));
    ShowChoiceText(m_empresaConyuge, NameOf(CatalogoEmpresas, m_cliente.EmpresaConyugeID));
    m_puestoConyuge->ChangeValue(FromLatin1(m_cliente.PuestoConyuge));

    ShowMotivoBajaAndId();
}

// Refills the régimen list for an estado civil. The result is a part of the catalogue, so a
// position in this list is not a position in the catalogue, and the handlers identify a régimen by
// its description. Clearing also drops the selection, so callers show the current régimen
// afterwards.
void dlgCliente::FillRegimen(int32_t estadoCivilId)
{
    m_regimenItems.Clear();
    m_regimenBienes->Clear();
    for (const auto& entry : CatalogoRegimenBienes) {
        // Estado civil 2 gets the whole catalogue except régimen 1; the others get régimen 1
        // alone. With régimen ids 1, 2 and 3, estado civil 2 offers 2 and 3, and estado civil 4
        // offers 1.
        const bool allowed = estadoCivilId == 2 ? entry.first != 1 : entry.first == 1;
        if (allowed) m_regimenBienes->Append(FromLatin1(entry.second.Descripcion));
    }
}

// The block writes the estado and municipio of birth into m_cliente through the pointers given in
// BuildGenerales, so CopyFields has no line for them.
void dlgCliente::OnEstadoNacimiento(wxCommandEvent& event) { m_nacimiento->OnEstado(event.GetSelection()); }
void dlgCliente::OnMunicipioNacimiento(wxCommandEvent& event) { m_nacimiento->OnMunicipio(event.GetSelection()); }

// Save -------------------------------------------------------------------------------------------------------

void dlgCliente::CopyFields()
{
    cCliente& c = m_cliente;
    // The record's own flag, by reference: AssignField receives it with each value so that a
    // change can be marked on the record.
    unsigned char& m = c.Modified;
    CopySharedFields();
    AssignField(c.Edad, ReportNumber(m_edad->GetValue()), m);
    // ExpedienteText gets the stored text next to the one on screen, so a text stored in small
    // letters stays so while nobody edits it. The stored value must still be the old one at that
    // moment, which holds because the setter runs after its argument is worked out.
    c.SetTelefonoCasa(ExpedienteText(m_telefonoCasa->GetValue(), c.TelefonoCasa).c_str());
    c.SetCelular(ExpedienteText(m_celular->GetValue(), c.Celular).c_str());
    c.SetTelefonoRecados(ExpedienteText(m_telefonoRecados->GetValue(), c.TelefonoRecados).c_str());
    c.SetTiempoVivienda(ExpedienteText(m_tiempoVivienda->GetValue(), c.TiempoVivienda).c_str());
    c.SetPuesto(ExpedienteText(m_puesto->GetValue(), c.Puesto).c_str());
    c.SetTelefonoTrabajo(ExpedienteText(m_telefonoTrabajo->GetValue(), c.TelefonoTrabajo).c_str());
    c.SetHorarioTrabajo(ExpedienteText(m_horarioTrabajo->GetValue(), c.HorarioTrabajo).c_str());
    c.SetHorarioDomicilio(ExpedienteText(m_horarioDomicilio->GetValue(), c.HorarioDomicilio).c_str());
    // Amounts were shown through AmountToText, with commas and cents, so they are read back with
    // ParseAmount. Counts such as the dependants are plain numbers and go through ReportNumber.
    AssignField(c.IngresoMensual, ParseAmount(m_ingresoMensual->GetValue()).Valor, m);
    AssignField(c.IngresoExtra, ParseAmount(m_ingresoExtra->GetValue()).Valor, m);
    AssignField(c.GastoMensual, ParseAmount(m_gastoMensual->GetValue()).Valor, m);
    AssignField(c.DependientesEconomicos, ReportNumber(m_dependientesEconomicos->GetValue()), m);
    c.SetEdadesDependientes(ExpedienteText(m_edadesDependientes->GetValue(), c.EdadesDependientes).c_str());
    AssignField(c.CompromisoAhorro, ParseAmount(m_compromisoAhorro->GetValue()).Valor, m);
    AssignField(c.PeriodoAhorro, ReportNumber(m_periodoAhorro->GetValue()), m);
    // The stored spouse while his key is as shown (also when it could not be read).
    const wxString claveConyuge = m_claveConyugeField->GetValue();
    // Two ways to the spouse's id. With stored id 57 and its key left as shown, 57 is assigned
    // again without a lookup; an edited key is resolved by ClienteIdOfTypedKey. Looking up the key
    // each time would lose the stored spouse when his key could not be read.
    AssignField(c.ClienteConyugeID,
                m_conyugeMostrado.Unchanged(claveConyuge) ? static_cast<int32_t>(m_conyugeMostrado.ClienteId())
                                                          : ClienteIdOfTypedKey(claveConyuge),
                m);
    c.SetPaternoConyuge(ExpedienteText(m_paternoConyuge->GetValue(), c.PaternoConyuge).c_str());
    c.SetMaternoConyuge(ExpedienteText(m_maternoConyuge->GetValue(), c.MaternoConyuge).c_str());
    c.SetNombreConyuge(ExpedienteText(m_nombreConyuge->GetValue(), c.NombreConyuge).c_str());
    c.SetPuestoConyuge(ExpedienteText(m_puestoConyuge->GetValue(), c.PuestoConyuge).c_str());
    AssignField(c.NegocioPropio, m_negocioPropio->GetValue() ? 1 : 0, m);
    // OnFechaNacimiento already does this after a change of date. Repeating it here covers a date
    // the user left untouched, which raises no event.
    c.SetFechaNacimiento(ReportDate(m_fechaNacimiento));
}

// Lists ------------------------------------------------------------------------------------------------------

void dlgCliente::OnPromotor(wxCommandEvent& event)
{
    EchoPosition(event.GetSelection());
    // The promoter is found by the name on screen, not by position. The first user in the
    // catalogue's order with that name is taken, so of two equal names the later one is not
    // reached. Without a match the record keeps its promoter.
    const wxString text = m_header.promotor->GetValue();
    for (const auto& entry : CatalogoUsuarios) {
        if (FromLatin1(entry.second.Nombre) != text) continue;
        LogLine("Promotor" + entry.first);
        m_cliente.SetPromotor(entry.first.c_str());
        return;
    }
}

void dlgCliente::OnEstatus(wxCommandEvent& event)
{
    // ApplyEstatus runs when ChooseEstatus reports a choice, and is given the motivo de baja list
    // and the clave box so that the header can follow the new status.
    if (ChooseEstatus(m_cliente, event.GetSelection(), m_header.estatus->GetValue()))
        ApplyEstatus(m_cliente, m_header.motivoBaja, m_header.clave);
}

void dlgCliente::OnSexo(wxCommandEvent& event)
{
    // The position is stored as it is, so values outside 0 and 1 are turned away first, including
    // the -1 of a list without a selection.
    const int position = event.GetSelection();
    if (position < 0 || position > 1) return;
    LogLine("Sexo " + std::to_string(position));
    AssignField(m_cliente.Sexo, position, m_cliente.Modified);
}

// Stores the estado civil and brings the régimen into line with it: the allowed entries are
// reloaded, a régimen still among them is kept, and one that is not gets replaced in the record as
// well as on screen.
void dlgCliente::OnEstadoCivil(wxCommandEvent& event)
{
    EchoPosition(event.GetSelection());
    // A text that matches no description ends the handler here, before the record or the régimen
    // list is touched.
    const auto* entry = ByDescription(CatalogoEstadoCivil, m_estadoCivil->GetValue());
    if (!entry) return;
    LogLine("Estado Civil " + std::to_string(entry->first));
    AssignField(m_cliente.EstadoCivilID, entry->first, m_cliente.Modified);
    SetListEnabled(m_regimenBienes, true);
    FillRegimen(entry->first);
    // A régimen the new estado civil does not allow goes: to the one entry left, or to none.
    const int32_t regimen = m_cliente.RegimenBienesID;
    // The description must be taken from the record's id, because FillRegimen has just cleared the
    // selection in the list.
    const wxString current = DescriptionOf(CatalogoRegimenBienes, regimen);
    // A régimen of 0 means none here, so it skips the search. The true makes the search
    // case-sensitive, so the exact catalogue text is required.
    if (regimen > 0 && m_regimenBienes->FindString(current, true) != wxNOT_FOUND) {
        ShowChoiceText(m_regimenBienes, current);
        return;
    }
    int32_t kept = 0;
    // Example with régimen ids 1, 2 and 3: going from estado civil 2 with régimen 3 to another
    // leaves only entry 1, which is taken. Going the other way with régimen 1 leaves 2 and 3, so
    // kept stays 0 and the user has to choose.
    if (m_regimenBienes->GetCount() == 1) {
        const auto* only = ByDescription(CatalogoRegimenBienes, m_regimenBienes->GetString(0));
        if (only) kept = only->first;
    }
    // The record is changed without a choice in the régimen list; otherwise a save would store a
    // régimen that the window no longer shows.
    AssignField(m_cliente.RegimenBienesID, kept, m_cliente.Modified);
    ShowChoiceText(m_regimenBienes, DescriptionOf(CatalogoRegimenBienes, kept));
}

// Works by description because FillRegimen filters the list. With ids 1, 2 and 3 under estado
// civil 2, position 0 is régimen 2, while position 0 of the catalogue is régimen 1.
void dlgCliente::OnRegimenBienes(wxCommandEvent& event)
{
    EchoPosition(event.GetSelection());
    const auto* entry = ByDescription(CatalogoRegimenBienes, m_regimenBienes->GetValue());
    if (!entry) return;
    LogLine("Regimen " + std::to_string(entry->first));
    AssignField(m_cliente.RegimenBienesID, entry->first, m_cliente.Modified);
}

void dlgCliente::OnNivelEstudios(wxCommandEvent& event)
{
    // Going by position works here because BuildEstadisticos filled the list from this same
    // catalogue, unfiltered. The tipo de vivienda below relies on the same match.
    ChooseAt(CatalogoNivelEstudio, event.GetSelection(), "Nivel Estudio ", m_cliente.NivelEstudioID, m_cliente.Modified);
}

void dlgCliente::OnTipoVivienda(wxCommandEvent& event)
{
    ChooseAt(CatalogoTipoVivienda, event.GetSelection(), "Tipo vivienda ", m_cliente.TipoViviendaID, m_cliente.Modified);
}

void dlgCliente::OnOcupacion(wxCommandEvent& event)
{
    // The map is keyed by name, so OcupacionIdOf is passed to take the id from the entry's value;
    // the catalogues keyed by id need no such function.
    ChooseAt(CatalogoOcupacionesPorNombre, event.GetSelection(), "Ocupacion ", m_cliente.OcupacionID, m_cliente.Modified,
             OcupacionIdOf);
}

void dlgCliente::OnEmpresa(wxCommandEvent& event)
{
    ChooseAt(CatalogoEmpresas, event.GetSelection(), "Empresa ", m_cliente.EmpresaID, m_cliente.Modified);
}

void dlgCliente::OnOcupacionConyuge(wxCommandEvent& event)
{
    ChooseAt(CatalogoOcupacionesPorNombre, event.GetSelection(), "Ocupacion Conyuge", m_cliente.OcupacionConyugeID, m_cliente.Modified,
             OcupacionIdOf);
}

void dlgCliente::OnEmpresaConyuge(wxCommandEvent& event)
{
    ChooseAt(CatalogoEmpresas, event.GetSelection(), "Empresa Conyuge", m_cliente.EmpresaConyugeID, m_cliente.Modified);
}

// Dates and what the server computes -----------------------------------------------------------------------

std::string dlgCliente::FechaNacimientoSQL() const { return ReportDate(m_fechaNacimiento).TextoSQL; }

// Runs a query for one value and gives the first column of its first row. It returns false when
// there is no row or the command failed, and value then keeps what the caller put in it, so
// callers can leave a box alone or choose a default.
bool dlgCliente::QueryValue(const std::string& command, wxString& value)
{
    // These calls only ask: a failed command reads as no row, without a message.
    bool found = false;
    try {
        RunCommand(command, Echo::None);
        if (ResultRows() > 0) {
            // The text is taken out while the session still holds the result, which is dropped
            // below.
            value = ResultString(0, 0);
            found = true;
        }
    } catch (const ZelvoError&) {
    }
    // Stands after the catch so that a failed command passes here too. The result belongs to the
    // session, not to this method, and leaving it there would let later code read the rows of this
    // query.
    SetSessionResult(nullptr);
    LogLine(command);
    return found;
}

// Stores the new birth date and asks the server for the age. If no answer comes the box shows 0
// rather than the age of the former date. The record's Edad follows at the save.
void dlgCliente::OnFechaNacimiento(wxDateEvent&)
{
    m_cliente.SetFechaNacimiento(ReportDate(m_fechaNacimiento));
    wxString edad;
    if (!QueryValue(FormatCommand("select * from fedad('%s')", FechaNacimientoSQL()), edad)) edad = "0";
    m_edad->ChangeValue(Number(ReportNumber(edad)));
}

// Sends the names and the date as they stand in the controls, so an unsaved file can be asked
// about too. Without an answer the RFC box keeps its text.
void dlgCliente::OnRFC(wxCommandEvent&)
{
    wxString rfc;
    if (QueryValue(FormatCommand("select * from frfc('%s', '%s', '%s', '%s')", m_paterno->GetValue(),
                                 m_materno->GetValue(), m_nombre->GetValue(), FechaNacimientoSQL()),
                   rfc))
        m_rfc->ChangeValue(rfc);
}

// The names come from their boxes, but the sex and the estado of birth come from m_cliente, which
// their lists update at each choice. FEMENINO on screen is therefore already 1 in the record when
// this runs.
void dlgCliente::OnCURP(wxCommandEvent&)
{
    wxString curp;
    if (QueryValue(FormatCommand("select * from fcurp('%s', '%s', '%s', '%s', %i, %i)", m_paterno->GetValue(),
                                 m_materno->GetValue(), m_nombre->GetValue(), FechaNacimientoSQL(), m_cliente.Sexo,
                                 m_cliente.EstadoNacID),
                   curp))
        m_curp->ChangeValue(curp);
}

void dlgCliente::OnHomonimos(wxCommandEvent&)
{
    LogLine("Desplegando homonimos");
    // The search uses the names on screen, saved or not. The window is modal and its return value
    // is not read, so nothing is copied from it into this file.
    dlgHomonimos homonimos(this, m_paterno->GetValue(), m_materno->GetValue(), m_nombre->GetValue());
    homonimos.ShowModal();
}

// Fills the spouse's three names from the client found by key or search. The spouse's occupation,
// company and post are left as they are.
void dlgCliente::OnBuscarConyuge(wxCommandEvent&)
{
    cCliente conyuge;
    int32_t conyugeId = 0;
    const ClientKeyResult result = FindCliente(this, m_claveConyugeField, conyuge, conyugeId);
    if (result == ClientKeyResult::NoChoice) return;
    // The id itself is taken again from the key at save.
    const bool found = result == ClientKeyResult::Found && !conyuge.NotFound;
    // Closing the search has already returned above. What reaches this point without a client is a
    // key that names nobody, and the names are cleared so that they do not stand beside a key they
    // do not belong to.
    m_paternoConyuge->ChangeValue(found ? FromLatin1(conyuge.Paterno) : wxString());
    m_maternoConyuge->ChangeValue(found ? FromLatin1(conyuge.Materno) : wxString());
    m_nombreConyuge->ChangeValue(found ? FromLatin1(conyuge.Nombre) : wxString());
}

// Photo ------------------------------------------------------------------------------------------------------

void dlgCliente::OnVerFoto(wxCommandEvent&)
{
    // The old file goes first, so that the picture read below cannot be one left over from another
    // client.
    if (wxFileName::FileExists(kFotoFile)) wxRemoveFile(kFotoFile);
    if (m_cliente.ClienteID < 1) return; // a file not yet saved has no photo
    unsigned int id = 0;
    // The lambda fills id by reference; when the load fails, RunGuarded gives false and the
    // picture on screen stays.
    if (!RunGuarded([&] { id = cCliente::LoadPhoto(m_cliente.ClienteID); })) return;
    LogLine("ID " + std::to_string(id));
    if (id == 0) return;
    // The check keeps a second call from registering the handler twice. wxImage owns the handler
    // from here on and deletes it itself.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    wxImage picture;
    if (!picture.LoadFile(kFotoFile, wxBITMAP_TYPE_JPEG)) return;
    // The picture is fitted to exactly 320 by 240: one of 640 by 480 is halved evenly, while one
    // of another shape is stretched.
    picture.Rescale(320, 240, wxIMAGE_QUALITY_HIGH);
    m_foto->SetBitmap(wxBitmap(picture));
}

void dlgCliente::OnCapturarFoto(wxCommandEvent& event)
{
    // Without wxFD_CHANGE_DIR the working directory is not moved to the chosen folder, which
    // matters because kFotoFile is a relative name. The pattern lists both cases for file systems
    // that tell them apart.
    wxFileDialog chooser(this, "Seleccione el Archivo", ".", wxEmptyString,
                         "JPG Archivos (*.jpg)|*.jpg;*.JPG;*.jpeg;*.JPEG", wxFD_OPEN);
    if (chooser.ShowModal() != wxID_OK) return;
    // The native chooser answers from its widget; a path set on a chooser that was never shown (as the
    // toolkit's test hooks do) is only kept by the common part.
    wxString path = chooser.GetPath();
    if (path.empty()) path = chooser.wxFileDialogBase::GetPath();
    LogLine(ToLatin1CString(path));
    LogLine(ToLatin1CString(chooser.GetFilename()));
    LogLine(std::to_string(m_cliente.ClienteID));
    // Opened by its name on disk, in the file system's encoding: a folder such as "Imágenes" has no Latin-1
    // name there.
    if (m_cliente.ClienteID > 0)
        RunGuarded([&] { cCliente::SavePhoto(std::string(path.fn_str()), m_cliente.ClienteID); });
    // Reads the photo back from the server instead of showing the chosen file, so the window shows
    // what is stored. This also runs after a failed save. For a file without an id nothing was
    // stored, and OnVerFoto returns early.
    OnVerFoto(event);
}

void dlgCliente::OnBorrarFoto(wxCommandEvent&)
{
    // The question comes before the id is checked, so it also appears for a file not yet saved,
    // where a yes has nothing to delete.
    if (!AskPregunta("Borrar Foto ?")) return;
    // The picture stays on screen; the server's refusal is shown and leaves the photo stored.
    if (m_cliente.ClienteID > 0) RunGuarded([&] { cCliente::DeletePhoto(m_cliente.ClienteID); });
}
