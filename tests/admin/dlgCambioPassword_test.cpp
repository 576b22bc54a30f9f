// The password change, worked by a user of its own: a wrong current password stopped by the window, the
// right one changing the role's password and its date, the database's refusals, a password with a quote, a
// backslash and Ñ, and passwords that never show in the echo or the server log.
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgCambioPassword.h"
#include <gtest/gtest.h>
#include <string>

namespace {

const int kGuardar = 10005;

using Window = WindowPtr<dlgCambioPassword>;

} // namespace

class CambioPasswordTest : public UsuarioWindowTest
{
protected:
    void SetUp() override
    {
        UsuarioWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_login = RoleName("cmb");
        MakeUser(m_login, m_actual, "CMB", 1, {108});
        AdminExec("UPDATE usuario SET fechacambiopassword = '2020-01-31' WHERE serie = 'CMB'");
        SessionAs(m_login, m_actual);
        gSerie = "CMB";
    }

    Window Open()
    {
        Window d(new dlgCambioPassword(nullptr));
        d->Show();
        return d;
    }
    static void Type(dlgCambioPassword *d, const wxString &actual, const wxString &nueva, const wxString &confirmacion)
    {
        d->Actual()->ChangeValue(actual);
        d->Nueva()->ChangeValue(nueva);
        d->Confirmacion()->ChangeValue(confirmacion);
    }
    // F10 answered Yes, then the box that follows.
    static void Save(dlgCambioPassword *d, const char *caption, const std::string &utf8Text)
    {
        wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar  ?", wxID_YES),
                      ExpectMessage(caption, utf8Text.c_str()));
    }
    bool LogsIn(const std::string &latin1Password)
    {
        return ConnectAs(m_login, ConnectionPassword(latin1Password.c_str())) != nullptr;
    }

    std::string m_login;
    std::string m_actual = "Actual" + std::to_string(getpid());
};

TEST_F(CambioPasswordTest, TheWindowChecksTheCurrentPasswordAndTheRightOneChangesIt)
{
    const std::string nueva = "Nueva" + m_dbName;
    Window d = Open();
    EXPECT_EQ(Utf8(d->GetTitle()), "Cambio de contraseña");
    EXPECT_EQ(d->Actual()->GetWindowStyle() & wxTE_PASSWORD, wxTE_PASSWORD);

    // A wrong current password: the window says so, sends nothing and keeps what was typed.
    EchoCapture echo;
    Type(d.get(), "equivocada", FromLatin1(nueva), FromLatin1(nueva));
    Save(d.get(), "Error", "La contraseña actual no es correcta");
    EXPECT_EQ(echo.Text().find("ucambiopasswordc"), std::string::npos) << echo.Text();
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(Utf8(d->Actual()->GetValue()), "equivocada");
    EXPECT_EQ(Utf8(d->Confirmacion()->GetValue()), nueva);

    // The right one: done, and the window closes.
    d->Actual()->ChangeValue(FromLatin1(m_actual));
    Save(d.get(), "Información", "Registro Exitoso");
    EXPECT_FALSE(d->IsShown());
    EXPECT_EQ(CountLines(echo.Lines(), "select * from ucambiopasswordc(1, 'CMB', '********', '********', '********');"),
              1);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_TRUE(LogsIn(nueva));
    EXPECT_FALSE(LogsIn(m_actual));
    cUsuario usuario;
    CopyBounded(usuario.Serie, "CMB");
    usuario.Load();
    EXPECT_STREQ(usuario.FechaCambioPassword.TextoSQL, cFecha().Today().TextoSQL);
    EXPECT_EQ(echo.Text().find(nueva), std::string::npos);
    EXPECT_EQ(echo.Text().find(m_actual), std::string::npos);
}

TEST_F(CambioPasswordTest, TheDatabaseRefusesWhatCannotBeAPasswordAndNoSendsNothing)
{
    LogEveryStatement();
    SessionAs(m_login, m_actual);
    const std::string otra = "Otra" + m_dbName;
    Window d = Open();
    EchoCapture echo;
    Type(d.get(), FromLatin1(m_actual), FromLatin1(otra), "distinta");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar  ?", wxID_NO));
    EXPECT_EQ(echo.Text(), "") << "No sends nothing";
    EXPECT_EQ(Utf8(d->Nueva()->GetValue()), otra);

    const struct
    {
        std::string nueva, confirmacion;
        const char *message;
    } cases[] = {
        {otra, "distinta", "La contraseña nueva y su confirmación no coinciden"},
        {"", "", "No ha especificado la contraseña nueva"},
        {m_actual, m_actual, "La contraseña nueva debe ser distinta de la actual"},
    };
    for (const auto &c : cases) {
        Type(d.get(), FromLatin1(m_actual), FromLatin1(c.nueva), FromLatin1(c.confirmacion));
        Save(d.get(), "Error", c.message);
        EXPECT_TRUE(d->IsShown());
    }
    EXPECT_TRUE(LogsIn(m_actual));
    EXPECT_EQ(AdminScalar("SELECT fechacambiopassword FROM usuario WHERE serie = 'CMB'"), "2020-01-31");

    // The server writes its log in the database's UTF-8.
    const std::string log = ServerLogWith("La contraseña nueva debe ser distinta");
    if (log.empty())
        GTEST_SKIP() << "the server log is not readable here";
    for (const std::string &p : {m_actual, otra}) {
        EXPECT_EQ(log.find(p), std::string::npos) << p;
        EXPECT_EQ(echo.Text().find(p), std::string::npos) << p;
    }
}

TEST_F(CambioPasswordTest, APasswordWithAQuoteABackslashAndAnEnyeWorks)
{
    const wxString nueva = wxString::FromUTF8("O'Brien\\Ñandú");
    Window d = Open();
    Type(d.get(), FromLatin1(m_actual), nueva, nueva);
    Save(d.get(), "Información", "Registro Exitoso");
    EXPECT_TRUE(LogsIn(ToLatin1CString(nueva)));
    EXPECT_TRUE(VerifyPassword(FromLatin1(m_login), nueva));
    EXPECT_FALSE(LogsIn(m_actual));
}

// The session goes on with the new password: a connection lost after the change comes back, with the
// session's settings, instead of failing on the old password until the program restarts.
TEST_F(CambioPasswordTest, AConnectionLostAfterTheChangeComesBackWithTheNewPassword)
{
    SetSessionSettings({"SET search_path TO public, \"MATRIZ\";"});
    const std::string nueva = "Nueva" + m_dbName;
    Window d = Open();
    Type(d.get(), FromLatin1(m_actual), FromLatin1(nueva), FromLatin1(nueva));
    Save(d.get(), "Información", "Registro Exitoso");
    EXPECT_FALSE(LogsIn(m_actual));

    const std::string pid = std::to_string(PQbackendPID(SessionConnection));
    AdminExec("SELECT pg_terminate_backend(" + pid + ", 10000)");
    // The command that finds the connection gone fails; the next one reconnects.
    EXPECT_THROW(RunCommand("select 1;", Echo::None), ZelvoError);
    try {
        RunCommand("select current_setting('search_path'), session_user;", Echo::None);
        EXPECT_EQ(std::string(ResultValue(0, 0)), "public, \"MATRIZ\"");
        EXPECT_EQ(std::string(ResultValue(0, 1)), m_login);
    } catch (const ZelvoError &e) {
        FAIL() << "no reconnection: " << e.Text();
    }
    EXPECT_NE(std::to_string(PQbackendPID(SessionConnection)), pid);
}
