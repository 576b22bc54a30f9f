// The client files' save and shared rules.
#include "clients/ExpedienteSave.h"
#include <wx/msgdlg.h>
#include "common/Guarded.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "model/Catalogs.h"
#include "model/cCliente.h"

// Turns typed text into what a client file stores, writes the record with its catalog copy, and
// applies the key rules. The save and the two key rules guard their server calls and show a
// failure themselves; ClienteIdOfTypedKey lets it rise to its caller.
std::string ExpedienteText(const wxString& typed)
{
    std::string text = ToLatin1CString(typed);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string ExpedienteText(const wxString& typed, const char* stored)
{
    // Stored "Pago ok" left untouched stays so; edited to "Pago ok." it becomes "PAGO OK.".
    if (typed == FromLatin1(stored)) return stored;
    return ExpedienteText(typed);
}

bool SaveExpediente(cCliente& cliente)
{
    if (!cliente.Modified) return false;
    bool written = false;
    RunGuarded([&] {
        cliente.Validate();
        if (!AskRegistrar()) return;
        if (cliente.NotFound) {
            cliente.Insert();
            // Only after Insert, so a failed command leaves the catalog and the count alone.
            CatalogoClientes[cliente.ClienteID].CopyFrom(cliente);
            ++CatalogRowCounts[kClientesSlot];
        } else {
            cliente.Update();
            CatalogoClientes[cliente.ClienteID].CopyFrom(cliente);
        }
        // Reached only after a write; a No or a raise leaves it false.
        written = true;
    });
    return written;
}

void SaveExpedienteAndClose(wxDialog* dialog, cCliente& cliente)
{
    if (!SaveExpediente(cliente)) return;
    // EndModal is valid only for a modal dialog.
    if (dialog->IsModal()) dialog->EndModal(wxID_OK);
    else dialog->SetReturnCode(wxID_OK);
}

namespace {
bool IsBlankKey(const wxString& key) { return key.empty() || key == " "; }
} // namespace

void ApplyEstatusClave(cCliente& cliente, wxTextCtrl* clave)
{
    switch (cliente.EstatusClienteID) {
    case 2:
        if (!IsBlankKey(clave->GetValue())) return;
        RunGuarded([&] {
            // Both answers first, so a refusal leaves the record and the field as they were.
            const std::string forRecord = cliente.NextClave();
            const std::string shown = cliente.NextClave();
            cliente.SetClave(forRecord.c_str());
            clave->ChangeValue(FromLatin1(shown));
        });
        break;
    case 1:
    // Only the field changes; CopySharedFields carries the blank into the record.
    case 4: clave->ChangeValue(" "); break;
    default: break;
    }
}

void ApplySucursalClave(cCliente& cliente, wxTextCtrl* clave)
{
    if (cliente.EstatusClienteID != 2) return;
    // Unlike ApplyEstatusClave, this replaces a key already shown.
    RunGuarded([&] { clave->ChangeValue(FromLatin1(cliente.NextClave())); });
}

int32_t ClienteIdOfTypedKey(const wxString& typed)
{
    const std::string key = ExpedienteText(typed);
    // True for an empty key too, so neither reaches the server.
    if (key.find_first_not_of(' ') == std::string::npos) return 0; // a blank key names nobody
    cCliente found;
    found.Clear();
    found.LoadByClave(key.c_str());
    if (!found.NotFound) return found.ClienteID;
    wxMessageDialog box(nullptr, "La clave " + FromLatin1(key) + " no corresponde a un cliente",
                        wxString::FromUTF8("Información"), wxOK | wxICON_INFORMATION);
    box.ShowModal();
    return 0;
}
