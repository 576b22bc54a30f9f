// dialogdriver: logs in like the program (the configured keys, the password from ZELVO_PASSWORD), builds
// the main frame, then constructs one registered dialog by class name with the frame as parent and shows
// it. With --snapshot FILE it saves the drawn window and closes it. Message boxes are printed as
// "[caption] text" and answered (Yes/OK, or No/Cancel with --answer no).
//
//   dialogdriver --list
//   dialogdriver [--snapshot FILE] [--id N] [--row N] [--text T] [--answer yes|no] CLASS
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <iostream>
#include <memory>
#include <unistd.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>
#include "common/Globals.h"
#include "common/Process.h"
#include "common/Session.h"
#include "driver/DialogRegistry.h"
#include "driver/DriverBoxes.h"
#include "driver/Snapshot.h"
#include "shell/ShellServices.h"
#include "shell/TopFrame.h"

namespace {

// A crash prints its stack before the process dies, so that a test that sees one (many drivers run at once,
// on loaded machines) shows where it happened. Only calls that are safe in a signal handler.
void PrintStackAndDie(int sig)
{
    static const char header[] = "dialogdriver: fatal signal, stack:\n";
    if (write(STDERR_FILENO, header, sizeof header - 1) < 0) {}
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void PrintStackOnCrash()
{
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer reports crashes itself
    void* frames[1];
    backtrace(frames, 1); // loads the unwinder now: the handler must not
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) std::signal(sig, PrintStackAndDie);
#endif
}

class DriverApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

struct Options
{
    bool list = false;
    bool yes = true;
    wxString snapshot;
    wxString className;
    DriverArgs args;
};

int Usage()
{
    std::cerr << "usage: dialogdriver --list | [--snapshot FILE] [--id N] [--row N] [--text T] [--answer yes|no] CLASS\n";
    return 2;
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](wxString& out) {
            if (i + 1 >= argc) return false;
            out = wxString::FromUTF8(argv[++i]);
            return true;
        };
        wxString v;
        if (a == "--list") o.list = true;
        else if (a == "--snapshot") { if (!value(o.snapshot)) return false; }
        else if (a == "--id") { if (!value(v) || !v.ToLong(&o.args.id)) return false; }
        else if (a == "--row") { if (!value(v) || !v.ToLong(&o.args.row)) return false; }
        else if (a == "--text") { if (!value(o.args.text)) return false; }
        else if (a == "--answer") { if (!value(v)) return false; o.yes = v != "no"; }
        else if (!a.empty() && a[0] == '-') return false;
        else o.className = wxString::FromUTF8(a.c_str());
    }
    return o.list || !o.className.empty();
}

// Saves the drawn dialog once it has been on screen for a moment, then closes it.
class SnapshotTimer : public wxTimer
{
public:
    SnapshotTimer(wxDialog* dialog, const wxString& file) : m_dialog(dialog), m_file(file) {}
    bool saved = false;
    void Notify() override
    {
        saved = SaveWindowSnapshot(m_dialog, m_file);
        m_dialog->EndModal(wxID_CANCEL);
    }

private:
    wxDialog* m_dialog;
    wxString m_file;
};

int Drive(const Options& o)
{
    const DriverEntry* entry = FindRegisteredDialog(o.className);
    if (!entry) {
        std::cerr << "dialogdriver: no registered dialog " << o.className.utf8_str() << "\n";
        return 2;
    }
    DriverBoxes boxes(std::cout, o.yes);
    const char* password = std::getenv("ZELVO_PASSWORD");
    auto* frame = new TopFrame([password](TopFrame*) { return LoginWithPassword(wxString::FromUTF8(password ? password : "")); });
    // The driver opens one window and leaves; the frame's alert test would only get in its way.
    frame->Timer().Stop();
    frame->InitHelp();
    frame->Show();

    wxDialog* dialog = entry->make(frame, o.args);
    std::cout << "Ventana: " << o.className.utf8_str() << " \"" << dialog->GetTitle().utf8_str() << "\"" << std::endl;
    int status = 0;
    if (!o.snapshot.empty()) {
        SnapshotTimer timer(dialog, o.snapshot);
        timer.StartOnce(500);
        dialog->ShowModal();
        if (!timer.saved) {
            std::cerr << "dialogdriver: could not save " << o.snapshot.utf8_str() << "\n";
            status = 1;
        }
    } else {
        dialog->ShowModal();
    }
    dialog->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    CloseSession();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    PrintStackOnCrash();
    Options o;
    if (!Parse(argc, argv, o)) return Usage();
    if (o.list) {
        for (const DriverEntry& e : RegisteredDialogs()) std::cout << e.className.utf8_str() << "\n";
        return 0;
    }
    wxApp::SetInstance(new DriverApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::cerr << "dialogdriver: cannot start the toolkit (is DISPLAY set?)\n";
        return 2;
    }
    wxTheApp->SetAppName("zelvo");
    wxTheApp->CallOnInit();
    InitProcessLocale();
    PrepareProcessMemory();
    wxInitAllImageHandlers();
    wxConfigBase::Get()->SetRecordDefaults(true);
    gVersion = "1.0.15";
    int status = Drive(o);
    wxEntryCleanup();
    return status;
}
