// The splash screen shown for three seconds once the login has connected.
#pragma once
#include <wx/splash.h>
#include <wx/window.h>

// "splash.png" from the resources replaces the built-in picture when it exists.
// It owns itself and goes away after 3000 ms.
wxSplashScreen* ShowSplash(wxWindow* parent);
