// dlgColonia on cColonia, CatalogoColonias and the municipality catalogue.
#include "admin/dlgColonia.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"

namespace {
// Edits one neighbourhood through a CatalogEditor form. The constructor builds the fields, puts
// the municipality in m_colonia and, for a stored id, copies the catalogue entry into the record
// and the fields. OnGuardar gives the editor two steps: one carries the fields into m_colonia and
// validates it, the other stores it through SaveInCatalog. NotFound, set at opening, marks a
// record that is not stored yet.
const int kHelpTopic = 41;
const int kColoniasSlot = 7;
} // namespace

dlgColonia::dlgColonia(wxWindow *parent, int id, int32_t municipioId)
    : wxDialog(parent, wxID_ANY, "Colonia", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_editor(this, kHelpTopic)
{
    m_codigoPostal = m_editor.AddField("C.P.:", 10, 11);
    m_nombre = m_editor.AddField("Nombre:", 80, 41);
    m_editor.AddLocalCheck();
    m_editor.onSave = [this] { OnGuardar(); };
    m_editor.Finish(m_nombre);

    const bool stored = CatalogEditor::EchoOpening(id);
    if (!stored)
        m_colonia.NotFound = 1;
    // Assigned before the return below, so a new neighbourhood has its municipality too: OnGuardar
    // looks up the state by it.
    AssignField(m_colonia.MunicipioID, municipioId, m_colonia.Modified);
    if (!stored)
        return;
    LoadCatalogColonias(municipioId);
    // A neighbourhood the municipality no longer has opens empty: its save asks for what is missing.
    if (const cColonia *colonia = CatalogEntry(CatalogoColonias, id)) {
        m_colonia.CopyFrom(*colonia);
        LogLine(std::string("Colonia ") + m_colonia.Nombre);
        m_nombre->ChangeValue(FromLatin1(m_colonia.Nombre));
        m_codigoPostal->ChangeValue(wxString::Format("%i", static_cast<int>(m_colonia.CodigoPostal)));
    }
}

void dlgColonia::OnGuardar()
{
    // When CatalogoMunicipios has no entry for the municipality, EstadoID stays as it was. The
    // local flag picks the insert and update pair that SaveInCatalog is given.
    m_editor.Save(
        [this] {
            // A neighbourhood is in its municipality's state (the database stores that one whatever is sent).
            if (const cMunicipio *municipio = CatalogEntry(CatalogoMunicipios, m_colonia.MunicipioID))
                AssignField(m_colonia.EstadoID, municipio->EstadoID, m_colonia.Modified);
            m_colonia.SetNombre(ToLatin1Upper(m_nombre->GetValue()).c_str());
            AssignField(m_colonia.CodigoPostal, ReportNumber(m_codigoPostal->GetValue()), m_colonia.Modified);
            m_colonia.Validate();
        },
        [this](bool local) {
            SaveInCatalog(
                CatalogoColonias, kColoniasSlot, m_colonia, &cColonia::ColoniaID,
                [local](cColonia &c) { local ? c.InsertLocal() : c.Insert(); },
                [local](cColonia &c) { local ? c.UpdateLocal() : c.Update(); });
        });
}
