// The splash screen shown for three seconds once the login has connected.
#pragma once
#include <wx/window.h>

// "splash.png" from the resources replaces the built-in picture when it exists.
void ShowSplash(wxWindow *parent);
