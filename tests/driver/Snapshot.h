// Saving what a shown window draws on the screen, as a PNG file.
#pragma once
#include <wx/string.h>
#include <wx/window.h>

// Grabs the window's area of the screen; false when nothing could be saved.
bool SaveWindowSnapshot(wxWindow* window, const wxString& file);
