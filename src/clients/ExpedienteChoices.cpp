// The client files' lists and the handlers the two files share.
#include "clients/ExpedienteChoices.h"
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "clients/ExpedienteSave.h"
#include "common/Globals.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"
#include "model/cCliente.h"

// Fills the lists of the client files from the catalogues and writes what the user picks back into
// the cCliente record. The texts go into a list in map order, and a pick comes back either as a
// position, which is right only while list and map hold the same entries in the same order, or as
// a text, which is looked up again among the descriptions. The status list is filtered, so its
// picks are read by text. A status pick takes two steps in a fixed order: ChooseEstatus stores the
// id, then ApplyEstatus acts on the id the record holds.
wxArrayString Descriptions(const std::map<int32_t, cCatalogo>& catalog)
{
    wxArrayString entries;
    for (const auto& entry : catalog) entries.Add(FromLatin1(entry.second.Descripcion));
    return entries;
}

wxString DescriptionOf(const std::map<int32_t, cCatalogo>& catalog, int32_t id)
{
    const cCatalogo* entry = CatalogEntry(catalog, id);
    return entry ? FromLatin1(entry->Descripcion) : wxString();
}

const std::pair<const int32_t, cCatalogo>* ByDescription(const std::map<int32_t, cCatalogo>& catalog,
                                                         const wxString& text)
{
    // The comparison is exact, capitals included, so the text must be the one Descriptions gives.
    // The result points into the catalogue itself and lasts only as long as that entry.
    for (const auto& entry : catalog)
        if (FromLatin1(entry.second.Descripcion) == text) return &entry;
    return nullptr;
}

wxArrayString EstatusEntries(int row)
{
    wxArrayString entries;
    for (const auto& entry : CatalogoEstatusCliente) {
        const int32_t id = entry.first;
        bool allowed = false;
        if (row == -1) {
            allowed = id == 1 || id == 2;
        } else if (const cCliente* listed = FindClienteByRow(row)) {
            const int32_t current = listed->EstatusClienteID;
            LogLine("Estatus cliente ID " + std::to_string(current));
            // With ids 1 to 4 in the catalogue and a client in status 1, the list holds ids 2 and
            // 4: its position 0 is id 2, while position 0 of the catalogue is id 1.
            switch (current) {
            case 1: allowed = id == 2 || id == 4; break;
            case 2: allowed = id == 3; break;
            case 3: allowed = id == 2; break;
            default: allowed = id == 4; break; // a rejected application stays rejected
            }
        }
        if (allowed) entries.Add(FromLatin1(entry.second.Descripcion));
    }
    return entries;
}

void StartNewFile(cCliente& cliente, wxTextCtrl* noSolicitud, wxOwnerDrawnComboBox* sucursal)
{
    cliente.Clear();
    cliente.NotFound = 1;
    AssignField(cliente.NoSolicitud, cliente.NextSolicitud(), cliente.Modified);
    // ChangeValue sends no text event, so no handler takes this for typing.
    noSolicitud->ChangeValue(wxString::Format("%i", static_cast<int>(cliente.NextSolicitud())));
    // The list shows gNombreSucursal while the record takes gSucursalID, so both globals have to
    // describe the same branch.
    ShowChoiceText(sucursal, gNombreSucursal.Upper());
    AssignField(cliente.SucursalID, gSucursalID, cliente.Modified);
    LogLine("SucursalID " + std::to_string(gSucursalID));
}

void SetPromotorDefault(cCliente& cliente, wxOwnerDrawnComboBox* promotor)
{
    const std::string serie = ToLatin1CString(gSerie);
    const cUsuario* usuario = CatalogEntry(CatalogoUsuarios, serie);
    if (!usuario) return;
    LogLine("Promotor" + serie);
    cliente.SetPromotor(serie.c_str());
    ShowChoiceText(promotor, FromLatin1(usuario->Nombre));
}

void EchoPosition(int position) { LogLine(std::to_string(position)); }

void ChooseSucursal(cCliente& cliente, int position, wxTextCtrl* clave)
{
    // ChooseAt is also true when the same branch is picked again, so the key rule runs then too.
    if (!ChooseAt(CatalogoSucursales, position, "Sucursal ", cliente.SucursalID, cliente.Modified)) return;
    ApplySucursalClave(cliente, clave);
}

void ChooseTipoPersona(cCliente& cliente, int position, const wxString& text)
{
    EchoPosition(position);
    // Picking the text of the third entry echoes it three times before its id is echoed and
    // stored.
    for (const auto& entry : CatalogoPersona) {
        LogLine("Valor Combo " + ToLatin1CString(text));
        if (FromLatin1(entry.second.Descripcion) != text) continue;
        LogLine("Persona " + std::to_string(entry.first));
        AssignField(cliente.PersonaID, entry.first, cliente.Modified);
        return;
    }
}

bool ChooseEstatus(cCliente& cliente, int position, const wxString& text)
{
    EchoPosition(position);
    const auto* entry = ByDescription(CatalogoEstatusCliente, text);
    if (!entry) return false;
    LogLine("Estatus Cliente " + std::to_string(entry->first));
    AssignField(cliente.EstatusClienteID, entry->first, cliente.Modified);
    return true;
}

void ApplyEstatus(cCliente& cliente, wxOwnerDrawnComboBox* motivoBaja, wxTextCtrl* clave)
{
    if (cliente.EstatusClienteID == 3) SetListEnabled(motivoBaja, true);
    ApplyEstatusClave(cliente, clave);
}
