// dlgGColonias on scolonia, the municipality catalogue and the neighbourhood window.
#include "admin/dlgGColonias.h"
#include "admin/dlgColonia.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include <string>

namespace {
// Shows the neighbourhoods of one municipality, chosen in two steps that narrow each other.
// OnEstado stores the state, forgets the municipality and refills the municipality box;
// OnMunicipio stores the municipality and queries the grid. New and edit both go through
// OpenEditor, which queries again after the window closes. An id of 0 in m_estadoId or
// m_municipioId means that nothing is chosen.
const int kAyuda = 6;
const int kMunicipioId = 10006, kEstadoId = 10007;
} // namespace

dlgGColonias::dlgGColonias(wxWindow *parent)
    : DivisionListDialog(parent, "Colonias", "Colonia", kAyuda, "Nombre Colonia", 500)
{
    m_municipio = MakeReportChoice(m_list->FilterArea(), kMunicipioId, 400, wxArrayString());
    MakeEstados(kEstadoId);
    AddFilter("Municipio:", m_municipio);
    AddFilter("Estado :", m_estado);

    // A new neighbourhood needs both ids. The state is asked for first, because the municipality
    // box is filled from it.
    m_list->onNew = [this] {
        LogLine(std::to_string(m_list->SelectedRow()));
        if (m_estadoId == 0)
            ShowErrorBox(std::string("Seleccione el Estado"));
        else if (m_municipioId == 0)
            ShowErrorBox(std::string("Seleccione el Municipio"));
        else
            OpenEditor(-1);
    };
    Bind(wxEVT_COMBOBOX, &dlgGColonias::OnEstado, this, kEstadoId);
    Bind(wxEVT_COMBOBOX, &dlgGColonias::OnMunicipio, this, kMunicipioId);
    FinishLayout();
}

dlgGColonias::~dlgGColonias() = default;

void dlgGColonias::FillGrid()
{
    LogLine("Llena Grid");
    m_list->FillFromQuery(FormatCommand("select * from scolonia(%li) order by nombrecolonia;", m_municipioId), {0, 3});
}

void dlgGColonias::OnEstado(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    // Both ids are reset before the lookup, so a selection without an entry leaves nothing chosen
    // and New asks for the state again.
    m_estadoId = 0;
    m_municipioId = 0;
    const auto *entry = CatalogEntryAt(CatalogoEstados, event.GetSelection());
    if (!entry)
        return;
    LogLine("Estado " + std::to_string(entry->first));
    m_estadoId = entry->first;
    LoadCatalogMunicipios(m_estadoId);
    wxArrayString municipios;
    // Names are added in the map's order, because OnMunicipio finds the entry by its position: the
    // third name is selection 2 and must be the third entry.
    for (const auto &municipio : CatalogoMunicipios)
        municipios.Add(FromLatin1(municipio.second.Nombre));
    m_municipio->Clear();
    ShowChoiceText(m_municipio, wxString());
    m_municipio->Append(municipios);
    // The grid keeps the rows it shows until a municipality is chosen or the list is refreshed.
}

void dlgGColonias::OnMunicipio(wxCommandEvent &event)
{
    LogLine(std::to_string(event.GetSelection()));
    m_municipioId = 0;
    if (const auto *entry = CatalogEntryAt(CatalogoMunicipios, event.GetSelection())) {
        LogLine("Municipio " + std::to_string(entry->first));
        m_municipioId = entry->first;
    }
    FillGrid();
}

void dlgGColonias::OpenEditor(int id)
{
    auto *editor = new dlgColonia(this, id, m_municipioId);
    editor->ShowModal();
    // A wxWidgets dialog is released with Destroy, not delete. The grid is then read again whether
    // the user saved or not, as the result of ShowModal is not looked at.
    editor->Destroy();
    FillGrid();
}
