// The catalogue cache: the maps of catalogue rows loaded after every successful login, their row counts,
// and the loaders the dialogs run for the catalogues that take arguments.
#pragma once
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/string.h>
#include "model/cCatalogo.h"
#include "model/cChequera.h"
#include "model/cCliente.h"
#include "model/cColonia.h"
#include "model/cCuentaContable.h"
#include "model/cEmpresa.h"
#include "model/cEstado.h"
#include "model/cEvento.h"
#include "model/cFormula.h"
#include "model/cGrupo.h"
#include "model/cInhabil.h"
#include "model/cInstrumento.h"
#include "model/cIntegrante.h"
#include "model/cLocalidad.h"
#include "model/cModulo.h"
#include "model/cMunicipio.h"
#include "model/cOcupacion.h"
#include "model/cParametroPLD.h"
#include "model/cPrestamo.h"
#include "model/cProductoA.h"
#include "model/cProductoP.h"
#include "model/cRangoCartaCobranza.h"
#include "model/cSucursal.h"
#include "model/cTablon.h"
#include "model/cTipoDocumento.h"
#include "model/cUsuario.h"

class SelectPipeline;

// Text keys are Latin-1 bytes and order as unsigned bytes; the neighbourhood and locality names are wide.
// CatalogoCuentas (keyed by the 40-character padded code) lives with cCuentaContable.
extern std::map<std::string, cCuentaContable> CatalogoCuentasLike;
extern std::map<int32_t, cGrupo> CatalogoGrupos;
extern std::map<std::string, cGrupo> CatalogoGruposPorNombre;
extern std::map<int32_t, cSucursal> CatalogoSucursales;
extern std::map<int32_t, cCatalogo> CatalogoRegiones;
extern std::map<std::string, cUsuario> CatalogoUsuarios;
extern std::map<std::string, cUsuario> CatalogoUsuariosPorNombre;
extern std::map<int32_t, cCatalogo> CatalogoDepartamentos;
extern std::map<int32_t, cColonia> CatalogoColonias;
extern std::map<wxString, cColonia> CatalogoColoniasPorNombre;
extern std::map<int32_t, cMunicipio> CatalogoMunicipios;
extern std::map<int32_t, cEstado> CatalogoEstados;
extern std::map<int32_t, cCatalogo> CatalogoClasificacionCredito;
extern std::map<int32_t, cCatalogo> CatalogoClasificacionProducto;
extern std::map<int32_t, cCatalogo> CatalogoCondicionPago;
extern std::map<int32_t, cCatalogo> CatalogoEstadoCivil;
extern std::map<int32_t, cCatalogo> CatalogoEstatusCliente;
extern std::map<int32_t, cCatalogo> CatalogoEstatusPrestamo;
extern std::map<int32_t, cCatalogo> CatalogoFinalidad;
extern std::map<int32_t, cInstrumento> CatalogoInstrumentos;
extern std::map<int32_t, cCatalogo> CatalogoMediosSeEntero;
extern std::map<int32_t, cCatalogo> CatalogoMotivoBaja;
extern std::map<int32_t, cCatalogo> CatalogoMotivoIngreso;
extern std::map<int32_t, cCatalogo> CatalogoNivelEstudio;
extern std::map<int32_t, cCatalogo> CatalogoPersona;
extern std::map<int32_t, cCatalogo> CatalogoRegimenBienes;
extern std::map<int32_t, cCatalogo> CatalogoTipoAsentamiento;
extern std::map<int32_t, cCatalogo> CatalogoTipoCliente;
extern std::map<int32_t, cCatalogo> CatalogoTipoGarantia;
extern std::map<int32_t, cCatalogo> CatalogoTipoTablaAmortizacion;
extern std::map<int32_t, cCatalogo> CatalogoTipoVivienda;
extern std::map<int32_t, cModulo> CatalogoModulos;
extern std::map<int32_t, cOcupacion> CatalogoOcupaciones;
extern std::map<std::string, cOcupacion> CatalogoOcupacionesPorNombre;
extern std::map<int32_t, cEmpresa> CatalogoEmpresas;
extern std::map<int32_t, cChequera> CatalogoChequeras;
extern std::map<std::string, cProductoP> CatalogoProductosP;
extern std::map<int32_t, cCliente> CatalogoClientes;
extern std::map<int32_t, cLocalidad> CatalogoLocalidades;
extern std::map<wxString, cLocalidad> CatalogoLocalidadesPorNombre;
extern std::map<std::string, cProductoA> CatalogoProductosA;
extern std::map<int32_t, cFormula> CatalogoFormulas;
extern std::map<int32_t, cPrestamo> CatalogoPrestamos;
// The group members: about ten thousand rows that no window reads while the main window opens. The log-in
// keeps the rows its select answered, and the map is made from them the first time it is read.
class MemberCatalog
{
public:
    using Map = std::map<int32_t, cIntegrante>;
    MemberCatalog();
    ~MemberCatalog();
    MemberCatalog(const MemberCatalog&) = delete;
    MemberCatalog& operator=(const MemberCatalog&) = delete;

    // The map, made from the kept rows on first use.
    Map& Get();
    operator Map&() { return Get(); }
    size_t size() { return Get().size(); }
    bool empty() { return Get().empty(); }
    Map::iterator begin() { return Get().begin(); }
    Map::iterator end() { return Get().end(); }
    Map::iterator find(int32_t key) { return Get().find(key); }

    // Replaces the map by the rows of a select's answer (taken over; nullptr for none), read when first used.
    void Keep(PGresult* rows);

private:
    Map m_map;
    PGresult* m_rows = nullptr;
};
extern MemberCatalog CatalogoIntegrantes;
extern std::map<int32_t, cCatalogo> CatalogoCalificacionBuro;
extern std::map<int32_t, cCatalogo> CatalogoTipoIntegrante;
extern std::map<int32_t, cCatalogo> CatalogoEstatusContrato;
extern std::map<int32_t, cTablon> CatalogoTablon;
extern std::map<int32_t, cInhabil> CatalogoInhabiles;
extern std::map<int32_t, cRangoCartaCobranza> CatalogoRangosCartasCobranza;
extern std::map<int32_t, cParametroPLD> CatalogoParametrosPLD;
extern std::map<int32_t, cCatalogo> CatalogoNivelRiesgo;
extern std::map<int32_t, cTipoDocumento> CatalogoTipoDocumento;
extern std::map<int32_t, cEvento> CatalogoEventos;

// Rows of each catalogue's last load, slots 1 to 52 (0 unused; 46, 49 and 51 belong to no catalogue).
extern int32_t CatalogRowCounts[53];

// The entry under a key, or nullptr; a lookup never adds an entry (as operator[] would).
template <class Map>
const typename Map::mapped_type* CatalogEntry(const Map& map, const typename Map::key_type& key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The entry at a position in key order, as a list that keeps its map's order shows it; nullptr for a
// position outside the map.
template <class Map> const typename Map::value_type* CatalogEntryAt(const Map& map, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= map.size()) return nullptr;
    auto it = map.begin();
    std::advance(it, position);
    return &*it;
}
// The position of a key in key order, the inverse of CatalogEntryAt; -1 when absent.
template <class Map> int CatalogPositionOf(const Map& map, const typename Map::key_type& key)
{
    auto it = map.find(key);
    return it == map.end() ? -1 : static_cast<int>(std::distance(map.begin(), it));
}

// A copy of a record into a catalogue entry: through CopyFrom where the class has one.
template <class V> auto CopyCatalogRecord(V& to, const V& from, int) -> decltype(to.CopyFrom(from), void())
{
    to.CopyFrom(from);
}
template <class V> void CopyCatalogRecord(V& to, const V& from, long) { to = from; }

// Writes an edited record of a catalogue and keeps the catalogue in step once the database has taken it: a new
// record (NotFound) is written by insert and goes into the map under its new id, the catalogue's row count
// raised by one; a stored one is written by update and replaces its entry. The writes send nothing for an
// unchanged record; the map is written all the same.
template <class K, class V, class Insert, class Update>
void SaveInCatalog(std::map<K, V>& map, int slot, V& record, K V::*key, Insert insert, Update update)
{
    if (record.NotFound) {
        insert(record);
        CopyCatalogRecord(map[record.*key], record, 0);
        ++CatalogRowCounts[slot];
    } else {
        update(record);
        map.erase(record.*key);
        CopyCatalogRecord(map[record.*key], record, 0);
    }
}
// The same with the record's own Insert and Update.
template <class K, class V> void SaveInCatalog(std::map<K, V>& map, int slot, V& record, K V::*key)
{
    SaveInCatalog(map, slot, record, key, [](V& r) { r.Insert(); }, [](V& r) { r.Update(); });
}

// Reads the record of an entry again, by the key it holds, and puts it into the entry as stored now: another
// workstation may have changed it since this one filled the map, and a window must neither propose nor write
// back the older copy. load reads the record in place (its own Load by default) and sets NotFound when no row
// comes. A record no longer stored leaves the map. A failed read raises and leaves the entry as it was.
// Returns the entry; null when the record is gone or the key has no entry.
template <class K, class V, class Load>
V* ReloadCatalogEntry(std::map<K, V>& map, const typename std::map<K, V>::key_type& key, Load load)
{
    auto it = map.find(key);
    if (it == map.end()) return nullptr;
    V stored;
    CopyCatalogRecord(stored, it->second, 0);
    stored.NotFound = 0;
    load(stored);
    if (stored.NotFound) {
        map.erase(it);
        return nullptr;
    }
    stored.Modified = 0;
    CopyCatalogRecord(it->second, stored, 0);
    return &it->second;
}
template <class K, class V>
V* ReloadCatalogEntry(std::map<K, V>& map, const typename std::map<K, V>::key_type& key)
{
    return ReloadCatalogEntry(map, key, [](V& r) { r.Load(); });
}

// Fills every catalogue that takes no argument and its row count; run after each successful login
// ("Conectar" included). A catalogue whose select fails is left empty, its server message logged, and one
// warning lists every such catalogue.
void LoadCatalogs();

// The keyless loaders, in the order LoadCatalogs runs them. Run alone, a failed one warns about itself with
// the server's message.
void LoadCatalogCuentas();
void LoadCatalogGrupos();
void LoadCatalogSucursales();
void LoadCatalogRegiones();
void LoadCatalogUsuarios();
void LoadCatalogDepartamentos();
void LoadCatalogEstados();
void LoadCatalogClasificacionCredito();
void LoadCatalogClasificacionProducto();
void LoadCatalogCondicionPago();
void LoadCatalogEstadoCivil();
void LoadCatalogEstatusCliente();
void LoadCatalogEstatusPrestamo();
void LoadCatalogFinalidad();
void LoadCatalogInstrumentos();
void LoadCatalogMediosSeEntero();
void LoadCatalogMotivoBaja();
void LoadCatalogMotivoIngreso();
void LoadCatalogNivelEstudio();
void LoadCatalogPersona();
void LoadCatalogRegimenBienes();
void LoadCatalogTipoAsentamiento();
void LoadCatalogTipoCliente();
void LoadCatalogTipoGarantia();
void LoadCatalogTipoTablaAmortizacion();
void LoadCatalogTipoVivienda();
void LoadCatalogModulos();
void LoadCatalogOcupaciones();
void LoadCatalogEmpresas();
void LoadCatalogChequeras();
void LoadCatalogProductosP();
void LoadCatalogProductosA();
void LoadCatalogFormulas();
void LoadCatalogIntegrantes();
void LoadCatalogCalificacionBuro();
void LoadCatalogTipoIntegrante();
void LoadCatalogEstatusContrato();
void LoadCatalogTablon();
void LoadCatalogInhabiles();
void LoadCatalogRangosCartasCobranza();
void LoadCatalogParametrosPLD();
void LoadCatalogNivelRiesgo();
void LoadCatalogTipoDocumento();
void LoadCatalogEventos();

// The loaders with arguments, run by the dialogs: each map then holds only the rows of its last argument.
void LoadCatalogCuentasLike(const std::string& pattern);
void LoadCatalogColonias(int32_t municipioId);
void LoadCatalogMunicipios(int32_t estadoId);
void LoadCatalogLocalidades(int32_t municipioId);
void LoadCatalogClientes(int32_t anio, int32_t mes);
void LoadCatalogPrestamos(int32_t anio, int32_t mes);

// The select of LoadCatalogClientes sent ahead, so that the server answers it while the caller goes on (the
// client list builds its window meanwhile); Load then reads that answer as LoadCatalogClientes reads its own.
// Until Load the caller sends no other command on the session. Inside a transaction, or where the select could
// not go ahead, Load sends it itself; an answer never loaded is dropped.
class ClientesAhead
{
public:
    ClientesAhead(int32_t anio, int32_t mes);
    ~ClientesAhead();
    ClientesAhead(const ClientesAhead&) = delete;
    ClientesAhead& operator=(const ClientesAhead&) = delete;

    // LoadCatalogClientes of the year and month given.
    void Load();

private:
    std::string m_command;
    std::unique_ptr<SelectPipeline> m_pipeline;
};
