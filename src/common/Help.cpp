// The help book.
#include "common/Help.h"
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include "common/Resources.h"

// Keeps the one help controller of the program; creating it again first deletes the earlier one.
wxHtmlHelpController* HelpController = nullptr;

void CreateHelpController()
{
    // wxFileSystem keeps a handler once added, so a recreated controller must not add another.
    static bool archivesReadable = false;
    if (!archivesReadable) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        archivesReadable = true;
    }
    DeleteHelpController();
    HelpController = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr);
    HelpController->AddBook(wxFileName(ResourcePath("ayuda.zip")), false);
}

void DeleteHelpController()
{
    delete HelpController;
    HelpController = nullptr;
}

namespace {
int lastTopic = -1;
}

void ShowHelpTopic(int topic)
{
    // Recorded before the controller is tested, so the topic is known even without one.
    lastTopic = topic;
    if (HelpController) HelpController->Display(topic);
}

int LastHelpTopic() { return lastTopic; }
