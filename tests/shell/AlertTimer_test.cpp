// The collection alert test of the main frame's timer, driven through the clock seam.
#include <gtest/gtest.h>
#include "collections/dlgAlerta.h"
#include "common/Result.h"
#include "shell/FrameFixture.h"

namespace {
const char* kCount = "select count(*) from ralerta('ADM','17/05/2024');";
const char* kPermission = "select * from fpermisomodulo('ADM',807);";

int CountLines(const EchoCapture& echo, const std::string& line)
{
    int n = 0;
    for (const std::string& l : echo.Lines()) n += l == line;
    return n;
}
} // namespace

TEST_F(FrameTest, AlertTestRunsOnTheFirstTwoSecondsOfEveryTenthMinute)
{
    MakeFrame();
    Grant({807});
    struct Tick
    {
        int minute, second;
        bool runs;
    };
    const Tick ticks[] = {{20, 0, true}, {20, 1, true}, {20, 2, false}, {25, 0, false}, {0, 0, true}, {59, 0, false}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(std::to_string(t.minute) + ":" + std::to_string(t.second));
        SetTestClock(2024, 5, 17, 10, t.minute, t.second);
        EchoCapture echo;
        m_frame->RefreshStatusBar();
        EXPECT_EQ(CountLines(echo, kPermission), t.runs ? 1 : 0);
        EXPECT_EQ(CountLines(echo, kCount), t.runs ? 1 : 0);
        EXPECT_EQ(CountLines(echo, "Cantidad de atrasos 0"), t.runs ? 1 : 0);
    }
    EXPECT_EQ(gAlertaAbierta, 0);
}

TEST_F(FrameTest, UserWithoutTheAlertModuleSendsNoCount)
{
    MakeFrame();
    Grant({101});
    SetPendingAlerts(3, "17/05/2024");
    SetTestClock(2024, 5, 17, 10, 20, 0);
    EchoCapture echo;
    m_frame->RefreshStatusBar(); // a window would fail the test: none is expected
    EXPECT_EQ(CountLines(echo, kPermission), 1);
    EXPECT_EQ(CountLines(echo, kCount), 0);
}

TEST_F(FrameTest, PendingAlertsOpenTheWindowOnceWhileItIsOpen)
{
    MakeFrame();
    Grant({807});
    SetPendingAlerts(2, "17/05/2024");
    SetTestClock(2024, 5, 17, 10, 30, 0);
    EchoCapture echo;
    wxTEST_DIALOG(m_frame->RefreshStatusBar(), ExpectDialogClass("dlgAlerta", [this, &echo](wxDialog* d) {
                      EXPECT_EQ(gAlertaAbierta, 1);
                      EXPECT_EQ(d->GetParent(), m_frame);
                      // Later ticks while it is open neither ask nor open another.
                      echo.Clear();
                      SetTestClock(2024, 5, 17, 10, 30, 1);
                      m_frame->RefreshStatusBar();
                      EXPECT_EQ(CountLines(echo, kPermission), 0);
                      EXPECT_EQ(CountLines(echo, "select count(*) from ralerta('ADM','17/05/2024');"), 0);
                  }));
    EXPECT_EQ(gAlertaAbierta, 0);
    // Closed while the seconds still read 01: the next tick in that span opens it once more.
    echo.Clear();
    SetTestClock(2024, 5, 17, 10, 30, 1);
    wxTEST_DIALOG(m_frame->RefreshStatusBar(), ExpectDialogClass("dlgAlerta"));
    EXPECT_EQ(CountLines(echo, "Cantidad de atrasos 2"), 1);
    // Alerts of another day do not count.
    SetPendingAlerts(2, "16/05/2024");
    SetTestClock(2024, 5, 17, 10, 40, 0);
    m_frame->RefreshStatusBar();
    EXPECT_EQ(gAlertaAbierta, 0);
}

TEST_F(FrameTest, AlertTestSendsNothingInsideAnOpenTransaction)
{
    MakeFrame();
    Grant({807});
    SetPendingAlerts(1, "17/05/2024");
    SetTestClock(2024, 5, 17, 10, 39, 59);
    m_frame->RefreshStatusBar(); // the first tick after the login writes the connection
    SetTestClock(2024, 5, 17, 10, 40, 0);
    BeginTransaction();
    RunCommand("select 1;", Echo::None);
    {
        EchoCapture echo;
        m_frame->RefreshStatusBar();
        EXPECT_TRUE(echo.Lines().empty()) << echo.Text();
    }
    EXPECT_EQ(TransactionDepth, 1);
    RollbackTransaction();
    // Once the transaction is over the next tick of the span runs the test.
    SetTestClock(2024, 5, 17, 10, 40, 1);
    wxTEST_DIALOG(m_frame->RefreshStatusBar(), ExpectDialogClass("dlgAlerta"));
}

TEST_F(FrameTest, AlertTestKeepsTheResultAHandlerIsReading)
{
    MakeFrame();
    Grant({807});
    SetPendingAlerts(1, "17/05/2024");
    RunCommand("select 'fila del dialogo';", Echo::None);
    PGresult* kept = SessionResult;
    SetTestClock(2024, 5, 17, 10, 50, 0);
    wxTEST_DIALOG(m_frame->RefreshStatusBar(), ExpectDialogClass("dlgAlerta"));
    EXPECT_EQ(SessionResult, kept);
    EXPECT_STREQ(ResultValue(0, 0), "fila del dialogo");
}

TEST_F(FrameTest, FailedOrEmptyCountOpensNothing)
{
    MakeFrame();
    Grant({807});
    SetPendingAlerts(1, "17/05/2024");
    // The count fails on the server: read as 0.
    gSerie = "ERR";
    AdminExec("INSERT INTO zt_stub.permiso VALUES ('ERR', 807);");
    SetTestClock(2024, 5, 17, 10, 0, 0);
    EchoCapture echo;
    m_frame->RefreshStatusBar();
    EXPECT_EQ(CountLines(echo, "Cantidad de atrasos 0"), 1);
    EXPECT_EQ(gAlertaAbierta, 0);
    // No connection at all: the permission answer is not 1, nothing is counted.
    gSerie = "ADM";
    CloseSession();
    echo.Clear();
    SetTestClock(2024, 5, 17, 10, 0, 1);
    m_frame->RefreshStatusBar();
    EXPECT_EQ(CountLines(echo, kCount), 0);
}

TEST_F(FrameTest, AlertWindowWithNothingToShowIsNotShown)
{
    // The real alert window closes itself when it finds no rows; the frame then does not show it.
    gAlertaAbierta = 1;
    {
        dlgAlerta alert(nullptr, "ADM");
    }
    EXPECT_EQ(gAlertaAbierta, 0);
}
