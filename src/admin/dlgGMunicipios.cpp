// dlgGMunicipios on smunicipio and the municipality window.
#include "admin/dlgGMunicipios.h"
#include "admin/dlgMunicipio.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include <string>

namespace {
// Shows the municipalities of the state chosen in the filter. OnEstado keeps the state's id in
// m_estadoId, which both the query in FillGrid and the editing window use. OpenEditor queries the
// list again once that window closes, so a saved change shows.
const int kAyuda = 5;
const int kEstadoId = 10006;
} // namespace

dlgGMunicipios::dlgGMunicipios(wxWindow *parent)
    : DivisionListDialog(parent, "Municipios", "Municipio", kAyuda, "Nombre Municipio", 400)
{
    AddFilter("Estado :", MakeEstados(kEstadoId));

    m_list->onNew = [this] {
        LogLine(std::to_string(m_list->SelectedRow()));
        // An id of 0 means no state is chosen yet, and a new municipality must belong to one.
        if (m_estadoId == 0) {
            ShowErrorBox(std::string("Seleccione el Estado"));
            return;
        }
        OpenEditor(-1);
    };
    Bind(wxEVT_COMBOBOX, &dlgGMunicipios::OnEstado, this, kEstadoId);
    FinishLayout();
}

dlgGMunicipios::~dlgGMunicipios() = default;

void dlgGMunicipios::FillGrid()
{
    LogLine("Llena Grid");
    m_list->FillFromQuery(FormatCommand("select * from smunicipio(%li) order by nombremunicipio;", m_estadoId), {0, 2});
}

void dlgGMunicipios::OnEstado(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    // A selection without an entry keeps the earlier state, and the list is read again for that
    // one.
    if (const auto *entry = CatalogEntryAt(CatalogoEstados, event.GetSelection())) {
        LogLine("Estado " + std::to_string(entry->first));
        m_estadoId = entry->first;
    }
    FillGrid();
}

void dlgGMunicipios::OpenEditor(int id)
{
    auto *editor = new dlgMunicipio(this, id, m_estadoId);
    editor->ShowModal();
    editor->Destroy();
    FillGrid();
}
