// dlgMunicipio on cMunicipio and CatalogoMunicipios.
#include "admin/dlgMunicipio.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"

namespace {
// Edits one municipality, of which only the name can be typed; the state comes from the caller.
// The constructor prepares m_municipio, empty or copied from the reloaded catalogue, and OnGuardar
// gives CatalogEditor the step that fills and validates it and the step that stores it.
const int kHelpTopic = 41;
const int kMunicipiosSlot = 8;
} // namespace

dlgMunicipio::dlgMunicipio(wxWindow *parent, int id, int32_t estadoId)
    : wxDialog(parent, wxID_ANY, "Municipio", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_editor(this, kHelpTopic)
{
    // The field takes one character fewer than the array, which leaves room for the closing null.
    m_nombre = m_editor.AddField("Nombre:", sizeof m_municipio.Nombre - 1, 41);
    m_editor.AddLocalCheck();
    m_editor.onSave = [this] { OnGuardar(); };
    m_editor.Finish(m_nombre);

    if (!CatalogEditor::EchoOpening(id)) {
        m_municipio.NotFound = 1;
        AssignField(m_municipio.EstadoID, estadoId, m_municipio.Modified);
        return;
    }
    // The state is set before the lookup, so it is there even if the id is not found; a found
    // entry replaces the whole record.
    AssignField(m_municipio.EstadoID, estadoId, m_municipio.Modified);
    LoadCatalogMunicipios(estadoId);
    // A municipality the state no longer has opens empty (its id 0): its save is refused by the database.
    if (const cMunicipio *stored = CatalogEntry(CatalogoMunicipios, id)) {
        m_municipio = *stored;
        LogLine(std::string("Municipio ") + m_municipio.Nombre);
        m_nombre->ChangeValue(FromLatin1(m_municipio.Nombre));
    }
}

void dlgMunicipio::OnGuardar()
{
    m_editor.Save(
        [this] {
            m_municipio.SetNombre(ToLatin1Upper(m_nombre->GetValue()).c_str());
            m_municipio.Validate();
        },
        [this](bool local) {
            // SaveInCatalog receives both an insert and an update, each in the local or shared
            // form that the flag selects.
            SaveInCatalog(
                CatalogoMunicipios, kMunicipiosSlot, m_municipio, &cMunicipio::MunicipioID,
                [local](cMunicipio &m) { local ? m.InsertLocal() : m.Insert(); },
                [local](cMunicipio &m) { local ? m.UpdateLocal() : m.Update(); });
        });
}
