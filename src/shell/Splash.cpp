// The splash screen.
#include "shell/Splash.h"
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/splash.h>
#include "common/Resources.h"
#include "shell/Pictures.h"

// Starts from the picture SplashPicture gives and replaces it only when the PNG both exists and
// loads; wxLogNull keeps a failed load from raising a log message, so a damaged file still leaves
// a splash to show.
wxSplashScreen* ShowSplash(wxWindow* parent)
{
    wxBitmap picture = SplashPicture();
    wxString file = ResourcePath("splash.png");
    if (wxFileExists(file)) {
        wxLogNull quiet;
        wxBitmap fromFile;
        if (fromFile.LoadFile(file, wxBITMAP_TYPE_PNG)) picture = fromFile;
    }
    // The splash screen owns itself and goes away after 3000 ms.
    return new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 3000, parent, wxID_ANY,
                              wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
}
