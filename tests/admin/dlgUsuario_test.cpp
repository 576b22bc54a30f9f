// The user window against the database: a new user with its role, row and department's permissions; a
// stored user whose ticks, password and "Activo:" change; refusals in order, a refused save that leaves
// nothing and is then repeated, a serie the database cannot give, and passwords that never show.
#include "admin/UsuarioTestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const int kCaja = 3; // demo department CAJA, whose new users get the till's and the investment modules

} // namespace

class dlgUsuarioTest : public UsuarioWindowTest
{
protected:
    std::string Scalar(const std::string &sql) const { return AdminScalar(sql); }
    std::string PermisosDe(const std::string &serie) const
    {
        return Scalar("SELECT string_agg(moduloid || '=' || permiso, ',' ORDER BY moduloid) FROM permisomodulo "
                      "WHERE serie = '" +
                      serie + "'");
    }
};

TEST_F(dlgUsuarioTest, ANewUserGetsItsRoleItsRowAndTheModulesOfItsDepartment)
{
    // Series 1 to 6 are taken: the new user gets 7, padded. A module of no tab's menu gets no tick.
    for (int s = 1; s <= 6; ++s)
        AdminExec("INSERT INTO usuario (serie, sucursalid, departamentoid, cuenta, usuarioid, nombre) VALUES ('" +
                  std::to_string(s) + "', 1, 1, '110101', 'u" + std::to_string(s) + m_dbName + "', 'U')");
    AdminExec("INSERT INTO modulo VALUES (901, " + std::to_string(kCaja) + ", 'Sin menú', 9)");
    LoadCatalogs();
    // The administrator's own permissions were loaded at login: none of them reaches the new user.
    cUsuario admin;
    CopyBounded(admin.Serie, "ADM");
    admin.LoadPermisos();
    ASSERT_FALSE(PermisosUsuario.empty());

    const std::string login = RoleName("nvo"), password = "Nueva" + m_dbName;
    UsuarioForm d(-1);
    EXPECT_TRUE(PermisosUsuario.empty());
    EXPECT_EQ(Utf8(d->Serie()->GetValue()), "7  ");
    EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ");
    EXPECT_EQ(d->Record().SucursalID, 1);
    EXPECT_EQ(Utf8(d->Password()->GetValue()), "");
    for (int tab = 0; tab < dlgUsuario::kTabs; ++tab)
        EXPECT_TRUE(d.Rows(tab).empty()) << "before a department";

    EchoCapture echo;
    d.Fill("CAJA", login, password);
    EXPECT_FALSE(d->Departamento()->IsEnabled()) << "chosen once";
    // Every module of each tab's menu, in module order, ticked for the department's.
    size_t listed = 0;
    for (int tab = 0; tab < dlgUsuario::kTabs; ++tab) {
        std::vector<std::string> expected;
        for (const auto &[id, m] : CatalogoModulos)
            if (m.MenuID == dlgUsuario::kMenuOfTab[tab])
                expected.push_back(std::to_string(id) + ":" + Utf8(FromLatin1(m.Descripcion)) + ":" +
                                   (m.DepartamentoID == kCaja ? "1" : "0"));
        EXPECT_EQ(d.Rows(tab), expected) << dlgUsuario::kTabCaption[tab];
        listed += expected.size();
    }
    EXPECT_EQ(listed + 1, CatalogoModulos.size()) << "all but the module of no tab";
    // The till and the investment processes, not the client files.
    EXPECT_EQ(d.Rows(1).front(), "200:Expedientes:0");
    EXPECT_EQ(d.Rows(2)[1], "301:Registro de movimientos:1");
    EXPECT_EQ(d.Rows(6).front(), "700:Procesar vencimientos de inversiones:1");

    d.Save();
    EXPECT_FALSE(d->IsShown()) << "a saved user closes the window";
    // The role logs in; the row is the user's; one permission row per listed module, then the completion.
    EXPECT_NE(ConnectAs(login, password), nullptr);
    EXPECT_EQ(Scalar("SELECT usuarioid || '|' || nombre || '|' || departamentoid || '|' || activo || '|' || "
                     "rtrim(cuenta) || '|' || (fechacambiopassword = current_date) FROM usuario WHERE serie = '7'"),
              login + "|" + Latin1("JOSÉ O'BRIEN") + "|" + std::to_string(kCaja) + "|1|110101|true");
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_EQ(CountLines(lines, "select iusuarioc('7  ', 1, 0, " + std::to_string(kCaja) + ", '110101', '" + login +
                                    "', "),
              1);
    EXPECT_EQ(CountLines(lines, "select ipermisomodulo('7  ', "), static_cast<int>(listed));
    EXPECT_EQ(CountLines(lines, "select ipermisomodulo('7  ', 901"), 0);
    int lastPermission = -1, completion = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].rfind("select ipermisomodulo(", 0) == 0)
            lastPermission = i;
        if (lines[i] == "select * from ipermisomoduloc('7  ');")
            completion = i;
    }
    EXPECT_GT(completion, lastPermission) << "the completion comes after the permission rows";
    EXPECT_EQ(Scalar("SELECT count(*) FROM permisomodulo WHERE serie = '7'"), std::to_string(listed + 1));
    EXPECT_EQ(Scalar("SELECT permiso FROM permisomodulo WHERE serie = '7' AND moduloid = 901"), "0");
    // The server grants exactly the ticked modules.
    std::string granted;
    for (int m : ModulesOf(kCaja))
        if (m != 901)
            granted += (granted.empty() ? "" : ",") + std::to_string(m);
    EXPECT_EQ(Scalar("SELECT string_agg(m.moduloid::text, ',' ORDER BY m.moduloid) FROM modulo m "
                     "WHERE (SELECT permiso FROM fpermisomodulo('7', m.moduloid)) = 1"),
              granted);
    // The list's catalogue has the user, without any password.
    ASSERT_EQ(CatalogoUsuarios.count("7  "), 1u);
    EXPECT_STREQ(CatalogoUsuarios.at("7  ").Password, "");
    EXPECT_EQ(echo.Text().find(password), std::string::npos);
}

// Each department of the catalogue, picked by its name, presets the modules of its own menus and no other.
TEST_F(dlgUsuarioTest, EachDepartmentPresetsTheModulesOfItsOwnMenus)
{
    const struct
    {
        const char *departamento;
        std::set<int> menus;
    } cases[] = {
        {"DIRECCIÓN GENERAL", {1}}, {"PROMOCIÓN", {2}},    {"CAJA", {3, 7}},      {"TESORERÍA", {4}},
        {"CRÉDITO", {5}},           {"CONTABILIDAD", {6}}, {"COBRANZA", {8}},     {"CUMPLIMIENTO", {11}},
        {"SISTEMAS", {}},
    };
    EXPECT_EQ(std::size(cases), CatalogoDepartamentos.size()) << "every department of the catalogue";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.departamento);
        std::vector<int> expected, ticked;
        for (const auto &[id, m] : CatalogoModulos)
            if (c.menus.count(m.MenuID))
                expected.push_back(id);
        UsuarioForm d(-1);
        d.Pick(d->Departamento(), c.departamento);
        ASSERT_EQ(Utf8(d->Departamento()->GetValue()), c.departamento);
        for (int tab = 0; tab < dlgUsuario::kTabs; ++tab)
            for (const std::string &row : d.Rows(tab))
                if (row.substr(row.size() - 2) == ":1")
                    ticked.push_back(std::stoi(row));
        EXPECT_EQ(ticked, expected);
    }
}

TEST_F(dlgUsuarioTest, ANewUserStartedAfterAnotherIsEditedTakesNothingOfIt)
{
    {
        UsuarioForm stored(RowOf("ADM"));
        EXPECT_FALSE(PermisosUsuario.empty());
        EXPECT_EQ(stored.Rows(0).front().substr(0, 4), "101:");
    }
    const std::string login = RoleName("sig");
    UsuarioForm d(-1);
    d.Fill("CAJA", login, "clave");
    d.Save();
    std::string expected;
    for (const auto &[id, m] : CatalogoModulos)
        expected += (expected.empty() ? "" : ",") + std::to_string(id) + "=" + (m.DepartamentoID == kCaja ? "1" : "0");
    EXPECT_EQ(PermisosDe("1"), expected);
}

TEST_F(dlgUsuarioTest, AStoredUserSendsOneUpdatePerChangedTickAndKeepsAnEmptyPassword)
{
    const std::string login = RoleName("edi");
    MakeUser(login, "vieja", "EDI", 1, {301, 302, 801});
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('EDI', 303, 0)");
    LoadCatalogUsuarios();
    const std::string id302 =
        Scalar("SELECT permisomoduloid FROM permisomodulo WHERE serie = 'EDI' AND moduloid = 302");

    EchoCapture echo;
    {
        UsuarioForm d(RowOf("EDI"));
        // Only the modules it has rows for, on their tabs, ticked where granted; login name and department fixed.
        EXPECT_EQ(d.Rows(2), (std::vector<std::string>{"301:Registro de movimientos:1", "302:Corte de caja:1",
                                                       "303:Tabulación:0"}));
        EXPECT_EQ(d.Rows(7), std::vector<std::string>{"801:Gestión de cobranza:1"});
        EXPECT_TRUE(d.Rows(0).empty());
        EXPECT_FALSE(d->UsuarioID()->IsEnabled());
        EXPECT_FALSE(d->Departamento()->IsEnabled());
        EXPECT_EQ(Utf8(d->Password()->GetValue()), "") << "never read back";
        EXPECT_EQ(Utf8(d->Cuenta()->GetValue()), "110101");
        EXPECT_TRUE(d->Activo()->GetValue());

        // Nothing touched: no permission is sent, the password stays.
        d.Save();
        EXPECT_EQ(CountLines(echo.Lines(), "select upermisomodulo("), 0);
        EXPECT_EQ(CountLines(echo.Lines(), "update permiso modulo"), 4);
    }
    EXPECT_NE(ConnectAs(login, "vieja"), nullptr);

    echo.Clear();
    {
        UsuarioForm d(RowOf("EDI"));
        d.Toggle(302);
        EXPECT_EQ(d.Rows(2)[1], "302:Corte de caja:0");
        EXPECT_TRUE(echo.Text().find("Renglon 1\nColumna 2\n") != std::string::npos) << echo.Text();
        // A key that names no client stores none; the account is stored by its code alone.
        d->Clave()->ChangeValue("NO-EXISTE");
        d.Pick(d->Cuenta(), "110102 ");
        d.Save();
    }
    EXPECT_EQ(CountLines(echo.Lines(), "select upermisomodulo( "), 1);
    EXPECT_EQ(CountLines(echo.Lines(), "select upermisomodulo( " + id302 + ", 0 );"), 1);
    EXPECT_EQ(PermisosDe("EDI"), "301=1,302=0,303=0,801=1");
    EXPECT_EQ(Scalar("SELECT coalesce(clienteid, 0) || '|' || rtrim(cuenta) FROM usuario WHERE serie = 'EDI'"),
              "0|110102");
    EXPECT_NE(ConnectAs(login, "vieja"), nullptr);
}

// A user's client whose key cannot be read shows no key; a save keeps the client rather than dropping him.
TEST_F(dlgUsuarioTest, AClientWhoseKeyCannotBeReadStaysTheUsers)
{
    MakeUser(RoleName("cli"), "vieja", "CLI", 1, {301});
    AdminExec("UPDATE usuario SET clienteid = 3 WHERE serie = 'CLI'");
    LoadCatalogUsuarios();
    FailFunction("fbuscaclavecliente", "integer", "TABLE (clave text)", "claves no disponibles");
    UsuarioForm d(RowOf("CLI"));
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), "");
    d->Nombre()->ChangeValue("CAJERA DE PRUEBA");
    d.Save();
    EXPECT_EQ(Scalar("SELECT clienteid || '|' || nombre FROM usuario WHERE serie = 'CLI'"), "3|CAJERA DE PRUEBA");
}

TEST_F(dlgUsuarioTest, ClearingActivoLocksTheLoginAndTickingItOpensItAgain)
{
    const std::string login = RoleName("act");
    MakeUser(login, "clave", "ACT", 1, {108});
    LoadCatalogUsuarios();
    for (bool activo : {false, true}) {
        UsuarioForm d(RowOf("ACT"));
        d->Activo()->SetValue(activo);
        d.Save();
        EXPECT_EQ(Scalar("SELECT rolcanlogin FROM pg_roles WHERE rolname = '" + login + "'"), activo ? "t" : "f");
        EXPECT_EQ(ConnectAs(login, "clave") != nullptr, activo);
        EXPECT_EQ(Scalar("SELECT activo FROM usuario WHERE serie = 'ACT'"), activo ? "1" : "0");
    }
}

TEST_F(dlgUsuarioTest, RefusalsComeInTheirOrderAndNoLeavesTheWindowAsTyped)
{
    UsuarioForm d(-1);
    struct Step
    {
        std::function<void()> fill;
        const char *message;
    } steps[] = {
        {[] {}, "No se ha especificado el Departamento"},
        {[&] { d.Pick(d->Departamento(), "CAJA"); }, "No se ha especificado el UsuarioID"},
        {[&] { d->UsuarioID()->ChangeValue("nuevo"); }, "No se ha especificado la cuenta"},
        {[&] { d.Pick(d->Cuenta(), "110101 "); }, "No se ha especificado el nombre del Usuario"},
        {[&] { d->Nombre()->ChangeValue("NUEVO"); }, "No se ha especificado el Password"},
    };
    EchoCapture echo;
    for (const Step &s : steps) {
        s.fill();
        d.Refused(s.message);
    }
    // The whole form filled: No writes nothing and keeps what was typed; a second save asks again.
    d->Password()->ChangeValue("x");
    d.Save(wxID_NO);
    d.Save(wxID_NO);
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "NUEVO");
    EXPECT_EQ(CountLines(echo.Lines(), "select"), 0) << echo.Text();
    EXPECT_EQ(Scalar("SELECT count(*) FROM usuario"), std::to_string(CatalogoUsuarios.size()));
}

TEST_F(dlgUsuarioTest, ARefusedSaveLeavesNothingAndTheCorrectedOneWritesEverything)
{
    LogEveryStatementFromNow();
    const std::string password = "Fallida" + m_dbName, login = RoleName("ok");
    EchoCapture echo;
    UsuarioForm d(-1);
    d.Fill("CAJA", "gestor", password); // the demo collector's login name
    d.SaveRefused("El usuario de base de datos gestor ya existe");
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(Scalar("SELECT count(*) FROM usuario WHERE serie = '1'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM permisomodulo WHERE serie = '1'"), "0");
    EXPECT_EQ(TransactionDepth, 0);
    for (const auto &[id, p] : PermisosUsuario)
        EXPECT_EQ(p.PermisoModuloID, 0) << id << " kept a rolled-back id";

    d->UsuarioID()->ChangeValue(FromLatin1(login));
    d.Save();
    EXPECT_NE(ConnectAs(login, password), nullptr);
    EXPECT_EQ(Scalar("SELECT count(*) FROM permisomodulo WHERE serie = '1'"), std::to_string(CatalogoModulos.size()));
    EXPECT_EQ(Scalar("SELECT count(*) FROM permisomodulo WHERE serie = '1' AND permiso = 1"),
              std::to_string(ModulesOf(kCaja).size()));

    EXPECT_EQ(echo.Text().find(password), std::string::npos);
    EXPECT_NE(echo.Text().find("'gestor', '********', "), std::string::npos) << "the echo masks it";
    const std::string log = ServerLogWith(login);
    if (log.empty())
        GTEST_SKIP() << "the server log is not readable here";
    EXPECT_NE(log.find("ya existe"), std::string::npos) << "the refusal was logged";
    EXPECT_EQ(log.find(password), std::string::npos);
}

TEST_F(dlgUsuarioTest, ASerieTheDatabaseCannotGiveShowsTheErrorAndNoWindow)
{
    AdminExec("CREATE FUNCTION zt_stub.fseriesiguiente() RETURNS text LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'No quedan series disponibles para nuevos usuarios'; END $$");
    dlgUsuario *d = nullptr;
    wxTEST_DIALOG(d = new dlgUsuario(nullptr, -1),
                  ExpectMessage("Error", "No quedan series disponibles para nuevos usuarios"));
    WindowPtr<dlgUsuario> owned(d);
    EXPECT_TRUE(d->Abandoned());
    EXPECT_EQ(d->ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(d->IsShown());
}

// The folio and invoice counters are the cash desk's: the window shows what its list read when it opened, and a
// save made after the teller drew numbers must not set them back (the next folio would repeat a stored one).
TEST_F(dlgUsuarioTest, ASaveKeepsTheFolioAndInvoiceNumbersTheTellerDrewMeanwhile)
{
    const std::string login = RoleName("caj"), password = "clave";
    MakeUser(login, password, "CA1", 1, {301, 312});
    AdminExec("UPDATE usuario SET folio = 500, factura = 70 WHERE serie = 'CA1'");
    LoadCatalogUsuarios(); // the users list opens
    int transaccion = 900000;
    // A posting's folio, numbered from the user's counter when it commits.
    auto post = [&] {
        AdminExec("INSERT INTO folio (sucursalid, transaccionid, serie, tipo, fecha) VALUES (1, " +
                  std::to_string(++transaccion) + ", 'CA1', 2, current_date)");
    };
    auto counters = [&] { return Scalar("SELECT folio || '|' || factura FROM usuario WHERE serie = 'CA1'"); };

    UsuarioForm d(RowOf("CA1"));
    EXPECT_EQ(Utf8(d->Folio()->GetValue()) + "|" + Utf8(d->Factura()->GetValue()), "500|70");
    // The teller posts three transactions and draws two invoice numbers while the window is open.
    for (int i = 0; i < 3; ++i)
        post();
    PGconn *teller = ConnectAs(login, password);
    ASSERT_NE(teller, nullptr);
    for (int i = 0; i < 2; ++i)
        PQclear(PQexec(teller, "SELECT * FROM ffacturasiguiente('CA1')"));
    ASSERT_EQ(counters(), "503|72");

    d->Nombre()->ChangeValue("CAJERA UNO");
    d.Toggle(301);
    d.Save();
    EXPECT_EQ(Scalar("SELECT nombre FROM usuario WHERE serie = 'CA1'"), "CAJERA UNO");
    EXPECT_EQ(PermisosDe("CA1"), "301=0,312=1");
    EXPECT_EQ(counters(), "503|72");
    // The next posting takes the next folio.
    post();
    EXPECT_EQ(Scalar("SELECT string_agg(folio::text, ',' ORDER BY folio) FROM folio WHERE serie = 'CA1'"),
              "501,502,503,504");
}

// Another administrator deactivated a dismissed teller and moved his cash account after this list was read: the
// window shows the user as stored, and a save of his name keeps him inactive, locked out and on the new account.
TEST_F(dlgUsuarioTest, AUserOpensAsStoredNowNotAsTheListReadHim)
{
    const std::string login = RoleName("baj"), password = "clave";
    MakeUser(login, password, "BAJ", 1, {301});
    LoadCatalogUsuarios(); // the users list opens
    AdminExec("UPDATE usuario SET activo = 0, cuenta = '110102' WHERE serie = 'BAJ'");
    AdminExec("ALTER ROLE \"" + login + "\" NOLOGIN");

    UsuarioForm d(RowOf("BAJ"));
    EXPECT_FALSE(d->Activo()->GetValue());
    EXPECT_EQ(Utf8(d->Cuenta()->GetValue()), "110102");
    d->Nombre()->ChangeValue("CAJERO DADO DE BAJA");
    d.Save();
    EXPECT_EQ(Scalar("SELECT activo || '|' || rtrim(cuenta) || '|' || nombre FROM usuario WHERE serie = 'BAJ'"),
              "0|110102|CAJERO DADO DE BAJA");
    EXPECT_EQ(Scalar("SELECT rolcanlogin FROM pg_roles WHERE rolname = '" + login + "'"), "f");
    EXPECT_EQ(ConnectAs(login, password), nullptr);
}

// Whoever administers users cannot lock himself out: deactivating his own user or taking the users module from
// himself is refused like deleting his own user, while the same changes to another user go through.
TEST_F(dlgUsuarioTest, TheSessionsOwnUserKeepsItsActivoAndItsUsersModule)
{
    const std::string otro = RoleName("otr");
    MakeUser(otro, "clave", "OTR", 1, {102, 108});
    LoadCatalogUsuarios();
    const std::string kModulo = "No puede quitar a su propio usuario el módulo 102 Catálogo de usuarios";
    const struct
    {
        const char *serie;
        std::function<void(UsuarioForm &)> change;
        const char *refusal; // nullptr: accepted
    } cases[] = {
        {"ADM", [](UsuarioForm &d) { d->Activo()->SetValue(false); }, "No puede desactivar su propio usuario"},
        {"ADM", [](UsuarioForm &d) { d.Toggle(102); }, kModulo.c_str()},
        {"OTR", [](UsuarioForm &d) { d.Toggle(102); }, nullptr},
        {"OTR", [](UsuarioForm &d) { d->Activo()->SetValue(false); }, nullptr},
    };
    for (const auto &c : cases) {
        UsuarioForm d(RowOf(c.serie));
        c.change(d);
        if (c.refusal)
            d.SaveRefused(c.refusal);
        else
            d.Save();
        EXPECT_EQ(TransactionDepth, 0);
    }
    EXPECT_EQ(PermisosDe("OTR"), "102=0,108=1");
    EXPECT_EQ(Scalar("SELECT activo FROM usuario WHERE serie = 'OTR'"), "0");

    // Removing the permission row itself, which no window does but the function allows.
    for (const char *serie : {"ADM", "OTR"}) {
        cPermisoModulo permiso;
        permiso.PermisoModuloID = std::stoi(
            Scalar(std::string("SELECT permisomoduloid FROM permisomodulo WHERE moduloid = 102 AND serie = '") + serie +
                   "'"));
        CopyBounded(permiso.Serie, serie);
        try {
            permiso.Delete();
            EXPECT_STREQ(serie, "OTR") << "deleted";
        } catch (const ZelvoError &e) {
            RollbackTransaction(); // as the windows' guard does
            EXPECT_STREQ(serie, "ADM") << e.Text();
            EXPECT_EQ(e.Text(), Latin1(kModulo.c_str()));
        }
    }
    EXPECT_EQ(PermisosDe("OTR"), "108=1");
    EXPECT_EQ(Scalar("SELECT u.activo || '|' || p.permiso || '|' || r.rolcanlogin FROM usuario u JOIN permisomodulo p "
                     "ON p.serie = u.serie AND p.moduloid = 102 JOIN pg_roles r ON r.rolname = u.usuarioid "
                     "WHERE u.serie = 'ADM'"),
              "1|1|true");
}
