// Start-up: application settings, main window with the login, splash screen.
#include "shell/Startup.h"
#include <string>
#include <wx/dcclient.h>
#include <wx/image.h>
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "shell/LoginKeys.h"
#include "shell/MyLoginDialog.h"
#include "shell/Splash.h"
#include "shell/TopFrame.h"


void PrepareApplication(wxApp& app)
{
    wxInitAllImageHandlers();
    app.SetVendorName("ZELVO");
    app.SetAppName("zelvo");
    gVersion = "1.0.15";
    OpenConfigurationStore();
    SessionConnected = 0;
}

wxFrame* OpenMainWindow()
{
    TopFrame* frame = new TopFrame();
    frame->InitHelp();
    wxSplashScreen* splash = ShowSplash(frame);
    LogLine("gNivelOperacion" + std::to_string(gNivelOperacion));
    frame->Show();
    splash->Raise(); // above the frame even where no window manager keeps it there
    return frame;
}
