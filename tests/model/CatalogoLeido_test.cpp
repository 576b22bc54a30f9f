// Two administrators with the same catalogue editor open: a save over a row the other changed since the window
// read it is refused and writes nothing, read again it goes through, and the same window saves twice; a save of
// the other under way is waited for; the tellers' postings, which move a branch's and a user's counters, make
// neither editor refuse.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "UserTestSupport.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cClientePLD.h"
#include "model/cGestion.h"
#include "model/cListaPLD.h"
#include "model/cPermisoModulo.h"
#include "model/cTransaccion.h"
#include "support/Capture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

namespace {

// Held in the source file's encoding. The raised text comes back in Latin-1, so comparisons wrap
// this in `Latin1()`; comparing it raw would fail on the accented letters.
const char* const kRefused = "El registro fue modificado por otro usuario, ciérrelo y ábralo de nuevo";

// A record of one catalogue as its editor holds it.
struct Case
{
    std::string what;
    std::function<void()> read;     // reads the record as the editor opens it
    // The number makes successive saves write different values, so a save that went through shows
    // up as a change in `row`.
    std::function<void(int)> save;  // the editor's n-th change of it and its save
    // Has to alter something that `row` selects and that the editor has read, or the refusal and
    // the "nothing written" check would have nothing to work on.
    std::string other;              // another administrator's change of the row, committed meanwhile
    std::string row;                // the stored row as one text
};

// Binds typed read and save steps to one record and hides its type, so that editors of unrelated
// classes fit in one vector.
template <class R>
Case Make(std::string what, std::function<void(R&)> read, std::function<void(R&, int)> save, std::string other,
          std::string row)
{
    // Shared by both lambdas: `save` must work on the very object `read` filled, with whatever it
    // remembers of the row it read. Copying a `Case`, as building the vector from a braced list
    // does, still leaves the copies pointing at the same record.
    auto r = std::make_shared<R>();
    return {std::move(what), [r, read] { read(*r); }, [r, save](int n) { save(*r, n); }, std::move(other),
            std::move(row)};
}

// `Nth("GERENTE", 2)` gives "GERENTE 2".
std::string Nth(const char* text, int n) { return std::string(text) + " " + std::to_string(n); }

class CatalogoLeidoTest : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be asked for here before going on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The permissions are a global that outlives a test. It is emptied here and again in
        // `TearDown` so that no test starts with the modules of another test's user.
        PermisosUsuario.clear();
        gBD = m_dbName;
        gSucursal = "MATRIZ";
        gSucursalID = 1;
        gSerie = "ADM";
    }
    void TearDown() override
    {
        // A test that stopped halfway may leave its transaction open; it is undone before the base
        // class tears down what it set up.
        if (TransactionDepth > 0) RollbackTransaction();
        PermisosUsuario.clear();
        cTransaccion().Clear();
        UserDbTest::TearDown();
    }

    // A user of the test's own, as the users window opens it: the row alone through the catalogue, then its
    // permissions, the password field empty.
    static void ReadUser(cUsuario& u, const std::string& serie)
    {
        // The entry is read again after the catalogue is loaded, with `LoadRow` as the loader in
        // place of the default one. `LoadPermisos` at the end fills the global `PermisosUsuario`,
        // so one user's permissions are held at a time and the last user read is the one whose
        // save may follow.
        LoadCatalogUsuarios();
        const cUsuario* stored =
            ReloadCatalogEntry(CatalogoUsuarios, serie, [](cUsuario& x) { x.LoadRow(); });
        // A fatal assertion leaves only this helper. Callers wrap the call in
        // `ASSERT_NO_FATAL_FAILURE`, otherwise they would go on with an unfilled record.
        ASSERT_NE(stored, nullptr);
        // The editor works on a copy, so its changes don't reach the catalogue's entry before they
        // are saved.
        u.CopyFrom(*stored);
        u.SetPassword("");
        // Set after the copy and the password setter, so that nothing done while opening the
        // window counts as a change by the administrator.
        u.Modified = 0;
        u.LoadPermisos();
    }
    static void ReadBranch(cSucursal& s)
    {
        LoadCatalogSucursales();
        const cSucursal* stored = ReloadCatalogEntry(CatalogoSucursales, 1);
        ASSERT_NE(stored, nullptr);
        s.CopyFrom(*stored);
    }
    // The users window's save of a stored user: every confirmed save writes the row and its permissions.
    static void SaveUser(cUsuario& u)
    {
        // Marked by hand so that the write doesn't depend on whether a setter noticed a change; a
        // save confirmed with only permissions altered must go through too.
        u.Modified = 1;
        u.Update();
    }

    // Builds the table of editors for the first test. `serie` and `dia` name rows that test
    // creates, while the other ids are expected in the test database. The lambdas capture both by
    // value because they run after this function has returned.
    std::vector<Case> Cases(const std::string& serie, int32_t dia)
    {
        const std::string user = "'" + serie + "'";
        return {
            Make<cSucursal>(
                "branch", [](cSucursal& s) { ReadBranch(s); },
                [](cSucursal& s, int n) {
                    s.SetGerente(Nth("GERENTE", n).c_str());
                    // Saves through the shared catalogue helper, as the window does; the member
                    // pointer tells it which field holds the record's id.
                    SaveInCatalog(CatalogoSucursales, 3, s, &cSucursal::SucursalID);
                },
                "UPDATE sucursal SET telefono = '222 000 0001' WHERE sucursalid = 1",
                "SELECT s::text FROM sucursal s WHERE sucursalid = 1"),
            Make<cUsuario>(
                "user", [serie](cUsuario& u) { ReadUser(u, serie); },
                [](cUsuario& u, int n) {
                    u.SetNombre(Nth("USUARIO", n).c_str());
                    SaveUser(u);
                },
                "UPDATE usuario SET departamentoid = 2 WHERE serie = " + user,
                "SELECT u::text FROM usuario u WHERE serie = " + user),
            Make<cUsuario>(
                "a permission of a user", [serie](cUsuario& u) { ReadUser(u, serie); },
                [](cUsuario& u, int n) {
                    // Here the other administrator touches only `permisomodulo`, leaving the
                    // `usuario` row as it was, and the save must still be refused: what the window
                    // read includes the permissions. The name changes along with the permission so
                    // that the row text differs after each successful save even if the permission
                    // value doesn't.
                    u.SetNombre(Nth("PERMISOS", n).c_str());
                    // The other change stores 0. Save 1 would write 1 and is refused, save 2
                    // writes 0 and save 3 writes 1, so the row text ends in "PERMISOS 2|0" and
                    // then "PERMISOS 3|1". `at` throws if module 301 isn't among the user's
                    // permissions, which is why the test creates the user with it.
                    PermisosUsuario.at(301).Permiso = n % 2;
                    PermisosUsuario.at(301).Modified = 1;
                    SaveUser(u);
                },
                "UPDATE permisomodulo SET permiso = 0 WHERE moduloid = 301 AND serie = " + user,
                "SELECT u.nombre || '|' || p.permiso FROM usuario u JOIN permisomodulo p ON p.serie = u.serie "
                "AND p.moduloid = 301 WHERE u.serie = " +
                    user),
            Make<cInhabil>(
                "non-working day",
                [dia](cInhabil& d) {
                    LoadCatalogInhabiles();
                    const cInhabil* stored = ReloadCatalogEntry(CatalogoInhabiles, dia);
                    ASSERT_NE(stored, nullptr);
                    d.CopyFrom(*stored);
                },
                [](cInhabil& d, int n) {
                    d.SetConcepto(Nth("INVENTARIO", n).c_str());
                    SaveInCatalog(CatalogoInhabiles, 44, d, &cInhabil::InhabilID);
                },
                "UPDATE inhabil SET concepto = 'CIERRE' WHERE inhabilid = " + std::to_string(dia),
                "SELECT i::text FROM inhabil i WHERE inhabilid = " + std::to_string(dia)),
            Make<cOcupacion>(
                "occupation",
                [](cOcupacion& o) {
                    LoadCatalogOcupaciones();
                    // Taken from the list just loaded, with no second read of the single entry.
                    // The retry after a refusal therefore relies on the load above bringing the
                    // row as it is now.
                    const cOcupacion* stored = CatalogEntry(CatalogoOcupaciones, 2);
                    ASSERT_NE(stored, nullptr);
                    o.Assign(*stored);
                },
                [](cOcupacion& o, int n) {
                    o.SetNombre(Nth("OCUPACION", n).c_str());
                    SaveInCatalog(CatalogoOcupaciones, 30, o, &cOcupacion::OcupacionID);
                },
                "UPDATE ocupacion SET nombre = 'COMERCIANTE AMBULANTE' WHERE ocupacionid = 2",
                "SELECT o::text FROM ocupacion o WHERE ocupacionid = 2"),
            Make<cMunicipio>(
                "municipality",
                [](cMunicipio& m) {
                    LoadCatalogMunicipios(21);
                    const cMunicipio* stored = CatalogEntry(CatalogoMunicipios, 2);
                    ASSERT_NE(stored, nullptr);
                    m = *stored;
                },
                [](cMunicipio& m, int n) {
                    m.SetNombre(Nth("MUNICIPIO", n).c_str());
                    // This catalogue's save is given its insert and update steps explicitly; the
                    // update one is what runs for the stored row used here.
                    SaveInCatalog(
                        CatalogoMunicipios, 8, m, &cMunicipio::MunicipioID, [](cMunicipio& x) { x.Insert(); },
                        [](cMunicipio& x) { x.Update(); });
                },
                "UPDATE municipio SET nombre = 'CHOLULA' WHERE municipioid = 2",
                "SELECT m::text FROM municipio m WHERE municipioid = 2"),
            // Opened from the list of the municipality it is in now.
            Make<cColonia>(
                "neighbourhood",
                [this](cColonia& c) {
                    LoadCatalogColonias(std::stoi(AdminScalar("SELECT municipioid FROM colonia WHERE coloniaid = 2")));
                    const cColonia* stored = CatalogEntry(CatalogoColonias, 2);
                    ASSERT_NE(stored, nullptr);
                    c.CopyFrom(*stored);
                },
                [](cColonia& c, int n) {
                    c.SetNombre(Nth("COLONIA", n).c_str());
                    // The two neighbourhood cases differ in the step they save with, `UpdateLocal`
                    // here and `Update` in the next, so both ways of writing the row are held to
                    // the same refusal.
                    SaveInCatalog(
                        CatalogoColonias, 7, c, &cColonia::ColoniaID, [](cColonia& x) { x.Insert(); },
                        [](cColonia& x) { x.UpdateLocal(); });
                },
                "UPDATE colonia SET codigopostal = 72531 WHERE coloniaid = 2",
                "SELECT c::text FROM colonia c WHERE coloniaid = 2"),
            Make<cColonia>(
                "neighbourhood moved to another municipality",
                [this](cColonia& c) {
                    // The municipality is asked of the database at each read because this case
                    // moves the row. After the other administrator sets `municipioid` to 2, the
                    // second read has to load the list of municipality 2; the list used the first
                    // time would no longer hold neighbourhood 2.
                    LoadCatalogColonias(std::stoi(AdminScalar("SELECT municipioid FROM colonia WHERE coloniaid = 2")));
                    const cColonia* stored = CatalogEntry(CatalogoColonias, 2);
                    ASSERT_NE(stored, nullptr);
                    c.CopyFrom(*stored);
                },
                [](cColonia& c, int n) {
                    c.SetNombre(Nth("BARRIO", n).c_str());
                    SaveInCatalog(
                        CatalogoColonias, 7, c, &cColonia::ColoniaID, [](cColonia& x) { x.Insert(); },
                        [](cColonia& x) { x.Update(); });
                },
                "UPDATE colonia SET municipioid = 2 WHERE coloniaid = 2",
                "SELECT c::text FROM colonia c WHERE coloniaid = 2"),
            Make<cProductoA>(
                "loan product",
                [](cProductoA& p) {
                    LoadCatalogProductosA();
                    const cProductoA* stored = ReloadCatalogEntry(CatalogoProductosA, std::string("PI"));
                    ASSERT_NE(stored, nullptr);
                    p.CopyFrom(*stored);
                },
                [](cProductoA& p, int n) {
                    p.SetDescripcion(Nth("CREDITO INDIVIDUAL", n).c_str());
                    p.Update();
                    // `emplace` leaves an existing key untouched, so the old entry is erased
                    // first. Both steps come after `Update`: a refusal raised there skips them and
                    // the catalogue keeps its entry.
                    CatalogoProductosA.erase(p.Producto);
                    CatalogoProductosA.emplace(p.Producto, p);
                },
                "UPDATE productoa SET tasanormal = 40 WHERE producto = 'PI'",
                "SELECT a::text FROM productoa a WHERE producto = 'PI'"),
            Make<cProductoP>(
                "savings product",
                [](cProductoP& p) {
                    LoadCatalogProductosP();
                    const cProductoP* stored = ReloadCatalogEntry(CatalogoProductosP, std::string("AA"));
                    ASSERT_NE(stored, nullptr);
                    p.CopyFrom(*stored);
                },
                [](cProductoP& p, int n) {
                    p.SetDescripcion(Nth("AHORRO ORDINARIO", n).c_str());
                    p.Update();
                    CatalogoProductosP.erase(p.ProductoID);
                    CatalogoProductosP.emplace(p.ProductoID, p);
                },
                "UPDATE productop SET tasa = 2 WHERE productopid = 'AA'",
                "SELECT p::text FROM productop p WHERE productopid = 'AA'"),
            Make<cCuentaContable>(
                "ledger account",
                [](cCuentaContable& c) {
                    LoadCatalogCuentas();
                    const cCuentaContable* stored = ReloadCatalogEntry(CatalogoCuentas, CuentaKey("110102"));
                    ASSERT_NE(stored, nullptr);
                    c.CopyFrom(*stored);
                },
                [](cCuentaContable& c, int n) {
                    c.SetNombre(Nth("FONDO FIJO", n).c_str());
                    c.Update();
                },
                "UPDATE catalogo SET dato6 = 5 WHERE cuenta = '110102'",
                "SELECT c::text FROM catalogo c WHERE cuenta = '110102'"),
            Make<cEmpresa>(
                "employer",
                [](cEmpresa& e) {
                    LoadCatalogEmpresas();
                    const cEmpresa* stored = ReloadCatalogEntry(CatalogoEmpresas, 3);
                    ASSERT_NE(stored, nullptr);
                    e.CopyFrom(*stored);
                },
                [](cEmpresa& e, int n) {
                    e.SetCalle(Nth("AV. INDUSTRIAL", n).c_str());
                    SaveInCatalog(CatalogoEmpresas, 31, e, &cEmpresa::EmpresaID);
                },
                "UPDATE empresa SET noexterior = '99' WHERE empresaid = 3",
                "SELECT e::text FROM empresa e WHERE empresaid = 3"),
            Make<cChequera>(
                "checkbook",
                [](cChequera& q) {
                    LoadCatalogChequeras();
                    const cChequera* stored = ReloadCatalogEntry(CatalogoChequeras, 2);
                    ASSERT_NE(stored, nullptr);
                    q.CopyFrom(*stored);
                },
                [](cChequera& q, int n) {
                    q.SetBanco(Nth("BBVA", n).c_str());
                    q.Update();
                },
                "UPDATE chequera SET nocuenta = '0198765433' WHERE chequeraid = 2",
                "SELECT q::text FROM chequera q WHERE chequeraid = 2"),
            Make<cParametroPLD>(
                "prevention parameters",
                [](cParametroPLD& p) {
                    LoadCatalogParametrosPLD();
                    const cParametroPLD* stored = ReloadCatalogEntry(CatalogoParametrosPLD, 1);
                    ASSERT_NE(stored, nullptr);
                    p.CopyFrom(*stored);
                },
                [](cParametroPLD& p, int n) {
                    p.SetNombreAgente(Nth("AGENTE", n).c_str());
                    p.Update();
                },
                "UPDATE parametropld SET montousd = 8000 WHERE parametropldid = 1",
                "SELECT p::text FROM parametropld p WHERE parametropldid = 1"),
            // The prevention windows read the watch-list person and the risk profile by id as they open.
            Make<cListaPLD>(
                "person on a watch list",
                [](cListaPLD& p) {
                    // The same object serves both reads, so it is reset before the second; nothing
                    // of the refused edit or of the row as first read may survive into it.
                    p = cListaPLD();
                    p.ListaPLDID = 1;
                    p.Load();
                },
                [](cListaPLD& p, int n) {
                    p.SetAlias(Nth("EL ROBE", n).c_str());
                    p.Update();
                },
                "UPDATE listapld SET rfc = 'XAXX010101000' WHERE listapldid = 1",
                "SELECT l::text FROM listapld l WHERE listapldid = 1"),
            Make<cClientePLD>(
                "risk profile",
                [](cClientePLD& p) {
                    p = cClientePLD();
                    p.ClientePLDID = 2;
                    p.Load();
                },
                [](cClientePLD& p, int n) {
                    // Alternates between levels 2 and 1: save 1 gives 2, save 2 gives 1, save 3
                    // gives 2. None equals the 3 stored by the other administrator, and
                    // consecutive saves differ, so each successful one changes the row.
                    p.NivelRiesgo = n % 2 + 1;
                    // The level is assigned directly rather than through a setter, so the change
                    // is marked here.
                    p.Modified = 1;
                    p.Update();
                },
                "UPDATE clientepld SET nivelriesgoid = 3 WHERE clientepldid = 2",
                "SELECT nivelriesgoid FROM clientepld WHERE clientepldid = 2"),
            Make<cTablon>(
                "notice",
                [](cTablon& t) {
                    t = cTablon();
                    t.TablonID = 1;
                    t.NotFound = 0;
                    t.Load();
                },
                [](cTablon& t, int n) {
                    t.SetTexto(Nth("AVISO", n).c_str());
                    t.Update();
                },
                "UPDATE tablon SET vigencia = 0 WHERE tablonid = 1", "SELECT t::text FROM tablon t WHERE tablonid = 1"),
            Make<cGestion>(
                "collection action",
                [](cGestion& g) {
                    g = cGestion();
                    g.GestionID = 2;
                    g.NotFound = 0;
                    g.Load();
                },
                [](cGestion& g, int n) {
                    g.SetTexto(Nth("LLAMADA", n).c_str());
                    g.Update();
                },
                "UPDATE gestion SET resultado = 'SIN RESPUESTA' WHERE gestionid = 2",
                "SELECT g::text FROM gestion g WHERE gestionid = 2"),
            Make<cGrupo>(
                "group",
                [](cGrupo& g) {
                    g = cGrupo();
                    g.GrupoID = 3;
                    g.Load();
                },
                [](cGrupo& g, int n) {
                    // Gives "11:00", "12:00" and "13:00" for the three saves, valid hours as long
                    // as `n` is a single digit.
                    g.SetHoraPago(("1" + std::to_string(n) + ":00").c_str());
                    g.Update();
                },
                "UPDATE grupo SET nombre = 'COMERCIANTES DEL ZOCALO' WHERE grupoid = 3",
                "SELECT g::text FROM grupo g WHERE grupoid = 3"),
        };
    }
};

} // namespace

// Each record is read as its editor reads it and another administrator changes the row before the save: the
// save is refused with the message and writes nothing. Read again, the save goes through, and a second save
// from the same window too (it compares the row its first save left).
TEST_F(CatalogoLeidoTest, ASaveOverAnotherAdministratorsChangeIsRefusedAndReadAgainItSavesTwice)
{
    MakeUser(RoleName("cat"), "clave", "TU1", 1, {301});
    const int32_t dia = std::stoi(AdminScalar("INSERT INTO inhabil (sucursalid, fecha, concepto) VALUES (1, "
                                              "'2030-06-15', 'INVENTARIO') RETURNING inhabilid"));
    // The cases run in order on the same database and their second and third saves are committed,
    // so a later case on the same row starts from what the earlier one left. The permission case,
    // for instance, finds the user already named "USUARIO 3".
    for (const Case& k : Cases("TU1", dia)) {
        SCOPED_TRACE(k.what);
        ASSERT_NO_FATAL_FAILURE(k.read());
        AdminExec(k.other);
        // Taken after the other change, so it is the text a refused save must leave intact and a
        // successful one must alter.
        const std::string stored = AdminScalar(k.row);
        {
            EchoCapture echo;
            EXPECT_EQ(RaisedText([&] { k.save(1); }), Latin1(kRefused));
            // Rolled back while the capture is still in place, so the check below covers both the
            // refused save and the clean-up after it.
            RollbackTransaction();
            EXPECT_TRUE(echo.Lines().empty()) << "nothing sent: " << echo.Text();
        }
        EXPECT_EQ(AdminScalar(k.row), stored) << "nothing written";

        ASSERT_NO_FATAL_FAILURE(k.read());
        EXPECT_EQ(RaisedText([&] { k.save(2); }), "");
        // The save must have closed its own transaction. The row is then read through the
        // administrative connection, which would not see uncommitted work of the session.
        EXPECT_EQ(TransactionDepth, 0);
        const std::string first = AdminScalar(k.row);
        EXPECT_NE(first, stored);
        EXPECT_EQ(RaisedText([&] { k.save(3); }), "") << "the same window saves again";
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_NE(AdminScalar(k.row), first);
        // Leaves no transaction open for the next case, even when one of the expectations above
        // failed and the loop went on.
        RollbackTransaction();
    }
}

// Another administrator's save of the branch is under way (the lock every save of it takes, and its write):
// this save waits for it and, once it commits, sees its change and is refused; one that is undone refuses
// nothing.
TEST_F(CatalogoLeidoTest, ASaveWaitsForAnotherSaveOfTheRowUnderWay)
{
    const struct
    {
        const char* end;
        bool refused;
    } cases[] = {{"COMMIT", true}, {"ROLLBACK", false}};
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.end);
        cSucursal s;
        // Read before the other transaction begins, so the window holds the row without the new
        // telephone number.
        ASSERT_NO_FATAL_FAILURE(ReadBranch(s));
        s.SetGerente(Nth("GERENTE", ++n).c_str());
        PGconn* other = OpenConnection(true);
        ASSERT_EQ(ExecOn(other, "BEGIN"), "");
        // Takes the lock by the same command a save uses, before the write, so the session's save
        // is held up as it would be by a real one.
        ASSERT_EQ(ExecOn(other, SaveLockCommand("sucursal", 1)), "");
        ASSERT_EQ(ExecOn(other, "UPDATE sucursal SET telefono = '222 000 000" + std::to_string(n) +
                                    "' WHERE sucursalid = 1"),
                  "");
        std::string refusal;
        // Runs in its own thread because `Update` blocks until the other transaction ends, and it
        // is this thread that ends it. `refusal` is read only after the join.
        std::thread save([&] { refusal = RaisedText([&] { s.Update(); }); });
        // Kept in a variable and checked after the join: a fatal assertion here would leave the
        // function with the thread still running, and destroying a joinable `std::thread` ends the
        // program.
        const bool waited = WaitsOnLock(SessionConnection);
        ExecOn(other, k.end);
        save.join();
        PQfinish(other);
        RollbackTransaction();
        EXPECT_TRUE(waited) << "the save waits for the other";
        EXPECT_EQ(refusal, k.refused ? Latin1(kRefused) : "");
        // Compares two truths: the new manager is stored exactly when the save was not refused.
        // After COMMIT the row must not say "GERENTE 1"; after ROLLBACK it must say "GERENTE 2".
        EXPECT_EQ(AdminScalar("SELECT gerente FROM sucursal WHERE sucursalid = 1") == Nth("GERENTE", n), !k.refused);
    }
}

// A teller posts while the branch and the teller's user are open in their editors: the branch's transaction
// counter and the user's folio move, and both saves go through, keeping the counters.
TEST_F(CatalogoLeidoTest, ATellersPostingMakesNeitherTheBranchNorTheUserEditorRefuse)
{
    const std::string teller = RoleName("caj");
    MakeUser(teller, "clave", "TL1", 1, {312});
    // A branch whose pool of numbers is empty draws a block at the next posting.
    AdminExec("UPDATE sucursal SET transaccionid = transaccionid + 1 WHERE sucursalid = 1");
    // Both counters as one text, such as "120|7", so that they can be compared together or split
    // at the bar.
    const std::string counters = "SELECT (SELECT transaccionid FROM sucursal WHERE sucursalid = 1) || '|' || "
                                 "(SELECT folio FROM usuario WHERE serie = 'TL1')";
    cSucursal branch;
    cUsuario user;
    // Both records are read before the posting, so they hold the old counters when they are saved
    // after it.
    ASSERT_NO_FATAL_FAILURE(ReadBranch(branch));
    ASSERT_NO_FATAL_FAILURE(ReadUser(user, "TL1"));
    const std::string before = AdminScalar(counters);

    ASSERT_NO_FATAL_FAILURE(ReopenSessionWith(TestConnInfoAs(m_dbName, teller, "clave")));
    gSerie = "TL1";
    cDeposito d;
    d.ContratoID = std::stoi(AdminScalar(
        "SELECT min(contratoid) FROM contrato WHERE productopid = 'AA' AND estatuscontratoid = 1"));
    d.ClienteID = std::stoi(AdminScalar("SELECT clienteid FROM contrato WHERE contratoid = " +
                                        std::to_string(d.ContratoID)));
    CopyBounded(d.Serie, "TL1");
    CopyBounded(d.Producto, "AA");
    CopyBounded(d.Concepto, "DEPOSITO");
    d.Importe = 150;
    // The transaction below is given only a date; the deposit reaches `Post` through this global.
    PendingDeposits[1] = d;
    cTransaccion t;
    t.SetFecha(cFecha().Today());
    // The caller opens and commits the transaction around `Post`; without the commit the moved
    // counters would not show on the administrative connection.
    BeginTransaction();
    ASSERT_EQ(RaisedText([&] { t.Post(); }), "");
    CommitTransaction();
    t.Clear();
    // Back to the administrator's session for the saves, while `branch` and `user` still hold what
    // they read before the teller posted.
    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs(DemoLogin("LOGIN_USER")));
    gSerie = "ADM";
    const std::string moved = AdminScalar(counters);
    // For "120|7" this compares "120" and the next line "|7". Both are fatal: if a counter had
    // stayed put, the saves below would go through without proving anything.
    ASSERT_NE(moved.substr(0, moved.find('|')), before.substr(0, before.find('|'))) << "the branch's counter moved";
    ASSERT_NE(moved.substr(moved.find('|')), before.substr(before.find('|'))) << "the teller's folio moved";

    branch.SetTelefono("222 000 0002");
    EXPECT_EQ(RaisedText([&] { SaveInCatalog(CatalogoSucursales, 3, branch, &cSucursal::SucursalID); }), "");
    user.SetNombre("CAJERA DE PRUEBA");
    EXPECT_EQ(RaisedText([&] { SaveUser(user); }), "");
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("SELECT telefono FROM sucursal WHERE sucursalid = 1"), "222 000 0002");
    EXPECT_EQ(AdminScalar("SELECT nombre FROM usuario WHERE serie = 'TL1'"), "CAJERA DE PRUEBA");
    // A save that wrote back the counters as its window read them would undo the teller's advance
    // and show here.
    EXPECT_EQ(AdminScalar(counters), moved);

    // The deposit was really posted, so the books must still agree once both editors have saved.
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
}
