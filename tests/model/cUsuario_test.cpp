// cUsuario and cPermisoModulo against the database: users as login roles, passwords that never show, the
// permission check, and the users module guarding every change.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/UserTestSupport.h"
#include "model/cPermisoModulo.h"
#include "model/cUsuario.h"
#include "support/Capture.h"

namespace {

class cUsuarioTest : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PermisosUsuario.clear();
        gBD = m_dbName;
        gSucursal = "MATRIZ";
    }

    // A new user as the user dialog makes one: cleared, new, the next serie, the login branch.
    void NewUser(cUsuario& u, const std::string& login, const std::string& password)
    {
        u.Clear();
        u.NotFound = 1;
        u.SetSerie(u.NextSerie());
        u.SucursalID = 1;
        u.DepartamentoID = 3;
        u.SetCuenta("110102");
        u.SetUsuarioID(login.c_str());
        u.SetNombre(Latin1("JUAN PÉREZ O'BRIEN").c_str());
        u.SetPassword(password.c_str());
        u.SetFechaCambioPassword(cFecha().Today());
        u.Activo = 1;
    }

    static cPermisoModulo Permission(int modulo, int permiso)
    {
        cPermisoModulo p;
        p.ModuloID = modulo;
        p.Permiso = permiso;
        return p;
    }

    std::string Permisos(const std::string& serie)
    {
        return AdminScalar("SELECT string_agg(moduloid || '=' || permiso, ',' ORDER BY moduloid) FROM permisomodulo "
                           "WHERE serie = '" +
                           serie + "' AND moduloid IN (301, 302, 303)");
    }
};

} // namespace

TEST(cUsuarioRecord, SerieIsPaddedAndAlwaysAChange)
{
    cUsuario u;
    u.SetSerie("AB");
    EXPECT_STREQ(u.Serie, "AB ");
    EXPECT_EQ(u.Modified, 1);
    u.Modified = 0;
    u.SetSerie("AB"); // the stored text is padded, the argument is not
    EXPECT_EQ(u.Modified, 1);
    u.Modified = 0;
    u.SetSerie("AB ");
    EXPECT_EQ(u.Modified, 0);
    u.SetSerie("ABCD"); // never more than three characters
    EXPECT_STREQ(u.Serie, "ABC");
}

TEST(cUsuarioRecord, ValidateInOrderAndPasswordOnlyForNewUsers)
{
    cUsuario u;
    struct Step
    {
        std::function<void(cUsuario&)> fill;
        const char* message;
    } steps[] = {
        {[](cUsuario&) {}, "No se ha especificado la Sucursal"},
        {[](cUsuario& r) { r.SucursalID = 1; }, "No se ha especificado el Departamento"},
        {[](cUsuario& r) { r.DepartamentoID = 2; }, "No se ha especificado el UsuarioID"},
        {[](cUsuario& r) { r.SetUsuarioID("jperez"); }, "No se ha especificado la cuenta"},
        {[](cUsuario& r) { r.SetCuenta("110101"); }, "No se ha especificado el nombre del Usuario"},
        {[](cUsuario& r) {
             r.SetNombre("JUAN");
             r.Folio = -1;
         },
         "No se ha especificado el Folio"},
        {[](cUsuario& r) { r.Folio = 0; }, "No se ha especificado la Serie"},
    };
    for (const Step& s : steps) {
        s.fill(u);
        EXPECT_EQ(RaisedText([&] { u.Validate(); }), s.message);
    }
    u.SetSerie("1");
    EXPECT_TRUE(u.Validate()); // a stored user without password keeps the one it has
    u.NotFound = 1;
    EXPECT_EQ(RaisedText([&] { u.Validate(); }), "No se ha especificado el Password");

    // Clear keeps the password and the buffers; CopyFrom takes the password but not the buffers.
    u.SetPassword("secreta");
    CopyBounded(u.SerieSiguiente, "9");
    u.Clear();
    EXPECT_STREQ(u.Password, "secreta");
    EXPECT_STREQ(u.SerieSiguiente, "9");
    EXPECT_STREQ(u.FechaCambioPassword.TextoSQL, "1900-01-01");
    cUsuario copy;
    copy.CopyFrom(u);
    EXPECT_STREQ(copy.Password, "secreta");
    EXPECT_STREQ(copy.SerieSiguiente, "");
}

TEST_F(cUsuarioTest, LoadsTheDemoAdministratorAndItsPermissionsByModule)
{
    EchoCapture echo;
    cUsuario u;
    EXPECT_EQ(FindSerieUsuario(u, DemoLogin("LOGIN_USER").c_str()), "ADM");
    u.Load();
    EXPECT_EQ(u.NotFound, 0);
    EXPECT_EQ(u.SucursalID, 1);
    EXPECT_STREQ(u.UsuarioID, "administrador");
    EXPECT_EQ(u.Activo, 1);
    EXPECT_EQ(u.ClienteID, 0);
    EXPECT_EQ(std::string(u.Cuenta).substr(0, 6), "110101");
    ASSERT_FALSE(PermisosUsuario.empty());
    for (const auto& [key, p] : PermisosUsuario) {
        EXPECT_EQ(key, p.ModuloID); // keyed by module, like LoadPermisos
        EXPECT_EQ(p.Permiso, 1);
        EXPECT_STREQ(p.Serie, "ADM");
    }
    EXPECT_EQ(PermisosUsuario.count(102), 1u);
    // Bare echo: no "query " prefix on this record's commands.
    auto lines = echo.Lines();
    EXPECT_EQ(CountLines(lines, "SELECT * FROM fbuscaserie('administrador');"), 1);
    EXPECT_EQ(CountLines(lines, "SELECT * FROM susuario('ADM');"), 1);
    EXPECT_TRUE(echo.Commands().empty());

    // An empty serie sends nothing; an unknown one is not found; neither touches the permissions.
    size_t before = PermisosUsuario.size();
    echo.Clear();
    cUsuario none;
    none.Load();
    EXPECT_EQ(echo.Text(), "");
    CopyBounded(none.Serie, "ZZZ");
    none.Load();
    EXPECT_EQ(none.NotFound, 1);
    EXPECT_EQ(PermisosUsuario.size(), before);
    cUsuario unknown;
    EXPECT_EQ(FindSerieUsuario(unknown, "nadie"), "");

    // Only the text "1" is active.
    for (const char* activo : {"1", "t", "2", "0"}) {
        RunCommand(FormatCommand("select 'X', 1, 0, 1, 'c', 'u', 'n', 0, 0, '2026-03-15'::date, '%s';", activo));
        cUsuario r;
        r.ReadRow(0);
        EXPECT_EQ(r.Activo, std::string(activo) == "1" ? 1 : 0) << activo;
        EXPECT_STREQ(r.FechaCambioPassword.Texto, "15/03/2026");
    }
}

TEST_F(cUsuarioTest, InsertCreatesAScramLoginRoleAndNeverShowsThePassword)
{
    SessionAsAdministrator();
    std::string login = RoleName("ins");
    std::string password = Latin1("Clave ñ ") + m_dbName; // an accent and a text unique to this test
    EchoCapture echo;
    cUsuario u;
    NewUser(u, login, password);
    EXPECT_STREQ(u.Serie, "1  ");
    PermisosUsuario[301] = Permission(301, 1);
    PermisosUsuario[302] = Permission(302, 0);
    PermisosUsuario[303] = Permission(303, 1);
    PermisosUsuario[303].Deleted = 1;
    u.Insert();
    EXPECT_EQ(u.Modified, 0);
    EXPECT_EQ(u.NotFound, 0);

    EXPECT_EQ(AdminScalar("SELECT left(rolpassword, 14) FROM pg_authid WHERE rolname = '" + login + "'"),
              "SCRAM-SHA-256$");
    EXPECT_EQ(AdminScalar("SELECT pg_has_role('" + login + "', 'zelvo_usuarios', 'MEMBER')"), "t");
    EXPECT_EQ(AdminScalar("SELECT nombre FROM usuario WHERE usuarioid = '" + login + "'"),
              Latin1("JUAN PÉREZ O'BRIEN"));
    // The deleted entry was never sent; the completion gave every other module a denied row.
    EXPECT_EQ(Permisos("1"), "301=1,302=0,303=0");
    EXPECT_EQ(AdminScalar("SELECT count(*) = (SELECT count(*) FROM modulo) FROM permisomodulo WHERE serie = '1'"), "t");
    EXPECT_GT(PermisosUsuario[301].PermisoModuloID, 0);
    EXPECT_EQ(PermisosUsuario[303].PermisoModuloID, 0);

    EXPECT_TRUE(VerifyPassword(FromLatin1(login), FromLatin1(password)));
    EXPECT_FALSE(VerifyPassword(FromLatin1(login), "otra"));

    auto lines = echo.Lines();
    EXPECT_EQ(
        CountLines(lines, "select * from iusuarioenpostgresc('" + login + "', '********', '" + m_dbName + "', 'MATRIZ');"),
        1);
    EXPECT_EQ(CountLines(lines, "UsuarioID" + login), 1);
    EXPECT_EQ(CountLines(lines, "select iusuarioc('1  ', 1, 0, 3, '110102', '" + login + "', "), 1);
    EXPECT_EQ(CountLines(lines, "select ipermisomodulo('1  ', 301, 1);"), 1);
    EXPECT_EQ(CountLines(lines, "select ipermisomodulo('1  ', 303"), 0);
    EXPECT_EQ(CountLines(lines, "select * from ipermisomoduloc('1  ');"), 1);
    EXPECT_EQ(echo.Text().find(password), std::string::npos);
    EXPECT_EQ(ServerLog().find(password), std::string::npos);
    // No column holds a password and the one function that answers one gives nothing away.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'public' "
                          "AND column_name LIKE '%pass%' AND column_name <> 'fechacambiopassword' "
                          "AND column_name <> 'diascambiopassword'"),
              "0");
    RunCommand("select * from susuariopassword('1');");
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_STREQ(ResultValue(0, 0), "");

    // The serie is taken now: the same insert again is refused and the transaction rolled back.
    cUsuario twin;
    NewUser(twin, RoleName("twin"), "x");
    CopyBounded(twin.Serie, "1  ");
    EXPECT_NE(RaisedText([&] { twin.Insert(); }), "");
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_roles WHERE rolname = '" + std::string(twin.UsuarioID) + "'"), "0");
}

TEST_F(cUsuarioTest, UpdateKeepsAnEmptyPasswordAndSendsOnlyChangedPermissions)
{
    SessionAsAdministrator();
    std::string login = RoleName("upd");
    cUsuario u;
    NewUser(u, login, "primera");
    PermisosUsuario[301] = Permission(301, 1);
    PermisosUsuario[302] = Permission(302, 0);
    u.Insert();
    AdminExec("UPDATE usuario SET fechacambiopassword = '2020-01-31' WHERE serie = '1'");

    // A stored user as the dialog edits it: copied, permissions reloaded, password read back empty.
    cUsuario stored;
    CopyBounded(stored.Serie, "1");
    stored.Load();
    stored.LoadPermisos();
    RunCommand("select * from susuariopassword('1');");
    stored.SetPassword(ResultValue(0, 0));
    PermisosUsuario[302].Permiso = 1;
    PermisosUsuario[302].Modified = 1;
    PermisosUsuario[103].Permiso = 1; // active connections: may read other sessions' addresses
    PermisosUsuario[103].Modified = 1;
    stored.SetNombre("JUAN PEREZ");
    EchoCapture echo;
    stored.Update();
    EXPECT_TRUE(VerifyPassword(FromLatin1(login), "primera"));
    EXPECT_EQ(Permisos("1"), "301=1,302=1,303=0");
    auto lines = echo.Lines();
    EXPECT_EQ(CountLines(lines, "update permiso modulo"), static_cast<int>(PermisosUsuario.size()));
    EXPECT_EQ(CountLines(lines, "select upermisomodulo( "), 2);
    EXPECT_EQ(AdminScalar("SELECT pg_has_role('" + login + "', 'pg_read_all_stats', 'MEMBER')"), "t");
    EXPECT_EQ(CountLines(lines, "Recorriendo .. 301"), 1);
    EXPECT_EQ(AdminScalar("SELECT fechacambiopassword FROM usuario WHERE serie = '1'"), "2020-01-31");

    // A new password replaces the old one and dates the change.
    stored.SetPassword("segunda");
    stored.Modified = 1;
    stored.Update();
    EXPECT_TRUE(VerifyPassword(FromLatin1(login), "segunda"));
    EXPECT_FALSE(VerifyPassword(FromLatin1(login), "primera"));
    EXPECT_EQ(AdminScalar("SELECT fechacambiopassword = current_date FROM usuario WHERE serie = '1'"), "t");

    // An inactive user's role cannot log in; active again, it can.
    stored.SetPassword("");
    stored.Activo = 0;
    stored.Modified = 1;
    stored.Update();
    EXPECT_EQ(AdminScalar("SELECT rolcanlogin FROM pg_roles WHERE rolname = '" + login + "'"), "f");
    EXPECT_FALSE(VerifyPassword(FromLatin1(login), "segunda"));
    stored.Activo = 1;
    stored.Modified = 1;
    stored.Update();
    EXPECT_TRUE(VerifyPassword(FromLatin1(login), "segunda"));

    // Deleting the user drops its role.
    stored.Delete();
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_roles WHERE rolname = '" + login + "'"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM permisomodulo WHERE serie = '1'"), "0");
}

// Loans, clients and entries carry a user's serie without a key: once its user is deleted, a serie is neither
// offered to a new user nor taken by one, whether it was a number the window offered or another text.
TEST_F(cUsuarioTest, ADeletedUsersSerieIsNeverGivenToAnotherUser)
{
    SessionAsAdministrator();
    cUsuario primero;
    NewUser(primero, RoleName("uno"), "clave");
    primero.Insert();
    cUsuario segundo;
    NewUser(segundo, RoleName("dos"), "clave");
    segundo.Insert();
    ASSERT_STREQ(segundo.Serie, "2  ");
    MakeUser(RoleName("del"), "clave", "DEL", 1, {108});

    struct Case
    {
        const char* serie;
        const char* login; // of the new user that asks for it
    };
    for (const Case& k : {Case{"1", "nuno"}, Case{"DEL", "ndel"}}) {
        const std::string serie = k.serie;
        SCOPED_TRACE(serie);
        cUsuario baja;
        CopyBounded(baja.Serie, k.serie);
        baja.Load();
        ASSERT_EQ(baja.NotFound, 0);
        baja.Delete();
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM usuario WHERE serie = '" + serie + "'"), "0");

        cUsuario nuevo;
        NewUser(nuevo, RoleName(k.login), "clave");
        EXPECT_STREQ(nuevo.Serie, "3  ") << "the lowest number neither in use nor deleted";
        CopyBounded(nuevo.Serie, k.serie);
        EXPECT_EQ(RaisedText([&] { nuevo.Insert(); }), "La serie " + serie + " fue de un usuario eliminado");
        RollbackTransaction();
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM usuario WHERE serie = '" + serie + "'"), "0");
    }
}

TEST_F(cUsuarioTest, OnlyHoldersOfTheUsersModuleChangeRolesAndOthersPasswords)
{
    // A user with the password-change module but without the users module.
    std::string clerk = RoleName("clk");
    MakeUser(clerk, "clerkpass", "CLK", 1, {108});
    SessionAs(clerk, "clerkpass");

    // The server refuses every function of the users window to a caller without its module.
    const std::string noModule = Latin1("No tiene acceso a la opción: requiere el módulo 102 Catálogo de usuarios");
    cUsuario u;
    std::string victim = RoleName("new");
    NewUser(u, victim, "x");
    EXPECT_EQ(RaisedText([&] { u.Insert(); }), noModule);
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_roles WHERE rolname = '" + victim + "'"), "0");

    // Changing the administrator's password, by the user dialog's road or the password change's.
    cUsuario admin;
    CopyBounded(admin.Serie, "ADM");
    admin.Load();
    admin.SetPassword("robada");
    admin.Modified = 1;
    EXPECT_EQ(RaisedText([&] { admin.Update(); }), noModule);
    RollbackTransaction();
    const char* change = "select * from ucambiopasswordc($1, $2, $3, $4, $5);";
    EXPECT_EQ(RaisedText([&] {
                  RunPasswordCommand(change, {"1", "ADM", "", "robada", "robada"}, "cambio");
              }),
              Latin1("Solo puede cambiar su propia contraseña"));
    EXPECT_TRUE(VerifyPassword(FromLatin1(DemoLogin("LOGIN_USER")), FromLatin1(DemoLogin("LOGIN_PASSWORD"))));
    EXPECT_EQ(RaisedText([&] { RunCommand("select upermisomodulo(1, 0);"); }), noModule);

    // The user's own password: the two new texts must agree, then it changes.
    EXPECT_EQ(RaisedText([&] {
                  RunPasswordCommand(change, {"1", "CLK", "clerkpass", "nueva1", "nueva2"}, "cambio");
              }),
              Latin1("La contraseña nueva y su confirmación no coinciden"));
    RunPasswordCommand(change, {"1", "CLK", "clerkpass", "nueva1", "nueva1"}, "cambio");
    EXPECT_TRUE(VerifyPassword(FromLatin1(clerk), "nueva1"));

    // A role without user is refused as well.
    SessionAs(TestEnv("ZELVO_TEST_USER"), TestEnv("ZELVO_TEST_PASSWORD"));
    EXPECT_EQ(
        RaisedText([&] {
            RunPasswordCommand("select * from iusuarioenpostgresc($1, $2, $3, $4);", {victim, "x", "", ""}, "crear");
        }),
        "El usuario de base de datos " + TestEnv("ZELVO_TEST_USER") + " no es un usuario activo del sistema");
}

TEST_F(cUsuarioTest, SystemRolesCannotBeTakenOver)
{
    SessionAsAdministrator();
    const char* create = "select * from iusuarioenpostgresc($1, $2, $3, $4);";
    EXPECT_NE(RaisedText([&] { RunPasswordCommand(create, {"zelvo_owner", "x", "", ""}, "c"); }), "");
    EXPECT_NE(RaisedText([&] { RunPasswordCommand(create, {TestEnv("ZELVO_PGSUPERUSER"), "x", "", ""}, "c"); }), "");
    EXPECT_NE(RaisedText([&] { RunPasswordCommand(create, {"bad name;", "x", "", ""}, "c"); }), "");
    EXPECT_EQ(RaisedText([&] {
                  RunPasswordCommand(create, {"otro", "x", "", "NOEXISTE"}, "c");
              }),
              "No existe la sucursal NOEXISTE");
    // A user row cannot point at a role this system did not make.
    EXPECT_NE(RaisedText([&] {
                  RunCommand(FormatCommand("select iusuarioc('9', 1, 0, 1, '110101', '%s', 'X', 0, 0, '', 1);",
                                           TestEnv("ZELVO_TEST_USER")));
              }),
              "");
    EXPECT_NE(RaisedText([&] {
                  RunPasswordCommand("select * from uusuarioenpostgresc($1, $2, $3, $4);",
                                     {TestEnv("ZELVO_PGSUPERUSER"), "x", "", ""}, "u");
              }),
              "");
    EXPECT_EQ(AdminScalar("SELECT rolcanlogin::text || rolsuper::text FROM pg_roles WHERE rolname = 'zelvo_owner'"),
              "falsefalse");
}

TEST_F(cUsuarioTest, CheckModuleAccessAnswersAndLogsEveryCheck)
{
    std::string inactive = RoleName("off");
    MakeUser(inactive, "x", "OFF", 0, {102});
    EchoCapture echo;
    struct Case
    {
        const char* serie;
        int modulo;
        int answer;
    } cases[] = {{"ADM", 102, 1}, {"ADM", 9999, 0}, {"ZZZ", 102, 0}, {"OFF", 102, 0}, {"", 102, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CheckModuleAccess(wxString(c.serie), c.modulo, gPermisoModulo), c.answer) << c.serie << c.modulo;
        EXPECT_STREQ(gPermisoModulo.Serie, c.serie);
        EXPECT_EQ(gPermisoModulo.ModuloID, c.modulo);
        EXPECT_EQ(gPermisoModulo.Permiso, c.answer);
    }
    EXPECT_EQ(CountLines(echo.Lines(), "select * from fpermisomodulo('ADM',102);"), 1);
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(serie) || ':' || moduloid || ':' || acceso, ',' ORDER BY "
                          "logaccesoid) FROM logacceso"),
              "ADM:102:1,ADM:9999:0,ZZZ:102:0,OFF:102:0,:102:0");

    // Whatever the server answers is returned; no answer, or a failed command, is 0.
    AdminExec(
        "CREATE OR REPLACE FUNCTION fpermisomodulo(pserie text, pmoduloid integer) RETURNS TABLE (permiso integer) "
        "LANGUAGE sql AS 'SELECT 2'");
    EXPECT_EQ(CheckModuleAccess("ADM", 102, gPermisoModulo), 2);
    AdminExec(
        "CREATE OR REPLACE FUNCTION fpermisomodulo(pserie text, pmoduloid integer) RETURNS TABLE (permiso integer) "
        "LANGUAGE sql AS 'SELECT 1 WHERE false'");
    EXPECT_EQ(CheckModuleAccess("ADM", 102, gPermisoModulo), 0);
    AdminExec("DROP FUNCTION fpermisomodulo(text, integer)");
    EXPECT_EQ(CheckModuleAccess("ADM", 102, gPermisoModulo), 0);
    CloseSession();
    EXPECT_EQ(CheckModuleAccess("ADM", 102, gPermisoModulo), 0);
}

TEST_F(cUsuarioTest, NextSerieFolioAndInvoice)
{
    cUsuario u;
    EXPECT_STREQ(u.NextSerie(), "1");
    // The teller's folios go on from the demo's own history.
    EXPECT_EQ(std::string(u.NextFolio("ADM")),
              std::to_string(std::stoi(AdminScalar("SELECT folio FROM usuario WHERE serie = 'ADM'")) + 1));
    EXPECT_STREQ(u.NextFolio("ZZZ"), "");
    EXPECT_EQ(u.NextFactura("ADM"), 1);
    EXPECT_EQ(u.NextFactura("ADM"), 2);
    EXPECT_EQ(u.Folio, 2);
    EXPECT_EQ(u.NextFactura("ZZZ"), 0); // nothing drawn: never the previous number
    EXPECT_EQ(u.Folio, 2);

    // Two workstations of one user drawing at once get different numbers: the second waits for the first to
    // commit.
    PGconn* a = ConnectAs(DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD"));
    PGconn* b = ConnectAs(DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD"));
    ASSERT_TRUE(a && b);
    PQclear(PQexec(a, "BEGIN"));
    PGresult* ra = PQexec(a, "SELECT * FROM ffacturasiguiente('ADM')");
    ASSERT_TRUE(PQsendQuery(b, "SELECT * FROM ffacturasiguiente('ADM')"));
    PQclear(PQexec(a, "COMMIT"));
    PGresult* rb = PQgetResult(b);
    EXPECT_STREQ(PQgetvalue(ra, 0, 0), "3");
    EXPECT_STREQ(PQgetvalue(rb, 0, 0), "4");
    PQclear(ra);
    PQclear(rb);
    while (PGresult* r = PQgetResult(b)) PQclear(r);
}

TEST_F(cUsuarioTest, PermissionWritesFollowTheirStateBytes)
{
    SessionAsAdministrator();
    EchoCapture echo;
    cPermisoModulo p = Permission(301, 1);
    p.Modified = 1;
    p.Insert(); // not new: nothing sent, even though modified
    p.Delete(); // no id: nothing sent
    p.Modified = 0;
    p.Update(); // not modified: nothing sent
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(RaisedText([&] {
                  p.NotFound = 1;
                  p.Insert();
              }),
              "No se ha especificado la Serie.");
    EXPECT_EQ(RaisedText([&] {
                  p.Modified = 1;
                  p.Update();
              }),
              "No se ha especificado la Serie.");
    // Written under a serie, it gets its id; a change of permission is one update.
    p.SetSerie("ADM");
    p.ModuloID = 9999;
    EXPECT_NE(RaisedText([&] {
                  p.NotFound = 1;
                  p.Insert();
              }),
              ""); // no such module
    RollbackTransaction();
}

TEST_F(cUsuarioTest, PasswordsShowNeitherInTheServerLogNorInTheQueriesOthersSee)
{
    const std::string settings = LogEveryStatement();
    EXPECT_NE(settings.find("log_parameter_max_length=0"), std::string::npos) << settings;
    EXPECT_NE(settings.find("log_parameter_max_length_on_error=0"), std::string::npos) << settings;
    SessionAsAdministrator();
    static std::vector<std::string> notices;
    notices.clear();
    PQsetNoticeProcessor(SessionConnection, [](void*, const char* m) { notices.push_back(m); }, nullptr);

    std::string login = RoleName("log");
    std::string first = "Primera" + m_dbName, second = "Segunda" + m_dbName, third = "Tercera" + m_dbName;
    cUsuario u;
    NewUser(u, login, first);
    u.Insert();
    u.SetPassword(second.c_str());
    u.Modified = 1;
    u.Update();
    // A refused change carries its passwords into an error.
    const char* change = "select * from ucambiopasswordc($1, $2, $3, $4, $5);";
    EXPECT_NE(RaisedText([&] { RunPasswordCommand(change, {"1", "1", second, third, third + "x"}, "cambio"); }), "");
    RollbackTransaction();
    int pid = PQbackendPID(SessionConnection);

    // The holder of the active-connections module sees the last statement of that session: no password.
    PGconn* monitor = ConnectAs(DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD"));
    ASSERT_TRUE(monitor);
    PGresult* r = PQexec(monitor, ("SELECT query FROM pg_stat_activity WHERE pid = " + std::to_string(pid)).c_str());
    ASSERT_EQ(PQntuples(r), 1);
    std::string seen = PQgetvalue(r, 0, 0);
    PQclear(r);
    EXPECT_EQ(seen, change);

    const std::string log = ServerLogWith(login);
    if (log.find(m_dbName) == std::string::npos) GTEST_SKIP() << "the server log is not readable here";
    EXPECT_NE(log.find("ucambiopasswordc($1"), std::string::npos); // the statements were logged
    std::string said;
    for (const std::string& n : notices) said += n;
    for (const std::string& p : {first, second, third}) {
        EXPECT_EQ(log.find(p), std::string::npos) << p;
        EXPECT_EQ(said.find(p), std::string::npos) << p;
    }
}
