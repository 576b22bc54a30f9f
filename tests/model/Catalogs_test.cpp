// The catalogue cache against the demo data: every map and slot filled, a failing catalogue warned about
// once, by-name maps rebuilt, lookups that never insert, keyed loaders, and the reload of "Conectar".
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cPoliza.h"
#include "shell/FrameFixture.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

namespace {

// Checks the catalogue loaders by comparing what they leave in the global maps and in
// CatalogRowCounts with what the database itself answers through AdminScalar. One table of cases
// ties a row-count slot to its map and to a count query, and the tests of the full load and of the
// single loaders both walk it. The maps and slots are globals that outlive a test, so a test loads
// what it needs before it looks. Failures are provoked with stub functions placed ahead of the
// real ones on the search path, and the warning dialog is then expected. The later tests compare
// two ways to the same content: clients asked for ahead, row fingerprints, reloads in place and a
// map built on first read.
struct CatalogCase
{
    // The map's own name, made by the CASE macro; it labels failures and is matched as text in the
    // test of the full load.
    const char* name;
    // Index into CatalogRowCounts, not a position in the case list: the numbers have gaps where a
    // slot belongs to a loader with arguments (7, 8, 34, 35, 38) or to none (46, 49, 51).
    int slot;
    // A function rather than a number, because the list is built once and the maps change with
    // every load; a stored size would stay at its value from the first use.
    std::function<size_t()> size;
    const char* countSql; // rows the catalogue's select returns
};

// The map's name is turned into text and the two SQL literals are joined, so CASE(4,
// CatalogoRegiones, "sregion(null)") becomes {"CatalogoRegiones", 4, a size reader, "select
// count(*) from sregion(null)"}. The lambda captures nothing, which works because the maps are
// globals.
#define CASE(slot, map, fn) {#map, slot, [] { return map.size(); }, "select count(*) from " fn}

// The catalogues whose loaders take no argument, 44 in all. A catalogue added to LoadCatalogs
// needs a row here, an entry in the loader table of EachLoaderRunAloneFillsItsOwnCatalogueOnly and
// a higher completion count in the test of the full load.
const std::vector<CatalogCase>& KeylessCatalogs()
{
    static const std::vector<CatalogCase> cases = {
        CASE(1, CatalogoCuentas, "scatalogo(NULL)"),
        CASE(2, CatalogoGrupos, "sgrupo(NULL)"),
        CASE(3, CatalogoSucursales, "ssucursal(NULL::text)"),
        CASE(4, CatalogoRegiones, "sregion(null)"),
        CASE(5, CatalogoUsuarios, "susuario(NULL)"),
        CASE(6, CatalogoDepartamentos, "sdepartamento(null)"),
        CASE(9, CatalogoEstados, "sestado(null)"),
        CASE(10, CatalogoClasificacionCredito, "sclasificacioncredito(null)"),
        CASE(11, CatalogoClasificacionProducto, "sclasificacionproducto(null)"),
        CASE(12, CatalogoCondicionPago, "scondicionpago(null)"),
        CASE(13, CatalogoEstadoCivil, "sestadocivil(null)"),
        CASE(14, CatalogoEstatusCliente, "sestatuscliente(null)"),
        CASE(15, CatalogoEstatusPrestamo, "sestatusprestamo(null)"),
        CASE(16, CatalogoFinalidad, "sfinalidad(null)"),
        CASE(17, CatalogoInstrumentos, "sinstrumento(null)"),
        CASE(18, CatalogoMediosSeEntero, "smedioseentero(null)"),
        CASE(19, CatalogoMotivoBaja, "smotivobaja(null)"),
        CASE(20, CatalogoMotivoIngreso, "smotivoingreso(null)"),
        CASE(21, CatalogoNivelEstudio, "snivelestudio(null)"),
        CASE(22, CatalogoPersona, "spersona(null)"),
        CASE(23, CatalogoRegimenBienes, "sregimenbienes(null)"),
        CASE(24, CatalogoTipoAsentamiento, "stipoasentamiento(null)"),
        CASE(25, CatalogoTipoCliente, "stipocliente(null)"),
        CASE(26, CatalogoTipoGarantia, "stipogarantia(null)"),
        CASE(27, CatalogoTipoTablaAmortizacion, "stipotablaamortizacion(null)"),
        CASE(28, CatalogoTipoVivienda, "stipovivienda(null)"),
        CASE(29, CatalogoModulos, "smodulo(null)"),
        CASE(30, CatalogoOcupaciones, "socupacion(null)"),
        CASE(31, CatalogoEmpresas, "sempresa(null)"),
        CASE(32, CatalogoChequeras, "schequera(null)"),
        CASE(33, CatalogoProductosP, "sproductop(NULL)"),
        CASE(36, CatalogoProductosA, "sproductoa(NULL)"),
        CASE(37, CatalogoFormulas, "sformula(null)"),
        CASE(39, CatalogoIntegrantes, "sintegrante(null)"),
        CASE(40, CatalogoCalificacionBuro, "scalificacionburo(null)"),
        CASE(41, CatalogoTipoIntegrante, "stipointegrante(null)"),
        CASE(42, CatalogoEstatusContrato, "sestatuscontrato(null)"),
        CASE(43, CatalogoTablon, "stablon(null)"),
        CASE(44, CatalogoInhabiles, "sinhabil(null)"),
        CASE(45, CatalogoRangosCartasCobranza, "srangoscartascobranza(null)"),
        CASE(47, CatalogoParametrosPLD, "sparametropld(null)"),
        CASE(48, CatalogoNivelRiesgo, "snivelriesgo(null)"),
        CASE(50, CatalogoTipoDocumento, "stipodocumento(null)"),
        CASE(52, CatalogoEventos, "sevento(null)"),
    };
    return cases;
}
#undef CASE

// Adds zeroed row counts to the database fixture. The maps are not cleared here, so a test that
// expects a map to change has to establish its earlier content itself.
class CatalogsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Counts left by an earlier test would otherwise decide the checks that expect a slot to
        // be 0.
        for (int32_t& slot : CatalogRowCounts) slot = 0;
    }
    // The query must give a single number that fits an int: std::stoi throws on an empty text or
    // one that does not start with a number.
    int Count(const std::string& sql) const { return std::stoi(AdminScalar(sql)); }

    // A catalogue select that fails with this message, ahead of the real one on the search path.
    void Break(const std::string& function, const std::string& message)
    {
        // The schema is created only if absent, so one test can break several functions, each of
        // them once. The message goes unescaped into a quoted RAISE text, so it must hold no
        // apostrophe and no percent sign. The stub takes one integer, which a bare null argument
        // matches.
        AdminExec("CREATE SCHEMA IF NOT EXISTS zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;"
                  "CREATE FUNCTION zt_stub." + function + "(integer) RETURNS TABLE (id integer, descripcion text)"
                  " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '" + message + "'; END $$;");
        // The search path belongs to a session, so it is set on the one the loaders use. The real
        // schemas stay behind the stub's, which lets the functions without a stub resolve as
        // before.
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
    }
};

} // namespace

TEST_F(CatalogsTest, LoadCatalogsFillsEveryKeylessMapAndSlotFromTheDemoData)
{
    // Opened before the load, since the echoed lines are checked in order from the very first
    // select.
    EchoCapture echo;
    LoadCatalogs();
    for (const CatalogCase& c : KeylessCatalogs()) {
        SCOPED_TRACE(c.name);
        const int rows = Count(c.countSql);
        // The slot and the map size are checked separately because they can differ: two rows with
        // the same key would count twice in the slot but take one place in the map.
        EXPECT_EQ(CatalogRowCounts[c.slot], rows);
        EXPECT_EQ(c.size(), static_cast<size_t>(rows));
    }
    // The demo data gives every catalogue the dialogs need at least one row (the keyed ones stay empty).
    for (const char* name : {"CatalogoCuentas", "CatalogoSucursales", "CatalogoUsuarios", "CatalogoEstados",
                             "CatalogoOcupaciones", "CatalogoProductosP", "CatalogoProductosA", "CatalogoModulos",
                             "CatalogoInstrumentos", "CatalogoEstadoCivil", "CatalogoTipoIntegrante",
                             "CatalogoInhabiles"}) {
        // The name has to equal a map name of the case list exactly; one that matches no case
        // would be checked by nothing.
        for (const CatalogCase& c : KeylessCatalogs())
            if (std::string(c.name) == name) {
                EXPECT_GT(c.size(), 0u) << name;
            }
    }
    EXPECT_TRUE(CatalogoClientes.empty());
    EXPECT_TRUE(CatalogoPrestamos.empty());
    EXPECT_TRUE(CatalogoColonias.empty());
    // SetUp zeroed this slot, so another value would mean that the full load had run the client
    // loader.
    EXPECT_EQ(CatalogRowCounts[34], 0);
    for (int unused : {46, 49, 51}) EXPECT_EQ(CatalogRowCounts[unused], 0);

    // Keys: ids, the serie, the product keys, the 40-character account code; by-name maps follow their id map.
    for (const auto& e : CatalogoSucursales) EXPECT_EQ(e.first, e.second.SucursalID);
    for (const auto& e : CatalogoUsuarios) EXPECT_EQ(e.first, std::string(e.second.Serie));
    for (const auto& e : CatalogoProductosP) EXPECT_EQ(e.first, std::string(e.second.ProductoID));
    // String keys differ when their lengths differ, so a shorter key for the same account would
    // not be found; the lookup further down builds its key with CuentaKey.
    for (const auto& e : CatalogoCuentas) EXPECT_EQ(e.first.size(), 40u);
    // A by-name map has one place per name, so these sizes agree only while the names in the demo
    // data are unique.
    EXPECT_EQ(CatalogoUsuariosPorNombre.size(), CatalogoUsuarios.size());
    EXPECT_EQ(CatalogoOcupacionesPorNombre.size(), CatalogoOcupaciones.size());
    EXPECT_EQ(CatalogoGruposPorNombre.size(), CatalogoGrupos.size());

    // Each select echoed bare, in order, each followed by its completion line; no warning.
    const std::vector<std::string> lines = echo.Lines();
    // The checks below index the first four lines and read the last, so a shorter echo has to stop
    // the test here.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "SELECT * from scatalogo(NULL);");
    EXPECT_EQ(lines[1], "termina de leer catalogo de Cuentas");
    EXPECT_EQ(lines[2], "SELECT * from sgrupo(NULL);");
    EXPECT_EQ(lines[3], "termina de leer catalogo de Grupos");
    EXPECT_EQ(lines.back(), "termina de leer eventos");
    int completions = 0, entra = 0;
    for (const std::string& l : lines) {
        // rfind with position 0 tests only the start of the line, and the resulting true or false
        // adds 1 or 0.
        completions += l.rfind("termina de leer", 0) == 0;
        entra += l == "entra aqui";
        EXPECT_EQ(l.find("No se pudieron"), std::string::npos);
    }
    // One completion line for each row of KeylessCatalogs.
    EXPECT_EQ(completions, 44);
    EXPECT_EQ(entra, 3);
    // After the chequebooks, the start date of each one in id order.
    auto chequeras = std::find(lines.begin(), lines.end(), "termina de leer chequera");
    ASSERT_NE(chequeras, lines.end());
    // The iterator stands on the completion line and steps forward before each comparison. With
    // two chequebooks, the next two lines must be their dates and the third the select of the
    // products, which the check after the loop reads; an extra or missing line shows up there.
    for (const auto& entry : CatalogoChequeras) EXPECT_EQ(*++chequeras, entry.second.FechaInicio.Texto);
    EXPECT_EQ(*++chequeras, "SELECT * from sproductop(NULL);");
}

TEST_F(CatalogsTest, FailedCataloguesLogTheServerMessageTheOthersLoadAndOneWarningListsThem)
{
    // A good load first, so that the empty maps and zero slots checked after the failure are the
    // work of the failed load and not the state before it.
    LoadCatalogs();
    ASSERT_GT(CatalogoRegiones.size() + CatalogoFormulas.size(), 0u);
    Break("sregion", "regiones rotas");
    Break("sformula", "formulas rotas");
    EchoCapture echo;
    // wxTEST_DIALOG fails if the expected dialog does not come up or if another one does, so both
    // failures have to share one warning. It gives only the names; the server's messages go to the
    // log.
    wxTEST_DIALOG(LoadCatalogs(),
                  ExpectMessage("Advertencia", u8"No se pudieron leer los catálogos: Regiones, Formulas", wxID_OK));
    const std::string log = echo.Text();
    // A failed catalogue still writes its completion line, directly after the server's message.
    EXPECT_NE(log.find("regiones rotas\ntermina de leer regiones\n"), std::string::npos) << log;
    EXPECT_NE(log.find("formulas rotas\ntermina de leer Formulas\n"), std::string::npos);
    EXPECT_TRUE(CatalogoRegiones.empty());
    EXPECT_TRUE(CatalogoFormulas.empty());
    EXPECT_EQ(CatalogRowCounts[4], 0);
    EXPECT_EQ(CatalogRowCounts[37], 0);
    // Those before and after the failures still loaded, on the same connection.
    EXPECT_EQ(CatalogRowCounts[9], Count("select count(*) from sestado(null)"));
    EXPECT_EQ(CatalogRowCounts[52], Count("select count(*) from sevento(null)"));
    EXPECT_EQ(CatalogoModulos.size(), static_cast<size_t>(Count("select count(*) from smodulo(null)")));

    // A loader run alone by a dialog warns about its own catalogue, with the server's message.
    wxTEST_DIALOG(LoadCatalogRegiones(), ExpectMessage("Advertencia",
                                                       u8"No se pudieron leer los catálogos: Regiones\nregiones rotas",
                                                       wxID_OK));
}

// A dialog's reload of one catalogue finds that catalogue's own select and map, and touches no other slot.
TEST_F(CatalogsTest, EachLoaderRunAloneFillsItsOwnCatalogueOnly)
{
    // Keyed by slot so that each case finds its loader. The pointer type takes no arguments, which
    // keeps the keyed loaders out of this table.
    const std::map<int, void (*)()> alone = {
        {1, LoadCatalogCuentas}, {2, LoadCatalogGrupos}, {3, LoadCatalogSucursales},
        {4, LoadCatalogRegiones}, {5, LoadCatalogUsuarios}, {6, LoadCatalogDepartamentos},
        {9, LoadCatalogEstados}, {10, LoadCatalogClasificacionCredito}, {11, LoadCatalogClasificacionProducto},
        {12, LoadCatalogCondicionPago}, {13, LoadCatalogEstadoCivil}, {14, LoadCatalogEstatusCliente},
        {15, LoadCatalogEstatusPrestamo}, {16, LoadCatalogFinalidad}, {17, LoadCatalogInstrumentos},
        {18, LoadCatalogMediosSeEntero}, {19, LoadCatalogMotivoBaja}, {20, LoadCatalogMotivoIngreso},
        {21, LoadCatalogNivelEstudio}, {22, LoadCatalogPersona}, {23, LoadCatalogRegimenBienes},
        {24, LoadCatalogTipoAsentamiento}, {25, LoadCatalogTipoCliente}, {26, LoadCatalogTipoGarantia},
        {27, LoadCatalogTipoTablaAmortizacion}, {28, LoadCatalogTipoVivienda}, {29, LoadCatalogModulos},
        {30, LoadCatalogOcupaciones}, {31, LoadCatalogEmpresas}, {32, LoadCatalogChequeras},
        {33, LoadCatalogProductosP}, {36, LoadCatalogProductosA}, {37, LoadCatalogFormulas},
        {39, LoadCatalogIntegrantes}, {40, LoadCatalogCalificacionBuro}, {41, LoadCatalogTipoIntegrante},
        {42, LoadCatalogEstatusContrato}, {43, LoadCatalogTablon}, {44, LoadCatalogInhabiles},
        {45, LoadCatalogRangosCartasCobranza}, {47, LoadCatalogParametrosPLD}, {48, LoadCatalogNivelRiesgo},
        {50, LoadCatalogTipoDocumento}, {52, LoadCatalogEventos},
    };
    // Slots are unique here, so equal sizes together with a loader found for every case mean that
    // both lists cover the same catalogues.
    ASSERT_EQ(alone.size(), KeylessCatalogs().size());
    for (const CatalogCase& c : KeylessCatalogs()) {
        SCOPED_TRACE(c.name);
        const auto loader = alone.find(c.slot);
        ASSERT_NE(loader, alone.end());
        // Zeroed again on every pass, because the slot filled by the previous loader would fail
        // the check of the other slots.
        for (int32_t& slot : CatalogRowCounts) slot = 0;
        loader->second();
        const int rows = Count(c.countSql);
        EXPECT_EQ(CatalogRowCounts[c.slot], rows);
        EXPECT_EQ(c.size(), static_cast<size_t>(rows));
        // Goes over the whole array, including the slots of the keyed loaders and those that no
        // loader here fills.
        for (int slot = 0; slot < static_cast<int>(std::size(CatalogRowCounts)); ++slot) {
            if (slot != c.slot) {
                EXPECT_EQ(CatalogRowCounts[slot], 0) << "slot " << slot;
            }
        }
    }
}

TEST_F(CatalogsTest, RenamedAndDeletedRowsLeaveTheirByNameMapsOnReload)
{
    // The ids are given explicitly so that the later UPDATE and DELETE can name these rows. The
    // same Latin1 conversion makes the lookup key below, since a by-name lookup compares bytes.
    AdminExec(Latin1(u8"INSERT INTO grupo (grupoid, sucursalid, nombre) VALUES (9101, 1, 'LAS ÁGUILAS');"
                     u8"INSERT INTO ocupacion (ocupacionid, nombre) VALUES (9102, 'ALFARERO'), (9103, 'CESTERO');"));
    LoadCatalogs();
    const std::string aguilas = Latin1(u8"LAS ÁGUILAS");
    // The old names must be found before the change; otherwise their absence after the reload
    // would prove nothing.
    ASSERT_NE(CatalogEntry(CatalogoGruposPorNombre, aguilas), nullptr);
    ASSERT_NE(CatalogEntry(CatalogoOcupacionesPorNombre, std::string("CESTERO")), nullptr);

    AdminExec("UPDATE grupo SET nombre = 'LOS HALCONES' WHERE grupoid = 9101;"
              "UPDATE ocupacion SET nombre = 'CERAMISTA' WHERE ocupacionid = 9102;"
              "DELETE FROM ocupacion WHERE ocupacionid = 9103;");
    // A reload that only wrote the new names over the map would leave the old one behind as a
    // second entry for group 9101, so the by-name map has to be rebuilt from nothing.
    LoadCatalogGrupos();
    LoadCatalogOcupaciones();

    EXPECT_EQ(CatalogEntry(CatalogoGruposPorNombre, aguilas), nullptr);
    const cGrupo* halcones = CatalogEntry(CatalogoGruposPorNombre, std::string("LOS HALCONES"));
    ASSERT_NE(halcones, nullptr);
    EXPECT_EQ(halcones->GrupoID, 9101);
    EXPECT_STREQ(CatalogoGrupos.at(9101).Nombre, "LOS HALCONES");
    EXPECT_EQ(CatalogEntry(CatalogoOcupacionesPorNombre, std::string("ALFARERO")), nullptr);
    EXPECT_EQ(CatalogEntry(CatalogoOcupacionesPorNombre, std::string("CESTERO")), nullptr);
    EXPECT_EQ(CatalogEntry(CatalogoOcupaciones, 9103), nullptr);
    ASSERT_NE(CatalogEntry(CatalogoOcupacionesPorNombre, std::string("CERAMISTA")), nullptr);
    // Equal sizes catch a leftover name that the single lookups above do not ask for.
    EXPECT_EQ(CatalogoOcupacionesPorNombre.size(), CatalogoOcupaciones.size());
    // Accented names sort after every unaccented one (byte order), as the occupation combos rely on.
    EXPECT_EQ(CatalogoGruposPorNombre.size(), CatalogoGrupos.size());

    // A renamed user too.
    const std::string serie = CatalogoUsuarios.begin()->first;
    // Copies, not references: the reload rewrites the maps these texts come from, and both are
    // needed afterwards.
    const std::string oldName = CatalogoUsuarios.begin()->second.Nombre;
    AdminExec(FormatCommand("UPDATE usuario SET nombre = 'NOMBRE CAMBIADO' WHERE serie = '%s';", serie));
    LoadCatalogUsuarios();
    EXPECT_EQ(CatalogEntry(CatalogoUsuariosPorNombre, oldName), nullptr);
    ASSERT_NE(CatalogEntry(CatalogoUsuariosPorNombre, std::string("NOMBRE CAMBIADO")), nullptr);
    EXPECT_STREQ(CatalogoUsuarios.at(serie).Nombre, "NOMBRE CAMBIADO");
}

TEST_F(CatalogsTest, LookupsNeverInsert)
{
    LoadCatalogs();
    // Taken before the lookups, because an operator[] on a missing key would add an empty entry
    // and raise the size by one.
    const size_t accounts = CatalogoCuentas.size(), branches = CatalogoSucursales.size();
    EXPECT_EQ(CatalogEntry(CatalogoCuentas, CuentaKey("9999-NO-EXISTE")), nullptr);
    EXPECT_EQ(CatalogEntry(CatalogoSucursales, 777), nullptr);
    // A journal line on an unknown account is refused by the catalogue, which stays as loaded.
    cMoviPoliza line;
    line.SucursalID = 1;
    CopyBounded(line.Cuenta, "9999-NO-EXISTE");
    line.Cargo = 10;
    // Validate has to look the account up as well, so it is the third place where an unknown key
    // could slip into a map before the sizes are compared.
    EXPECT_THROW(line.Validate(), ZelvoError);
    EXPECT_EQ(CatalogoCuentas.size(), accounts);
    EXPECT_EQ(CatalogoSucursales.size(), branches);
    const cSucursal* matriz = CatalogEntry(CatalogoSucursales, 1);
    ASSERT_NE(matriz, nullptr);
    EXPECT_STREQ(matriz->Nombre, "MATRIZ");
}

TEST_F(CatalogsTest, KeyedLoadersHoldOnlyTheirLastArgument)
{
    // Two neighbourhoods of one municipality share a name: the lower id stays in the by-name map.
    const std::string municipio = AdminScalar("SELECT min(municipioid) FROM municipio");
    // Taken from the same municipality, so that the new rows are consistent and the later load by
    // state must contain that municipality.
    const std::string estado = AdminScalar("SELECT estadoid FROM municipio WHERE municipioid = " + municipio);
    // The higher id is inserted first on purpose. The loader reads in order of coloniaid, so 9201
    // comes before 9202 and keeps the name; following the order of insertion, or letting the last
    // row win, would leave 9202 there.
    AdminExec("INSERT INTO colonia (coloniaid, estadoid, municipioid, nombre, codigopostal) VALUES "
              "(9202, " + estado + ", " + municipio + ", 'EL GEMELO', 75700),"
              "(9201, " + estado + ", " + municipio + ", 'EL GEMELO', 75701);");
    const int32_t m = std::stoi(municipio);
    EchoCapture echo;
    LoadCatalogColonias(m);
    const int colonias = Count("SELECT count(*) FROM colonia WHERE municipioid = " + municipio);
    EXPECT_EQ(CatalogRowCounts[7], colonias);
    EXPECT_EQ(CatalogoColonias.size(), static_cast<size_t>(colonias));
    // Stops the test before the at() below, which throws when the name is missing.
    ASSERT_TRUE(CatalogoColoniasPorNombre.count("EL GEMELO"));
    EXPECT_EQ(CatalogoColoniasPorNombre.at("EL GEMELO").ColoniaID, 9201);
    EXPECT_EQ(echo.Lines().front(), "select * from scolonia(" + municipio + ") order by coloniaid;");

    // A municipality without neighbourhoods empties both maps.
    LoadCatalogColonias(987654);
    EXPECT_TRUE(CatalogoColonias.empty());
    EXPECT_TRUE(CatalogoColoniasPorNombre.empty());
    EXPECT_EQ(CatalogRowCounts[7], 0);

    LoadCatalogMunicipios(std::stoi(estado));
    EXPECT_EQ(CatalogRowCounts[8], Count("SELECT count(*) FROM municipio WHERE estadoid = " + estado));
    EXPECT_TRUE(CatalogoMunicipios.count(m));
    LoadCatalogLocalidades(m);
    EXPECT_EQ(CatalogRowCounts[35], Count("SELECT count(*) FROM localidad WHERE municipioid = " + municipio));
    EXPECT_EQ(CatalogoLocalidades.size(), static_cast<size_t>(CatalogRowCounts[35]));

    // Clients and loans of a period: a period without any empties the map.
    LoadCatalogClientes(1901, 1);
    EXPECT_TRUE(CatalogoClientes.empty());
    EXPECT_EQ(CatalogRowCounts[34], 0);
    LoadCatalogPrestamos(1901, 1);
    EXPECT_TRUE(CatalogoPrestamos.empty());
    EXPECT_EQ(CatalogRowCounts[38], 0);
    // The month of the latest application, so that the period holds a client whenever the table
    // does. An empty table would give NULL, and coalesce turns it into a 0 that std::stoi can
    // read.
    const std::string year = AdminScalar("SELECT coalesce(extract(year FROM max(fechasolicitud))::int, 0) FROM cliente");
    const std::string month = AdminScalar("SELECT coalesce(extract(month FROM max(fechasolicitud))::int, 0) FROM cliente");
    LoadCatalogClientes(std::stoi(year), std::stoi(month));
    EXPECT_EQ(CatalogRowCounts[34], Count("SELECT count(*) FROM scliente(" + year + ", " + month + ")"));
    EXPECT_EQ(CatalogoClientes.size(), static_cast<size_t>(CatalogRowCounts[34]));

    // The account pattern search keeps no slot.
    LoadCatalogs();
    // A copy as a vector, because comparing two plain arrays would compare addresses and not the
    // counts.
    std::vector<int32_t> before(std::begin(CatalogRowCounts), std::end(CatalogRowCounts));
    LoadCatalogCuentasLike("NADA QUE SE PAREZCA%");
    EXPECT_TRUE(CatalogoCuentasLike.empty());
    EXPECT_EQ(std::vector<int32_t>(std::begin(CatalogRowCounts), std::end(CatalogRowCounts)), before);
}

namespace {

// The session takes a single command and answers it.
bool SessionTakesCommands()
{
    try {
        // Run without echo, so that the probe adds no line to a capture that is open around it.
        RunCommand("select 41;", Echo::None);
    } catch (const ZelvoError&) {
        // Leaves no result behind on the failing path either, so the probe can be repeated and
        // does not disturb what follows.
        SetSessionResult(nullptr);
        return false;
    }
    // The value is checked as well as the row count, so the leftover answer of an earlier select
    // would not pass for this one. It is worked out before the result is dropped, since ResultRows
    // and ResultInt read the session's current result.
    const bool answered = ResultRows() == 1 && ResultInt(0, 0) == 41;
    SetSessionResult(nullptr);
    return answered;
}

// A warning answered only after the session took a command while it was up.
class WarningOnAFreeSession : public ExpectMessage
{
public:
    using ExpectMessage::ExpectMessage;

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        // Called while the loader is still waiting for the dialog to be answered. A session freed
        // only after the warning closes would fail here, though it would pass the check after the
        // load.
        EXPECT_TRUE(SessionTakesCommands());
        return ExpectMessage::OnInvoked(dlg);
    }
};

// The map iterates in ascending id order, so two loads of the same clients give equal lists.
std::vector<int32_t> ClienteIds()
{
    std::vector<int32_t> ids;
    for (const auto& entry : CatalogoClientes) ids.push_back(entry.first);
    return ids;
}

} // namespace

// The month's clients asked for ahead load as LoadCatalogClientes loads them, inside a transaction too; the
// session takes single commands again afterwards: after a failed select (already while its warning is up) and
// when the answer was never loaded.
TEST_F(CatalogsTest, ClientsAskedForAheadLoadAsWhenAskedAlone)
{
    const std::string year = AdminScalar("SELECT coalesce(extract(year FROM max(fechasolicitud))::int, 0) FROM cliente");
    const std::string month = AdminScalar("SELECT coalesce(extract(month FROM max(fechasolicitud))::int, 0) FROM cliente");
    const int32_t y = std::stoi(year), m = std::stoi(month);
    std::vector<std::string> echoAlone;
    {
        // The block ends this capture before the comparisons start; its lines are the reference
        // for both passes below.
        EchoCapture echo;
        LoadCatalogClientes(y, m);
        echoAlone = echo.Lines();
    }
    const std::vector<int32_t> ids = ClienteIds();
    // Without clients, begin() below could not be read and every later comparison would be between
    // empty lists.
    ASSERT_FALSE(ids.empty());
    // Copied out of the map, which is cleared at the start of each pass.
    const RowAsRead first = CatalogoClientes.begin()->second.AsRead;

    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        // Emptied so that whatever the map holds afterwards was put there by the load asked for
        // ahead.
        CatalogoClientes.clear();
        CatalogRowCounts[34] = 0;
        // Begun before the capture opens, so that anything the transaction itself echoes stays out
        // of the compared lines.
        if (inTransaction) BeginTransaction();
        EchoCapture echo;
        {
            // The object is gone before the checks, which therefore see the session as its
            // destructor leaves it.
            ClientesAhead ahead(y, m);
            ahead.Load();
        }
        EXPECT_EQ(echo.Lines(), echoAlone);
        EXPECT_EQ(ClienteIds(), ids);
        EXPECT_EQ(CatalogRowCounts[34], static_cast<int32_t>(ids.size()));
        EXPECT_TRUE(CatalogoClientes.begin()->second.AsRead == first);
        EXPECT_TRUE(SessionTakesCommands());
        if (inTransaction) RollbackTransaction();
    }

    {
        // Destroyed at once without Load, so the answer that nobody read must be cleared away by
        // the destructor.
        ClientesAhead never(y, m);
    }
    EXPECT_TRUE(SessionTakesCommands());

    // Break makes a function with one integer argument, which a call with year and month would not
    // match; this stub takes two.
    AdminExec("CREATE SCHEMA IF NOT EXISTS zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;"
              "CREATE FUNCTION zt_stub.scliente(integer, integer) RETURNS TABLE (clienteid integer)"
              " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'clientes rotos'; END $$;");
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    // Made after the search path changes, so that its select meets the stub. It has no block of
    // its own, so the session must be free again while the object is still alive.
    ClientesAhead ahead(y, m);
    wxTEST_DIALOG(ahead.Load(), WarningOnAFreeSession("Advertencia", u8"No se pudieron leer los catálogos: Clientes\n"
                                                                     "clientes rotos"));
    EXPECT_TRUE(CatalogoClientes.empty());
    EXPECT_EQ(CatalogRowCounts[34], 0);
    EXPECT_TRUE(SessionTakesCommands());
}

// The fingerprints worked out ahead on their own thread are those Take works out in turn: NULL apart from an
// empty text, texts of every length around the eight-byte step, rows taken out of order, a column left out, and
// another result's rows while one is ahead.
TEST_F(CatalogsTest, FingerprintsTakenAheadAreThoseTakenInTurn)
{
    // Takes ownership of the session's result, so two results can be held side by side and outlast
    // the next command.
    const auto take = [](const char* select) {
        RunCommand(select, Echo::None);
        return OwnedResult(OwnedResult::TakeSessionResult());
    };
    // Column by column, g = 3 gives 3, NULL, 'DDD', false; g = 4 gives 4, '', 'EEEE', true; g = 5
    // gives 5, 'xxxxx', 'FFFFF', false. The texts run from 0 to 40 and from 0 to 16 characters,
    // which covers lengths below, at and above multiples of eight.
    const OwnedResult rows = take("select g, CASE WHEN g % 3 = 0 THEN NULL WHEN g % 3 = 1 THEN '' ELSE"
                                  " repeat('x', g % 41) END, repeat(chr(65 + g % 26), g % 17), g % 2 = 0"
                                  " from generate_series(1, 700) g");
    // Differs from the first result in both its columns and its row count, so fingerprints mixed
    // up between the two would show.
    const OwnedResult other = take("select g, 'otra' from generate_series(1, 300) g");
    const int count = PQntuples(rows.get());
    ASSERT_EQ(count, 700);
    const auto fingerprints = [&](const PGresult* result, const std::vector<int>& skipped) {
        std::vector<RowAsRead> taken(static_cast<size_t>(PQntuples(result)));
        // Goes backwards by twos. For 700 rows this loop takes 699, 697 down to 1 and the next one
        // 698, 696 down to 0: each row once, but in no order that a thread working from the first
        // row could be keeping pace with.
        for (int r = PQntuples(result) - 1; r >= 0; r -= 2) taken[static_cast<size_t>(r)].Take(r, result, skipped);
        for (int r = PQntuples(result) - 2; r >= 0; r -= 2) taken[static_cast<size_t>(r)].Take(r, result, skipped);
        return taken;
    };
    // These three are worked out before any FingerprintsAhead exists, which makes them the
    // reference for the rest of the test.
    const std::vector<RowAsRead> inTurn = fingerprints(rows.get(), {});
    const std::vector<RowAsRead> inTurnSkipping = fingerprints(rows.get(), {1});
    const std::vector<RowAsRead> otherInTurn = fingerprints(other.get(), {});
    int differing = 0;
    for (int r = 1; r < count; ++r) differing += inTurn[static_cast<size_t>(r)] != inTurn[static_cast<size_t>(r - 1)];
    // Neighbouring rows differ at least in g, so all 699 pairs must differ. Fingerprints that
    // ignored the content would otherwise pass every comparison below.
    EXPECT_EQ(differing, count - 1);

    FingerprintsAhead ahead(rows.get());
    EXPECT_TRUE(fingerprints(rows.get(), {}) == inTurn);
    // Leaving out column 1 while the same rows are being worked out ahead must not hand back the
    // fingerprints of whole rows.
    EXPECT_TRUE(fingerprints(rows.get(), {1}) == inTurnSkipping);
    EXPECT_TRUE(fingerprints(other.get(), {}) == otherInTurn);
    {
        // A second one inside the first: each result must still get its own values, and the outer
        // one must still serve correctly after the inner one ends.
        FingerprintsAhead inner(other.get());
        EXPECT_TRUE(fingerprints(other.get(), {}) == otherInTurn);
        EXPECT_TRUE(fingerprints(rows.get(), {}) == inTurn);
    }
    EXPECT_TRUE(fingerprints(rows.get(), {}) == inTurn);
    {
        // Left after one row, it stops its thread where it is.
        FingerprintsAhead early(other.get());
        RowAsRead one;
        one.Take(0, other.get());
        EXPECT_TRUE(one == otherInTurn[0]);
    }
}

// Built on the frame fixture and not on CatalogsTest, so the test below has to zero the slots
// itself.
class CatalogFrameTest : public FrameTest
{
};

TEST_F(CatalogFrameTest, ConectarReloadsTheCatalogues)
{
    for (int32_t& slot : CatalogRowCounts) slot = 0;
    MakeFrame();
    // Kept as a number, because the slot is overwritten by the reload that is compared with it.
    const int32_t regiones = CatalogRowCounts[4];
    EXPECT_EQ(CatalogoRegiones.size(), static_cast<size_t>(regiones));
    EXPECT_GT(CatalogRowCounts[3], 0);
    AdminExec("INSERT INTO region (regionid, descripcion) VALUES (9301, 'REGION NUEVA');");
    Choose(1);
    ASSERT_EQ(SessionConnected, 1);
    EXPECT_EQ(CatalogRowCounts[4], regiones + 1);
    const cCatalogo* nueva = CatalogEntry(CatalogoRegiones, 9301);
    ASSERT_NE(nueva, nullptr);
    EXPECT_STREQ(nueva->Descripcion, "REGION NUEVA");
}

// The catalogues a list reloads on every refill (branches, non-working days) are read over the entries they
// hold: a reload follows every change of the database (a row gone in the middle, a row changed, a row added)
// exactly as a first load does, and an entry that stays keeps its place in memory.
TEST_F(CatalogsTest, AReloadReadsOverTheEntriesAndFollowsTheDatabase)
{
    // The table as one text, in the form "id|branch|date|concept" with rows joined by ";", so a
    // single comparison covers the rows, their values and their order.
    const auto stored = [this] {
        return AdminScalar("SELECT string_agg(inhabilid || '|' || sucursalid || '|' || fecha || '|' || concepto, ';' "
                           "ORDER BY inhabilid) FROM inhabil");
    };
    // Builds the same text from the map, whose ascending keys match the ORDER BY of the query. It
    // also checks that each key is the id held in its entry.
    const auto loaded = [] {
        std::string all;
        for (const auto& [id, dia] : CatalogoInhabiles) {
            EXPECT_EQ(id, dia.InhabilID);
            all += (all.empty() ? "" : ";") + std::to_string(id) + "|" + std::to_string(dia.SucursalID) + "|" +
                   dia.Fecha.TextoSQL + "|" + dia.Concepto;
        }
        return all;
    };
    LoadCatalogInhabiles();
    // The first entry gets changed and the second deleted, so at least two more must follow for
    // the deletion to leave a gap in the middle.
    ASSERT_GE(CatalogoInhabiles.size(), 4u);
    EXPECT_EQ(loaded(), stored());
    // The nodes of a std::map do not move, so this address stays valid as long as the entry is not
    // erased. A reload that cleared the map first would break that.
    const cInhabil* first = &CatalogoInhabiles.begin()->second;
    const int32_t firstId = CatalogoInhabiles.begin()->first;
    const int32_t second = std::next(CatalogoInhabiles.begin())->first;

    AdminExec("UPDATE inhabil SET concepto = 'CAMBIADO', fecha = '2031-01-02' WHERE inhabilid = " +
              std::to_string(firstId) + "; DELETE FROM inhabil WHERE inhabilid = " + std::to_string(second) +
              "; INSERT INTO inhabil (sucursalid, fecha, concepto) VALUES (1, '2031-07-15', 'NUEVO')");
    LoadCatalogInhabiles();
    EXPECT_EQ(loaded(), stored());
    EXPECT_EQ(CatalogRowCounts[44], static_cast<int>(CatalogoInhabiles.size()));
    EXPECT_EQ(&CatalogoInhabiles.begin()->second, first) << "read over in place";
    // Read through the address taken before the reload, so the entry there must hold the new text
    // and not merely still exist.
    EXPECT_STREQ(first->Concepto, "CAMBIADO");

    // An entry put in by a window (not yet in the database) goes at the next reload; an emptied table empties it.
    CatalogoInhabiles[999999].SucursalID = 1;
    LoadCatalogInhabiles();
    EXPECT_EQ(loaded(), stored());
    AdminExec("DELETE FROM inhabil");
    LoadCatalogInhabiles();
    EXPECT_TRUE(CatalogoInhabiles.empty());
    EXPECT_EQ(CatalogRowCounts[44], 0);
}

// The group members become a map only when first read: it holds the rows of the last load, whatever was sent
// or changed since, and reading it leaves the session's result as it was.
TEST_F(CatalogsTest, GroupMembersReadLaterHoldTheRowsOfTheLastLoad)
{
    // coalesce gives an empty text when there are no rows, since string_agg alone would return
    // NULL.
    const auto stored = [this] {
        return AdminScalar("SELECT coalesce(string_agg(integranteid || '|' || clienteid || '|' || grupoid || '|' || "
                           "nointegrante || '|' || marca, ';' ORDER BY integranteid), '') FROM sintegrante(null)");
    };
    // The loop in here is itself a read of CatalogoIntegrantes, so the first call is what turns
    // the loaded rows into a map.
    const auto loaded = [] {
        std::string all;
        for (const auto& [id, m] : CatalogoIntegrantes) {
            EXPECT_EQ(id, m.IntegranteID);
            all += (all.empty() ? "" : ";") + std::to_string(id) + "|" + std::to_string(m.ClienteID) + "|" +
                   std::to_string(m.GrupoID) + "|" + std::to_string(m.NoIntegrante) + "|" +
                   std::to_string(static_cast<int>(m.Marca));
        }
        return all;
    };
    LoadCatalogs();
    // Asked of the database before the deletion, because afterwards it could no longer tell what
    // was loaded.
    const std::string atLoad = stored();
    ASSERT_FALSE(atLoad.empty());
    // Comes between the load and the first read. A map filled by a new select at reading time
    // would lack this member.
    AdminExec("DELETE FROM integrante WHERE integranteid = (SELECT max(integranteid) FROM integrante)");
    // Puts another result in the session before the map is built; the waiting rows must not depend
    // on it, and it must still be there, with its 41, after the read.
    RunCommand("select 41;", Echo::None);
    EXPECT_EQ(loaded(), atLoad);
    EXPECT_EQ(CatalogRowCounts[39], static_cast<int>(CatalogoIntegrantes.size()));
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(ResultInt(0, 0), 41);
    SetSessionResult(nullptr);

    // The next load replaces them, read or not; a failed one leaves none.
    LoadCatalogIntegrantes();
    // The load before this one is replaced without having been read, the case in which its waiting
    // rows have to be dropped.
    LoadCatalogIntegrantes();
    EXPECT_EQ(loaded(), stored());
    Break("sintegrante", "integrantes rotos");
    wxTEST_DIALOG(LoadCatalogIntegrantes(),
                  ExpectMessage("Advertencia", u8"No se pudieron leer los catálogos: Integrantes\nintegrantes rotos",
                                wxID_OK));
    EXPECT_TRUE(CatalogoIntegrantes.empty());
    EXPECT_EQ(CatalogRowCounts[39], 0);
}
