// What the main frame takes from the login.
#pragma once
#include <wx/string.h>

class TopFrame;

// The login window over the frame, shown modally; true when this attempt connected.
bool RunLogin(TopFrame* frame);
// The same login without a window, for the dialog driver: the configured keys and this password. A failed
// attempt shows its "Conexión" box; a refused check ends the process as the window's does.
bool LoginWithPassword(const wxString& password);
