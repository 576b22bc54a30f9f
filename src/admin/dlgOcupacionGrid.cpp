// dlgOcupacionGrid on CatalogoOcupaciones, cOcupacion::Delete and the occupation window.
#include "admin/dlgOcupacionGrid.h"
#include "admin/dlgOcupacion.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include <array>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace {
const int kHelpTopic = 12;
// The occupations' place in CatalogRowCounts; the occupation window saves with the same number.
const int kOcupacionesSlot = 30;
} // namespace

dlgOcupacionGrid::dlgOcupacionGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Ocupaciones", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    m_list = std::make_unique<CatalogList>(this, top, std::vector<CatalogListColumn>{{"No. ", 0}, {"Nombre ", 650}},
                                           CatalogRowCounts[kOcupacionesSlot], kHelpTopic,
                                           CatalogList::Tools::NuevoEditarEliminar, wxSize(680, 500));
    m_list->onNew = [this] { OpenEditor(-1); };
    // The occupation window looks its record up by id, so the row is turned into the id it shows;
    // -1 above stands for a new occupation.
    m_list->onEdit = [this](int row) { OpenEditor(m_list->IdAt(row)); };
    m_list->onDelete = [this](int row) { DeleteOccupation(row); };
    FillGrid();
    m_list->FitAndFocus(top);
}

dlgOcupacionGrid::~dlgOcupacionGrid() = default;

void dlgOcupacionGrid::FillGrid()
{
    LoadCatalogOcupaciones();
    m_list->SetKeyedRows(CatalogoOcupaciones,
                         [](const cOcupacion &ocupacion) { return std::array<const char *, 1>{ocupacion.Nombre}; });
}

void dlgOcupacionGrid::OpenEditor(int id)
{
    // The window lives on the heap because Destroy frees it later, once its pending events are
    // done. FillGrid then reloads the list whether or not anything was saved.
    auto *editor = new dlgOcupacion(this, id);
    editor->ShowModal();
    editor->Destroy();
    FillGrid();
}

void dlgOcupacionGrid::DeleteOccupation(int row)
{
    const int32_t id = m_list->IdAt(row);
    wxMessageDialog ask(this, wxString::FromUTF8("Esta Usted Seguro de Eliminar la Ocupación"), "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (ask.ShowModal() != wxID_YES)
        return;
    // The database goes first: if Load or Delete throws, the steps after it do not run, and the
    // maps, the count and the row still show the occupation. An id missing from the map, or an
    // entry with an empty name, leaves maps and count alone, but the row goes either way.
    RunGuarded([&] {
        cOcupacion ocupacion;
        ocupacion.OcupacionID = id;
        ocupacion.Load();
        ocupacion.Delete();
        auto it = CatalogoOcupaciones.find(id);
        if (it != CatalogoOcupaciones.end() && it->second.Nombre[0] != '\0') {
            LogLine(std::string("Eliminando ocupacion ") + it->second.Nombre);
            // The client file's choice of occupations by name loses it too.
            auto named = CatalogoOcupacionesPorNombre.find(it->second.Nombre);
            // One name has one entry here, so it is erased only when it belongs to the deleted id:
            // with ids 3 and 7 of the same name and the entry holding 3, deleting 7 leaves it.
            // This has to come before erase(it), because the lookup reads the name from that
            // entry.
            if (named != CatalogoOcupacionesPorNombre.end() && named->second.OcupacionID == id)
                CatalogoOcupacionesPorNombre.erase(named);
            CatalogoOcupaciones.erase(it);
            LogLine("borre de map ok");
            --CatalogRowCounts[kOcupacionesSlot];
        }
        m_list->RemoveRow(row);
    });
}
