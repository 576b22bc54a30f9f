// What the main frame takes from the login.
#pragma once
#include <functional>
#include <wx/string.h>

class TopFrame;

// The login window over the frame, shown modally; true when this attempt connected.
bool RunLogin(TopFrame* frame);
// The same login without a window, for the dialog driver: the configured keys and this password. A failed
// attempt shows its "Conexión" box; a refused check ends the process as the window's does.
bool LoginWithPassword(const wxString& password);

// Work of the main window's start-up that needs no connection (its menu bar): the log-in that connects next runs it
// on this thread while the server answers the connection, once. Given before the log-in step; nullptr withdraws it.
void SetWorkWhileConnecting(std::function<void()> work);
// Runs the work given, if it is still there, and forgets it.
void RunWorkWhileConnecting();
