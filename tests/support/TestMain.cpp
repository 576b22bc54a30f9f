// Test main: starts the toolkit (under the virtual display), the process locale and the test hooks.
#include <gtest/gtest.h>
#include <cstring>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include "common/Process.h"
#include "common/Seams.h"
#include "support/DialogInput.h"
#include <X11/Xlib.h>
#include <unistd.h>

namespace {

class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// A failed toolkit assertion (also an unmet wx/testing.h expectation) fails the running test.
void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion " << cond.utf8_str() << " in " << func.utf8_str() << ": "
                                          << msg.utf8_str();
}

// Windows a test destroyed itself go when it ends, as the idle time would delete them in the program.
class DeleteDestroyedWindows : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { DeletePendingWindows(); }
};

} // namespace

int main(int argc, char** argv)
{
    // Listing the tests (ctest's discovery) needs no display; look before gtest consumes its flags.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();

    // A virtual display shared with other runs can refuse a connection for a moment: wait and try again
    // rather than fail the test.
    // Log to stderr from the start: a failed attempt's message must not come back later as a modal box.
    wxLog::DontCreateOnDemand();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    bool started = false;
    for (int attempt = 0; attempt < 20 && !started; ++attempt) {
        if (attempt > 0) usleep(300000);
        if (Display* d = XOpenDisplay(nullptr)) {
            XCloseDisplay(d);
        } else {
            continue;
        }
        wxApp::SetInstance(new TestApp);
        started = wxEntryStart(wxArgc, wxArgv);
    }
    if (!started) {
        fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->SetAppName("zelvo-test");
    wxTheApp->CallOnInit();
    InitProcessLocale();
    PrepareProcessMemory();
    wxSetAssertHandler(AssertToFailure);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    SetEndProcessHook([](int code) { throw ProcessEnded{code}; });
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeleteDestroyedWindows);
    int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
