// dlgOcupacion on cOcupacion and CatalogoOcupaciones.
#include "admin/dlgOcupacion.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"

namespace {
const int kHelpTopic = 41;
// The same number as in dlgOcupacionGrid.cpp, which reads and lowers CatalogRowCounts at this
// place; the two must stay equal.
const int kOcupacionesSlot = 30;
} // namespace

dlgOcupacion::dlgOcupacion(wxWindow *parent, int id)
    : wxDialog(parent, wxID_ANY, "Ocupacion", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_editor(this, kHelpTopic)
{
    m_descripcion = m_editor.AddField("Descripcion:", 50, 41);
    m_editor.onSave = [this] { OnGuardar(); };
    m_editor.Finish(m_descripcion);

    if (!CatalogEditor::EchoOpening(id)) {
        // NotFound at 1 marks the record as a new one. The early return leaves the field empty and
        // the catalogue unread, since a new occupation has nothing to show.
        m_ocupacion.NotFound = 1;
        return;
    }
    LoadCatalogOcupaciones();
    // An occupation no longer stored opens empty (its id 0): its save is refused by the database.
    if (const cOcupacion *stored = CatalogEntry(CatalogoOcupaciones, id)) {
        m_ocupacion.Assign(*stored);
        LogLine(std::string("Ocupacion ") + m_ocupacion.Nombre);
        // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look
        // like typing.
        m_descripcion->ChangeValue(FromLatin1(m_ocupacion.Nombre));
    }
}

void dlgOcupacion::OnGuardar()
{
    // The name goes into the record before the test for an empty one, so a refused save leaves the
    // empty name in m_ocupacion until the next attempt writes the field over it.
    m_editor.Save(
        [this] {
            m_ocupacion.SetNombre(ToLatin1Upper(m_descripcion->GetValue()).c_str());
            if (m_ocupacion.Nombre[0] == '\0')
                ::Raise("No ha especificado el Nombre del Ocupacion");
        },
        [this](bool) { SaveInCatalog(CatalogoOcupaciones, kOcupacionesSlot, m_ocupacion, &cOcupacion::OcupacionID); });
}
