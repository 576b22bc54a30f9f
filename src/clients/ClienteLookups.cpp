// Client lookups by key, by id and by row of the client list.
#include "clients/ClienteLookups.h"
#include <cstdint>
#include <iterator>
#include <string>
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/cCliente.h"
#include <vector>
#include <wx/msgdlg.h>

namespace {

ClientKeyResult ClientNotFound(cCliente& cliente, int32_t& clienteId)
{
    cliente.Clear();
    cliente.NotFound = 1;
    clienteId = 0;
    return ClientKeyResult::NotFound;
}

// Loads the record by key: Found with its id, or NotFound (a failed load shows the server's message).
ClientKeyResult LoadClienteByClave(const std::string& latin1Key, cCliente& cliente, int32_t& clienteId)
{
    cliente.Clear();
    try {
        cliente.LoadByClave(latin1Key.c_str());
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return ClientNotFound(cliente, clienteId);
    }
    if (cliente.NotFound || cliente.ClienteID <= 0) return ClientNotFound(cliente, clienteId);
    clienteId = cliente.ClienteID;
    return ClientKeyResult::Found;
}

// The search path: the client search, its choice written into the field and loaded.
ClientKeyResult SearchCliente(wxWindow* parent, wxTextCtrl* keyField, cCliente& cliente, int32_t& clienteId,
                              bool typedKeyNotFound)
{
    LogLine("Presentar dialogo y seleccionar ");
    const wxString chosen = ChooseClientKey(parent);
    if (chosen.empty())
        return typedKeyNotFound ? ClientNotFound(cliente, clienteId) : ClientKeyResult::NoChoice;
    keyField->ChangeValue(chosen);
    return LoadClienteByClave(ToLatin1CString(chosen), cliente, clienteId);
}

} // namespace

ClientKeyResult FindCliente(wxWindow* parent, wxTextCtrl* keyField, cCliente& cliente, int32_t& clienteId)
{
    const std::string key = EchoClientKey(keyField);
    if (key.empty()) return SearchCliente(parent, keyField, cliente, clienteId, false);

    LogLine("Buscar cliente en base a la captura ");
    ClientKeyMatch match;
    try {
        match = MatchClientKey(key);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return ClientNotFound(cliente, clienteId);
    }
    if (match.clienteId <= 0) return SearchCliente(parent, keyField, cliente, clienteId, true);

    // The id is fclientexclave's even when the record cannot be loaded by the key.
    LoadClienteByClave(key, cliente, clienteId);
    clienteId = static_cast<int32_t>(match.clienteId);
    return ClientKeyResult::Found;
}

wxString FindClaveCliente(int32_t clienteId)
{
    LogLine("ClienteID -> " + std::to_string(clienteId));
    const std::string command = FormatCommand("select * from fbuscaclavecliente(%li)", static_cast<long>(clienteId));
    wxString clave;
    try {
        RunCommand(command, Echo::None);
        LogLine(command);
        if (ResultRows() > 0) clave = ResultString(0, 0);
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        LogLine(command);
        ShowErrorBox(e.Text());
    }
    return clave;
}

bool FindClienteId(const wxString& clave, int32_t& clienteId)
{
    LogLine("Busca cliente");
    LogLine(ToLatin1CString(clave));
    if (clave.empty()) {
        LogLine("Presentar dialogo y seleccionar ");
        return false;
    }
    LogLine("Busca cliente por grupo");
    const std::string command = FormatCommand("select * from fbuscaclienteid('%s')", clave);
    bool found = false;
    try {
        RunCommand(command, Echo::None);
        LogLine(command);
        if (ResultRows() > 0) {
            clienteId = ResultInt(0, 0);
            found = true;
        }
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        LogLine(command);
        ShowErrorBox(e.Text());
    }
    return found;
}

const cCliente* FindClienteByRow(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= CatalogoClientes.size()) return nullptr;
    return &std::next(CatalogoClientes.rbegin(), row)->second;
}

namespace {
// The notices a select lists (at most so many), each in its own box. They are all read before the first box:
// its modal loop lets the frame's timer use the session.
void ShowNotices(const std::string& command, size_t most)
{
    LogLine(command);
    std::vector<wxString> notices;
    try {
        RunCommand(command, Echo::None);
        for (int r = 0; r < ResultRows() && notices.size() < most; ++r) notices.push_back(ResultString(r, 0));
    } catch (const ZelvoError&) {
    }
    SetSessionResult(nullptr);
    for (const wxString& notice : notices) {
        LogLine("Encontro aviso Mostrarlo");
        wxMessageDialog box(nullptr, notice, "AVISO", wxOK | wxICON_INFORMATION);
        box.ShowModal();
    }
}
} // namespace

void ShowClientNotices(long clienteId)
{
    ShowNotices(FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE';", clienteId), SIZE_MAX);
}

void ShowFirstClientNotice(long clienteId)
{
    ShowNotices(FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE' AND FECHAVENCIMIENTO>=CURRENT_DATE;",
                              clienteId),
                1);
}
