// The lists of the client files and what the natural- and legal-person files do alike with them: the texts the
// lists show, how a choice is read back, the status rule, a new file's header and the handlers both share.
#pragma once
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <wx/arrstr.h>
#include <wx/datectrl.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"

class cCliente;

// The descriptions of a two-column catalogue in ascending id; the description of one id ("" when missing).
wxArrayString Descriptions(const std::map<int32_t, cCatalogo>& catalog);
wxString DescriptionOf(const std::map<int32_t, cCatalogo>& catalog, int32_t id);

// The names of a catalogue map in its order; the name of one key ("" when missing).
template <class Map> wxArrayString Names(const Map& map)
{
    wxArrayString entries;
    for (const auto& entry : map) entries.Add(FromLatin1(entry.second.Nombre));
    return entries;
}
template <class Map, class Key> wxString NameOf(const Map& map, const Key& key)
{
    const auto* entry = CatalogEntry(map, key);
    return entry ? FromLatin1(entry->Nombre) : wxString();
}

// The n-th entry of a map in key order, or nullptr.
template <class Map> const typename Map::value_type* AtPosition(const Map& map, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= map.size()) return nullptr;
    return &*std::next(map.begin(), position);
}

// The first entry of a two-column catalogue, in key order, whose description is the text.
const std::pair<const int32_t, cCatalogo>* ByDescription(const std::map<int32_t, cCatalogo>& catalog,
                                                         const wxString& text);

// The statuses offered to the file of a row of the client list: 1 and 2 for a new file (row -1); for a listed
// client by its status (1 -> 2 and 4, 2 -> 3, 3 -> 2, any other -> 4), echoing "Estatus cliente ID " and the
// status once per entry of the catalogue; none for a row that holds no client.
wxArrayString EstatusEntries(int row);

// A new file's header: the record cleared and new, its application number the first of two peeks while the
// field shows the second (the save stores the one shown), the login's branch in capitals. A refused number
// raises.
void StartNewFile(cCliente& cliente, wxTextCtrl* noSolicitud, wxOwnerDrawnComboBox* sucursal);
// The logged-in user as the promotor of a new file, shown in the list; nothing when CatalogoUsuarios lacks him.
void SetPromotorDefault(cCliente& cliente, wxOwnerDrawnComboBox* promotor);

// List handlers. Each echoes the chosen position on a line of its own first; a position its map has no entry
// at, or a text no entry has, ends it with nothing changed. A value that changes sets the modified byte.
void EchoPosition(int position);

// A list read back by position: the entry's id (idOf, the key by default) is echoed after the caption and
// stored into the field.
template <class Map, class IdOf>
bool ChooseAt(const Map& map, int position, const char* caption, int32_t& field, unsigned char& modified, IdOf idOf)
{
    EchoPosition(position);
    const auto* entry = AtPosition(map, position);
    if (!entry) return false;
    const int32_t id = idOf(*entry);
    LogLine(caption + std::to_string(id));
    if (field != id) {
        field = id;
        modified = 1;
    }
    return true;
}
template <class Map>
bool ChooseAt(const Map& map, int position, const char* caption, int32_t& field, unsigned char& modified)
{
    return ChooseAt(map, position, caption, field, modified,
                    [](const typename Map::value_type& entry) { return static_cast<int32_t>(entry.first); });
}

// "Sucursal:", by position; then the key rule of a branch change (ApplySucursalClave).
void ChooseSucursal(cCliente& cliente, int position, wxTextCtrl* clave);
// "Tipo de Persona:", by text, echoing "Valor Combo " and the text before each comparison, then "Persona ".
void ChooseTipoPersona(cCliente& cliente, int position, const wxString& text);
// "Estatus:", by text: echoes "Estatus Cliente " and the id and stores it; false when no entry has the text.
bool ChooseEstatus(cCliente& cliente, int position, const wxString& text);
// What the chosen status does next: 3 turns "Motivo Baja:" on, a withdrawal needing its reason; then the key
// rule (ApplyEstatusClave).
void ApplyEstatus(cCliente& cliente, wxOwnerDrawnComboBox* motivoBaja, wxTextCtrl* clave);
