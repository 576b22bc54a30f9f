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

ClientKeyResult NotFound(long& clienteId, cCliente* client)
{
    clienteId = 0;
    if (client) client->Clear();
    return ClientKeyResult::NotFound;
}

} // namespace

ClientKeyResult ClientKeyLookup(wxWindow* parent, wxTextCtrl* keyField, long& clienteId, cCliente* client)
{
    LogLine("Busca cliente");
    const std::string key = ToLatin1CString(keyField->GetValue().Upper());
    LogLine(key);
    if (key.empty()) {
        LogLine("Presentar dialogo y seleccionar ");
        {
            dlgBusqueda search(parent);
            search.ShowModal();
        }
        const wxString chosen = gClaveCliente.Strip(wxString::both);
        if (chosen.empty()) return ClientKeyResult::NoChoice;
        keyField->SetValue(chosen);
        cCliente found;
        found.Clear();
        try {
            found.LoadByClave(ToLatin1CString(chosen).c_str());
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
        RunCommand(FormatCommand("SELECT * from fclientexclave('%s');", key), Echo::Bare);
        if (ResultRows() > 0) id = static_cast<long>(ResultInt64(0, 0));
        SetSessionResult(nullptr);
        if (id > 0 && client) {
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
