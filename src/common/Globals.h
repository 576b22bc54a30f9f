// Process-wide texts and integers: the login configuration, the session's branch and user, the choices of
// the searches. All start empty or 0.
#pragma once
#include <cstdint>
#include <wx/string.h>

// LoginConfiguration: the five keys of the configuration store.
extern wxString gUsuario, gSucursal, gBD, gServidor, gPuerto;
// The logged-in user's key, carried by every permission check and user stamp.
extern wxString gSerie;
// SessionSucursal: copied from the branch record at login.
extern int32_t gSucursalID;
extern wxString gNombreSucursal, gRazonSocial, gHomoclave;
extern int32_t gNivelOperacion;
extern wxString gVersion;
// ClientSelection: filled by the client search when a row is chosen.
extern wxString gClaveCliente, gNombreCompletoCliente, gPaternoCliente, gMaternoCliente, gNombreCliente, gGrupoCliente;
// AccountSelection: the ledger account code chosen in the account search.
extern wxString AccountSelection;
extern int32_t gAutorizacionID;
// Width in pixels of "0" in the sans-serif stock font; dialogs size fields as multiples of it.
extern int gAnchoCaracter;
extern int& DigitWidth;  // the same value under the name some dialogs use
extern int& gDigitWidth;
// Set while the collection alert window is open.
extern unsigned char gAlertaAbierta;
