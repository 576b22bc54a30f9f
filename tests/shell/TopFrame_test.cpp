// The main frame: start-up, title and status bar, the command road with its permission check, "Conectar",
// "&Salir", help, about box and a screenshot of the main window.
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include "collections/dlgAlerta.h"
#include "common/Resources.h"
#include "common/Result.h"
#include "driver/Snapshot.h"
#include "shell/FrameFixture.h"
#include "shell/Help.h"
#include "shell/MenuCommands.h"
#include "shell/wxImagePanel.h"
#include "shell/wxZelvoAbout.h"

namespace {
// The buffer utf8_str() returns is a temporary, so its bytes are copied into the string before it
// dies.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// Counts whole-line matches only, each true comparison adding 1, so a longer line that merely
// contains the text does not count.
int CountLines(const EchoCapture& echo, const std::string& line)
{
    int n = 0;
    for (const std::string& l : echo.Lines()) n += l == line;
    return n;
}
} // namespace

TEST_F(FrameTest, StartUpTitleStatusBarAndBackground)
{
    // The clock is fixed before the frame is built, because its field must already read 09:41:07
    // with no refresh called.
    SetTestClock(2024, 5, 17, 9, 41, 7);
    EchoCapture echo;
    gNivelOperacion = 1;
    MakeFrame();
    EXPECT_EQ(SessionConnected, 1);
    EXPECT_EQ(Utf8(m_frame->GetTitle()), Utf8(gSucursal + " - ZELVO ( " + gRazonSocial + " )"));
    EXPECT_GT(gAnchoCaracter, 0);

    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetFieldsCount(), 3);
    // wxWidgets reads a negative width as a share of the space left over and a positive one as
    // pixels, so this field takes what the other two leave.
    EXPECT_EQ(status->GetStatusWidth(0), -2);
    EXPECT_EQ(status->GetStatusWidth(1), 500);
    // The clock's 80 pixels grow only as far as the time needs beside the size grip.
    EXPECT_GE(status->GetStatusWidth(2), 80);
    // The last field must hold the time's text plus a square the height of the bar, with at most
    // 16 pixels to spare. With a text of 60 and a bar of 24 the width lies between 84 and 100;
    // with 40 and 20 both bounds meet at 80.
    EXPECT_GE(status->GetStatusWidth(2), status->GetTextExtent("00:00:00").x + status->GetSize().y);
    EXPECT_LE(status->GetStatusWidth(2), std::max(80, status->GetTextExtent("00:00:00").x + status->GetSize().y + 16));
    EXPECT_EQ(Utf8(status->GetName()), "status_line");
    EXPECT_EQ(Utf8(status->GetStatusText(2)), "09:41:07");
    // The connection appears on the first tick after the login, once.
    EXPECT_EQ(Utf8(status->GetStatusText(1)), "");
    SetTestClock(2024, 5, 17, 9, 41, 8);
    // Two refreshes in the same fixed second: the first fills the connection field, the second
    // must not write it again, which the count of 1 below proves.
    m_frame->RefreshStatusBar();
    m_frame->RefreshStatusBar();
    EXPECT_EQ(Utf8(status->GetStatusText(2)), "09:41:08");
    EXPECT_EQ(Utf8(status->GetStatusText(1)),
              Utf8("Servidor: " + gServidor + "\\\\" + gBD + "  Usuario: " + gUsuario + "  Sucursal: " + gSucursal));
    EXPECT_EQ(CountLines(echo, "Fijando status bar conexion"), 1);

    // Pruned for the session's level.
    wxMenu* trimestrales = FindSubMenu(m_frame->GetMenuBar(), "Trimestrales");
    // The level is read again after the login instead of relying on the 1 set above, so the
    // expected count follows whatever level the session ended with.
    const size_t expected = gNivelOperacion == 1 ? 5 : (gNivelOperacion == 2 || gNivelOperacion == 3) ? 7 : 8;
    EXPECT_EQ(trimestrales->GetMenuItemCount(), expected);

    ASSERT_NE(m_frame->Background(), nullptr);
    EXPECT_TRUE(m_frame->Background()->HasPicture());
    EXPECT_EQ(m_frame->Background()->GetParent(), m_frame);
}

TEST_F(FrameTest, TitleWithEmptyInstitutionName)
{
    MakeFrame();
    // "Conectar" rewrites the title even when its login fails.
    gRazonSocial = "";
    // The failure is switched on only after MakeFrame, which needs a working login to return a
    // frame.
    m_loginFails = true;
    Choose(1);
    EXPECT_EQ(Utf8(m_frame->GetTitle()), Utf8(gSucursal + " - ZELVO (  )"));
}

TEST_F(FrameTest, LoginWithoutConnectionEndsWithCodeOne)
{
    m_loginFails = true;
    // At start-up a failed login leaves MakeFrame by exception, so reaching the line after the
    // call is itself the failure.
    try {
        MakeFrame();
        ADD_FAILURE() << "the frame was built without a connection";
    } catch (const ProcessEnded& e) {
        // Cleared so that nothing later reaches a frame through this pointer after the start-up
        // was abandoned.
        m_frame = nullptr;
        EXPECT_EQ(e.code, 1);
    }
}

TEST_F(FrameTest, RefusedCommandShowsTheMessageAndAsksAgainEachTime)
{
    MakeFrame();
    // Module 102 is granted and 101 is not: command 2 asks for 101 and is refused, while command 3
    // opens its dialog.
    Grant({102});
    EchoCapture echo;
    wxTEST_DIALOG(Choose(2), ExpectMessage("Error", "No tiene acceso a la opción !!!"));
    wxTEST_DIALOG(Choose(2), ExpectMessage("Error", "No tiene acceso a la opción !!!"));
    // Two refusals must leave two permission queries, which shows that the first answer is not
    // kept for the second try.
    EXPECT_EQ(CountLines(echo, "select * from fpermisomodulo('ADM',101);"), 2);
    // The module next to it is held: its dialog opens.
    wxTEST_DIALOG(Choose(3), ExpectDialogClass("dlgUsuarioGrid"));
}

TEST_F(FrameTest, EveryPermittedCommandOpensItsDialogOverTheFrame)
{
    MakeFrame();
    // A set, since several rows may share a module; the rows are gathered first so that one Grant
    // covers every command tried below.
    std::set<int> modules;
    std::size_t count = 0;
    const MenuRow* rows = MenuTable(&count);
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].kind == MenuRow::Dialog || rows[i].kind == MenuRow::Hidden) modules.insert(rows[i].module);
    Grant(modules);
    int opened = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const MenuRow& row = rows[i];
        if (row.kind != MenuRow::Dialog && row.kind != MenuRow::Hidden) continue;
        SCOPED_TRACE(row.className);
        // A new capture for each row keeps the count at 1 per command; a shared one would add up
        // rows of the same module.
        EchoCapture echo;
        // The parent is checked inside the callback, while the dialog is still open.
        wxTEST_DIALOG(Choose(row.id), ExpectDialogClass(row.className, [this](wxDialog* d) {
                          EXPECT_EQ(d->GetParent(), m_frame);
                      }));
        EXPECT_EQ(CountLines(echo, "select * from fpermisomodulo('ADM'," + std::to_string(row.module) + ");"), 1);
        ++opened;
    }
    // Guards the loop itself: if rows dropped out of the table or changed kind, the checks above
    // would pass without running. Adding or removing a dialog command means changing this number.
    EXPECT_EQ(opened, 113);
    // Every dialog was destroyed when its modal loop returned.
    EXPECT_TRUE(m_frame->GetChildren().size() <= 3u) << m_frame->GetChildren().size();
}

TEST_F(FrameTest, ConectarLogsInAgainAndRewritesTitleAndStatusEvenWhenItFails)
{
    MakeFrame();
    wxStatusBar* status = m_frame->GetStatusBar();
    // Changed behind the frame's back, so the new names can appear in the title and status bar
    // only if "Conectar" rewrites them.
    gSucursal = "OTRA";
    gRazonSocial = "OTRA CAJA";
    m_loginFails = true;
    // Unlike at start-up, a failed login here does not end the process: Choose returns and the
    // frame stays usable.
    Choose(1);
    EXPECT_EQ(SessionConnected, 0);
    EXPECT_EQ(Utf8(m_frame->GetTitle()), "OTRA - ZELVO ( OTRA CAJA )");
    EXPECT_EQ(Utf8(status->GetStatusText(1)),
              Utf8("Servidor: " + gServidor + "\\\\" + gBD + "  Usuario: " + gUsuario + "  Sucursal: OTRA"));
    // A later successful "Conectar" connects again; the pruned menus stay as they were.
    gSucursal = "MATRIZ";
    m_loginFails = false;
    // Taken before the second login, so that pruning the menu a second time would show as a
    // smaller count.
    const size_t pruned = FindSubMenu(m_frame->GetMenuBar(), "Trimestrales")->GetMenuItemCount();
    Choose(1);
    EXPECT_EQ(SessionConnected, 1);
    EXPECT_EQ(FindSubMenu(m_frame->GetMenuBar(), "Trimestrales")->GetMenuItemCount(), pruned);
}

TEST_F(FrameTest, SalirWritesTheLoginKeysAndClosesTheHelp)
{
    MakeFrame();
    m_frame->InitHelp();
    ASSERT_NE(HelpController, nullptr);
    // Values that differ from those of the login, so finding them in the store proves that leaving
    // wrote the current globals.
    gServidor = "otro-servidor";
    gPuerto = "5499";
    Choose(wxID_EXIT);
    EXPECT_FALSE(m_frame->Timer().IsRunning());
    EXPECT_EQ(HelpController, nullptr);
    // Destroying a top-level window is deferred in wxWidgets: the frame is only queued here and
    // can still be asked about until idle processing deletes it.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(m_frame));
    wxConfigBase* c = wxConfigBase::Get();
    EXPECT_EQ(Utf8(c->Read("/Login/Servidor", "")), "otro-servidor");
    EXPECT_EQ(Utf8(c->Read("/Login/Puerto", "")), "5499");
    EXPECT_EQ(Utf8(c->Read("/Login/BD", "")), m_dbName);
    EXPECT_EQ(Utf8(c->Read("/Login/Sucursal", "")), "MATRIZ");
    EXPECT_EQ(Utf8(c->Read("/Login/Usuario", "")), DemoLogin("LOGIN_USER"));
    EXPECT_FALSE(c->HasEntry("/Login/Password"));
    // Deletes the queued frame now; the pointer dangles from then on and is cleared for that
    // reason.
    wxTheApp->ProcessIdle();
    m_frame = nullptr;
}

TEST_F(FrameTest, CloseBoxWritesNothing)
{
    MakeFrame();
    // Makes a write visible: had closing saved the keys, the store would hold this name instead of
    // the fixture's host.
    gServidor = "otro-servidor";
    m_frame->Close(true);
    EXPECT_EQ(Utf8(wxConfigBase::Get()->Read("/Login/Servidor", "")), FixtureEnv("ZELVO_PGHOST"));
    wxTheApp->ProcessIdle();
    m_frame = nullptr;
}

TEST_F(FrameTest, HelpBookAnswersEveryTopicNumberTheWindowsUse)
{
    MakeFrame();
    m_frame->InitHelp();
    ASSERT_NE(HelpController, nullptr);
    wxHtmlHelpData* data = HelpController->GetHelpData();
    ASSERT_EQ(data->GetBookRecArray().size(), 1u);
    const int topics[] = {12, 13, 14, 21, 22, 23, 25, 31, 32, 41, 42, 51, 52, 261, 262, 263, 331, 332, 333, 533,
                          601, 602, 842, 60907, 60908, 60909, 60910, 61003};
    wxFileSystem fs;
    for (int topic : topics) {
        SCOPED_TRACE(topic);
        wxString page = data->FindPageById(topic);
        ASSERT_FALSE(page.empty());
        // OpenFile hands over ownership and gives null when the page cannot be opened, so this
        // also catches a topic that maps to an absent page.
        std::unique_ptr<wxFSFile> file(fs.OpenFile(page));
        ASSERT_TRUE(file) << Utf8(page);
    }
    // An unknown number must give an empty page; otherwise the checks in the loop would prove
    // nothing.
    EXPECT_TRUE(data->FindPageById(99999).empty());
}

TEST_F(FrameTest, AboutBoxTextsAndTheAcercaCommand)
{
    // An unusual year, so that finding 2031 in the rights text shows it follows the test clock.
    SetTestClock(2031, 3, 14);
    gVersion = "1.0.15";
    MakeFrame();
    std::unique_ptr<wxZelvoAbout> about(MakeAboutBox(m_frame));
    EXPECT_EQ(Utf8(about->GetTitle()), "Acerca del Sistema Zelvo");
    EXPECT_EQ(Utf8(about->NameLabel()->GetLabel()), "Sistema Zelvo");
    EXPECT_EQ(Utf8(about->VersionLabel()->GetLabel()), "1.0.15");
    EXPECT_NE(Utf8(about->RightsLabel()->GetLabelText()).find("2031"), std::string::npos);
    EXPECT_FALSE(about->CreditsLabel()->GetLabelText().empty());
    EXPECT_EQ(about->Logo()->GetBitmap().GetWidth(), 294);
    EXPECT_EQ(about->Logo()->GetBitmap().GetHeight(), 151);
    // Creation by name works only if the class is registered with wxWidgets' class information and
    // has a default constructor; the caller owns the result.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject("wxZelvoAbout"));
    EXPECT_TRUE(wxDynamicCast(created.get(), wxZelvoAbout) != nullptr);

    // No credits: the toolkit's build text. A long notice wraps at the logo's width less 20 and grows the box.
    std::unique_ptr<wxZelvoAbout> plain(new wxZelvoAbout(m_frame, "About ", wxSize(400, 300)));
    plain->SetApplicationName("Sistema Zelvo");
    // The logo has to be set before ApplyTexts, because its width decides where the notice wraps:
    // 294 less 20 gives 274 pixels.
    plain->Logo()->SetBitmap(about->Logo()->GetBitmap());
    plain->ApplyTexts();
    EXPECT_EQ(Utf8(plain->CreditsLabel()->GetLabel()), Utf8(ToolkitBuildText()));
    EXPECT_EQ(Utf8(ToolkitBuildText()), std::string(Utf8(wxVERSION_STRING)) + "-GTK-Unicode build");
    // The height with the short notice is the baseline that the long one has to exceed.
    int shortHeight = plain->GetSize().GetHeight();
    plain->SetRightsText("Un aviso de derechos muy largo que ocupa varias lineas cuando se envuelve al ancho del logo.");
    plain->ApplyTexts();
    EXPECT_GT(plain->GetSize().GetHeight(), shortHeight);
    EXPECT_LE(plain->RightsLabel()->GetSize().GetWidth(), 294 - 20 + 1);

    wxTEST_DIALOG(Choose(116), ExpectDialogClass("wxZelvoAbout"));
}

TEST_F(FrameTest, ScreenshotOfTheMainWindow)
{
    SetTestClock(2024, 5, 17, 9, 41, 7);
    MakeFrame();
    m_frame->RefreshStatusBar();
    m_frame->Show();
    m_frame->Raise();
    wxMilliSleep(100);
    // Lets pending events run for some 400 ms, so that the window is shown and painted before it
    // is captured.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    ASSERT_TRUE(SaveWindowSnapshot(m_frame, "TopFrame.png"));
    wxImage shot("TopFrame.png", wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(shot.GetWidth(), m_frame->GetScreenRect().width);
    // The background picture is drawn: the middle of the client area is not plain white.
    wxPoint middle = m_frame->ClientToScreen(wxPoint(m_frame->GetClientSize().x / 2, m_frame->GetClientSize().y / 2)) -
                     m_frame->GetScreenRect().GetTopLeft();
    // Samples up to 41 points on a horizontal line through the middle, from 100 pixels left to 100
    // right in steps of 5, and stops at the first that is not pure white. One white spot in the
    // picture therefore does not fail the test.
    bool plain = true;
    for (int dx = -100; dx <= 100 && plain; dx += 5) {
        int x = middle.x + dx, y = middle.y;
        plain = shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 255 && shot.GetBlue(x, y) == 255;
    }
    EXPECT_FALSE(plain);
}

TEST(BackgroundReadAhead, ScalesOnceTheRoomIsKnownAndNotWhenItNeverIs)
{
    const wxString file = ResourcePath("fondo.png");
    // Stands for a window size not yet known: the read-ahead is started first and gets its size
    // through the future afterwards.
    std::promise<wxSize> room;
    std::shared_future<wxImagePanel::Picture> picture =
        wxImagePanel::ReadAhead(file, wxBITMAP_TYPE_PNG, room.get_future().share());
    room.set_value(wxSize(301, 199));
    const wxImagePanel::Picture& got = picture.get();
    ASSERT_TRUE(got.image.IsOk());
    ASSERT_EQ(got.scaled.GetSize(), wxSize(301, 199));
    // The same pixels the first paint would make itself.
    const wxImage expected = got.image.Scale(301, 199, wxIMAGE_QUALITY_NORMAL);
    // Compares 301 * 199 * 3 = 179697 bytes, three colour bytes per pixel; the size check before
    // it keeps memcmp within both buffers.
    EXPECT_EQ(std::memcmp(got.scaled.GetData(), expected.GetData(), 301 * 199 * 3), 0);
    ASSERT_TRUE(got.bitmap.IsOk());
    const wxImage drawn = got.bitmap.ConvertToImage();
    ASSERT_EQ(drawn.GetSize(), wxSize(301, 199));
    EXPECT_EQ(std::memcmp(drawn.GetData(), expected.GetData(), 301 * 199 * 3), 0);

    // Declared outside the block so that it outlives the promise. Destroying a promise without a
    // value breaks it, which releases anyone waiting for the size with an error; the picture must
    // then still arrive, loaded but neither scaled nor made into a bitmap.
    std::shared_future<wxImagePanel::Picture> unscaled;
    {
        std::promise<wxSize> never;
        unscaled = wxImagePanel::ReadAhead(file, wxBITMAP_TYPE_PNG, never.get_future().share());
    }
    EXPECT_TRUE(unscaled.get().image.IsOk());
    EXPECT_FALSE(unscaled.get().scaled.IsOk());
    EXPECT_FALSE(unscaled.get().bitmap.IsOk());
}
