// The client-key lookup shared by every window with a client-key field.
#include "common/report/ClientKeyLookup.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusqueda.h"
#include "model/cCliente.h"

namespace {

// The common end of ClientKeyLookup's failures, a key without a client as well as a caught error:
// the id is zeroed and the client object, when there is one, emptied, so neither goes on holding
// the previous client.
ClientKeyResult NotFound(long& clienteId, cCliente* client)
{
    clienteId = 0;
    if (client) client->Clear();
    return ClientKeyResult::NotFound;
}

} // namespace

std::string EchoClientKey(const wxTextCtrl* keyField)
{
    LogLine("Busca cliente");
    const std::string key = ToLatin1CString(keyField->GetValue().Upper());
    LogLine(key);
    return key;
}

wxString ChooseClientKey(wxWindow* parent)
{
    {
        // ShowModal's result is not looked at: the choice is read from gClaveCliente once the
        // block has destroyed the dialog, and a text empty after stripping counts as no choice.
        dlgBusqueda search(parent);
        search.ShowModal();
    }
    return gClaveCliente.Strip(wxString::both);
}

ClientKeyMatch MatchClientKey(const std::string& latin1Key, Echo echo)
{
    RunCommand(FormatCommand("SELECT * from fclientexclave('%s');", latin1Key), echo);
    ClientKeyMatch match;
    // Without a row, match keeps its defaults, id 0 and an empty name, which the callers test as
    // no client.
    if (ResultRows() > 0) {
        match.clienteId = static_cast<long>(ResultInt64(0, 0));
        match.nombre = ResultString(0, 1);
    }
    SetSessionResult(nullptr);
    return match;
}

ClientKeyResult ClientKeyLookup(wxWindow* parent, wxTextCtrl* keyField, long& clienteId, cCliente* client,
                                wxString* nombre)
{
    if (nombre) nombre->clear();
    const std::string key = EchoClientKey(keyField);
    if (key.empty()) {
        LogLine("Presentar dialogo y seleccionar ");
        const wxString chosen = ChooseClientKey(parent);
        // Leaves clienteId, client and the key field as they were; only nombre has been emptied
        // above.
        if (chosen.empty()) return ClientKeyResult::NoChoice;
        keyField->SetValue(chosen);
        // Loaded into a local first: the caller's client receives the record only once it was
        // found with a positive id.
        cCliente found;
        found.Clear();
        try {
            found.LoadByClave(ToLatin1CString(chosen).c_str());
            if (nombre && !found.NotFound) *nombre = MatchClientKey(ToLatin1CString(chosen)).nombre;
        } catch (const ZelvoError& e) {
            ShowErrorBox(e.Text());
            return NotFound(clienteId, client);
        }
        if (found.NotFound || found.ClienteID <= 0) return NotFound(clienteId, client);
        clienteId = found.ClienteID;
        LogLine(std::to_string(clienteId));
        if (client) client->CopyFrom(found);
        return ClientKeyResult::Found;
    }

    LogLine("Buscar cliente en base a la captura ");
    long id = 0;
    try {
        const ClientKeyMatch match = MatchClientKey(key);
        id = match.clienteId;
        if (nombre && id > 0) *nombre = match.nombre;
        if (id > 0 && client) {
            // The id is set after Clear and before Load, which is given no key and relies on the
            // object's own.
            client->Clear();
            client->ClienteID = static_cast<int32_t>(id);
            client->Load();
        }
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return NotFound(clienteId, client);
    }
    if (id <= 0) return NotFound(clienteId, client);
    clienteId = id;
    return ClientKeyResult::Found;
}

ClientKeyMatch SearchClientKey(wxWindow* parent, wxTextCtrl* keyField, const std::string& latin1Key,
                               const wxString& emptyKey)
{
    ClientKeyMatch match;
    if (!latin1Key.empty()) match = MatchClientKey(latin1Key);
    if (match.clienteId > 0) return match;
    LogLine("Presentar dialogo y seleccionar ");
    const wxString chosen = ChooseClientKey(parent);
    // ChangeValue, unlike SetValue, sends no text event, so the window's text handlers do not run
    // on this write.
    keyField->ChangeValue(chosen);
    if (chosen.empty()) {
        keyField->ChangeValue(emptyKey);
        return match;
    }
    // This second lookup is final: an id of 0 goes back to the caller and the search is not opened
    // again.
    return MatchClientKey(ToLatin1CString(chosen.Upper()));
}
