// The seams through which the program causes effects that tests must not: opening files, running external
// programs, printing, ending the process, and reading the clock. Each has one default and one test hook.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

// The system's "open" action on a generated file. With ZELVO_NO_OPEN=1 in the environment (or a hook set)
// the file is recorded instead of opened.
void OpenDocument(const wxString& path);
const std::vector<wxString>& OpenedDocuments();
void ClearOpenedDocuments();

// Runs an external program with an argument list (no command interpreter) and waits; returns its exit
// status, or -1 when it could not be started.
int RunExternalProgram(const std::vector<wxString>& argv);
void SetRunExternalProgramHook(std::function<int(const std::vector<wxString>&)> hook);

// A raw print job: the bytes, the queue and the job name. Returns false when the job could not be sent.
bool SendRawPrintJob(const std::string& queue, const std::string& jobName, const std::string& bytes);
void SetRawPrintHook(std::function<bool(const std::string&, const std::string&, const std::string&)> hook);
// True when printing is switched off (tests): page printing is then skipped by its callers.
bool PrintingDisabled();

// Ends the process with an exit code. Tests set a hook that throws ProcessEnded instead.
[[noreturn]] void EndProcess(int code);
void SetEndProcessHook(std::function<void(int)> hook); // the hook must not return
struct ProcessEnded
{
    int code;
};

// The workstation clock.
wxDateTime CurrentTime();
void SetClockHook(std::function<wxDateTime()> hook); // an empty hook restores the real clock
std::function<wxDateTime()> GetClockHook();
