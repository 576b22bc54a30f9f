// Stand-in windows: a dialog whose own subsystem is not built yet shows one line saying so.
#pragma once
#include <wx/dialog.h>

// The text every stand-in window shows.
extern const char* const kPlaceholderText;

// Fills a freshly created dialog with the notice and an OK button, fits and centres it.
void BuildPlaceholderWindow(wxDialog* dialog);
