// dlgUsuarioGrid on CatalogoUsuarios, cUsuario::Delete and the windows it opens.
#include "admin/dlgUsuarioGrid.h"
#include "admin/dlgLogAccesoGrid.h"
#include "admin/dlgUsuario.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace {
const int kHelpTopic = 13;
// Index of the users' entry in CatalogRowCounts: the constructor hands that counter to the list,
// and DeleteUser lowers the same one.
const int kUsuariosSlot = 5;
} // namespace

dlgUsuarioGrid::dlgUsuarioGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Usuarios", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    m_list = std::make_unique<CatalogList>(
        this, top, std::vector<CatalogListColumn>{{"Serie", 70}, {"UsuarioID", 200}, {"Nombre", 300}},
        CatalogRowCounts[kUsuariosSlot], kHelpTopic, CatalogList::Tools::NuevoEditar);
    m_list->AddTool(kLogAccesos, "Log Accesos", "Bitacora de Accesos", "buscar", [this] { OpenLog(); });
    m_list->onNew = [this] { OpenUser(-1); };
    m_list->onEdit = [this](int row) { OpenUser(row); };
    m_list->onDelete = [this](int row) { DeleteUser(row); };
    // Has to come before FillGrid, which only reads the map and loads nothing itself.
    LoadCatalogUsuarios();
    FillGrid();
    m_list->FitAndFocus(top);
}

dlgUsuarioGrid::~dlgUsuarioGrid() = default;

void dlgUsuarioGrid::FillGrid()
{
    // One flat run of cells, three per user in the column order set by the constructor: the user
    // at position 1 takes cells 3, 4 and 5.
    std::vector<const char *> cells;
    cells.reserve(3 * CatalogoUsuarios.size());
    for (const auto &entry : CatalogoUsuarios) {
        cells.push_back(entry.second.Serie);
        cells.push_back(entry.second.UsuarioID);
        cells.push_back(entry.second.Nombre);
    }
    m_list->SetRows(std::move(cells));
}

// The row doubles as the position in CatalogoUsuarios, so it is right only while the grid keeps
// the map's order; -1 asks for a new user. The grid is refilled however the window was closed,
// since the result of ShowModal is not looked at.
void dlgUsuarioGrid::OpenUser(int row)
{
    auto *usuario = new dlgUsuario(this, row);
    usuario->ShowModal();
    if (row >= 0)
        LogLine("saliendo correctamente ");
    FillGrid();
    usuario->Destroy();
}

void dlgUsuarioGrid::OpenLog()
{
    const int row = m_list->SelectedRow();
    // With three rows only 0 to 2 pass; an empty list never opens the log.
    if (row < 0 || row >= m_list->Grid()->GetNumberRows())
        return;
    const wxString serie = m_list->Grid()->GetCellValue(row, 0);
    LogLine("Consultando el usuario--> " + ToLatin1CString(serie));
    auto *log = new dlgLogAccesoGrid(this, serie);
    log->ShowModal();
    log->Destroy();
}

void dlgUsuarioGrid::DeleteUser(int row)
{
    // The serie is read before the row goes, and it, not the position, finds the user in the map.
    const wxString serie = m_list->Grid()->GetCellValue(row, 0);
    const std::string key = ToLatin1CString(serie);
    LogLine("Eliminando el usuario--> " + key);
    wxMessageDialog ask(this, "Esta Usted Seguro de Eliminar el Usario", "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    // Any answer but Yes leaves everything as it was.
    if (ask.ShowModal() != wxID_YES)
        return;
    LogLine("Eliminando Usuario ");
    RunGuarded([&] {
        cUsuario usuario;
        usuario.Clear();
        usuario.SetSerie(key.c_str());
        usuario.Load();
        // Runs ahead of the changes in memory: if it throws, the map, the count and the grid row
        // stay.
        usuario.Delete();
        auto it = CatalogoUsuarios.find(key);
        if (it != CatalogoUsuarios.end() && it->second.Serie[0] != '\0') {
            LogLine("Eliminando el Usuario " + key);
            CatalogoUsuarios.erase(it);
            LogLine("borre de map ok");
            // Lowered only along with an erased entry, so 12 users become 11.
            --CatalogRowCounts[kUsuariosSlot];
        }
        m_list->RemoveRow(row);
    });
}
