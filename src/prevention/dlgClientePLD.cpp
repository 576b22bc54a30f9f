// dlgClientePLD on sclientepld / iclientepld / uclientepld, the client-key lookup and CatalogoNivelRiesgo.
#include "prevention/dlgClientePLD.h"
#include "clients/ExpedienteControls.h"
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cCliente.h"
#include "shell/Help.h"

namespace {
// Edits the risk profile of one client. The key lookup leaves the chosen client in m_clienteId,
// while a level choice goes straight into m_perfil; the save brings the two together, asks, and
// inserts or updates by NotFound. Modified gates the save: with no change nothing is checked,
// asked or written and the window stays open.
const int kGuardar = 10006, kNivel = 10007, kBuscar = 10008, kAyuda = 10009;
const int kHelpTopic = 52;

// The name the window shows for a client: the company name of a legal person, else the surnames and the
// given names.
wxString ClientName(const cCliente& c)
{
    // A PersonaID of 2 with an empty RazonSocial falls through to the personal names, so the field
    // does not stay blank for want of a company name.
    if (c.PersonaID == 2 && c.RazonSocial[0] != '\0') return FromLatin1(c.RazonSocial);
    return FromLatin1(c.Paterno) + " " + FromLatin1(c.Materno) + " " + FromLatin1(c.Nombre);
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgClientePLD, wxDialog)
    EVT_MENU(kGuardar, dlgClientePLD::OnGuardar)
    EVT_MENU(kBuscar, dlgClientePLD::OnBuscarCliente)
    EVT_COMBOBOX(kNivel, dlgClientePLD::OnNivelRiesgo)
    EVT_MENU(kAyuda, dlgClientePLD::OnAyuda)
wxEND_EVENT_TABLE()
// clang-format on

dlgClientePLD::dlgClientePLD(wxWindow* parent, int clientePLDId)
    : wxDialog(parent, wxID_ANY, "Conoce a tu cliente", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const EditorBody body = MakeEditorBody(this, kGuardar, " F10 Guardar", 4);
    m_clave = MakeExpedienteField(body.area, 20, 21);
    m_nombre = MakeExpedienteField(body.area, 30, 31, FieldLook::ReadOnly);
    AddPair(body.grid, MakeExpedienteLabel(body.area, "Clave:"),
            FieldWithTool(m_clave, MakeFieldTool(body.area, kBuscar, " F3 Buscar", " F3 Buscar", "buscar")));
    // The empty cell stands where a caption would, so the name lands in a control's cell.
    body.grid->Add(0, 0, wxSizerFlags().Right().Border(wxALL, 5));
    body.grid->Add(m_nombre, ExpedienteCell());
    wxArrayString niveles;
    // The texts go in catalogue order, but OnNivelRiesgo finds the level by its text, so the
    // position in the list carries no meaning.
    for (const auto& entry : CatalogoNivelRiesgo) niveles.Add(FromLatin1(entry.second.Descripcion));
    m_nivel = ExpedienteRows(body.area, body.grid, 2).ControlsFirst().List("NivelRiesgo:", kNivel, 300, niveles);
    FinishEditorBody(this, body);

    // NotFound set to 1 on the blank record is what makes OnGuardar insert instead of update.
    if (clientePLDId == -1) {
        m_perfil = cClientePLD();
        m_perfil.NotFound = 1;
    } else {
        LoadProfile(clientePLDId);
    }

    SetSaveSearchHelpKeys(this, kGuardar, kBuscar, kAyuda);
    m_clave->SetFocus();
    // These two are globals: opening this window empties them for whatever else reads them.
    gClaveCliente.clear();
    gNombreCompletoCliente.clear();
}

void dlgClientePLD::LoadProfile(int clientePLDId)
{
    m_perfil.ClientePLDID = clientePLDId;
    LogLine("Entro a llenar dialogo ");
    // A profile's client is fixed once the profile exists.
    m_clave->Disable();
    if (!RunGuarded([&] { m_perfil.Load(); })) return;
    if (m_perfil.NotFound) return;
    cCliente cliente;
    cliente.Clear();
    cliente.ClienteID = m_perfil.ClienteID;
    if (!RunGuarded([&] { cliente.Load(); })) return;
    m_clave->ChangeValue(FromLatin1(cliente.Clave).Strip(wxString::both));
    m_nombre->ChangeValue(ClientName(cliente));
    // With both ids equal, OnGuardar sees no change of client in a profile that was only opened.
    m_clienteId = m_perfil.ClienteID;
    auto level = CatalogoNivelRiesgo.find(m_perfil.NivelRiesgo);
    // A level number the catalogue lacks shows as an empty choice; the record keeps that number
    // until another level is picked.
    ShowChoiceText(m_nivel, level == CatalogoNivelRiesgo.end() ? wxString() : FromLatin1(level->second.Descripcion));
}

void dlgClientePLD::OnBuscarCliente(wxCommandEvent&)
{
    cCliente cliente;
    cliente.Clear();
    // The lookup works on m_clienteId, not on the record; m_perfil gets the client only in
    // OnGuardar.
    switch (ClientKeyLookup(this, m_clave, m_clienteId, &cliente)) {
    case ClientKeyResult::Found:
        m_nombre->ChangeValue(ClientName(cliente));
        LogLine("ClienteID " + std::to_string(m_clienteId));
        break;
    case ClientKeyResult::NotFound:
        // The client shown before is no longer chosen.
        m_nombre->ChangeValue("NO ENCONTRADO");
        break;
    case ClientKeyResult::NoChoice: break;
    }
}

void dlgClientePLD::OnNivelRiesgo(wxCommandEvent&)
{
    LogLine(std::to_string(m_nivel->GetSelection()));
    // Compared in Latin-1, as the catalogue holds its descriptions. The first entry with the same
    // text wins, and a text that matches none leaves the record as it was.
    const std::string text = ToLatin1CString(m_nivel->GetValue());
    for (const auto& entry : CatalogoNivelRiesgo) {
        if (text != entry.second.Descripcion) continue;
        LogLine("Nivel Riesgo " + std::to_string(entry.first));
        // Chosen again, the same level still counts as a change: the save asks and updates.
        m_perfil.NivelRiesgo = entry.first;
        m_perfil.Modified = 1;
        return;
    }
}

void dlgClientePLD::OnGuardar(wxCommandEvent&)
{
    // Set only after Insert or Update has returned, so an unchanged record, a "no" to the question
    // or an error all leave the window open with its contents.
    bool saved = false;
    RunGuarded([&] {
        // For example, a record on client 12 with 15 chosen takes 15 and counts as modified; with
        // 12 still chosen this step does nothing.
        if (m_perfil.ClienteID != m_clienteId) {
            m_perfil.ClienteID = static_cast<int32_t>(m_clienteId);
            m_perfil.Modified = 1;
        }
        if (!m_perfil.Modified) return;
        // Checked before the question, so nobody is asked to confirm a record that is then
        // refused.
        m_perfil.Validate();
        if (!AskRegistrar()) return;
        if (m_perfil.NotFound)
            m_perfil.Insert();
        else
            m_perfil.Update();
        saved = true;
    });
    if (saved) CloseAfterSave(this);
}

void dlgClientePLD::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }
