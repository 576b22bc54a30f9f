// dlgGrupoGrid on CatalogoGrupos, sgrupobusqueda and the group editor.
#include "clients/dlgGrupoGrid.h"
#include <array>
#include <charconv>
#include <string>
#include <vector>
#include <wx/sizer.h>
#include "clients/dlgGrupo.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/dlgBusqueda.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"

namespace {
const int kHelpTopic = 22;
const int kGruposSlot = 2;
} // namespace

// The three callbacks capture this; the window owns m_list, so they are set once here and stay
// valid as long as the list does. FillGrid runs after they are in place and before FitAndFocus, so
// the window is fitted around a filled list.
dlgGrupoGrid::dlgGrupoGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Grupos", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = std::make_unique<CatalogList>(
        this, top,
        std::vector<CatalogListColumn>{{"No.", 100, wxALIGN_CENTRE}, {"Nombre", 330}, {"Integrantes", 100, wxALIGN_CENTRE}},
        CatalogRowCounts[kGruposSlot], kHelpTopic, CatalogList::Tools::BuscarNuevoEditar, wxSize(480, 300));
    m_list->onSearch = [this] { OnBuscar(); };
    m_list->onNew = [this] { OpenEditor(-1); };
    // The id is read back from the text of the first column, not taken from the row number, so the
    // right group opens whether the list shows the whole catalogue or the single group a search
    // found.
    m_list->onEdit = [this](int row) { OpenEditor(ReportNumber(m_list->Grid()->GetCellValue(row, 0))); };
    FillGrid();
    m_list->FitAndFocus(top);
}

dlgGrupoGrid::~dlgGrupoGrid() = default;

void dlgGrupoGrid::FillGrid()
{
    LoadCatalogGrupos();
    // A reload drops the last search result, since the list goes back to the whole catalogue.
    m_found.clear();
    ShowGroups(CatalogoGrupos);
}

void dlgGrupoGrid::ShowGroups(const std::map<int32_t, cGrupo>& groups)
{
    // Sized once before the rows are made: the callback hands out c_str() pointers into these
    // strings, and a vector that grew meanwhile could move them and leave the pointers dangling.
    // The index i moves on with each call, so the callback may run at most once per group.
    m_counts.resize(groups.size());
    size_t i = 0;
    m_list->SetKeyedRows(groups, [this, &i](const cGrupo& grupo) {
        std::string& count = m_counts[i++];
        char text[16];
        // to_chars writes no terminating zero; the returned end pointer marks the length. A count
        // of 12 fills two characters and assign takes just those.
        count.assign(text, std::to_chars(text, text + sizeof text, grupo.NoIntegrantes).ptr);
        return std::array<const char*, 2>{grupo.Nombre, count.c_str()};
    });
}

void dlgGrupoGrid::OnBuscar()
{
    LogLine("Busca cliente");
    auto* search = new dlgBusqueda(this);
    search->ShowModal();
    search->Destroy();
    // The group of the chosen client, by the group text the search shows for it (empty: no choice).
    RunGuarded([&] {
        RunCommand(FormatCommand("SELECT * from sgrupobusqueda('%s');", gGrupoCliente), Echo::Bare);
        if (ResultRows() == 0) {
            SetSessionResult(nullptr);
            return;
        }
        cGrupo grupo;
        grupo.GrupoID = ResultInt(0, 0);
        SetSessionResult(nullptr);
        grupo.Load();
        if (grupo.NotFound)
            return;
        // Reached only once the group has loaded. A search without a match, or with a group that
        // is gone, returns earlier and leaves the list as it was.
        m_found.clear();
        m_found[grupo.GrupoID].CopyFrom(grupo);
        ShowGroups(m_found);
    });
}

void dlgGrupoGrid::OpenEditor(int grupoId)
{
    auto* editor = new dlgGrupo(this, grupoId);
    editor->ShowModal();
    editor->Destroy();
    // Refilled whatever way the editor was closed, so a list narrowed by a search shows every
    // group again afterwards.
    FillGrid();
}
