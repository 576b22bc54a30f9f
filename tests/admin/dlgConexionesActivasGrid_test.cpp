// The active connections: the sessions on the test database with their users and addresses (a TCP
// connection shows its own, a socket connection none), a refresh after one closes, Enter, a user who may
// not read other sessions' addresses, and a query the server refuses.
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgConexionesActivasGrid.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kActualizar = 0;

using Window = WindowPtr<dlgConexionesActivasGrid>;

// The grid's rows as "user|address", in the order shown; the test's own checks come and go as the superuser,
// whose sessions are left out, and so are the server's own workers on the database (an autovacuum worker has
// no user), which come and go as they please.
std::vector<std::string> Rows(dlgConexionesActivasGrid *d)
{
    std::vector<std::string> rows;
    for (int r = 0; r < d->Grid()->GetNumberRows(); ++r)
        if (Utf8(d->Grid()->GetCellValue(r, 0)) != TestEnv("ZELVO_PGSUPERUSER") &&
            !d->Grid()->GetCellValue(r, 0).empty())
            rows.push_back(Utf8(d->Grid()->GetCellValue(r, 0)) + "|" + Utf8(d->Grid()->GetCellValue(r, 1)));
    return rows;
}

// The rows of one user.
std::vector<std::string> RowsOf(dlgConexionesActivasGrid *d, const std::string &user)
{
    std::vector<std::string> out;
    for (const std::string &row : Rows(d))
        if (row.rfind(user + "|", 0) == 0)
            out.push_back(row);
    return out;
}

} // namespace

class ConexionesActivasTest : public UsuarioWindowTest
{
protected:
    const std::string m_admin = DemoLogin("LOGIN_USER");
};

TEST_F(ConexionesActivasTest, TheAdministratorSeesEveryConnectionWithItsAddress)
{
    const std::string otro = RoleName("otr");
    MakeUser(otro, "otropass", "OTR", 1, {108});
    PGconn *tcp = ConnectAs(otro, "otropass", false, true);
    ASSERT_NE(tcp, nullptr);
    ASSERT_EQ(SessionsOf(otro, 1), 1);

    EchoCapture echo;
    Window d(new dlgConexionesActivasGrid(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Conexiones activas");
    EXPECT_EQ(Utf8(d->Grid()->GetColLabelValue(1)), "Direccion IP");
    EXPECT_EQ(
        CountLines(echo.Lines(), "select usename, client_addr from pg_stat_activity where datname='" + m_dbName + "';"),
        1);
    // The window's own session, through the socket, has no address; the other one's is the loopback's.
    EXPECT_EQ(RowsOf(d.get(), m_admin), std::vector<std::string>{m_admin + "|"});
    EXPECT_EQ(RowsOf(d.get(), otro), std::vector<std::string>{otro + "|" + TestEnv("ZELVO_PGTCPHOST")});
    const std::vector<std::string> before = Rows(d.get());

    // Closed, it is gone at the next refresh, and nothing of the earlier list stays.
    PQfinish(tcp);
    ASSERT_EQ(SessionsOf(otro, 0), 0);
    echo.Clear();
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(echo.Lines().back(), "Actualizando conexiones activas");
    std::vector<std::string> expected = before;
    expected.erase(std::find(expected.begin(), expected.end(), otro + "|" + TestEnv("ZELVO_PGTCPHOST")));
    EXPECT_EQ(Rows(d.get()), expected);

    // Enter only echoes.
    echo.Clear();
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_NUMPAD_ENTER;
    enter.SetEventObject(d->Grid());
    d->Grid()->ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"return presionado"});
}

TEST_F(ConexionesActivasTest, AUserWithoutTheModuleSeesItsOwnAddressOnly)
{
    const std::string otro = RoleName("otr");
    MakeUser(otro, "otropass", "OTR", 1, {108});
    ASSERT_NE(ConnectAs(m_admin, DemoLogin("LOGIN_PASSWORD"), true, true), nullptr);
    CloseSession();
    SessionConnection = ConnectAs(otro, "otropass", false, true);
    ASSERT_NE(SessionConnection, nullptr);
    SessionConnected = 1;
    Window d(new dlgConexionesActivasGrid(nullptr));
    EXPECT_EQ(RowsOf(d.get(), otro), std::vector<std::string>{otro + "|" + TestEnv("ZELVO_PGTCPHOST")});
    const std::vector<std::string> admin = RowsOf(d.get(), m_admin);
    ASSERT_FALSE(admin.empty());
    for (const std::string &row : admin)
        EXPECT_EQ(row, m_admin + "|");
}

TEST_F(ConexionesActivasTest, ARefusedQueryShowsTheServersMessageAndNoRows)
{
    Window d(new dlgConexionesActivasGrid(nullptr));
    ASSERT_GT(d->Grid()->GetNumberRows(), 0);
    AdminExec("REVOKE SELECT ON pg_catalog.pg_stat_activity FROM PUBLIC");
    const std::string refusal =
        ServerRefusal(SessionConnection, "select usename, client_addr from pg_stat_activity where datname='x'");
    ASSERT_NE(refusal, "");
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", refusal.c_str()));
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
}
