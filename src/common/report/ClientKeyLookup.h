// ClientKeyLookup: the client-key field convention. A typed key is resolved by the database; an empty key
// opens the client search and takes the chosen client's key.
#pragma once
#include <wx/textctrl.h>
#include <wx/window.h>

class cCliente;

enum class ClientKeyResult
{
    Found,    // the client id is the key's client
    NotFound, // the key names no client (or the lookup failed): the client id is 0
    NoChoice  // the search was closed without a choice: nothing changed
};

// Resolves the key field into the window's client id. With a key typed the field is left as typed; from
// the search the chosen key is written into it. A key that names no client clears the client id: the caller
// clears whatever showed the previous client. When client is given it receives the client found.
ClientKeyResult ClientKeyLookup(wxWindow* parent, wxTextCtrl* keyField, long& clienteId, cCliente* client = nullptr);
