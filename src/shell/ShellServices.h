// What the main frame takes from the login, the module permissions and the catalogue cache.
#pragma once
#include <string>
#include <wx/string.h>

class TopFrame;
class cPermisoModulo;

// The login window over the frame, shown modally; true when this attempt connected.
bool RunLogin(TopFrame* frame);
// The same login without a window, for the dialog driver: the configured keys and this password.
bool LoginWithPassword(const wxString& password);

// Asks the database whether the serie holds the module; the answer 1 allows. Fills the permission record.
int CheckModuleAccess(const std::string& serie, int module, cPermisoModulo& permiso);
// The permission record every menu command fills.
extern cPermisoModulo gPermisoModulo;

// Fills every catalogue map; run after each successful login.
void LoadCatalogs();
