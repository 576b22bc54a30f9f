// The save of a client file and the rules the natural- and legal-person files share: texts stored in
// capitals, the write in step with CatalogoClientes, the key the status and branch choices show, and the
// spouse's key.
#pragma once
#include <cstdint>
#include <string>
#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/textctrl.h>

class cCliente;

// The slot of CatalogRowCounts that counts the clients of CatalogoClientes.
const int kClientesSlot = 34;

// A typed text as a client file stores it, in Latin-1: the letters a to z in capitals, every other character
// (ñ and accented letters included) as typed.
std::string ExpedienteText(const wxString& typed);
// The same for a field shown with the stored text: while it shows that text, the stored text as it is (a file
// saved with other changes must not put a mail or remarks stored in small letters into capitals).
std::string ExpedienteText(const wxString& typed, const char* stored);

// Writes a client file whose fields have been copied into the record:
// - nothing changed (modified byte clear): nothing is asked or shown;
// - otherwise the record is validated, "Registrar ?" is asked, and on Yes it is inserted (new) or updated,
//   and CatalogoClientes gets a copy under its id (a new one adds 1 to the client count).
// A failed check or command rolls back and is shown under "Error"; the record keeps what was copied into it.
// True only when the record was written (the window then closes).
bool SaveExpediente(cCliente& cliente);
// SaveExpediente, and the window closed with OK (given OK when it is not modal) when the record was written.
void SaveExpedienteAndClose(wxDialog* dialog, cCliente& cliente);

// The key rule of the "Estatus:" choice, after the record took its new status: status 2 with an empty or
// one-blank "Clave:" gives the record the branch's next key and shows the next key in the field (each asked
// of the server); a real key is kept. Status 1 or 4 shows one blank. A refused next key shows the server's
// message and leaves the field and the record as they were.
void ApplyEstatusClave(cCliente& cliente, wxTextCtrl* clave);

// The key rule of the "Sucursal:" choice, after the record took its new branch: under status 2 the field
// shows that branch's next key. A refused next key shows the server's message and leaves the field as it was.
void ApplySucursalClave(cCliente& cliente, wxTextCtrl* clave);

// The spouse's id from the key typed in the spouse's "Clave:" (looked up in capitals): 0 for an empty key;
// a key that names no client also gives 0 and says "La clave <key> no corresponde a un cliente". A failed
// lookup raises.
int32_t ClienteIdOfTypedKey(const wxString& typed);
