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

namespace {

// The main window as it stands until the menus arrive: a bare frame that runs the login and carries the branch
// and the institution in its title.
wxFrame* CreateMainFrame()
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("ZELVO - Sistema de Gestión Financiera"),
                                 wxPoint(300, 100), wxSize(1024, 700), wxDEFAULT_FRAME_STYLE, "frame");
    frame->Centre(wxBOTH);
    frame->SetBackgroundColour(wxColour(255, 255, 255));
    {
        wxClientDC dc(frame);
        dc.SetFont(*wxSWISS_FONT);
        gAnchoCaracter = dc.GetTextExtent("0").GetWidth();
    }
    ReadLoginKeys();
    {
        MyLoginDialog login(frame);
        login.ShowModal();
    }
    frame->SetTitle(gSucursal + " - ZELVO ( " + gRazonSocial + " )");
    if (!SessionConnected) {
        frame->Destroy();
        EndProcess(1);
    }
    return frame;
}

} // namespace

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
    wxFrame* frame = CreateMainFrame();
    wxSplashScreen* splash = ShowSplash(frame);
    LogLine("gNivelOperacion" + std::to_string(gNivelOperacion));
    frame->Show();
    splash->Raise(); // above the frame even where no window manager keeps it there
    return frame;
}
