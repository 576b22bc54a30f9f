// dlgSucursal on cSucursal, CatalogoSucursales, the address block and the region catalogue.
#include "admin/dlgSucursal.h"
#include "clients/ExpedienteControls.h"
#include "common/Globals.h"
#include "common/EditorKeys.h"
#include "common/Guarded.h"
#include "common/Rate.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"
#include <iterator>
#include <vector>
#include <wx/sizer.h>

namespace {
const int kColoniaId = 10006;
const int kMunicipioId = 10007;
const int kEstadoId = 10008;
const int kRegionId = 10009;
const int kAyudaId = 10010;
const int kGuardarId = 10011;
const int kHelpTopic = 12;
// The branches' place in CatalogRowCounts; dlgSucursalGrid.cpp uses the same number for the same
// count.
const int kSucursalesSlot = 3;

// What a row of a tab holds beside its caption.
enum class Kind {
    Blank,     // an empty row
    Text,      // a one-line text field
    MultiLine, // a text field of several lines
    Number,    // a one-line field aligned right (levels, rates, amounts)
    Colonia,   // the address lists, from the address block
    Municipio,
    Estado,
    CodigoPostal, // shown, never typed
    Region,
    Estatus, // check boxes without a label of their own
    Centralizado,
};

// One line of a tab: a caption and the control beside it. The caption of a text row is also its
// key in m_texts, so it must be unique over the four tabs and spelled the same, accents and colon
// included, in ShowRecord and TakeRecord.
struct Row
{
    const char *caption; // UTF-8
    Kind kind;
    unsigned long length = 0; // characters the field takes, at most the record's width
    // The width asked of MakeExpedienteField, apart from the length: "Esquema:" takes 50
    // characters in a field of 21 units.
    int units = 0;
    // Read for the Text, MultiLine and Number kinds alone; a CodigoPostal row gets the required
    // look whatever stands here.
    bool required = false; // drawn yellow
};

struct Page
{
    const char *title;
    std::vector<Row> rows;
};

const Row kBlank{"", Kind::Blank};

// The four tabs, their rows in order. "Razón Social:" and "Version:" take no more than the record holds.
const std::vector<Page> &Pages()
{
    // Built once, at the first call, and shared by all windows of this class. BuildLayout follows
    // this order, so "C.P.:" must stay after at least one of the Colonia, Municipio and Estado
    // rows: the first of those creates the address block that the C.P. row uses without a test.
    static const std::vector<Page> pages = {
        {"Generales",
         {kBlank,
          {"Nombre:", Kind::Text, 50, 51, true},
          {"Razón Social:", Kind::MultiLine, 80, 41, true},
          {"RFC:", Kind::Text, 20, 21, true},
          kBlank,
          {"Gerente:", Kind::Text, 80, 41},
          {"Contador:", Kind::Text, 80, 41},
          kBlank,
          {"Calle:", Kind::Text, 80, 41, true},
          {"No. Ext.:", Kind::Text, 10, 11, true},
          {"No. Int.:", Kind::Text, 10, 11},
          {"Colonia:", Kind::Colonia},
          {"Municipio:", Kind::Municipio},
          {"Estado:", Kind::Estado},
          {"C.P.:", Kind::CodigoPostal, 10, 11, true},
          {"Telefono:", Kind::Text, 20, 21},
          kBlank,
          {"Región:", Kind::Region},
          kBlank}},
        {"Comité y Consejo de Admin.",
         {kBlank,
          {"Gerente General:", Kind::Text, 80, 51},
          kBlank,
          {"Contador General:", Kind::Text, 80, 51},
          kBlank,
          {"Presidente Consejo:", Kind::Text, 80, 51},
          kBlank,
          {"Presidente Vigilancia:", Kind::Text, 80, 51},
          kBlank}},
        {"Tasas y Leyendas",
         {kBlank,
          {"Nivel de operaciones:", Kind::Number, 1, 3},
          {"Nivel Prudencial:", Kind::Number, 1, 3},
          kBlank,
          {"Tasa IVA %:", Kind::Number, 10, 11},
          {"Tasa ISR %:", Kind::Number, 10, 11},
          {"Parte exenta ISR $:", Kind::Number, 20, 21},
          {"Tasa IDE %:", Kind::Number, 10, 11},
          {"Parte exenta IDE $:", Kind::Number, 20, 21},
          {"Monto Parte Social:", Kind::Number, 20, 21},
          {"Leyenda Recibo:", Kind::MultiLine, 201, 51},
          {"% Reserva a aplicar:", Kind::Number, 10, 11},
          kBlank}},
        {"Parametros",
         {kBlank,
          {"Estatus:", Kind::Estatus},
          kBlank,
          {"Centralizado:", Kind::Centralizado},
          kBlank,
          {"Homoclave:", Kind::Text, 4, 5, true},
          {"Host:", Kind::Text, 50, 51, true},
          {"DB:", Kind::Text, 50, 51, true},
          {"Esquema:", Kind::Text, 50, 21, true},
          {"Version:", Kind::Text, 23, 21, true},
          kBlank,
          {"Dias para cambio de password:", Kind::Text, 10, 11, true},
          {"Intentos fallidos:", Kind::Text, 10, 11, true},
          {"Minutos de inactividad:", Kind::Text, 10, 11, true},
          kBlank}},
    };
    return pages;
}

// The texts of the fields that show and take an amount ("%i" fields show numbers of their own).
wxString AmountText(double value)
{
    // The value is rounded before it becomes text, so a field can show fewer digits than the
    // record holds; TakeRecord allows for that when it reads the rates back.
    return AmountToText(RoundAmount(value));
}
} // namespace

dlgSucursal::dlgSucursal(wxWindow *parent, int position)
    : wxDialog(parent, wxID_ANY, "Sucursal", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The record is cleared before BuildLayout, which hands its address fields to the address
    // block.
    m_sucursal.Clear();
    BuildLayout();
    // The branch as stored now: another administrator may have changed its rates since the list was read, and
    // the save sends every field back.
    const cSucursal *entry = nullptr;
    // The position is turned into the branch's key, and the reload goes by that key. If the reload
    // throws, the assignment does not happen, entry stays null and the window opens as for a new
    // branch.
    if (const auto *listed = CatalogEntryAt(CatalogoSucursales, position))
        RunGuarded([&] { entry = ReloadCatalogEntry(CatalogoSucursales, listed->first); });
    if (entry) {
        m_sucursal.CopyFrom(*entry);
        // Reset after the copy so that the flag tells of changes made in this window alone;
        // OnGuardar writes nothing while it is 0.
        m_sucursal.Modified = 0;
        m_sucursal.NotFound = 0;
        LogLine(std::string("Sucursal ") + m_sucursal.Nombre);
        ShowRecord();
    } else {
        // A new branch; also what a place no branch stands at (or can be read at) opens, so a save never writes a
        // branch 0.
        m_sucursal.NotFound = 1;
    }

    // The handlers are bound after the record is shown, so nothing that ShowRecord does to the
    // lists can reach OnRegion and count as a choice of the user.
    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgSucursal::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgSucursal::OnAyuda, this, kAyudaId);
    m_address->BindChoices(this);
    Bind(wxEVT_COMBOBOX, &dlgSucursal::OnRegion, this, kRegionId);
    Text("Nombre:")->SetFocus();
}

dlgSucursal::~dlgSucursal() = default;

// Looks the caption up by its exact bytes. ShowRecord, Upper and TakeRecord use the result without
// testing it, so a caption changed in Pages() but not there ends in a null pointer.
wxTextCtrl *dlgSucursal::Text(const char *caption) const
{
    auto it = m_texts.find(caption);
    return it == m_texts.end() ? nullptr : it->second;
}

// Turns Pages() into controls: one notebook page per Page, and one label and control pair per Row.
// Text fields are kept in m_texts by caption, the lists and check boxes in members of their own,
// which ShowRecord and TakeRecord then use.
void dlgSucursal::BuildLayout()
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());
    m_tabs = new wxNotebook(this, wxID_ANY);
    for (const Page &page : Pages()) {
        ExpedientePage tab = MakeExpedientePage(m_tabs, 2, 5);
        wxWindow *area = tab.area;
        for (const Row &row : page.rows) {
            if (row.kind == Kind::Blank) {
                // A row takes two cells, label and control. An empty row must fill both, or each
                // pair after it would slip by one cell.
                for (int c = 0; c < 2; ++c)
                    tab.grid->Add(new wxStaticText(area, kExpedienteLabelId, wxEmptyString, wxDefaultPosition,
                                                   wxDefaultSize, wxALIGN_RIGHT),
                                  wxSizerFlags().Border(wxALL, 5));
                continue;
            }
            wxWindow *control = nullptr;
            switch (row.kind) {
            case Kind::Text:
            case Kind::MultiLine:
            case Kind::Number: {
                // MultiLine gives wxTE_MULTILINE, Number gives wxTE_RIGHT and Text gives no extra
                // style.
                long style = row.kind == Kind::MultiLine ? wxTE_MULTILINE : row.kind == Kind::Number ? wxTE_RIGHT : 0;
                wxTextCtrl *field = MakeExpedienteField(area, row.length, row.units,
                                                        row.required ? FieldLook::Required : FieldLook::Plain, style);
                m_texts[row.caption] = field;
                control = field;
                break;
            }
            case Kind::CodigoPostal: {
                wxTextCtrl *field = MakeExpedienteField(area, row.length, row.units, FieldLook::Required);
                // Disabled, so the user cannot type here; the field is handed to the address block
                // instead. TakeRecord does not read it.
                field->Disable();
                m_texts[row.caption] = field;
                m_address->SetCodigoPostalField(field);
                control = field;
                break;
            }
            case Kind::Colonia:
            case Kind::Municipio:
            case Kind::Estado:
                // The three address rows share one block. With the present order "Colonia:"
                // creates it, and "Municipio:" and "Estado:" only fetch their list from it. The
                // block is given this tab's area as parent, so the three rows belong on the same
                // tab.
                if (!m_address) {
                    AddressListIds ids;
                    ids.estado = kEstadoId;
                    ids.municipio = kMunicipioId;
                    ids.colonia = kColoniaId;
                    // The block works on the address fields of m_sucursal itself. TakeRecord
                    // copies nothing from the three lists, so it is through these fields that an
                    // address choice can reach the save.
                    m_address = std::make_unique<AddressBlock>(area, ids, AddressFieldsOf(m_sucursal),
                                                               AddressBlock::Resolve::LastFilled,
                                                               AddressBlock::LowerIds::ClearedWithPostalCode);
                }
                control = row.kind == Kind::Colonia     ? m_address->Colonia()
                          : row.kind == Kind::Municipio ? m_address->Municipio()
                                                        : m_address->Estado();
                break;
            case Kind::Region: {
                wxArrayString regiones;
                // The regions are added in the map's order, so position n of the list is the n-th
                // entry of CatalogoRegiones. OnRegion relies on this; sorting the list by name
                // would make it store the wrong region.
                for (const auto &entry : CatalogoRegiones)
                    regiones.Add(FromLatin1(entry.second.Descripcion));
                m_region = MakeExpedienteList(area, kRegionId, 200, regiones);
                control = m_region;
                break;
            }
            case Kind::Estatus:
                control = m_estatus = new wxCheckBox(area, kExpedienteFieldId, wxEmptyString);
                break;
            case Kind::Centralizado:
                control = m_centralizado = new wxCheckBox(area, kExpedienteFieldId, wxEmptyString);
                break;
            // Not reached, since empty rows were dealt with before the switch; it keeps the switch
            // complete over Kind.
            case Kind::Blank:
                break;
            }
            AddPair(tab.grid, MakeExpedienteLabel(area, row.caption), control);
        }
        // The page count is read before the page is added, so it is 0 for the first tab alone and
        // that one is selected.
        m_tabs->AddPage(tab.panel, wxString::FromUTF8(page.title), m_tabs->GetPageCount() == 0);
    }
    top->Add(m_tabs, wxSizerFlags().Expand());
    SetSizerAndFit(top);
    top->SetSizeHints(this);
    Centre(wxBOTH);
}

// Fills the controls from m_sucursal. It needs the layout built first. The tables below pair a
// caption with a field of the record; a field added to the window needs its line here and its
// counterpart in TakeRecord, or a save would write back the empty control.
void dlgSucursal::ShowRecord()
{
    const cSucursal &s = m_sucursal;
    const std::pair<const char *, const char *> texts[] = {
        {"Nombre:", s.Nombre},
        {"Host:", s.Host},
        {"DB:", s.BaseDatos},
        {"Esquema:", s.Esquema},
        {"Calle:", s.Calle},
        {"No. Int.:", s.NoInterior},
        {"No. Ext.:", s.NoExterior},
        {"Razón Social:", s.RazonSocial},
        {"RFC:", s.RFC},
        {"Gerente:", s.Gerente},
        {"Contador:", s.Contador},
        {"Telefono:", s.Telefono},
        {"Gerente General:", s.GerenteGeneral},
        {"Contador General:", s.ContadorGeneral},
        {"Presidente Consejo:", s.PresidenteConsejo},
        {"Presidente Vigilancia:", s.PresidenteVigilancia},
        {"Leyenda Recibo:", s.LeyendaRecibo},
        {"Homoclave:", s.Homoclave},
        {"Version:", s.Version},
    };
    // Every caption in the table must name a text row of Pages(), because the result of Text() is
    // used directly.
    for (const auto &[caption, value] : texts)
        Text(caption)->ChangeValue(FromLatin1(value));
    // The address block fills each list below from the record's own ids; an id its catalogue lacks leaves
    // that list's text empty.
    m_address->ShowRecord();
    // A region id the catalogue lacks gives a null pointer and an empty list text. The id itself
    // stays in the record, as only OnRegion replaces it.
    const cCatalogo *region = CatalogEntry(CatalogoRegiones, s.RegionID);
    ShowChoiceText(m_region, region ? FromLatin1(region->Descripcion) : wxString());
    const std::pair<const char *, long> numbers[] = {{"Nivel de operaciones:", s.NivelOperaciones},
                                                     {"Nivel Prudencial:", s.NivelPrudencial},
                                                     {"Dias para cambio de password:", s.DiasCambioPassword},
                                                     {"Intentos fallidos:", s.IntentosFallidos},
                                                     {"Minutos de inactividad:", s.MinutosInactividad}};
    for (const auto &[caption, value] : numbers)
        ShowFigure(Text(caption), wxString::Format("%li", value));
    // Rates, percentages and money amounts share one format, that of AmountText.
    const std::pair<const char *, double> amounts[] = {
        {"Tasa IVA %:", s.TasaIVA},
        {"Tasa ISR %:", s.TasaISR},
        {"Parte exenta ISR $:", s.ParteExentaISR},
        {"Tasa IDE %:", s.TasaIDE},
        {"Parte exenta IDE $:", s.ParteExentaIDE},
        {"Monto Parte Social:", s.MontoParteSocial},
        {"% Reserva a aplicar:", s.PorcentajeReserva},
    };
    for (const auto &[caption, value] : amounts)
        ShowFigure(Text(caption), AmountText(value));
    // Any value but 0 shows as ticked; TakeRecord gives back 1 or 0.
    m_estatus->SetValue(s.Estatus != 0);
    m_centralizado->SetValue(s.Centralizado != 0);
}

// The field's text in capitals and in Latin-1, the encoding in which the record's texts are shown
// by ShowRecord. The caption must be one of a text row.
std::string dlgSucursal::Upper(const char *caption) const
{
    return ToLatin1Upper(Text(caption)->GetValue());
}

// Copies the controls into m_sucursal, the reverse of ShowRecord. The region and the address are
// absent on purpose: OnRegion stores the first when it is chosen, and the address block holds the
// fields of the second. OnGuardar looks at Modified afterwards, so a field assigned here without
// passing through a setter or AssignField could change without being saved.
void dlgSucursal::TakeRecord()
{
    cSucursal &s = m_sucursal;
    // A reference, so that each AssignField call below marks the record itself and not a copy of
    // its flag.
    unsigned char &modified = s.Modified;
    const auto number = [this](const char *caption) { return FieldNumber(Text(caption)->GetValue()); };
    const auto amount = [this](const char *caption) { return ParseAmount(Text(caption)->GetValue()).Valor; };
    s.SetNombre(Upper("Nombre:").c_str());
    s.SetHost(Upper("Host:").c_str());
    s.SetBaseDatos(Upper("DB:").c_str());
    s.SetEsquema(Upper("Esquema:").c_str());
    s.SetCalle(Upper("Calle:").c_str());
    s.SetNoExterior(Upper("No. Ext.:").c_str());
    s.SetNoInterior(Upper("No. Int.:").c_str());
    s.SetRazonSocial(Upper("Razón Social:").c_str());
    s.SetRFC(Upper("RFC:").c_str());
    s.SetGerente(Upper("Gerente:").c_str());
    s.SetContador(Upper("Contador:").c_str());
    s.SetHomoclave(Upper("Homoclave:").c_str());
    AssignField(s.NivelOperaciones, number("Nivel de operaciones:"), modified);
    AssignField(s.NivelPrudencial, number("Nivel Prudencial:"), modified);
    // The stored rate goes along with the text because the field shows it rounded: the text alone
    // could not give back digits that AmountText dropped. It has to be the record's value from
    // before the assignment, which holds here because the argument is worked out first.
    const auto rate = [this](const char *caption, double shown) {
        return RateFromField(Text(caption)->GetValue(), shown);
    };
    AssignField(s.TasaISR, rate("Tasa ISR %:", s.TasaISR), modified);
    AssignField(s.TasaIVA, rate("Tasa IVA %:", s.TasaIVA), modified);
    AssignField(s.TasaIDE, rate("Tasa IDE %:", s.TasaIDE), modified);
    AssignField(s.ParteExentaISR, amount("Parte exenta ISR $:"), modified);
    AssignField(s.ParteExentaIDE, amount("Parte exenta IDE $:"), modified);
    AssignField(s.MontoParteSocial, amount("Monto Parte Social:"), modified);
    s.SetLeyendaRecibo(Upper("Leyenda Recibo:").c_str());
    AssignField(s.Centralizado, m_centralizado->GetValue() ? 1 : 0, modified);
    s.SetVersion(Upper("Version:").c_str());
    AssignField(s.Estatus, m_estatus->GetValue() ? 1 : 0, modified);
    s.SetGerenteGeneral(Upper("Gerente General:").c_str());
    s.SetContadorGeneral(Upper("Contador General:").c_str());
    s.SetPresidenteConsejo(Upper("Presidente Consejo:").c_str());
    s.SetPresidenteVigilancia(Upper("Presidente Vigilancia:").c_str());
    s.SetTelefono(Upper("Telefono:").c_str());
    AssignField(s.DiasCambioPassword, number("Dias para cambio de password:"), modified);
    AssignField(s.IntentosFallidos, number("Intentos fallidos:"), modified);
    AssignField(s.MinutosInactividad, number("Minutos de inactividad:"), modified);
    AssignField(s.PorcentajeReserva, amount("% Reserva a aplicar:"), modified);
}

// Takes the controls into the record, checks it, asks, and only then saves. The work runs inside
// RunGuarded, and closing the window waits until that is over.
void dlgSucursal::OnGuardar(wxCommandEvent &)
{
    // Set as the last step of the guarded block. Nothing changed, a "no" to the question, or an
    // exception all leave it false, and the window stays open with what was typed.
    bool saved = false;
    RunGuarded([&] {
        LogLine(std::to_string(CatalogRowCounts[kSucursalesSlot]));
        TakeRecord();
        // With no change there is neither a check nor a question, and the window stays open.
        if (!m_sucursal.Modified)
            return;
        // Checked before the question, so a record that Validate rejects by throwing is not put to
        // the user for confirmation.
        m_sucursal.Validate();
        if (!AskRegistrar())
            return;
        // The member pointer tells SaveInCatalog which field is the map's key. It must come before
        // the session update below, so that a save that throws leaves the session's names as they
        // were.
        SaveInCatalog(CatalogoSucursales, kSucursalesSlot, m_sucursal, &cSucursal::SucursalID);
        // The branch filters preset the log-in branch by its name, and the printouts head with its name:
        // the session follows the branch it is logged into, as the log-in copied them.
        if (m_sucursal.SucursalID == gSucursalID) {
            gNombreSucursal = FromLatin1(m_sucursal.Nombre);
            gRazonSocial = FromLatin1(m_sucursal.RazonSocial);
            gHomoclave = FromLatin1(m_sucursal.Homoclave);
        }
        saved = true;
    });
    if (saved)
        FinishSave(this);
}

void dlgSucursal::OnAyuda(wxCommandEvent &)
{
    ShowHelpTopic(kHelpTopic);
}

// Stores the region as soon as it is chosen. The list gives a position, not an id: choosing the
// third line gives 2, and the third entry of CatalogoRegiones may well have the key 7, which is
// what the record gets. A position without an entry changes nothing.
void dlgSucursal::OnRegion(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    const auto *entry = CatalogEntryAt(CatalogoRegiones, event.GetSelection());
    if (!entry)
        return;
    LogLine("Region " + std::to_string(entry->first));
    // Written at once, so the choice survives a refused save and is still there at the next
    // attempt.
    AssignField(m_sucursal.RegionID, entry->first, m_sucursal.Modified);
}
