// The road from the process entry to the shown main window.
#pragma once
#include <wx/app.h>
#include <wx/frame.h>

// Image handlers, vendor and application name ("zelvo", the configuration store's name), the version text,
// the store's recording of defaults, and no connection yet.
void PrepareApplication(wxApp& app);
// Builds the main window, which runs the login (the process ends there when it does not connect), then shows
// the splash screen and the main window.
wxFrame* OpenMainWindow();
