// The authorisation code prompt under the virtual display: a valid code is looked up, marked used for the
// caller's client and reference and handed over; a used, unknown, empty or crafted code is refused the same
// way; a code another workstation marks between the look-up and the mark leaves nothing handed over.
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include "CajaTestSupport.h"
#include "cashdesk/dlgPideAutorizacion.h"
#include "common/Globals.h"
#include "support/DialogInput.h"

namespace {

const char* const kNoExiste = "No existe clave de autorización o ya fue utilizada, Verifique !!!";

// An echo sink that runs an action once, when a given line has been written.
class OnEchoLine : public std::stringbuf
{
public:
    OnEchoLine(std::string line, std::function<void()> action) : m_line(std::move(line)), m_action(std::move(action)) {}
    bool fired = false;

protected:
    int sync() override
    {
        if (!fired && str().find(m_line + "\n") != std::string::npos) {
            fired = true;
            m_action();
        }
        return 0;
    }

private:
    std::string m_line;
    std::function<void()> m_action;
};

} // namespace

class PideAutorizacionTest : public CajaTest
{
protected:
    // The prompt as a withdrawal of client 3 opens it, shown.
    WindowPtr<dlgPideAutorizacion> Prompt(long client = 3, long reference = 0)
    {
        gAutorizacionID = 77; // whatever an earlier prompt left
        WindowPtr<dlgPideAutorizacion> p(new dlgPideAutorizacion(&owner, client, reference));
        p->Show();
        return p;
    }
    std::string Marked(int32_t id) const
    {
        return Scalar("SELECT utilizada || '/' || referencia2 || '/' || referencia FROM autorizacion WHERE "
                      "autorizacionid = " +
                      std::to_string(id));
    }
};

TEST_F(PideAutorizacionTest, AValidCodeIsMarkedUsedForTheClientAndHandedOver)
{
    const Codigo code = IssueCode();
    ASSERT_GT(code.id, 0);
    ASSERT_EQ(code.clave.size(), 10u);
    auto p = Prompt(3, 0);
    EXPECT_EQ(Utf8(p->GetTitle()), "Autorizacion");
    EXPECT_EQ(gAutorizacionID, 0); // the prompt starts with none
    ASSERT_NE(p->ToolBar()->FindById(dlgPideAutorizacion::kGuardar), nullptr);
    EXPECT_EQ(Utf8(p->ToolBar()->FindById(dlgPideAutorizacion::kGuardar)->GetLabel()), " F10-Guardar");
    EXPECT_EQ(KeyCommand(p.get(), WXK_F10), dlgPideAutorizacion::kGuardar);

    // Case and surrounding blanks do not matter.
    p->Clave()->ChangeValue("  " + wxString(code.clave).Lower() + " ");
    EchoCapture echo;
    SendCommand(p.get(), dlgPideAutorizacion::kGuardar);
    EXPECT_EQ(gAutorizacionID, code.id);
    EXPECT_FALSE(p->IsShown());
    EXPECT_EQ(Marked(code.id), "1/3/0");
    const std::vector<std::string> lines = echo.Lines();
    const std::string lookup = "SELECT * from sautorizacion('  " + wxString(code.clave).Lower().ToStdString() + " ');";
    const std::string mark = "query select * from uautorizacionestatus(" + std::to_string(code.id) + ", 3, 0);";
    auto atLookup = std::find(lines.begin(), lines.end(), lookup);
    auto atMark = std::find(lines.begin(), lines.end(), mark);
    ASSERT_NE(atLookup, lines.end()) << echo.Text();
    ASSERT_NE(atMark, lines.end()) << echo.Text();
    EXPECT_LT(atLookup, atMark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AutorizacionID" + std::to_string(code.id)), lines.end());
}

TEST_F(PideAutorizacionTest, UsedUnknownEmptyOrCraftedCodesAreRefusedAlike)
{
    const Codigo used = IssueCode();
    {
        auto p = Prompt();
        p->Clave()->ChangeValue(used.clave);
        SendCommand(p.get(), dlgPideAutorizacion::kGuardar);
        ASSERT_EQ(gAutorizacionID, used.id);
    }
    const Codigo unused = IssueCode(); // a code a crafted text would have to match
    const std::string rows = Scalar("SELECT count(*) || '/' || sum(utilizada) FROM autorizacion");
    for (const char* typed : {used.clave.c_str(), "ZZZZZZZZZZ", "", "x' or '1'='1", "%"}) {
        SCOPED_TRACE(typed);
        auto p = Prompt();
        p->Clave()->ChangeValue(wxString::FromUTF8(typed));
        wxTEST_DIALOG(SendCommand(p.get(), dlgPideAutorizacion::kGuardar), ExpectMessage("Error", kNoExiste));
        EXPECT_EQ(gAutorizacionID, 0);
        EXPECT_TRUE(p->IsShown());
        EXPECT_EQ(TransactionDepth, 0);
    }
    EXPECT_EQ(Scalar("SELECT count(*) || '/' || sum(utilizada) FROM autorizacion"), rows);
    EXPECT_EQ(Marked(unused.id), "0/0/0");
}

TEST_F(PideAutorizacionTest, ACodeUsedElsewhereBetweenLookUpAndMarkIsRefusedByTheServer)
{
    const Codigo code = IssueCode();
    auto p = Prompt(3, 0);
    p->Clave()->ChangeValue(code.clave);
    // Right after the look-up found the code free, another workstation uses it.
    PGconn* other = OpenConnection(false);
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    bool marked = false;
    OnEchoLine trigger("AutorizacionID" + std::to_string(code.id), [&] {
        PGresult* r =
            PQexec(other, ("select * from uautorizacionestatus(" + std::to_string(code.id) + ", 9, 0)").c_str());
        marked = PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
    });
    std::ostream sink(&trigger);
    SetQueryLogSink(&sink);
    wxTEST_DIALOG(SendCommand(p.get(), dlgPideAutorizacion::kGuardar), ExpectMessage("Error", kNoExiste));
    SetQueryLogSink(nullptr);
    PQfinish(other);
    EXPECT_TRUE(trigger.fired);
    EXPECT_TRUE(marked);
    // The mark was sent and refused: the server's refusal, not the look-up's.
    EXPECT_NE(trigger.str().find("query select * from uautorizacionestatus(" + std::to_string(code.id) + ", 3, 0);"),
              std::string::npos)
        << trigger.str();
    EXPECT_EQ(gAutorizacionID, 0);
    EXPECT_TRUE(p->IsShown());
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Marked(code.id), "1/9/0");
}
