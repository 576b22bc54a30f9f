// The catalogue, ledger, checkbook and user editors opened on a stored record while another administrator saves
// the same record through the function the program saves it with: the window's save of another field is refused
// with a message, the other administrator's change stays and nothing of the window's is written; the window stays
// open. A window whose own save went through saves a second change without a refusal.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "accounting/dlgCatalogo.h"
#include "admin/CatalogWindowTestSupport.h"
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgColonia.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgMunicipio.h"
#include "admin/dlgOcupacion.h"
#include "admin/dlgSucursal.h"
#include "collections/dlgGestion.h"
#include "collections/dlgTablon.h"
#include "model/cGestion.h"
#include "model/cTablon.h"
#include "prevention/dlgClientePLD.h"
#include "prevention/dlgListaPLD.h"
#include "loans/dlgProductoa.h"
#include "savings/dlgProductop.h"
#include "model/cCuentaContable.h"
#include "support/EditorFixtures.h"
#include "support/OtherUserSave.h"
#include "treasury/dlgChequera.h"

namespace {

using Editor = OtherUserEditor;

// The tests that use this fixture hand it a table of editors, and it supplies what they share: how
// a window is opened and which two checks are run on it.
class OtherUserSavedTest : public OtherUserSaveTest<HeadOfficeEditorTest>
{
protected:
    OtherUserSavedTest() : OtherUserSaveTest("administrator") {}

    // Each window opened as after a new login, its list holding what the test saved before.
    wxWindow* Open(const Editor& e) override
    {
        // The reload has to come before e.open(), because several openers look up the record's
        // position in a catalogue list at that moment. The day off made by the first test with
        // iinhabil, for example, is in the database but not in a list loaded earlier.
        ReloadCatalogs();
        return e.open();
    }

    // Runs both checks on one editor before going on to the next, the refusal first. The openers
    // and changes are called from here, so whatever they capture by reference must still be alive
    // during this call.
    void Check(const std::vector<Editor>& editors)
    {
        for (const Editor& e : editors) {
            ExpectStaleSaveRefused(e);
            ExpectOwnSavesGoThrough(e);
        }
    }
};

// The window's change of a text field: the round typed.
std::function<void(wxWindow*, int)> TypeRound(wxTextCtrl* (*field)(wxWindow*))
{
    // The round number makes each change a new value: round 1 types "VENTANA 1" and round 2
    // "VENTANA 2", so a second save has something to write. The field getter is captured by value,
    // so the returned function can outlive this call. SetValue also sends the text event, as
    // typing does.
    return [field](wxWindow* w, int round) { field(w)->SetValue("VENTANA " + std::to_string(round)); };
}

// The accounts of a loan product, which its save function takes numbered in the order of its screen.
std::map<std::string, std::string> CuentasProductoA(std::map<std::string, std::string> given)
{
    // The position in this array is the parameter number, so the order must not be changed: the
    // first name becomes pc1 and the last, ordendeudormoratorio, becomes pc22. Two names swapped
    // would still give valid SQL, but each account would be passed in the other's place.
    static const char* const cuentas[] = {
        "activovigente", "activovencida", "normaldevengadovigente", "normaldevengadovencido",
        "moratoriodevengadovigente", "moratoriodevengadovencido", "activoreserva", "pasivoiva", "pasivoide",
        "interesnormal", "interesmoratorio", "interesnormalnocobradovigente", "interesmoratorionocobradovigente",
        "interesnormalnocobradovencido", "interesmoratorionocobradovencido", "gastosreserva", "ordendeudornormal",
        "interesnormalbonificado", "interesmoratoriobonificado", "ordenacreedornormal", "ordenacreedormoratorio",
        "ordendeudormoratorio"};
    // Raised before it is used, so the numbering starts at pc1 and not pc0.
    int c = 0;
    // Each account is passed as it is stored: pc1 gets k.cuentaactivovigente, where k is the alias
    // the caller gives the productoa row. The map is a copy, so the caller's own entries, such as
    // pdescripcion, come back along with the accounts.
    for (const char* cuenta : cuentas) given["pc" + std::to_string(++c)] = std::string("k.cuenta") + cuenta;
    return given;
}

} // namespace

TEST_F(OtherUserSavedTest, ACatalogueRecordSavedByAnotherAdministratorIsNotWrittenOver)
{
    // Found by name and used twice: as the municipality that is edited and as the one whose
    // neighbourhood is edited.
    const std::string puebla =
        AdminScalar("SELECT municipioid FROM municipio WHERE estadoid = 21 AND nombre = 'PUEBLA'");
    // An empty id would leave the next queries ending in "municipioid = " with no value, and
    // std::stoi throws on an empty string.
    ASSERT_FALSE(puebla.empty());
    const std::string ocupacion = AdminScalar("SELECT min(ocupacionid) FROM ocupacion");
    const std::string colonia = AdminScalar("SELECT min(coloniaid) FROM colonia WHERE municipioid = " + puebla);
    // The day is made here and not looked up, so its date is known. The other administrator's
    // uinhabil repeats the 1 and the 2024-02-29 and changes the description alone, while the
    // window moves the date. The doubled quote is SQL for a single one.
    const std::string inhabil = AdminScalar("SELECT iinhabil(1, '2024-02-29', 'DÍA D''ASUETO')");
    const std::string chequera = AdminScalar("SELECT min(chequeraid) FROM chequera");
    // Trailing blanks are cut here, and the queries on this account cut them from the column too,
    // so both sides compare without padding.
    const std::string cuenta =
        AdminScalar("SELECT rtrim(min(cuenta)) FROM catalogo WHERE ctamayor = 0 AND cuenta LIKE '1%'");
    // min() over no rows yields a null and not an error, so a lookup that found nothing has to be
    // caught here, before its result is built into SQL or turned into a number.
    ASSERT_FALSE(chequera.empty());
    ASSERT_FALSE(cuenta.empty());
    // An entry holds, in order: its name for messages, the tables to watch, the query for the
    // stored record, the opener, the other administrator's save as SQL, the window's change for a
    // given round, and the id of the window's save tool. The openers capture the ids above by
    // reference, which works because the list is used up inside this test.
    const std::vector<Editor> editors = {
        {"an occupation",
         {{"ocupacion", "SELECT * FROM ocupacion ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(o) FROM ocupacion o WHERE ocupacionid = " + ocupacion,
         [&] { return new dlgOcupacion(nullptr, std::stoi(ocupacion)); },
         "SELECT uocupacionc(" + ocupacion + ", 'OTRO ADMINISTRADOR')",
         TypeRound([](wxWindow* w) { return static_cast<dlgOcupacion*>(w)->Descripcion(); }),
         CatalogEditor::kGuardar},
        {"a municipality",
         {{"municipio", "SELECT * FROM municipio ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(m) FROM municipio m WHERE municipioid = " + puebla,
         [&] { return new dlgMunicipio(nullptr, std::stoi(puebla), 21); },
         "SELECT umunicipioc(" + puebla + ", 21, 'PUEBLA DE ZARAGOZA')",
         TypeRound([](wxWindow* w) { return static_cast<dlgMunicipio*>(w)->Nombre(); }),
         CatalogEditor::kGuardar},
        {"a neighbourhood",
         {{"colonia", "SELECT * FROM colonia ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(c) FROM colonia c WHERE coloniaid = " + colonia,
         [&] { return new dlgColonia(nullptr, std::stoi(colonia), std::stoi(puebla)); },
         "SELECT ucoloniac(coloniaid, estadoid, municipioid, 'OTRO ADMINISTRADOR', codigopostal) FROM colonia "
         "WHERE coloniaid = " + colonia,
         [](wxWindow* w, int round) {
             // Round 1 types 72101 and round 2 types 72102. The other administrator's ucoloniac
             // passes codigopostal as stored and changes the name, so the two saves touch
             // different fields and the refusal cannot depend on both having edited the same one.
             static_cast<dlgColonia*>(w)->CodigoPostal()->SetValue(std::to_string(72100 + round));
         },
         CatalogEditor::kGuardar},
        {"a day off",
         {{"inhabil", "SELECT * FROM inhabil ORDER BY 1", {0}, {}},
          {"amortizacion", "SELECT * FROM amortizacion ORDER BY prestamoid, noamortizacion", {0, 1}, {}}},
         "SELECT to_jsonb(i) FROM inhabil i WHERE inhabilid = " + inhabil,
         [&] { return new dlgInhabil(nullptr, PositionIn(CatalogoInhabiles, std::stoi(inhabil))); },
         "SELECT uinhabil(" + inhabil + ", 1, '2024-02-29', 'OTRO ADMINISTRADOR')",
         [](wxWindow* w, int round) { MoveDate(static_cast<dlgInhabil*>(w)->Fecha(), round); },
         10005},
        {"a checkbook",
         {{"chequera", "SELECT * FROM chequera ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(c) FROM chequera c WHERE chequeraid = " + chequera,
         [&] { return new dlgChequera(nullptr, PositionIn(CatalogoChequeras, std::stoi(chequera))); },
         "SELECT uchequera(chequeraid, sucursalid, cuenta, '99887766', banco, to_char(fechainicio, 'YYYY-MM-DD'), "
         "saldoinicial, saldoactual, nocheque, saldoconciliado) FROM chequera WHERE chequeraid = " + chequera,
         TypeRound([](wxWindow* w) { return static_cast<dlgChequera*>(w)->Banco(); }),
         10005},
        {"a ledger account",
         {{"catalogo", "SELECT cuenta, acumulaa, nombre, rubro, naturaleza, tipo, dato6, dato7, ctamayor FROM catalogo "
                       "ORDER BY 1", {0}, {}}},
         "SELECT nombre || '|' || naturaleza FROM catalogo WHERE rtrim(cuenta) = '" + cuenta + "'",
         [&] { return new dlgCatalogo(nullptr, PositionIn(CatalogoCuentas, CuentaKey(cuenta.c_str()))); },
         "SELECT ucatalogoc(cuenta, acumulaa, 'OTRO ADMINISTRADOR', rubro, naturaleza, tipo, dato6, dato7, "
         "current_date, ctamayor) FROM catalogo WHERE rtrim(cuenta) = '" + cuenta + "'",
         [](wxWindow* w, int) { MovePick(static_cast<dlgCatalogo*>(w)->Naturaleza(), 1); },
         10010},
    };
    Check(editors);
}

TEST_F(OtherUserSavedTest, ABranchOrAProductSavedByAnotherAdministratorIsNotWrittenOver)
{
    // For fields that hold a telephone number or a rate, where the words of TypeRound do not fit.
    // Round 1 takes the first value and round 2 the second, so a rate goes to 7.25 and then 7.5. A
    // round beyond the list throws from at() instead of reading past its end.
    const auto typed = [](wxTextCtrl* (*field)(wxWindow*), std::vector<const char*> values) {
        return [field, values](wxWindow* w, int round) { field(w)->SetValue(values.at(round - 1)); };
    };
    // In the maps given to OtherSave, an expression on k hands back the stored value, as pproducto
    // does with k.productopid, and a quoted literal is what the other administrator changes. For
    // the branch he changes the manager while the window changes the telephone.
    const std::vector<Editor> editors = {
        {"a branch",
         {{"sucursal", "SELECT * FROM sucursal ORDER BY 1", {0}, {}},
          {"esquemas", "SELECT nspname FROM pg_namespace ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(s) FROM sucursal s WHERE sucursalid = 1",
         [] { return new dlgSucursal(nullptr, PositionIn(CatalogoSucursales, 1)); },
         OtherSave("usucursalc", "sucursal k WHERE k.sucursalid = 1", {{"pgerente", "'OTRO GERENTE'"}}),
         typed([](wxWindow* w) { return static_cast<dlgSucursal*>(w)->Text("Telefono:"); },
               {"2221110001", "2221110002"}),
         10011},
        {"a savings product",
         {{"productop", "SELECT * FROM productop ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(p) FROM productop p WHERE productopid = 'PF'",
         [] { return new dlgProductop(nullptr, PositionIn(CatalogoProductosP, std::string("PF"))); },
         OtherSave("uproductopc", "productop k WHERE k.productopid = 'PF'",
                   {{"pproducto", "k.productopid"},
                    {"pclasificacion", "k.clasificacionproductoid"},
                    {"prendimiento", "k.productorendimiento"},
                    {"pdescripcion", "'OTRO ADMINISTRADOR'"}}),
         typed([](wxWindow* w) { return static_cast<dlgProductop*>(w)->Tasa(); }, {"7.25", "7.5"}),
         10025},
        {"a loan product",
         {{"productoa", "SELECT * FROM productoa ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(p) FROM productoa p WHERE producto = 'PI'",
         [] { return new dlgProductoa(nullptr, PositionIn(CatalogoProductosA, std::string("PI"))); },
         OtherSave("uproductoac", "productoa k WHERE k.producto = 'PI'", CuentasProductoA({{"pdescripcion", "'OTRO ADMINISTRADOR'"}})),
         typed([](wxWindow* w) { return static_cast<dlgProductoa*>(w)->TasaMoratorio(); }, {"3.25", "3.5"}),
         10041},
    };
    Check(editors);
}

// A person of a list, a client's risk level, a notice on the board and a collection action, each opened as its list
// opens it.
TEST_F(OtherUserSavedTest, AComplianceOrCollectionRecordSavedByAnotherUserIsNotWrittenOver)
{
    // Takes the lowest existing record or else makes one and uses the id the insert function
    // returns. PostgreSQL evaluates the arguments of coalesce only as far as needed, so nothing is
    // inserted when a record exists.
    const std::string lista = AdminScalar(
        "SELECT coalesce((SELECT min(listapldid) FROM listapld), ilistapld(1, 'JUAN', 'PEREZ', 'LOPEZ', "
        "'PELJ800101', 'EL JUAN', 'CALLE 1'))");
    // A profile made here starts at the lowest risk level. The other administrator's save below
    // picks the highest level that differs from the current one, so it is a real change from any
    // level: with levels 1 to 3, a client at 1 goes to 3 and a client at 3 goes to 2.
    const std::string perfil = AdminScalar(
        "SELECT coalesce((SELECT min(clientepldid) FROM clientepld), iclientepld(2, (SELECT min(nivelriesgoid) FROM "
        "nivelriesgo)))");
    const std::string tablon = AdminScalar("SELECT min(tablonid) FROM tablon");
    // The loan is needed even when a collection action already exists: its number is part of the
    // text of the next statement, which is parsed whole before coalesce chooses a branch.
    const std::string prestamo = AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE estatusprestamoid = 3");
    const std::string gestion = AdminScalar(
        "SELECT coalesce((SELECT min(gestionid) FROM gestion WHERE tipo = 0), igestion(0, 1, 'ADM', " + prestamo +
        ", '2026-12-05', 'LLAMADA', '', '', 1, 0))");
    // Unlike the list person, the risk profile and the collection action, the notice has no insert
    // to fall back on, so the test stops here if there is none.
    ASSERT_FALSE(tablon.empty()) << "the demo has no notice";
    // These windows are opened by the record's own id or by a loaded object, not by a position in
    // a catalogue list as the checkbook or the branch is.
    const std::vector<Editor> editors = {
        {"a person of a compliance list",
         {{"listapld", "SELECT * FROM listapld ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(l) FROM listapld l WHERE listapldid = " + lista,
         [&] { return new dlgListaPLD(nullptr, std::stoi(lista)); },
         OtherSave("ulistapld", "listapld k WHERE k.listapldid = " + lista, {{"pid", "k.listapldid"}, {"ptipo", "k.tipolistapldid"}, {"pdireccion", "'OTRA DIRECCION'"}}),
         TypeRound([](wxWindow* w) { return static_cast<dlgListaPLD*>(w)->Alias(); }),
         10006},
        {"a client's risk level",
         {{"clientepld", "SELECT * FROM clientepld ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(c) FROM clientepld c WHERE clientepldid = " + perfil,
         [&] { return new dlgClientePLD(nullptr, std::stoi(perfil)); },
         OtherSave("uclientepld", "clientepld k WHERE k.clientepldid = " + perfil,
                   {{"pid", "k.clientepldid"},
                    {"pnivel", "(SELECT max(nivelriesgoid) FROM nivelriesgo WHERE nivelriesgoid <> k.nivelriesgoid)"}}),
         [](wxWindow* w, int round) { MovePick(static_cast<dlgClientePLD*>(w)->NivelRiesgo(), round); },
         10006},
        {"a notice on the board",
         {{"tablon", "SELECT * FROM tablon ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(t) FROM tablon t WHERE tablonid = " + tablon,
         [&]() -> wxWindow* {
             // The notice is loaded inside the opener, so each window starts from the row as
             // stored when it opens and not as it was when this list was built. Load takes no
             // argument: the id must be in the object before it, and is set after Clear.
             cTablon t;
             t.Clear();
             t.TablonID = std::stoi(tablon);
             t.Load();
             return new dlgTablon(nullptr, t, t.ClienteID, t.TablonID);
         },
         OtherSave("utablon", "tablon k WHERE k.tablonid = " + tablon, {{"pid", "k.tablonid"}, {"pfechavigencia", "'2027-01-29'"}}),
         TypeRound([](wxWindow* w) { return static_cast<dlgTablon*>(w)->Texto(); }),
         10005},
        {"a collection action",
         {{"gestion", "SELECT * FROM gestion ORDER BY 1", {0}, {}}},
         "SELECT to_jsonb(g) FROM gestion g WHERE gestionid = " + gestion,
         [&]() -> wxWindow* {
             // Loaded at each opening, in the same order as the notice: clear, set the id, load.
             cGestion g;
             g.Clear();
             g.GestionID = std::stoi(gestion);
             g.Load();
             return new dlgGestion(nullptr, std::stol(AdminScalar("SELECT clienteid FROM gestion WHERE gestionid = " +
                                                                  gestion)),
                                   g.GestionID, g);
         },
         OtherSave("ugestion", "gestion k WHERE k.gestionid = " + gestion, {{"pid", "k.gestionid"}, {"ptexto", "'TEXTO DEL OTRO'"}}),
         TypeRound([](wxWindow* w) { return static_cast<dlgGestion*>(w)->Resultado(); }),
         10005},
    };
    Check(editors);
}

namespace {

// A user's window open while another administrator saves the same user through the functions the program saves a
// user with: his row, or one of his permissions.
class OtherUserSavedUserTest : public OtherUserSaveTest<KeptTablesTest<UsuarioWindowTest>>
{
protected:
    OtherUserSavedUserTest() : OtherUserSaveTest("administrator") {}

    void SetUp() override
    {
        UsuarioWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the user would be made on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The queries and cases below rely on this user: series CA1 with modules 301 and 312
        // granted. He must exist before the list is loaded, since the tests find his row in it
        // with RowOf.
        MakeUser(RoleName("caj"), "clave", "CA1", 1, {301, 312});
        LoadCatalogUsuarios(); // the users list opens
    }

public:
    // The permission functions take the id of the permission row, not the module. It is looked up
    // at each call because the cases delete and insert these rows again. Public, since the cases'
    // lambdas call it through a reference to this class, where a derived test has no protected
    // access.
    std::string Permiso(int modulo) const
    {
        return AdminScalar("SELECT permisomoduloid FROM permisomodulo WHERE serie = 'CA1' AND moduloid = " +
                           std::to_string(modulo));
    }
    // The user's row but the counters the tills move, and his permissions.
    static constexpr const char* kStored =
        "SELECT (to_jsonb(u) - 'folio' - 'factura')::text || ' ' || (SELECT string_agg(moduloid || '=' || permiso, "
        "',' ORDER BY moduloid) FROM permisomodulo p WHERE p.serie = u.serie) FROM usuario u WHERE serie = 'CA1'";
    // Gives the row as JSON followed by the permissions, such as "301=1,312=1", sorted by module
    // so that two reads of unchanged data are equal. A user with no permission rows would give
    // null for the whole text, since joining with null is null in SQL.
    std::string Stored() const { return AdminScalar(kStored); }
    // Returns the statement without running it. The name goes between quotes as given, so it must
    // hold no apostrophe. A user with no client is sent with 0 in place of null.
    std::string Renamed(const char* nombre) const
    {
        return OtherSave("uusuarioc", "usuario k WHERE k.serie = 'CA1'",
                             {{"pclienteid", "coalesce(k.clienteid, 0)"}, {"pnombre", std::string("'") + nombre + "'"}});
    }
};

} // namespace

// What the other administrator changed and what the window changes: the window's save is refused with a message
// and leaves the row and the permissions as the other administrator left them.
TEST_F(OtherUserSavedUserTest, AUserAnotherAdministratorSavedIsNotWrittenOver)
{
    struct Case
    {
        const char* what;
        // A function and not a fixed text, because the permission ids it needs are known only once
        // the previous case has put the rows back.
        std::function<std::string(OtherUserSavedUserTest&)> other;
        std::function<void(UsuarioForm&)> change;
        // Text expected in the message. A record that was changed and a record that is gone are
        // refused with different words.
        const char* refusal;
    };
    // The first two cases pair the other administrator's change of the user's row with a window
    // change of the row and then of a permission alone. The last two have him change or delete a
    // permission row that the window also writes.
    const Case cases[] = {
        {"renamed; the window moves his account",
         [](OtherUserSavedUserTest& t) { return t.Renamed("NOMBRE DEL OTRO"); },
         [](UsuarioForm& d) { d.Pick(d->Cuenta(), "110102 "); }, kOtroUsuario},
        {"renamed; the window takes a module from him",
         [](OtherUserSavedUserTest& t) { return t.Renamed("NOMBRE DEL OTRO"); },
         [](UsuarioForm& d) { d.Toggle(312); }, kOtroUsuario},
        {"a module taken from him; the window takes the same one and renames him",
         [](OtherUserSavedUserTest& t) { return "SELECT upermisomodulo(" + t.Permiso(301) + ", 0)"; },
         [](UsuarioForm& d) {
             // Both sides take module 301 away, so they agree on the result, and still the save
             // must be refused. The new name must not be written either, although the other
             // administrator never touched the name.
             d.Toggle(301);
             d->Nombre()->ChangeValue("NOMBRE DE LA VENTANA");
         },
         kOtroUsuario},
        {"a module removed; the window takes it from him",
         [](OtherUserSavedUserTest& t) { return "SELECT dpermisomodulo(" + t.Permiso(312) + ")"; },
         [](UsuarioForm& d) { d.Toggle(312); }, "no existe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded again for each case, so the form opens on the user as the previous case restored
        // him.
        LoadCatalogUsuarios();
        UsuarioForm d(RowOf("CA1"));
        // The form is already open here, so it still shows the user as he was before the other
        // save. c.other only builds the SQL at this point; the helper is given it together with
        // the window's change.
        ExpectRefusedAfterOtherSave(d.get(), {kStored, c.other(*this), [&] { c.change(d); }, 10011, c.refusal});
        // A fatal failure inside the helper leaves the helper but not this loop, so it is checked
        // before going on.
        if (HasFatalFailure()) return;
        EXPECT_TRUE(d->IsShown());
        // Back as it was for the next case.
        AdminExec("DELETE FROM permisomodulo WHERE serie = 'CA1'");
        // Both rows are removed first and then inserted as granted, whichever of them the case had
        // changed or deleted, so neither is missing or doubled.
        AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CA1', 301, 1), ('CA1', 312, 1)");
        // Without this the second case would rename the user to the name the first one left, and
        // the other administrator's save would change nothing.
        AdminExec(Renamed("CAJERO"));
    }
}

// A permission is a row of its own: one the window leaves as it showed it, granted or taken by another
// administrator meanwhile, stays as he left it while the window's save of the rest goes through. A window whose
// save went through saves a second change, of the row and of the permission it wrote, without a refusal.
TEST_F(OtherUserSavedUserTest, APermissionTheWindowLeftStaysAndItsOwnSavesGoThrough)
{
    // The form opens while 301 and 312 are both granted, and it goes on showing 301 as granted
    // after the next statement takes it away in the database.
    UsuarioForm d(RowOf("CA1"));
    AdminExec("SELECT upermisomodulo(" + Permiso(301) + ", 0)");
    d.Toggle(312);
    d.Save();
    // Had the window written back all the permissions it shows, 301 would be 1 again. The 0 shows
    // that it wrote just 312, the one toggled.
    EXPECT_EQ(AdminScalar("SELECT string_agg(moduloid || '=' || permiso, ',' ORDER BY moduloid) FROM permisomodulo "
                          "WHERE serie = 'CA1'"),
              "301=0,312=0");
    // Same window, two more saves: 312 goes from 0 to 1 in the first round and back to 0 in the
    // second. Each round therefore changes a row and a permission that this window itself wrote
    // before, and must not take its own save for another user's.
    for (const char* nombre : {"CAJERO UNO", "CAJERO DOS"}) {
        SCOPED_TRACE(nombre);
        const std::string was = Stored();
        d->Nombre()->ChangeValue(nombre);
        d.Toggle(312);
        d.Save();
        // Compares the row and permissions together, so it fails if nothing at all was written;
        // the next check looks at the name by itself.
        EXPECT_NE(Stored(), was) << "the change was not written";
        EXPECT_EQ(AdminScalar("SELECT nombre FROM usuario WHERE serie = 'CA1'"), nombre);
        // A save has to leave no transaction open, or the next round would run inside it.
        EXPECT_EQ(TransactionDepth, 0);
    }
}
