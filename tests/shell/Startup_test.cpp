// Start-up as the program runs it: the login window first, then the main window titled with the branch and
// the institution, the splash screen and the operation level echoed; no connection ends the process with 1.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/app.h>
#include <wx/splash.h>
#include "common/Globals.h"
#include "common/Session.h"
#include "model/UserTestSupport.h"
#include "shell/ShellTestSupport.h"
#include "shell/Startup.h"
#include "support/Capture.h"

namespace {

class StartupTest : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CloseSession();
        m_work = std::make_unique<WorkDir>();
        m_store = std::make_unique<TempStore>();
    }
    void TearDown() override
    {
        m_store.reset();
        m_work.reset();
        UserDbTest::TearDown();
    }

    std::unique_ptr<WorkDir> m_work;
    std::unique_ptr<TempStore> m_store;
};

} // namespace

TEST_F(StartupTest, TheDemoLoginReachesTheMainWindow)
{
    // The keys scripts/run writes for the demo branch.
    wxConfigBase* config = m_store->Config();
    config->Write("/Login/Usuario", wxString(DemoLogin("LOGIN_USER")));
    config->Write("/Login/Sucursal", wxString(DemoLogin("LOGIN_BRANCH")));
    config->Write("/Login/BD", wxString(m_dbName));
    config->Write("/Login/Servidor", wxString::FromUTF8(TestEnv("ZELVO_PGHOST")));
    config->Write("/Login/Puerto", wxString::FromUTF8(TestEnv("ZELVO_PGPORT")));

    PrepareApplication(*wxTheApp);
    EXPECT_EQ(gVersion, "1.0.15");
    EXPECT_EQ(wxTheApp->GetAppName(), "zelvo");
    EchoCapture echo;
    wxFrame* frame = nullptr;
    wxTEST_DIALOG(frame = OpenMainWindow(), LoginWith(DemoLogin("LOGIN_USER"), DemoLogin("LOGIN_PASSWORD")));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "MATRIZ - ZELVO ( CAJA POPULAR SAN RAFAEL, S.C. DE A.P. DE R.L. DE C.V. )");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(SessionConnected, 1);
    EXPECT_GT(gAnchoCaracter, 0);
    EXPECT_NE(echo.Text().find("\ngNivelOperacion2\n"), std::string::npos);
    bool splash = false;
    // Asked of the class information: wxDynamicCast would first cast every child down to a splash screen.
    for (wxWindow* child : frame->GetChildren()) splash = splash || child->IsKindOf(wxCLASSINFO(wxSplashScreen));
    EXPECT_TRUE(splash);
    EXPECT_EQ(m_store->Text().find(DemoLogin("LOGIN_PASSWORD")), std::string::npos);
    frame->Destroy();
}

TEST_F(StartupTest, NoConnectionEndsWithCode1AndTheKeysAreRecorded)
{
    PrepareApplication(*wxTheApp);
    int code = -1;
    wxTEST_DIALOG(code = EndCode([] { OpenMainWindow(); }), wxExpectDismissableModal<MyLoginDialog>(wxID_CANCEL));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(SessionConnected, 0);
    // A first start leaves the five keys in the store, empty.
    EXPECT_EQ(m_store->Text(), "[Login]\nUsuario=\nSucursal=\nBD=\nServidor=\nPuerto=\n");
}
