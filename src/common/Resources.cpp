// Resource folder lookup.
#include "common/Resources.h"
#include <cstdlib>
#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString ResourceDir()
{
    // A variable set to an empty text counts as not set; any other value is used without checking
    // that the folder exists.
    if (const char* env = std::getenv("ZELVO_RESOURCES"); env && *env) return wxString::FromUTF8(env);
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    wxString beside = exe.GetPath() + "/resources";
    if (wxFileName::DirExists(beside)) return beside;
    // The last resort is a path fixed when the program was built, returned untested.
    return wxString::FromUTF8(ZELVO_SOURCE_RESOURCES);
}

wxString ResourcePath(const wxString& name) { return ResourceDir() + "/" + name; }
