// Process-wide texts and integers.
#include "common/Globals.h"

// Defines the single instance of each process-wide variable.
wxString gUsuario, gSucursal, gBD, gServidor, gPuerto;
wxString gSerie;
int32_t gSucursalID = 0;
wxString gNombreSucursal, gRazonSocial, gHomoclave;
int32_t gNivelOperacion = 0;
wxString gVersion;
wxString gClaveCliente, gNombreCompletoCliente, gPaternoCliente, gMaternoCliente, gNombreCliente, gGrupoCliente;
wxString AccountSelection;
int32_t gAutorizacionID = 0;
int gAnchoCaracter = 0;
// Both references are bound to the integer above, so a write through any of the three names
// changes the same value.
int& DigitWidth = gAnchoCaracter;
int& gDigitWidth = gAnchoCaracter;
unsigned char gAlertaAbierta = 0;
