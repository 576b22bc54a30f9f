// Resource files (images, help book, blank forms) live in the resource folder, never in the working
// directory: $ZELVO_RESOURCES, else "resources" beside the program, else the source tree's.
#pragma once
#include <wx/string.h>

wxString ResourceDir();
wxString ResourcePath(const wxString& name);
