// The catalogue cache: one select per catalogue, each map rebuilt whole from its rows.
#include "model/Catalogs.h"
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>
#include <wx/msgdlg.h>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/SessionPipeline.h"
#include "common/Text.h"
#include "common/ZelvoError.h"

std::map<std::string, cCuentaContable> CatalogoCuentasLike;
std::map<int32_t, cGrupo> CatalogoGrupos;
std::map<std::string, cGrupo> CatalogoGruposPorNombre;
std::map<int32_t, cSucursal> CatalogoSucursales;
std::map<int32_t, cCatalogo> CatalogoRegiones;
std::map<std::string, cUsuario> CatalogoUsuarios;
std::map<std::string, cUsuario> CatalogoUsuariosPorNombre;
std::map<int32_t, cCatalogo> CatalogoDepartamentos;
std::map<int32_t, cColonia> CatalogoColonias;
std::map<wxString, cColonia> CatalogoColoniasPorNombre;
std::map<int32_t, cMunicipio> CatalogoMunicipios;
std::map<int32_t, cEstado> CatalogoEstados;
std::map<int32_t, cCatalogo> CatalogoClasificacionCredito;
std::map<int32_t, cCatalogo> CatalogoClasificacionProducto;
std::map<int32_t, cCatalogo> CatalogoCondicionPago;
std::map<int32_t, cCatalogo> CatalogoEstadoCivil;
std::map<int32_t, cCatalogo> CatalogoEstatusCliente;
std::map<int32_t, cCatalogo> CatalogoEstatusPrestamo;
std::map<int32_t, cCatalogo> CatalogoFinalidad;
std::map<int32_t, cInstrumento> CatalogoInstrumentos;
std::map<int32_t, cCatalogo> CatalogoMediosSeEntero;
std::map<int32_t, cCatalogo> CatalogoMotivoBaja;
std::map<int32_t, cCatalogo> CatalogoMotivoIngreso;
std::map<int32_t, cCatalogo> CatalogoNivelEstudio;
std::map<int32_t, cCatalogo> CatalogoPersona;
std::map<int32_t, cCatalogo> CatalogoRegimenBienes;
std::map<int32_t, cCatalogo> CatalogoTipoAsentamiento;
std::map<int32_t, cCatalogo> CatalogoTipoCliente;
std::map<int32_t, cCatalogo> CatalogoTipoGarantia;
std::map<int32_t, cCatalogo> CatalogoTipoTablaAmortizacion;
std::map<int32_t, cCatalogo> CatalogoTipoVivienda;
std::map<int32_t, cModulo> CatalogoModulos;
std::map<int32_t, cOcupacion> CatalogoOcupaciones;
std::map<std::string, cOcupacion> CatalogoOcupacionesPorNombre;
std::map<int32_t, cEmpresa> CatalogoEmpresas;
std::map<int32_t, cChequera> CatalogoChequeras;
std::map<std::string, cProductoP> CatalogoProductosP;
std::map<int32_t, cCliente> CatalogoClientes;
std::map<int32_t, cLocalidad> CatalogoLocalidades;
std::map<wxString, cLocalidad> CatalogoLocalidadesPorNombre;
std::map<std::string, cProductoA> CatalogoProductosA;
std::map<int32_t, cFormula> CatalogoFormulas;
std::map<int32_t, cPrestamo> CatalogoPrestamos;
MemberCatalog CatalogoIntegrantes;
std::map<int32_t, cCatalogo> CatalogoCalificacionBuro;
std::map<int32_t, cCatalogo> CatalogoTipoIntegrante;
std::map<int32_t, cCatalogo> CatalogoEstatusContrato;
std::map<int32_t, cTablon> CatalogoTablon;
std::map<int32_t, cInhabil> CatalogoInhabiles;
std::map<int32_t, cRangoCartaCobranza> CatalogoRangosCartasCobranza;
std::map<int32_t, cParametroPLD> CatalogoParametrosPLD;
std::map<int32_t, cCatalogo> CatalogoNivelRiesgo;
std::map<int32_t, cTipoDocumento> CatalogoTipoDocumento;
std::map<int32_t, cEvento> CatalogoEventos;

int32_t CatalogRowCounts[53] = {};

namespace {

// A full copy of a read record: through CopyFrom where the class has one, so no next-number buffer of
// the reading record travels into the map.
template <class V>
auto AssignValue(V& value, const V& record, int) -> decltype(value.CopyFrom(record), void())
{
    // A plain record freshly read holds nothing CopyFrom would leave out: its bytes are the copy.
    if constexpr (std::is_trivially_copyable_v<V>)
        value = record;
    else
        value.CopyFrom(record);
}
template <class V>
void AssignValue(V& value, const V& record, long)
{
    value = record;
}
// Puts a read record into its map once: a repeated key keeps its first row. The entry is built in place,
// and a key beyond the last one (rows that come in key order) goes in at the end without a search.
// Returns the new entry; null when the key was there.
template <class K, class V>
V* InsertFirst(std::map<K, V>& map, const K& key, const V& record)
{
    if (!map.empty() && std::prev(map.end())->first < key) {
        V& value = map.try_emplace(map.end(), key)->second;
        AssignValue(value, record, 0);
        return &value;
    }
    auto [entry, inserted] = map.try_emplace(key);
    if (!inserted) return nullptr;
    AssignValue(entry->second, record, 0);
    return &entry->second;
}

// The server's message of the last select that failed, for the warning of a loader run alone.
std::string lastFailure;

// The selects of LoadCatalogs, sent together; null when each loader sends its own.
SelectPipeline* gPipeline = nullptr;

// Sends one select, echoed bare, and hands each row to the reader, or, given keep, hands over the whole answer
// there (nullptr after a failure). A failed select logs the server's message and counts as no rows. Returns
// whether the select succeeded.
bool LoadRows(const std::string& command, int slot, const char* completion, const std::function<void(int)>& readRow,
              PGresult** keep = nullptr)
{
    if (keep) *keep = nullptr;
    bool ok = true;
    int rows = 0;
    try {
        if (PGresult* answer = gPipeline ? gPipeline->Take(command) : nullptr) {
            LogLine(command);
            SetSessionResult(answer);
            CheckCommandResult(answer);
        } else {
            RunCommand(command, Echo::Bare);
        }
        rows = ResultRows();
        if (keep) {
            *keep = OwnedResult::TakeSessionResult();
        } else {
            const KnownResultShape shape(SessionResult);
            // A thread starts in less time than a few hundred rows' fingerprints take.
            std::optional<FingerprintsAhead> ahead;
            if (rows >= 256) ahead.emplace(SessionResult);
            for (int r = 0; r < rows; ++r) readRow(r);
        }
    } catch (const ZelvoError& e) {
        LogLine(e.Text());
        lastFailure = e.Text();
        ok = false;
        rows = 0;
    }
    SetSessionResult(nullptr);
    if (slot > 0) CatalogRowCounts[slot] = rows;
    LogLine(completion);
    return ok;
}

// A record catalogue keyed by its id (or another field), rebuilt whole.
template <class V, class K, class KeyOf>
bool LoadRecords(std::map<K, V>& map, const std::string& command, int slot, const char* completion, KeyOf keyOf)
{
    map.clear();
    bool ok = LoadRows(command, slot, completion, [&](int r) {
        V record;
        record.ReadRow(r);
        InsertFirst(map, static_cast<K>(keyOf(record)), record);
    });
    if (!ok) map.clear();
    return ok;
}

// The key of a row in its column 0, and whether an entry's key is that text: an integer id, or the text itself
// (a product's code).
inline int32_t FirstColumnKey(int row, const int32_t*) { return ResultInt(row, 0); }
inline const char* FirstColumnKey(int row, const std::string*) { return ResultValue(row, 0); }
inline bool SameKey(int32_t key, int32_t value) { return key == value; }
inline bool SameKey(const std::string& key, const char* value) { return key.compare(value) == 0; }

// A record catalogue whose key is column 0 of each row, rebuilt whole: each new key's record is read straight
// into its map entry (the large client records are neither built twice nor copied). While the rows come with
// the keys of the last load, in its order, each is read over the entry of its key, so a reload of an unchanged
// catalogue neither frees nor allocates a node (freed nodes would shrink the heap, and the next answer and load
// fault every page in again). From the first row that parts from the last load the rest of it goes and the rows
// go in one by one, rows in key order at the end without a search; a repeated key keeps its first row.
template <class K, class V>
bool LoadRecordsByFirstColumn(std::map<K, V>& map, const std::string& command, int slot, const char* completion)
{
    auto next = map.begin(); // the first entry of the last load not yet read over
    bool ok = LoadRows(command, slot, completion, [&](int r) {
        const auto value = FirstColumnKey(r, static_cast<const K*>(nullptr));
        if (next != map.end()) {
            if (SameKey(next->first, value)) {
                // As a new entry starts: nothing of the last row stays behind what ReadRow sets.
                next->second = V();
                next->second.ReadRow(r);
                ++next;
                return;
            }
            next = map.erase(next, map.end());
        }
        K key(value);
        auto at = map.end();
        if (!map.empty() && !(std::prev(at)->first < key)) {
            at = map.lower_bound(key);
            if (at != map.end() && !(key < at->first)) return; // a repeated key keeps its first row
        }
        map.try_emplace(at, std::move(key))->second.ReadRow(r);
    });
    if (ok)
        map.erase(next, map.end());
    else
        map.clear();
    return ok;
}

// A by-name map that follows the rows of its id map's in-place reload. The rows of the last load are kept, so
// while a reload reads them back byte for byte (and nobody emptied the map) it stays as it is and nothing is
// allocated; from the first row that differs, or a row more or fewer, it is rebuilt in row order, so a renamed
// or deleted row leaves it. A repeated name keeps its first row.
template <class V, class N, class NameOf>
class NamesOfRows
{
public:
    NamesOfRows(std::map<N, V>& byName, std::vector<V>& last, size_t& lastSize, NameOf nameOf)
        : m_byName(byName), m_last(last), m_lastSize(lastSize), m_nameOf(nameOf), m_same(byName.size() == lastSize)
    {
        static_assert(std::is_trivially_copyable_v<V>, "rows are compared byte for byte");
        if (!m_same) Rebuild(0);
    }
    void Row(const V& record)
    {
        const size_t r = m_rows++;
        if (m_same && (r >= m_last.size() || std::memcmp(&m_last[r], &record, sizeof(V)) != 0)) Rebuild(r);
        if (m_same) return;
        InsertFirst(m_byName, static_cast<N>(m_nameOf(record)), record);
        if (r < m_last.size())
            m_last[r] = record;
        else
            m_last.push_back(record);
    }
    void End(bool ok)
    {
        if (!ok) {
            m_byName.clear();
            m_last.clear();
        } else if (m_same && m_rows != m_last.size()) {
            Rebuild(m_rows);
        }
        m_last.resize(ok ? m_rows : 0);
        m_lastSize = m_byName.size();
    }

private:
    // The map anew from the rows read so far, which are the first rows of the last load.
    void Rebuild(size_t rows)
    {
        m_same = false;
        m_byName.clear();
        for (size_t i = 0; i < rows; ++i) InsertFirst(m_byName, static_cast<N>(m_nameOf(m_last[i])), m_last[i]);
    }

    std::map<N, V>& m_byName;
    std::vector<V>& m_last;
    size_t& m_lastSize;
    NameOf m_nameOf;
    bool m_same;
    size_t m_rows = 0;
};

// No by-name map.
struct NoNames
{
    template <class V> void Row(const V&) {}
    void End(bool) {}
};

// A record catalogue keyed by an id, whose rows come in key order and whose ReadRow sets every field: each row
// is read over the entry the last load left at its place, so reading an unchanged catalogue again allocates
// nothing (the lists that reload theirs on every refill). Where the rows part from the last load, the rest of
// it goes and the rows go in one by one; a repeated key keeps its first row. Each row is handed on to names.
template <class V, class KeyOf, class Names = NoNames>
bool ReloadRecordsInPlace(std::map<int32_t, V>& map, const std::string& command, int slot, const char* completion,
                          KeyOf keyOf, Names&& names = Names())
{
    auto next = map.begin(); // the first entry of the last load not yet read over
    bool ok = LoadRows(command, slot, completion, [&](int r) {
        if (next != map.end()) {
            next->second.ReadRow(r);
            if (keyOf(next->second) == next->first) {
                names.Row(next->second);
                ++next;
                return;
            }
            next = map.erase(next, map.end());
        }
        V record;
        record.ReadRow(r);
        // The entry as the next load reads over it, to be compared byte for byte.
        const V* entry = InsertFirst(map, static_cast<int32_t>(keyOf(record)), record);
        names.Row(entry ? *entry : record);
    });
    if (ok)
        map.erase(next, map.end());
    else
        map.clear();
    names.End(ok);
    return ok;
}

// The same with a by-name map rebuilt together with its id map, so a renamed or deleted row leaves it.
template <class V, class K, class N, class KeyOf, class NameOf>
bool LoadRecordsWithNames(std::map<K, V>& map, std::map<N, V>& byName, const std::string& command, int slot,
                          const char* completion, KeyOf keyOf, NameOf nameOf)
{
    map.clear();
    byName.clear();
    // Each row is read straight into a map node of its own, which then goes into the id map under its key
    // (a repeated key keeps its first row), and is copied once into the by-name map.
    std::map<K, V> reader;
    bool ok = LoadRows(command, slot, completion, [&](int r) {
        reader.try_emplace(K());
        auto node = reader.extract(reader.begin());
        V& record = node.mapped();
        record.ReadRow(r);
        InsertFirst(byName, static_cast<N>(nameOf(record)), record);
        node.key() = static_cast<K>(keyOf(record));
        if (map.empty() || std::prev(map.end())->first < node.key())
            map.insert(map.end(), std::move(node));
        else
            map.insert(std::move(node));
    });
    if (!ok) {
        map.clear();
        byName.clear();
    }
    return ok;
}

// A two-column catalogue: id and description cut to the catalogue's width.
bool LoadTwoColumns(std::map<int32_t, cCatalogo>& map, const char* command, int slot, const char* completion,
                    size_t width)
{
    map.clear();
    bool ok = LoadRows(command, slot, completion, [&](int r) {
        cCatalogo entry;
        ReadCatalogoRow(entry, r, width);
        map.emplace(entry.Id, entry);
    });
    if (!ok) map.clear();
    return ok;
}

// One warning naming the catalogues that failed; a loader run alone adds the server's message.
void WarnFailed(const std::vector<std::string>& names, const std::string& serverMessage = std::string())
{
    if (names.empty()) return;
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    std::string text = Latin1(u8"No se pudieron leer los catálogos: ") + list;
    if (!serverMessage.empty()) text += "\n" + serverMessage;
    LogLine(text);
    wxMessageDialog box(nullptr, FromLatin1(text.c_str()), "Advertencia", wxOK | wxICON_WARNING);
    box.ShowModal();
}

void WarnIfFailed(bool ok, const char* name)
{
    if (!ok) WarnFailed({name}, lastFailure);
}

int32_t GrupoKey(const cGrupo& g) { return g.GrupoID; }
std::string NombreKey(const cGrupo& g) { return g.Nombre; }

// The keyless loaders, in the order they run at the login.
bool Cuentas(const char* command)
{
    return LoadRecords(CatalogoCuentas, command, 1, "termina de leer catalogo de Cuentas",
                       [](const cCuentaContable& c) { return CuentaKey(c.Cuenta); });
}
bool Grupos(const char* command)
{
    // The group list reloads it on every refill: an unchanged catalogue is read over itself.
    static std::vector<cGrupo> lastRows;
    static size_t lastNames = 0;
    return ReloadRecordsInPlace(
        CatalogoGrupos, command, 2, "termina de leer catalogo de Grupos", GrupoKey,
        NamesOfRows<cGrupo, std::string, decltype(&NombreKey)>(CatalogoGruposPorNombre, lastRows, lastNames,
                                                               NombreKey));
}
bool Sucursales(const char* command)
{
    return ReloadRecordsInPlace(CatalogoSucursales, command, 3,
                                "termina de leer catalogo de Sucursales",
                                [](const cSucursal& s) { return s.SucursalID; });
}
bool Usuarios(const char* command)
{
    return LoadRecordsWithNames(
        CatalogoUsuarios, CatalogoUsuariosPorNombre, command, 5,
        "termina de leer catalogo de Usuarios", [](const cUsuario& u) { return std::string(u.Serie); },
        [](const cUsuario& u) { return std::string(u.Nombre); });
}
bool Estados(const char* command)
{
    return LoadRecords(CatalogoEstados, command, 9, "termina de leer estados",
                       [](const cEstado& e) { return e.EstadoID; });
}
bool Instrumentos(const char* command)
{
    return LoadRecords(CatalogoInstrumentos, command, 17, "termina de leer instrumento",
                       [](const cInstrumento& i) { return i.InstrumentoID; });
}
bool Modulos(const char* command)
{
    return LoadRecords(CatalogoModulos, command, 29, "termina de leer modulo",
                       [](const cModulo& m) { return m.ModuloID; });
}
bool Ocupaciones(const char* command)
{
    static std::vector<cOcupacion> lastRows;
    static size_t lastNames = 0;
    auto nameOf = [](const cOcupacion& o) { return std::string(o.Nombre); };
    return ReloadRecordsInPlace(
        CatalogoOcupaciones, command, 30, "termina de leer ocupacion",
        [](const cOcupacion& o) { return o.OcupacionID; },
        NamesOfRows<cOcupacion, std::string, decltype(nameOf)>(CatalogoOcupacionesPorNombre, lastRows, lastNames,
                                                                nameOf));
}
bool Empresas(const char* command)
{
    // Its id is column 0; the company list reloads it on every refill.
    return LoadRecordsByFirstColumn(CatalogoEmpresas, command, 31, "termina de leer empresas");
}
bool Chequeras(const char* command)
{
    bool ok = LoadRecords(CatalogoChequeras, command, 32, "termina de leer chequera",
                          [](const cChequera& c) { return c.ChequeraID; });
    for (const auto& entry : CatalogoChequeras) LogLine(entry.second.FechaInicio.Texto);
    return ok;
}
bool ProductosP(const char* command)
{
    return LoadRecordsByFirstColumn(CatalogoProductosP, command, 33,
                                    "termina de leer catalogo de Productops");
}
bool ProductosA(const char* command)
{
    return LoadRecordsByFirstColumn(CatalogoProductosA, command, 36,
                                    "termina de leer catalogo de Productosa");
}
bool Formulas(const char* command)
{
    return LoadRecords(CatalogoFormulas, command, 37, "termina de leer Formulas",
                       [](const cFormula& f) { return f.FormulaID; });
}
bool Integrantes(const char* command)
{
    PGresult* rows = nullptr;
    bool ok = LoadRows(command, 39, "termina de leer Integrantes", nullptr, &rows);
    CatalogoIntegrantes.Keep(rows);
    return ok;
}
bool Tablon(const char* command)
{
    return LoadRecords(CatalogoTablon, command, 43, "termina de leer tablon",
                       [](const cTablon& t) { return t.TablonID; });
}
bool Inhabiles(const char* command)
{
    LogLine("entra aqui");
    return ReloadRecordsInPlace(CatalogoInhabiles, command, 44, "termina de leer inhabil",
                                [](const cInhabil& i) { return i.InhabilID; });
}
bool RangosCartasCobranza(const char* command)
{
    LogLine("entra aqui");
    return LoadRecords(CatalogoRangosCartasCobranza, command, 45,
                       "termina de leer rangos cartas cobranza",
                       [](const cRangoCartaCobranza& r) { return r.RangoID; });
}
bool ParametrosPLD(const char* command)
{
    LogLine("entra aqui");
    return LoadRecords(CatalogoParametrosPLD, command, 47,
                       "termina de leer parametros de pld", [](const cParametroPLD& p) { return p.ParametroPLDID; });
}
bool TipoDocumento(const char* command)
{
    return LoadRecords(CatalogoTipoDocumento, command, 50, "termina de leer ciclos",
                       [](const cTipoDocumento& t) { return t.TipoDocumentoID; });
}
bool Eventos(const char* command)
{
    return LoadRecords(CatalogoEventos, command, 52, "termina de leer eventos",
                       [](const cEvento& e) { return e.EventoID; });
}

// A keyless catalogue: a record catalogue read by its own loader, or a two-column one read by LoadTwoColumns
// into its map (with its slot, completion line and width).
struct Loader
{
    const char* name; // as the warning names the catalogue
    bool (*load)(const char* command);
    const char* command;
    std::map<int32_t, cCatalogo>* twoColumns = nullptr;
    int slot = 0;
    const char* completion = nullptr;
    size_t width = 0;

    bool Run() const { return load ? load(command) : LoadTwoColumns(*twoColumns, command, slot, completion, width); }
};

const Loader kKeyless[] = {
    {"Cuentas", Cuentas, "SELECT * from scatalogo(NULL);"},
    {"Grupos", Grupos, "SELECT * from sgrupo(NULL);"},
    {"Sucursales", Sucursales, "SELECT * from ssucursal(NULL);"},
    {"Regiones", nullptr, "select * from sregion(null);;", &CatalogoRegiones, 4, "termina de leer regiones", 51},
    {"Usuarios", Usuarios, "SELECT * from susuario(NULL);"},
    {"Departamentos", nullptr, "select * from sdepartamento(null);;",
     &CatalogoDepartamentos, 6, "termina de leer departamentos", 51},
    {"Estados", Estados, "select * from sestado(null);"},
    {"ClasificacionCredito", nullptr, "select * from sclasificacioncredito(null);",
     &CatalogoClasificacionCredito, 10, "termina de leer clasificacioncredito", 81},
    {"ClasificacionProducto", nullptr, "select * from sclasificacionproducto(null) order by clasificacionproductoid;",
     &CatalogoClasificacionProducto, 11, "termina de leer clasificacionproducto", 81},
    {"CondicionPago", nullptr, "select * from scondicionpago(null);",
     &CatalogoCondicionPago, 12, "termina de leer clasificacionpago", 81},
    {"EstadoCivil", nullptr, "select * from sestadocivil(null);",
     &CatalogoEstadoCivil, 13, "termina de leer estadosciviles", 41},
    {"EstatusCliente", nullptr, "select * from sestatuscliente(null);",
     &CatalogoEstatusCliente, 14, "termina de leer estatusclientes", 41},
    {"EstatusPrestamo", nullptr, "select * from sestatusprestamo(null);",
     &CatalogoEstatusPrestamo, 15, "termina de leer estatusprestamos", 41},
    {"Finalidad", nullptr, "select * from sfinalidad(null);", &CatalogoFinalidad, 16, "termina de leer finalidad", 81},
    {"Instrumentos", Instrumentos, "select * from sinstrumento(null);"},
    {"MediosSeEntero", nullptr, "select * from smedioseentero(null);",
     &CatalogoMediosSeEntero, 18, "termina de leer medioseentero", 41},
    {"MotivoBaja", nullptr, "select * from smotivobaja(null);",
     &CatalogoMotivoBaja, 19, "termina de leer motivobaja", 81},
    {"MotivoIngreso", nullptr, "select * from smotivoingreso(null);",
     &CatalogoMotivoIngreso, 20, "termina de leer motivoingreso", 41},
    {"NivelEstudio", nullptr, "select * from snivelestudio(null);",
     &CatalogoNivelEstudio, 21, "termina de leer nivelestudio", 41},
    {"Persona", nullptr, "select * from spersona(null);", &CatalogoPersona, 22, "termina de leer persona", 41},
    {"RegimenBienes", nullptr, "select * from sregimenbienes(null);",
     &CatalogoRegimenBienes, 23, "termina de leer regimenbienes", 41},
    {"TipoAsentamiento", nullptr, "select * from stipoasentamiento(null);",
     &CatalogoTipoAsentamiento, 24, "termina de leer tiposasentamiento", 81},
    {"TipoCliente", nullptr, "select * from stipocliente(null);",
     &CatalogoTipoCliente, 25, "termina de leer tipocliente", 51},
    {"TipoGarantia", nullptr, "select * from stipogarantia(null);",
     &CatalogoTipoGarantia, 26, "termina de leer tipogarantia", 51},
    {"TipoTablaAmortizacion", nullptr, "select * from stipotablaamortizacion(null);",
     &CatalogoTipoTablaAmortizacion, 27, "termina de leer tipotablaamortizacion", 41},
    {"TipoVivienda", nullptr, "select * from stipoVivienda(NULL);",
     &CatalogoTipoVivienda, 28, "termina de leer tipovivienda", 41},
    {"Modulos", Modulos, "select * from smodulo(null);"},
    {"Ocupaciones", Ocupaciones, "select * from socupacion(null);"},
    {"Empresas", Empresas, "select * from sempresa(null);"},
    {"Chequeras", Chequeras, "select * from schequera(null);"},
    {"ProductosP", ProductosP, "SELECT * from sproductop(NULL);"},
    {"ProductosA", ProductosA, "SELECT * from sproductoa(NULL);"},
    {"Formulas", Formulas, "select * from sformula(null);"},
    {"Integrantes", Integrantes, "select * from sintegrante(null);"},
    {"CalificacionBuro", nullptr, "select * from scalificacionburo(null);",
     &CatalogoCalificacionBuro, 40, "termina de leer Calificaciones Buro", 41},
    {"TipoIntegrante", nullptr, "select * from stipointegrante(null);",
     &CatalogoTipoIntegrante, 41, "termina de leer Tipos de Integrante", 51},
    {"EstatusContrato", nullptr, "select * from sestatuscontrato(null);",
     &CatalogoEstatusContrato, 42, "termina de leer Estatus de Contratos", 41},
    {"Tablon", Tablon, "select * from stablon(null);"},
    {"Inhabiles", Inhabiles, "select * from sinhabil(null);"},
    {"RangosCartasCobranza", RangosCartasCobranza, "select * from srangoscartascobranza(null);"},
    {"ParametrosPLD", ParametrosPLD, "select * from sparametropld(null);"},
    {"NivelRiesgo", nullptr, "select * from snivelriesgo(null);",
     &CatalogoNivelRiesgo, 48, "termina de leer niveles de riesgo", 31},
    {"TipoDocumento", TipoDocumento, "select * from stipodocumento(null);"},
    {"Eventos", Eventos, "select * from sevento(null);"},
};

// A keyless loader run alone; a failed one warns about itself with the server's message.
void LoadAlone(const char* name)
{
    for (const Loader& loader : kKeyless)
        if (std::strcmp(loader.name, name) == 0) WarnIfFailed(loader.Run(), loader.name);
}

} // namespace

MemberCatalog::MemberCatalog() = default;

MemberCatalog::~MemberCatalog()
{
    if (m_rows) PQclear(m_rows);
}

void MemberCatalog::Keep(PGresult* rows)
{
    if (m_rows) PQclear(m_rows);
    m_rows = rows;
    m_map.clear();
}

MemberCatalog::Map& MemberCatalog::Get()
{
    if (!m_rows) return m_map;
    OwnedResult rows(m_rows);
    m_rows = nullptr;
    // The records read their fields from the session's result, which may hold another answer meanwhile.
    PGresult* held = SessionResult;
    SessionResult = rows.get();
    const int count = PQntuples(rows.get());
    cIntegrante record;
    {
        const KnownResultShape shape(rows.get());
        for (int r = 0; r < count; ++r) {
            record.ReadRow(r);
            InsertFirst(m_map, record.IntegranteID, record);
        }
    }
    SessionResult = held;
    return m_map;
}

void LoadCatalogs()
{
    for (int slot = 1; slot <= 52; ++slot)
        if (slot < 38 || slot > 40) CatalogRowCounts[slot] = 0;
    std::vector<std::string> failed;
    {
        // The selects do not depend on one another: they go to the server together, and each map is built
        // while the server answers the next ones. Each still runs on its own, so a failed one fails alone.
        std::vector<std::string> commands;
        for (const Loader& loader : kKeyless) commands.emplace_back(loader.command);
        SelectPipeline pipeline(commands);
        gPipeline = &pipeline;
        struct Clear
        {
            ~Clear() { gPipeline = nullptr; }
        } clear;
        for (const Loader& loader : kKeyless)
            if (!loader.Run()) failed.push_back(loader.name);
    }
    // The warning is modal: the pipeline is closed before anything else can send a command.
    WarnFailed(failed);
}

void LoadCatalogCuentas() { LoadAlone("Cuentas"); }
void LoadCatalogGrupos() { LoadAlone("Grupos"); }
void LoadCatalogSucursales() { LoadAlone("Sucursales"); }
void LoadCatalogRegiones() { LoadAlone("Regiones"); }
void LoadCatalogUsuarios() { LoadAlone("Usuarios"); }
void LoadCatalogDepartamentos() { LoadAlone("Departamentos"); }
void LoadCatalogEstados() { LoadAlone("Estados"); }
void LoadCatalogClasificacionCredito() { LoadAlone("ClasificacionCredito"); }
void LoadCatalogClasificacionProducto() { LoadAlone("ClasificacionProducto"); }
void LoadCatalogCondicionPago() { LoadAlone("CondicionPago"); }
void LoadCatalogEstadoCivil() { LoadAlone("EstadoCivil"); }
void LoadCatalogEstatusCliente() { LoadAlone("EstatusCliente"); }
void LoadCatalogEstatusPrestamo() { LoadAlone("EstatusPrestamo"); }
void LoadCatalogFinalidad() { LoadAlone("Finalidad"); }
void LoadCatalogInstrumentos() { LoadAlone("Instrumentos"); }
void LoadCatalogMediosSeEntero() { LoadAlone("MediosSeEntero"); }
void LoadCatalogMotivoBaja() { LoadAlone("MotivoBaja"); }
void LoadCatalogMotivoIngreso() { LoadAlone("MotivoIngreso"); }
void LoadCatalogNivelEstudio() { LoadAlone("NivelEstudio"); }
void LoadCatalogPersona() { LoadAlone("Persona"); }
void LoadCatalogRegimenBienes() { LoadAlone("RegimenBienes"); }
void LoadCatalogTipoAsentamiento() { LoadAlone("TipoAsentamiento"); }
void LoadCatalogTipoCliente() { LoadAlone("TipoCliente"); }
void LoadCatalogTipoGarantia() { LoadAlone("TipoGarantia"); }
void LoadCatalogTipoTablaAmortizacion() { LoadAlone("TipoTablaAmortizacion"); }
void LoadCatalogTipoVivienda() { LoadAlone("TipoVivienda"); }
void LoadCatalogModulos() { LoadAlone("Modulos"); }
void LoadCatalogOcupaciones() { LoadAlone("Ocupaciones"); }
void LoadCatalogEmpresas() { LoadAlone("Empresas"); }
void LoadCatalogChequeras() { LoadAlone("Chequeras"); }
void LoadCatalogProductosP() { LoadAlone("ProductosP"); }
void LoadCatalogProductosA() { LoadAlone("ProductosA"); }
void LoadCatalogFormulas() { LoadAlone("Formulas"); }
void LoadCatalogIntegrantes() { LoadAlone("Integrantes"); }
void LoadCatalogCalificacionBuro() { LoadAlone("CalificacionBuro"); }
void LoadCatalogTipoIntegrante() { LoadAlone("TipoIntegrante"); }
void LoadCatalogEstatusContrato() { LoadAlone("EstatusContrato"); }
void LoadCatalogTablon() { LoadAlone("Tablon"); }
void LoadCatalogInhabiles() { LoadAlone("Inhabiles"); }
void LoadCatalogRangosCartasCobranza() { LoadAlone("RangosCartasCobranza"); }
void LoadCatalogParametrosPLD() { LoadAlone("ParametrosPLD"); }
void LoadCatalogNivelRiesgo() { LoadAlone("NivelRiesgo"); }
void LoadCatalogTipoDocumento() { LoadAlone("TipoDocumento"); }
void LoadCatalogEventos() { LoadAlone("Eventos"); }

void LoadCatalogCuentasLike(const std::string& pattern)
{
    // No slot of its own: the search sizes its grid by the map.
    bool ok = LoadRecords(CatalogoCuentasLike, FormatCommand("SELECT * from scatalogolike('%s');", pattern), 0,
                          "termina de leer catalogo like de Cuentas",
                          [](const cCuentaContable& c) { return CuentaKey(c.Cuenta); });
    WarnIfFailed(ok, "CuentasLike");
}

void LoadCatalogColonias(int32_t municipioId)
{
    bool ok = LoadRecordsWithNames(
        CatalogoColonias, CatalogoColoniasPorNombre,
        FormatCommand("select * from scolonia(%li) order by coloniaid;", municipioId), 7, "termina de leer colonias",
        [](const cColonia& c) { return c.ColoniaID; }, [](const cColonia& c) { return FromLatin1(c.Nombre); });
    WarnIfFailed(ok, "Colonias");
}

void LoadCatalogMunicipios(int32_t estadoId)
{
    bool ok = LoadRecords(CatalogoMunicipios,
                          FormatCommand("select * from smunicipio(%i) order by municipioid;", estadoId), 8,
                          "termina de leer municipios", [](const cMunicipio& m) { return m.MunicipioID; });
    WarnIfFailed(ok, "Municipios");
}

void LoadCatalogLocalidades(int32_t municipioId)
{
    bool ok = LoadRecordsWithNames(
        CatalogoLocalidades, CatalogoLocalidadesPorNombre,
        FormatCommand("select * from slocalidad(%li) order by localidadid;", municipioId), 35,
        "termina de leer localidades", [](const cLocalidad& l) { return l.LocalidadID; },
        [](const cLocalidad& l) { return FromLatin1(l.Nombre); });
    WarnIfFailed(ok, "Localidades");
}

namespace {
std::string ClientesCommand(int32_t anio, int32_t mes)
{
    return FormatCommand("select * from scliente(%i,%i);", anio, mes);
}

bool ReadClientes(const std::string& command)
{
    return LoadRecordsByFirstColumn(CatalogoClientes, command, 34, "termina de leer Clientes");
}
} // namespace

void LoadCatalogClientes(int32_t anio, int32_t mes)
{
    WarnIfFailed(ReadClientes(ClientesCommand(anio, mes)), "Clientes");
}

ClientesAhead::ClientesAhead(int32_t anio, int32_t mes)
    : m_command(ClientesCommand(anio, mes)),
      m_pipeline(std::make_unique<SelectPipeline>(std::vector<std::string>{m_command}))
{
}

ClientesAhead::~ClientesAhead() = default;

void ClientesAhead::Load()
{
    bool ok;
    {
        gPipeline = m_pipeline.get();
        struct Clear
        {
            ~Clear() { gPipeline = nullptr; }
        } clear;
        ok = ReadClientes(m_command);
    }
    // The warning is modal: the session takes single commands again before anything else can send one.
    m_pipeline.reset();
    WarnIfFailed(ok, "Clientes");
}

void LoadCatalogPrestamos(int32_t anio, int32_t mes)
{
    bool ok = LoadRecords(CatalogoPrestamos, FormatCommand("select * from sprestamo(%i,%i);", anio, mes), 38,
                          "termina de leer Prestamos", [](const cPrestamo& p) { return p.PrestamoID; });
    WarnIfFailed(ok, "Prestamos");
}
