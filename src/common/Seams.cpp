// Default behaviour of the seams, and their test hooks.
#include "common/Seams.h"
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/mimetype.h>
#include <wx/utils.h>
#include "common/Session.h"

namespace {
// Filled only while NoOpen() holds, in call order with duplicates kept, until ClearOpenedDocuments
// empties it.
std::vector<wxString> gOpened;
std::function<int(const std::vector<wxString>&)> gRunHook;
std::function<bool(const std::string&, const std::string&, const std::string&)> gPrintHook;
std::function<void(int)> gEndHook;
std::function<wxDateTime()> gClockHook;

// Only the exact value "1" counts: "0", "true" or an unset variable give false. The environment is
// read on each call.
bool NoOpen()
{
    const char* v = std::getenv("ZELVO_NO_OPEN");
    return v && std::strcmp(v, "1") == 0;
}
} // namespace

void OpenDocument(const wxString& path)
{
    if (NoOpen()) {
        gOpened.push_back(path);
        return;
    }
    wxLaunchDefaultApplication(path);
}

const std::vector<wxString>& OpenedDocuments() { return gOpened; }
void ClearOpenedDocuments() { gOpened.clear(); }

void SetRunExternalProgramHook(std::function<int(const std::vector<wxString>&)> hook) { gRunHook = std::move(hook); }

int RunExternalProgram(const std::vector<wxString>& argv)
{
    if (gRunHook) return gRunHook(argv);
    if (argv.empty()) return -1;
    std::vector<std::string> args;
    for (const wxString& a : argv) args.push_back(std::string(a.utf8_str()));
    std::vector<char*> raw;
    // raw points into the strings of args, so it is filled only once args has stopped growing; a
    // reallocation would leave the pointers dangling.
    for (std::string& a : args) raw.push_back(&a[0]);
    raw.push_back(nullptr);
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execvp(raw[0], raw.data());
        // Reached only when execvp fails. _exit skips the exit handlers and static destructors the
        // child inherited from the parent.
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait; only then is it repeated.
        if (errno != EINTR) return -1;
    }
    // An exit code of 3 returns 3; 127 returns -1, even when the program itself ended with it.
    // Death by a signal also gives -1, below.
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    return -1;
}

void SetRawPrintHook(std::function<bool(const std::string&, const std::string&, const std::string&)> hook)
{
    gPrintHook = std::move(hook);
}

bool PrintingDisabled() { return NoOpen() || gPrintHook != nullptr; }

bool SendRawPrintJob(const std::string& queue, const std::string& jobName, const std::string& bytes)
{
    // The hook goes before NoOpen(), so it receives jobs even with ZELVO_NO_OPEN=1.
    if (gPrintHook) return gPrintHook(queue, jobName, bytes);
    if (NoOpen()) return true;
    cups_option_t* options = nullptr;
    int count = cupsAddOption("raw", "true", 0, &options);
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), jobName.c_str(), count, options);
    bool ok = job > 0;
    if (ok) ok = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, jobName.c_str(), CUPS_FORMAT_RAW, 1) ==
                 HTTP_STATUS_CONTINUE;
    if (ok) ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
    // A created job is finished even after a failed start or write: the call stands left of && so
    // a false ok cannot skip it.
    if (job > 0) ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK && ok;
    cupsFreeOptions(count, options);
    return ok;
}

void SetEndProcessHook(std::function<void(int)> hook) { gEndHook = std::move(hook); }

void EndProcess(int code)
{
    // A throwing hook leaves here, before the flushes and the exit.
    if (gEndHook) gEndHook(code);
    // Get(false) creates no configuration object when none exists yet.
    if (wxConfigBase* config = wxConfigBase::Get(false)) config->Flush();
    QueryLog().flush();
    std::exit(code);
}

void SetClockHook(std::function<wxDateTime()> hook) { gClockHook = std::move(hook); }
std::function<wxDateTime()> GetClockHook() { return gClockHook; }

wxDateTime CurrentTime() { return gClockHook ? gClockHook() : wxDateTime::Now(); }
