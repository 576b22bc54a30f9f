// The login keys in the configuration store.
#include "shell/LoginKeys.h"
#include <wx/config.h>
#include "common/Globals.h"

// Carries the five login globals to and from the shared wxConfigBase object. Called before
// ReadLoginKeys, this makes missing keys get recorded as empty.
void OpenConfigurationStore() { wxConfigBase::Get()->SetRecordDefaults(true); }

void ReadLoginKeys()
{
    wxConfigBase* config = wxConfigBase::Get();
    // The path stays set on the shared object; WriteLoginKeys uses absolute names and does not
    // depend on it.
    config->SetPath("/Login");
    gUsuario = config->Read("Usuario", wxString());
    gSucursal = config->Read("Sucursal", wxString());
    gBD = config->Read("BD", wxString());
    gServidor = config->Read("Servidor", wxString());
    gPuerto = config->Read("Puerto", wxString());
    // Saves any defaults the reads recorded.
    config->Flush();
}

void WriteLoginKeys()
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Login/Usuario", gUsuario);
    config->Write("/Login/Sucursal", gSucursal);
    config->Write("/Login/BD", gBD);
    config->Write("/Login/Servidor", gServidor);
    config->Write("/Login/Puerto", gPuerto);
    config->Flush();
}
