// The address selection block: linked catalogue lists writing estado, municipio, colonia, localidad and C.P.
#include "clients/AddressBlock.h"
#include <iterator>
#include <string>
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

// The names of a by-id map, in the order a by-name map keeps them (the lists that read back by text).
template <class Map> wxArrayString SortedNames(const Map& map)
{
    wxArrayString names;
    for (const auto& entry : map) names.Add(FromLatin1(entry.second.Nombre));
    names.Sort(); // wxString::Cmp, the order of the by-name maps' keys
    return names;
}

// The names of a by-name map, in its order.
template <class Map> wxArrayString NamesByName(const Map& map)
{
    wxArrayString names;
    for (const auto& entry : map) names.Add(entry.first);
    return names;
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
    if (ids.colonia != wxID_NONE) m_colonia = MakeExpedienteList(parent, ids.colonia, 400, wxArrayString());
    if (ids.localidad != wxID_NONE) m_localidad = MakeExpedienteList(parent, ids.localidad, 300, wxArrayString());
    m_municipio = MakeExpedienteList(parent, ids.municipio, 400, wxArrayString());
    wxArrayString estados;
    for (const auto& entry : CatalogoEstados) estados.Add(FromLatin1(entry.second.Nombre));
    m_estado = MakeExpedienteList(parent, ids.estado, 300, estados);
}

void AddressBlock::BindChoices(wxWindow* window)
{
    auto bind = [this, window](wxOwnerDrawnComboBox* list, void (AddressBlock::*choose)(int)) {
        if (!list) return;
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
    if (!field || *field == value) return;
    *field = value;
    MarkModified();
}

void AddressBlock::MarkModified()
{
    if (m_fields.modified) *m_fields.modified = 1;
}

void AddressBlock::ClearList(wxOwnerDrawnComboBox* list, int32_t* id)
{
    if (!list) return;
    list->Clear();
    ShowChoiceText(list, wxString()); // the owner-drawn list keeps its text through Clear
    if (m_lower == LowerIds::Kept) return;
    Store(id, 0);
    if (list == m_colonia && m_lower == LowerIds::ClearedWithPostalCode) {
        Store(m_fields.codigoPostal, 0);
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
    if (m_resolve == Resolve::Reloading) LoadCatalogMunicipios(ValueOf(m_fields.estadoId));
    const cMunicipio* municipio = AtPosition(CatalogoMunicipios, position);
    if (!municipio) return;
    const int32_t id = municipio->MunicipioID;
    EchoValue("Municipio ", id);
    Store(m_fields.municipioId, id);
    if (m_colonia) {
        LoadCatalogColonias(id);
        ClearList(m_colonia, m_fields.coloniaId);
        m_colonia->Append(SortedNames(CatalogoColonias));
    }
    if (m_localidad) {
        LoadCatalogLocalidades(id);
        ClearList(m_localidad, m_fields.localidadId);
        m_localidad->Append(SortedNames(CatalogoLocalidades));
    }
    MarkModified();
}

void AddressBlock::OnColonia(int position)
{
    LogLine(std::to_string(position));
    if (!m_colonia) return;
    if (m_resolve == Resolve::Reloading) LoadCatalogColonias(ValueOf(m_fields.municipioId));
    const cColonia* colonia = CatalogEntry(CatalogoColoniasPorNombre, m_colonia->GetValue());
    if (!colonia) return;
    EchoValue("Colonia ", colonia->ColoniaID);
    Store(m_fields.coloniaId, colonia->ColoniaID);
    if (m_codigoPostal) m_codigoPostal->ChangeValue(wxString::Format("%li", static_cast<long>(colonia->CodigoPostal)));
    EchoValue("C.P. ", colonia->CodigoPostal);
    Store(m_fields.codigoPostal, colonia->CodigoPostal);
    MarkModified();
}

void AddressBlock::OnLocalidad(int position)
{
    LogLine(std::to_string(position));
    if (!m_localidad) return;
    if (m_resolve == Resolve::Reloading) LoadCatalogLocalidades(ValueOf(m_fields.municipioId));
    const cLocalidad* localidad = CatalogEntry(CatalogoLocalidadesPorNombre, m_localidad->GetValue());
    if (!localidad) return;
    EchoValue("Localidad ", localidad->LocalidadID);
    Store(m_fields.localidadId, localidad->LocalidadID);
    MarkModified();
}

void AddressBlock::ShowRecord()
{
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
    m_municipio->Clear();
    FillMunicipios();
    ShowChoiceText(m_municipio, NameOf(CatalogoMunicipios, ValueOf(m_fields.municipioId)));
}

void AddressBlock::ShowColonia()
{
    if (!m_colonia) return;
    LoadCatalogColonias(ValueOf(m_fields.municipioId));
    m_colonia->Clear();
    m_colonia->Append(NamesByName(CatalogoColoniasPorNombre));
    ShowChoiceText(m_colonia, NameOf(CatalogoColonias, ValueOf(m_fields.coloniaId)));
    if (m_codigoPostal && m_fields.codigoPostal)
        m_codigoPostal->ChangeValue(wxString::Format("%li", static_cast<long>(*m_fields.codigoPostal)));
}

void AddressBlock::ShowLocalidad()
{
    if (!m_localidad) return;
    LoadCatalogLocalidades(ValueOf(m_fields.municipioId));
    m_localidad->Clear();
    m_localidad->Append(NamesByName(CatalogoLocalidadesPorNombre));
    ShowChoiceText(m_localidad, NameOf(CatalogoLocalidades, ValueOf(m_fields.localidadId)));
}
