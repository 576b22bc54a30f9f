// The login against the test cluster: a complete login, the refusals that end the process, the failures that
// leave the window open, and the connection each attempt replaces.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/UserTestSupport.h"
#include "model/cUsuario.h"
#include "shell/MyLoginDialog.h"
#include "shell/ShellServices.h"
#include "shell/ShellTestSupport.h"
#include "support/Capture.h"

namespace {

// Runs real logins against a database and checks what they leave in the session, the globals, the
// window, the echo and the configuration store. The fixture closes the session its base opened and
// loads the globals that the login reads, so a test only types credentials and presses the button,
// or calls LoginSession directly with the user in gUsuario. Dialogs are answered by hooks around
// each attempt, and EndCode catches an attempt that would end the process. The session and the
// globals are shared by the whole process, so each test depends on SetUp putting them back first.
const char* const kRazonSocial = "CAJA POPULAR SAN RAFAEL, S.C. DE A.P. DE R.L. DE C.V.";

// The value a connection was opened with for one of its parameters; empty when it has none.
std::string ConnectionOption(PGconn* connection, const char* keyword)
{
    // The value is copied into a string because the array belongs to libpq and is freed below.
    // PQconninfo returns null when it runs out of memory, and the loop then finds nothing.
    std::string value;
    PQconninfoOption* options = PQconninfo(connection);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (std::strcmp(o->keyword, keyword) == 0 && o->val) value = o->val;
    PQconninfoFree(options);
    return value;
}

// Reads an integer option back from the kernel. A failed call gives -1, which none of the expected
// values equals, so an unreadable option fails the comparison instead of passing unnoticed.
int SocketOption(int fd, int level, int name)
{
    int value = -1;
    socklen_t size = sizeof value;
    return getsockopt(fd, level, name, &value, &size) == 0 ? value : -1;
}

// Starts each test with no session open and the login's globals pointing at the test database. The
// work folder and the store live as long as one test.
class LoginTest : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the rest runs.
        if (IsSkipped() || HasFatalFailure()) return;
        CloseSession(); // the login opens its own
        m_work = std::make_unique<WorkDir>();
        m_store = std::make_unique<TempStore>();
        gServidor = wxString::FromUTF8(TestEnv("ZELVO_PGHOST"));
        gPuerto = wxString::FromUTF8(TestEnv("ZELVO_PGPORT"));
        gBD = m_dbName;
        gSucursal = DemoLogin("LOGIN_BRANCH");
        gVersion = "1.0.15";
        // Emptied so that any value found after a login was put there by that login and not by an
        // earlier test.
        gUsuario = gSerie = gNombreSucursal = gRazonSocial = gHomoclave = "";
        gSucursalID = gNivelOperacion = 0;
        m_admin = DemoLogin("LOGIN_USER");
        m_password = DemoLogin("LOGIN_PASSWORD");
    }
    // Also runs after a SetUp that returned early, when both pointers are still null and reset
    // does nothing. The clock goes back first because a changed date would otherwise reach later
    // tests.
    void TearDown() override
    {
        ResetTestClock();
        m_store.reset();
        m_work.reset();
        UserDbTest::TearDown();
    }

    // Credentials are held as Latin-1 bytes and converted on the way into the fields, which is
    // what lets an accented password be typed unchanged.
    static void Type(MyLoginDialog& dlg, const std::string& user, const std::string& password)
    {
        dlg.UserField()->SetValue(FromLatin1(user));
        dlg.PasswordField()->SetValue(FromLatin1(password));
    }

    // Needs an open session. Echo::None keeps the SHOW out of a running EchoCapture; the first
    // test reads settings while capturing and then compares the echoed commands exactly.
    std::string SessionSetting(const char* name)
    {
        RunCommand(std::string("SHOW ") + name + ";", Echo::None);
        return ResultValue(0, 0);
    }

    std::unique_ptr<WorkDir> m_work;
    std::unique_ptr<TempStore> m_store;
    std::string m_admin, m_password;
};

} // namespace

TEST_F(LoginTest, DemoLoginFillsTheSessionAndTheBranch)
{
    MyLoginDialog dlg(nullptr);
    // Shown first, so that finding it hidden later proves the login closed it.
    dlg.Show();
    Type(dlg, m_admin, m_password);
    // Capturing starts just before the button is pressed, so the text holds only what comes after
    // it.
    EchoCapture echo;
    PressLogin(dlg);

    EXPECT_EQ(SessionConnected, 1);
    EXPECT_EQ(std::string(PQuser(SessionConnection)), m_admin);
    EXPECT_EQ(gUsuario, wxString(m_admin));
    EXPECT_EQ(gSerie, "ADM");
    EXPECT_EQ(gSucursalID, 1);
    EXPECT_EQ(gNombreSucursal, "MATRIZ");
    EXPECT_EQ(gRazonSocial, kRazonSocial);
    EXPECT_EQ(gHomoclave, "MTZ");
    EXPECT_EQ(gNivelOperacion, 2);
    EXPECT_EQ(SessionSetting("search_path"), "public, MATRIZ");
    EXPECT_EQ(SessionSetting("client_encoding"), "LATIN1");
    EXPECT_EQ(SessionSetting("DateStyle"), "ISO, DMY");
    // Neither the program's own count nor the server's view may show a transaction left open by
    // the login's queries.
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);

    // What the login echoes: the branch select, the user's commands bare, the session count bare; the checks
    // of version and date and the search path not at all; the password never.
    std::string text = echo.Text();
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{"SELECT * FROM ssucursal('MATRIZ');"});
    // The line break is part of the search, so each command must end its line exactly there.
    for (const char* line : {"SELECT * FROM fbuscaserie('administrador');", "SELECT * FROM susuario('ADM');",
                             "select * from flogin(1, 'ADM');"})
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line;
    for (const char* hidden : {"fversionvalida", "serverdate", "set_config", "DateStyle"})
        EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
    EXPECT_EQ(text.find(m_password), std::string::npos);
    // The password must not reach the configuration file either, whatever else the login saves.
    EXPECT_EQ(m_store->Text().find(m_password), std::string::npos);
}

TEST_F(LoginTest, EnterInThePasswordFieldLogsInToo)
{
    MyLoginDialog dlg(nullptr);
    Type(dlg, m_admin, m_password);
    // 10005 is the id of the password field. ProcessEvent runs the handler before it returns, so
    // the session can be checked on the next line.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10005);
    enter.SetEventObject(dlg.PasswordField());
    dlg.PasswordField()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(SessionConnected, 1);
    EXPECT_EQ(gSerie, "ADM");
}

TEST_F(LoginTest, RefusedChecksShowTheirBoxAndEndWithCode0)
{
    // This user gets a login of its own, so the cases that log in as m_admin are not affected by
    // it.
    std::string inactive = RoleName("ina");
    MakeUser(inactive, "inactivo", "INA", 0);
    // One refusal: prepare changes the single thing that should be refused, and the rest says who
    // logs in and which box must appear.
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::string user, password;
        const char* caption;
        const char* text;
    } cases[] = {
        {"inactive user", [] {}, inactive, "inactivo", "ERROR DE USUARIO",
         "\n EL USUARIO NO ESTA ACTIVO, VERIFIQUE !!!\n\n"},
        {"version", [] { gVersion = "1.0.14"; }, m_admin, m_password, "ERROR EN VERSION",
         "\nLA VERSION CON LA QUE INTENTA ACCEDER ES INCORRECTA\n\n¡¡¡ VERIFIQUE CON EL ADMINISTRADOR DEL SISTEMA "
         "!!!\n\n\nGRACIAS POR UTILIZAR ZELVO."},
        {"workstation date", [] { SetTestClock(2001, 1, 15); }, m_admin, m_password, "ERROR EN FECHA",
         "La fecha de TU computadora NO COINCIDE con la del SERVIDOR"},
        {"sessions",
         [&] {
             // With the limit at 1, the connection opened on the next line is the first session
             // and the login's own would be the second, so the login is refused.
             AdminExec("UPDATE parametrosistema SET valor = '1' WHERE clave = 'sesionesporusuario'");
             ASSERT_NE(ConnectAs(m_admin, m_password), nullptr);
         },
         m_admin, m_password, "ERROR DE SESION", "\nDEMASIADAS SESIONES EN LA BASE DE DATOS,\n\n VERIFIQUE !!!"},
        {"login name without user", [] {}, TestEnv("ZELVO_TEST_USER"), TestEnv("ZELVO_TEST_PASSWORD"),
         "ERROR DE ACCESO", "\nEL USUARIO NO EXISTE EN LA BASE DE DATOS, VERIFIQUE !!!"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Version and clock are restored before prepare runs; otherwise the version case would
        // still be refusing the logins of the cases after it.
        gVersion = "1.0.15";
        ResetTestClock();
        c.prepare();
        MyLoginDialog dlg(nullptr);
        Type(dlg, c.user, c.password);
        int code = -1;
        // The hook fails the test if the box does not appear or differs. EndCode hands back the
        // code the process would have ended with.
        wxTEST_DIALOG(code = EndCode([&] { PressLogin(dlg); }), ExpectMessage(c.caption, c.text));
        EXPECT_EQ(code, 0);
        if (std::string(c.caption) == "ERROR EN FECHA") {
            EXPECT_EQ(SessionConnection, nullptr); // closed before the end
        }
        // Refusals other than the date one may leave their connection open, so it is closed here;
        // after the date case there is nothing left to close.
        CloseSession();
    }
}

TEST_F(LoginTest, FailuresShowConexionAndLeaveTheWindowOpen)
{
    // Every case logs in as m_admin, so only the password and the prepared globals or functions
    // differ.
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::string password;
        std::string fragment;
    } cases[] = {
        {"wrong password", [] {}, "otra", "password authentication failed"},
        {"no password", [] {}, "", "password"},
        {"no server there", [] { gPuerto = "1"; }, m_password, "connect"},
        {"unknown branch", [] { gSucursal = "NOEXISTE"; }, m_password,
         "No existe la sucursal NOEXISTE en la base de datos; verifique las preferencias"},
        // Checks that break (these stay broken for the cases after them).
        {"check without answer",
         [&] {
             // The function is dropped first because one with the same name and arguments already
             // exists. The new one returns a set with no rows, so the query succeeds but brings no
             // date to compare.
             AdminExec("DROP FUNCTION serverdate(text)");
             AdminExec("CREATE FUNCTION serverdate(text) RETURNS SETOF integer LANGUAGE sql "
                       "AS 'SELECT 1 WHERE false'");
         },
         m_password, "La base de datos no respondió la verificación de la fecha"},
        {"failed check", [&] { AdminExec("DROP FUNCTION fversionvalida(integer, text)"); }, m_password,
         "fversionvalida"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Port and branch are restored for each case, since two of the cases change them. The
        // dropped functions are not, so the order of the last two cases matters.
        gPuerto = wxString::FromUTF8(TestEnv("ZELVO_PGPORT"));
        gSucursal = "MATRIZ";
        c.prepare();
        MyLoginDialog dlg(nullptr);
        dlg.Show();
        Type(dlg, m_admin, c.password);
        int code = -1;
        wxTEST_DIALOG(code = EndCode([&] { PressLogin(dlg); }), ExpectBoxWith("Conexión", c.fragment));
        // EndCode gives -1 when the attempt returns without ending the process.
        EXPECT_EQ(code, -1);
        // This holds also for the cases that had already connected, such as the unknown branch: a
        // failure after connecting closes the connection again.
        EXPECT_EQ(SessionConnected, 0);
        EXPECT_EQ(SessionConnection, nullptr);
        EXPECT_TRUE(dlg.IsShown());
        EXPECT_NE(dlg.GetReturnCode(), wxID_OK);
        EXPECT_EQ(dlg.PasswordField()->GetValue(), FromLatin1(c.password)); // as the user left it
    }
}

TEST_F(LoginTest, EveryAttemptClosesThePreviousConnection)
{
    MyLoginDialog dlg(nullptr);
    Type(dlg, m_admin, m_password);
    PressLogin(dlg);
    ASSERT_EQ(SessionConnected, 1);
    // Each connection is served by its own server process, so a different process id proves a new
    // connection and not a reused one.
    int first = PQbackendPID(SessionConnection);
    EXPECT_EQ(SessionsOf(m_admin, 1), 1);

    // "Conectar" while connected: one session before and after, a new one.
    PressLogin(dlg);
    ASSERT_EQ(SessionConnected, 1);
    EXPECT_NE(PQbackendPID(SessionConnection), first);
    EXPECT_EQ(SessionsOf(m_admin, 1), 1);

    // An attempt that connects and then fails leaves no session behind, nor the one before it.
    gSucursal = "NOEXISTE";
    wxTEST_DIALOG(PressLogin(dlg), ExpectBoxWith("Conexión", "NOEXISTE"));
    EXPECT_EQ(SessionsOf(m_admin, 0), 0);

    gSucursal = "MATRIZ";
    PressLogin(dlg);
    ASSERT_EQ(SessionConnected, 1);
    EXPECT_EQ(SessionsOf(m_admin, 1), 1);

    // A refused connection still closes the open one first.
    dlg.PasswordField()->SetValue("otra");
    wxTEST_DIALOG(PressLogin(dlg), ExpectBoxWith("Conexión", "password authentication failed"));
    EXPECT_EQ(SessionConnected, 0);
    EXPECT_EQ(SessionsOf(m_admin, 0), 0);
}

TEST_F(LoginTest, PreferencesChosenFromTheLoginWindowServeTheNextAttempt)
{
    // A database that does not exist makes the first attempt fail, and its name must appear in the
    // box.
    gBD = "no_existe";
    MyLoginDialog dlg(nullptr);
    Type(dlg, m_admin, m_password);
    wxTEST_DIALOG(PressLogin(dlg), ExpectBoxWith("Conexión", "no_existe"));
    wxCommandEvent tool(wxEVT_TOOL, 10006);
    // The hook plays the user in the preferences window and saves the right database; the handler
    // is called directly, without going through the toolbar.
    wxTEST_DIALOG(dlg.OnPreferencias(tool), SavePreferences("MATRIZ", m_dbName, gServidor, gPuerto));
    EXPECT_EQ(gBD, wxString(m_dbName));
    EXPECT_EQ(m_store->Text().find("BD=" + m_dbName + "\n") != std::string::npos, true);
    // The same window with the same typed fields now succeeds, so the globals are read at each
    // attempt and not when the window is built.
    PressLogin(dlg);
    EXPECT_EQ(SessionConnected, 1);
    EXPECT_EQ(m_store->Text().find(m_password), std::string::npos);
}

TEST_F(LoginTest, PasswordsWithAccentsLogIn)
{
    // A user created through the program with an accented password logs in with it.
    std::string login = RoleName("acc");
    std::string password = Latin1("Año-Señal ") + m_dbName;
    SessionAsAdministrator();
    // Creates the database role. The password travels as a parameter, apart from the command text,
    // so its accents and space need no quoting.
    RunPasswordCommand("select * from iusuarioenpostgresc($1, $2, $3, $4);", {login, password, "", ""}, "crear");
    // Ties the role to a user with series ACC. Without this row the role could connect but would
    // be refused as a user that does not exist.
    RunCommand(FormatCommand("select iusuarioc('ACC', 1, 0, 1, '110101', '%s', 'CON ACENTOS', 0, 0, '', 1);", login));
    CloseSession();
    MyLoginDialog dlg(nullptr);
    Type(dlg, login, password);
    PressLogin(dlg);
    EXPECT_EQ(SessionConnected, 1);
    EXPECT_EQ(gSerie, "ACC");
}

TEST_F(LoginTest, TheFramesWorkRunsOnceWhileTheFirstAttemptConnects)
{
    MyLoginDialog dlg(nullptr);
    int runs = 0;
    // Starts as true so that the final check can only pass if the work ran and saw no connection.
    bool connectionHandedOver = true;
    SetWorkWhileConnecting([&] {
        ++runs;
        connectionHandedOver = SessionConnection != nullptr;
    });
    // A refused attempt has done it already; the next one does not do it again.
    Type(dlg, m_admin, "otra");
    wxTEST_DIALOG(PressLogin(dlg), ExpectBoxWith("Conexión", "password authentication failed"));
    Type(dlg, m_admin, m_password);
    PressLogin(dlg);
    ASSERT_EQ(SessionConnected, 1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(connectionHandedOver);

    // Work that fails fails the attempt, and the connection made meanwhile is closed.
    CloseSession();
    // Setting new work arms the next attempt again, although the first work has already been used
    // up.
    SetWorkWhileConnecting([] { throw ZelvoError("sin barra de menus"); });
    wxTEST_DIALOG(PressLogin(dlg), ExpectBoxWith("Conexión", "sin barra de menus"));
    EXPECT_EQ(SessionConnection, nullptr);
    EXPECT_EQ(SessionsOf(m_admin, 0), 0);

    // Withdrawn work is not run.
    SetWorkWhileConnecting([&] { ++runs; });
    SetWorkWhileConnecting(nullptr);
    // No box is expected here, so this also shows that the failing work set earlier was dropped
    // after its one run.
    PressLogin(dlg);
    EXPECT_EQ(runs, 1);
}

TEST_F(LoginTest, ASocketFolderWithAccentedLettersInItsPathLogsIn)
{
    // A clone under a folder named "Compañía" has its socket folder below it: here a link so named leads to it.
    const wxString folder = MakeTempDir("zelvo-sock-");
    ASSERT_FALSE(folder.empty());
    const std::string link = std::string(folder.utf8_str()) + "/Compañía";
    ASSERT_EQ(symlink(TestEnv("ZELVO_PGHOST").c_str(), link.c_str()), 0);
    // libpq takes a host that begins with a slash as the folder of a Unix socket, so the accented
    // path has to reach it in the file system's own bytes.
    gServidor = wxString::FromUTF8(link);
    gUsuario = m_admin;
    std::string error;
    // The error is kept and checked later, so the link and the folder are removed even when the
    // login fails.
    try {
        LoginSession(FromLatin1(m_password));
    } catch (const ZelvoError& e) {
        error = e.Text();
    }
    // The link goes first because rmdir only removes an empty folder. unlink removes the link
    // itself, not the socket folder it leads to.
    unlink(link.c_str());
    rmdir(folder.utf8_str());
    EXPECT_EQ(error, "");
    EXPECT_EQ(SessionConnected, 1);
}

TEST_F(LoginTest, TheSessionGivesUpOnASilentNetworkInSecondsAndKeepsDoingSoAfterAReconnection)
{
    // Over TCP, where the limits act on the socket.
    gServidor = wxString::FromUTF8(TestEnv("ZELVO_PGTCPHOST"));
    gUsuario = m_admin;
    LoginSession(FromLatin1(m_password));
    ASSERT_EQ(SessionConnected, 1);

    // What libpq was asked for, as text. An idle connection is probed after 15 seconds and then 3
    // times 5 seconds apart, so a dead peer shows after about 15 + 3 × 5 = 30 seconds;
    // tcp_user_timeout sets the same 30 seconds in milliseconds for unacknowledged data.
    const struct
    {
        const char* keyword;
        const char* value;
    } parameters[] = {{"connect_timeout", "10"},    {"keepalives", "1"},       {"keepalives_idle", "15"},
                      {"keepalives_interval", "5"}, {"keepalives_count", "3"}, {"tcp_user_timeout", "30000"}};
    // The same limits as the kernel holds them on the open socket, which shows that they were
    // applied and not merely requested.
    const struct
    {
        const char* what;
        int level, name, value;
    } socket[] = {{"keepalive", SOL_SOCKET, SO_KEEPALIVE, 1},
                  {"idle before probing", IPPROTO_TCP, TCP_KEEPIDLE, 15},
                  {"between probes", IPPROTO_TCP, TCP_KEEPINTVL, 5},
                  {"probes", IPPROTO_TCP, TCP_KEEPCNT, 3},
                  {"unacknowledged data", IPPROTO_TCP, TCP_USER_TIMEOUT, 30000}};
    // The order counts: each entry after the first replaces the connection left by the one before
    // it.
    const struct
    {
        const char* what;
        std::function<bool()> open; // nothing for the login's own
    } connections[] = {
        {"the login's", nullptr},
        {"a reconnection's", [] { return ReconnectSession(); }},
        {"the one opened after a password change",
         [&] { return ReopenSessionWithPassword(ConnectionPassword(m_password.c_str())); }},
    };
    for (const auto& c : connections) {
        SCOPED_TRACE(c.what);
        const int before = PQbackendPID(SessionConnection);
        // An empty function is false, so the login's own connection is examined as it stands.
        if (c.open) {
            ASSERT_TRUE(c.open());
            EXPECT_NE(PQbackendPID(SessionConnection), before);
        }
        for (const auto& p : parameters) EXPECT_EQ(ConnectionOption(SessionConnection, p.keyword), p.value) << p.keyword;
        for (const auto& o : socket)
            EXPECT_EQ(SocketOption(PQsocket(SessionConnection), o.level, o.name), o.value) << o.what;
    }
}

TEST_F(LoginTest, TheDatabaseProbesAWorkstationsConnectionAndChecksItWhileAQueryRuns)
{
    // The settings belong to the installed database, which a test's copy does not inherit: installed over it.
    ASSERT_TRUE(InstallOver());
    // TCP is needed here: over a Unix socket the server reports its keepalive settings as 0. The
    // login comes after the installation because settings stored with a database apply only to
    // sessions opened later.
    gServidor = wxString::FromUTF8(TestEnv("ZELVO_PGTCPHOST"));
    gUsuario = m_admin;
    LoginSession(FromLatin1(m_password));
    ASSERT_EQ(SessionConnected, 1);
    // On the server's side a silent workstation is given up after about 30 + 3 × 10 = 60 seconds,
    // and during a long query the connection is checked every 10 seconds.
    const struct
    {
        const char* name;
        const char* value;
    } settings[] = {{"tcp_keepalives_idle", "30"},
                    {"tcp_keepalives_interval", "10"},
                    {"tcp_keepalives_count", "3"},
                    {"client_connection_check_interval", "10s"}};
    for (const auto& s : settings) EXPECT_EQ(SessionSetting(s.name), s.value) << s.name;
}
