// The address selection block: linked catalogue lists writing estado, municipio, colonia, localidad and C.P.
#include "clients/AddressBlock.h"
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include "clients/ExpedienteControls.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"

namespace {

// The n-th entry of a map in key order, or nullptr.
template <class Map> const typename Map::mapped_type* AtPosition(const Map& map, int position)
{
    const auto* entry = CatalogEntryAt(map, position);
    return entry ? &entry->second : nullptr;
}

// Fills a list with the entries of a by-id map in name order (wxString::Cmp), a shared name in id order, each
// item holding its entry's id: two colonias of one name are two choices, not the first one twice.
template <class Map> void FillInNameOrder(wxOwnerDrawnComboBox* list, const Map& map)
{
    std::vector<std::pair<wxString, int32_t>> entries;
    for (const auto& entry : map) entries.emplace_back(FromLatin1(entry.second.Nombre), entry.first);
    // The entries arrive in id order and the sort is stable, so equal names need no second
    // comparison: "Centro" with ids 3 and 7 stays 3, then 7.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.Cmp(b.first) < 0; });
    for (const auto& [name, id] : entries) list->Append(name, wxUIntToPtr(static_cast<unsigned>(id)));
}

// The id an item of such a list holds; 0 for a position outside it.
int32_t IdAt(const wxOwnerDrawnComboBox* list, int position)
{
    // The negative test comes first: wxNOT_FOUND (-1) cast to unsigned would be a huge position.
    if (position < 0 || static_cast<unsigned>(position) >= list->GetCount()) return 0;
    return static_cast<int32_t>(wxPtrToUInt(list->GetClientData(position)));
}

// Selects the item holding the id; an id the list lacks leaves its text empty.
void ShowId(wxOwnerDrawnComboBox* list, int32_t id)
{
    // Id 0 means nothing chosen, so the loop is not entered and the text is emptied.
    for (unsigned i = 0; id != 0 && i < list->GetCount(); ++i)
        if (IdAt(list, static_cast<int>(i)) == id) {
            list->SetSelection(static_cast<int>(i));
            return;
        }
    ShowChoiceText(list, wxString());
}

template <class Map> wxString NameOf(const Map& map, int32_t id)
{
    const auto* entry = CatalogEntry(map, id);
    return entry ? FromLatin1(entry->Nombre) : wxString();
}

void EchoValue(const char* caption, long value) { LogLine(caption + std::to_string(value)); }

// The value of a record field the block may lack.
int32_t ValueOf(const int32_t* field) { return field ? *field : 0; }

} // namespace

AddressBlock::AddressBlock(wxWindow* parent, const AddressListIds& ids, const AddressFields& fields, Resolve resolve,
                           LowerIds lower)
    : m_fields(fields), m_resolve(resolve), m_lower(lower)
{
    // Colonia and Localidad stay nullptr when the block has no such list, which the other methods
    // test for. Municipio and Estado are created without a test and used without one.
    if (ids.colonia != wxID_NONE) m_colonia = MakeExpedienteList(parent, ids.colonia, 400, wxArrayString());
    if (ids.localidad != wxID_NONE) m_localidad = MakeExpedienteList(parent, ids.localidad, 300, wxArrayString());
    m_municipio = MakeExpedienteList(parent, ids.municipio, 400, wxArrayString());
    wxArrayString estados;
    // Added in the map's key order, because OnEstado takes the chosen position as the entry's
    // place in that map.
    for (const auto& entry : CatalogoEstados) estados.Add(FromLatin1(entry.second.Nombre));
    m_estado = MakeExpedienteList(parent, ids.estado, 300, estados);
}

void AddressBlock::BindChoices(wxWindow* window)
{
    auto bind = [this, window](wxOwnerDrawnComboBox* list, void (AddressBlock::*choose)(int)) {
        if (!list) return;
        // The handler holds this block's address, so the block must live as long as the window can
        // still send selections.
        window->Bind(wxEVT_COMBOBOX, [this, choose](wxCommandEvent& e) { (this->*choose)(e.GetSelection()); },
                     list->GetId());
    };
    bind(m_estado, &AddressBlock::OnEstado);
    bind(m_municipio, &AddressBlock::OnMunicipio);
    bind(m_colonia, &AddressBlock::OnColonia);
    bind(m_localidad, &AddressBlock::OnLocalidad);
}

void AddressBlock::Store(int32_t* field, int32_t value)
{
    // A field the record lacks is ignored, and writing the value already there does not count as a
    // modification.
    if (!field || *field == value) return;
    *field = value;
    MarkModified();
}

void AddressBlock::MarkModified()
{
    if (m_fields.modified) *m_fields.modified = 1;
}

// Empties a list and, unless lower ids are kept, sets its record id to 0. A list the block does
// not have returns at once, so its id is left alone even if the record has that field.
void AddressBlock::ClearList(wxOwnerDrawnComboBox* list, int32_t* id)
{
    if (!list) return;
    list->Clear();
    ShowChoiceText(list, wxString()); // the owner-drawn list keeps its text through Clear
    if (m_lower == LowerIds::Kept) return;
    Store(id, 0);
    if (list == m_colonia && m_lower == LowerIds::ClearedWithPostalCode) {
        Store(m_fields.codigoPostal, 0);
        // ChangeValue, unlike SetValue, sends no text event, so no handler takes this for typing
        // by the user.
        if (m_codigoPostal) m_codigoPostal->ChangeValue(wxString());
    }
}

void AddressBlock::FillMunicipios()
{
    wxArrayString names;
    for (const auto& entry : CatalogoMunicipios) names.Add(FromLatin1(entry.second.Nombre));
    m_municipio->Append(names);
}

void AddressBlock::OnEstado(int position)
{
    LogLine(std::to_string(position));
    const cEstado* estado = AtPosition(CatalogoEstados, position);
    if (!estado) return;
    EchoValue("Estado ", estado->EstadoID);
    Store(m_fields.estadoId, estado->EstadoID);
    // The new municipios must be loaded before FillMunicipios reads the map. Colonia and Localidad
    // are only emptied here; OnMunicipio fills them. Going from estado 5 to 7 with lower ids
    // cleared leaves 7 in the record and 0 in the ids of the lists below, and choosing the same
    // estado again clears them too.
    LoadCatalogMunicipios(estado->EstadoID);
    ClearList(m_colonia, m_fields.coloniaId);
    ClearList(m_localidad, m_fields.localidadId);
    ClearList(m_municipio, m_fields.municipioId);
    FillMunicipios();
    // The C.P. stays until a colonia is chosen (unless it goes with the colonia).
    MarkModified();
}

void AddressBlock::OnMunicipio(int position)
{
    LogLine(std::to_string(position));
    // The list shows its map in key order, so the position is only right against the municipios of
    // the same estado. Another block may have loaded a different estado's since, hence the reload
    // for the one in the record.
    if (m_resolve == Resolve::Reloading) LoadCatalogMunicipios(ValueOf(m_fields.estadoId));
    const cMunicipio* municipio = AtPosition(CatalogoMunicipios, position);
    if (!municipio) return;
    const int32_t id = municipio->MunicipioID;
    EchoValue("Municipio ", id);
    Store(m_fields.municipioId, id);
    if (m_colonia) {
        // Load, clear, fill, in this order: the list is filled from the map, which has to hold the
        // new municipio's colonias by then. The Localidad list below follows the same steps.
        LoadCatalogColonias(id);
        ClearList(m_colonia, m_fields.coloniaId);
        FillInNameOrder(m_colonia, CatalogoColonias);
    }
    if (m_localidad) {
        LoadCatalogLocalidades(id);
        ClearList(m_localidad, m_fields.localidadId);
        FillInNameOrder(m_localidad, CatalogoLocalidades);
    }
    MarkModified();
}

void AddressBlock::OnColonia(int position)
{
    LogLine(std::to_string(position));
    if (!m_colonia) return;
    // The id comes from the item, not from the position: the list is sorted by name and the map by
    // id, so the first item may well be the map's last entry. Reloading the map does not touch the
    // list, so the id still holds afterwards.
    const int32_t id = IdAt(m_colonia, position);
    if (m_resolve == Resolve::Reloading) LoadCatalogColonias(ValueOf(m_fields.municipioId));
    const cColonia* colonia = CatalogEntry(CatalogoColonias, id);
    if (!colonia) return;
    EchoValue("Colonia ", colonia->ColoniaID);
    Store(m_fields.coloniaId, colonia->ColoniaID);
    // The C.P. follows the colonia into both the window's field and the record; either may be
    // absent without stopping the other.
    if (m_codigoPostal) m_codigoPostal->ChangeValue(wxString::Format("%li", static_cast<long>(colonia->CodigoPostal)));
    EchoValue("C.P. ", colonia->CodigoPostal);
    Store(m_fields.codigoPostal, colonia->CodigoPostal);
    MarkModified();
}

void AddressBlock::OnLocalidad(int position)
{
    LogLine(std::to_string(position));
    if (!m_localidad) return;
    const int32_t id = IdAt(m_localidad, position);
    // Localidades hang from the municipio, not from the colonia, so neither choice clears or
    // reloads the other.
    if (m_resolve == Resolve::Reloading) LoadCatalogLocalidades(ValueOf(m_fields.municipioId));
    const cLocalidad* localidad = CatalogEntry(CatalogoLocalidades, id);
    if (!localidad) return;
    EchoValue("Localidad ", localidad->LocalidadID);
    Store(m_fields.localidadId, localidad->LocalidadID);
    MarkModified();
}

void AddressBlock::ShowRecord()
{
    // Each step loads what it needs from the record's ids, not from what the step before it
    // selected, so an id missing from one list does not stop the next.
    ShowEstado();
    ShowMunicipio();
    ShowColonia();
    ShowLocalidad();
}

void AddressBlock::ShowEstado()
{
    ShowChoiceText(m_estado, NameOf(CatalogoEstados, ValueOf(m_fields.estadoId)));
}

void AddressBlock::ShowMunicipio()
{
    LoadCatalogMunicipios(ValueOf(m_fields.estadoId));
    // The list's own Clear is used instead of ClearList, which could set the record's id to 0 and
    // mark the record modified just by opening it.
    m_municipio->Clear();
    FillMunicipios();
    ShowChoiceText(m_municipio, NameOf(CatalogoMunicipios, ValueOf(m_fields.municipioId)));
}

void AddressBlock::ShowColonia()
{
    if (!m_colonia) return;
    LoadCatalogColonias(ValueOf(m_fields.municipioId));
    m_colonia->Clear();
    FillInNameOrder(m_colonia, CatalogoColonias);
    // The selection comes after the fill, because ShowId can only find items already in the list.
    ShowId(m_colonia, ValueOf(m_fields.coloniaId));
    // This shows the record's own C.P., not the catalogue's, so a stored value that differs from
    // the colonia's appears as it was saved.
    if (m_codigoPostal && m_fields.codigoPostal)
        m_codigoPostal->ChangeValue(wxString::Format("%li", static_cast<long>(*m_fields.codigoPostal)));
}

void AddressBlock::ShowLocalidad()
{
    if (!m_localidad) return;
    // Loaded by the record's municipio, so this step gives the same list whether or not
    // ShowColonia ran before it.
    LoadCatalogLocalidades(ValueOf(m_fields.municipioId));
    m_localidad->Clear();
    FillInNameOrder(m_localidad, CatalogoLocalidades);
    ShowId(m_localidad, ValueOf(m_fields.localidadId));
}
