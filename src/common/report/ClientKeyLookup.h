// ClientKeyLookup: the client-key field convention. A typed key is resolved by the database; an empty key
// opens the client search and takes the chosen client's key. Its steps are shared with the client files'
// own lookups (clients/ClienteLookups.h).
#pragma once
#include <string>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/window.h>
#include "common/Session.h"

class cCliente;

enum class ClientKeyResult
{
    Found,    // the client id is the key's client
    NotFound, // the key names no client (or the lookup failed): the client id is 0
    NoChoice  // the search was closed without a choice: nothing changed
};

// Resolves the key field into the window's client id. With a key typed the field is left as typed; from
// the search the chosen key is written into it. A key that names no client clears the client id: the caller
// clears whatever showed the previous client. When client is given it receives the client found; when nombre
// is given it receives the name the windows show for him (fclientexclave's, asked again after the search).
ClientKeyResult ClientKeyLookup(wxWindow* parent, wxTextCtrl* keyField, long& clienteId, cCliente* client = nullptr,
                                wxString* nombre = nullptr);

// ---- The steps of the convention.

// Echoes "Busca cliente" and the field's text in capitals; returns that text in Latin-1 (blanks kept: only a
// text of no characters is empty).
std::string EchoClientKey(const wxTextCtrl* keyField);

// Shows the client search modally over parent and returns the chosen key with surrounding blanks removed;
// "" when the search was closed without a choice.
wxString ChooseClientKey(wxWindow* parent);

// The client of a typed key as fclientexclave gives it: column 0 the id (0 when no client has the key),
// column 1 the name the windows show (the razón social of a legal person).
struct ClientKeyMatch
{
    long clienteId = 0;
    wxString nombre;
};
// Runs "SELECT * from fclientexclave('%s');" (echoed bare, or as asked) with the Latin-1 key. Raises on a
// failed command.
ClientKeyMatch MatchClientKey(const std::string& latin1Key, Echo echo = Echo::Bare);

// The key search of the windows that list a client's records (F3): the typed key (Latin-1, as echoed) through
// MatchClientKey; when it is empty or names no client, "Presentar dialogo y seleccionar " and the client search,
// whose chosen key is written into the field and looked up again. Closed without a choice, the field gets
// emptyKey back. Returns the client found (id 0 when none). Raises on a failed lookup.
ClientKeyMatch SearchClientKey(wxWindow* parent, wxTextCtrl* keyField, const std::string& latin1Key,
                               const wxString& emptyKey);

// The client a window shows by key for a stored link (a user's, a guarantor's, a beneficiary's, a spouse's):
// the stored id and the key shown for it, empty when its read failed. A save resolves the key field again
// only once the field differs from what was shown, so a key that could not be read never becomes "no client".
class ShownClientKey
{
public:
    void Show(long clienteId, const wxString& key)
    {
        m_clienteId = clienteId;
        m_key = key;
    }
    // The stored client while the field still holds what was shown for it.
    bool Unchanged(const wxString& field) const { return field == m_key; }
    long ClienteId() const { return m_clienteId; }
    const wxString& Key() const { return m_key; }

private:
    long m_clienteId = 0;
    wxString m_key;
};
