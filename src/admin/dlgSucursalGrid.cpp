// dlgSucursalGrid on CatalogoSucursales, cSucursal::Delete and the branch window.
#include "admin/dlgSucursalGrid.h"
#include "admin/dlgSucursal.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include <array>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace {
const int kHelpTopic = 12;
// The branches' place in CatalogRowCounts; the branch window saves with the same number.
const int kSucursalesSlot = 3;
} // namespace

dlgSucursalGrid::dlgSucursalGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Sucursales", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    m_list = std::make_unique<CatalogList>(this, top, std::vector<CatalogListColumn>{{"No. ", 0}, {"Nombre ", 350}},
                                           CatalogRowCounts[kSucursalesSlot], kHelpTopic,
                                           CatalogList::Tools::NuevoEditarEliminar, wxSize(450, 300));
    m_list->onNew = [this] { OpenBranch(-1); };
    // Unlike the occupation list, this one passes the row and not the id, because the branch
    // window takes a position in CatalogoSucursales. Row and position agree only while the grid
    // and the map hold the same entries in the same order; -1 above is no position and opens a new
    // branch.
    m_list->onEdit = [this](int row) { OpenBranch(row); };
    m_list->onDelete = [this](int row) { DeleteBranch(row); };
    FillGrid();
    m_list->FitAndFocus(top);
}

dlgSucursalGrid::~dlgSucursalGrid() = default;

void dlgSucursalGrid::FillGrid()
{
    LoadCatalogSucursales();
    m_list->SetKeyedRows(CatalogoSucursales,
                         [](const cSucursal &sucursal) { return std::array<const char *, 1>{sucursal.Nombre}; });
}

void dlgSucursalGrid::OpenBranch(int position)
{
    auto *sucursal = new dlgSucursal(this, position);
    sucursal->ShowModal();
    // Reloaded after the window closes, saved or not, so that rows and map positions match again
    // before the next OpenBranch.
    FillGrid();
    sucursal->Destroy();
}

void dlgSucursalGrid::DeleteBranch(int row)
{
    // A copy of the id's text, which stays valid whatever happens to the grid afterwards; the
    // delete below works from it alone.
    const wxString cell = m_list->Grid()->GetCellValue(row, 0);
    LogLine("Eliminando la sucursal--> " + ToLatin1CString(cell));
    wxMessageDialog ask(this, "Esta Usted Seguro de Eliminar la sucursal", "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (ask.ShowModal() != wxID_YES)
        return;
    LogLine("Eliminando sucursal ");
    // The database goes first: if Load or Delete throws, the map, the count and the row are left
    // as they were.
    RunGuarded([&] {
        cSucursal sucursal;
        sucursal.Clear();
        sucursal.SucursalID = ReportNumber(cell);
        sucursal.Load();
        sucursal.Delete();
        sucursal.Clear();
        // The key is read from the cell again because sucursal has just been cleared and no longer
        // holds it. A branch missing from the map, or one with an empty name, leaves map and count
        // alone.
        auto it = CatalogoSucursales.find(ReportNumber(cell));
        if (it != CatalogoSucursales.end() && it->second.Nombre[0] != '\0') {
            LogLine(std::string("Eliminando el Sucursal ") + it->second.Nombre);
            CatalogoSucursales.erase(it);
            LogLine("borre de map ok");
            --CatalogRowCounts[kSucursalesSlot];
        }
        // The row goes after the map entry, so the rows below move up by one just as the later map
        // positions did, and OpenBranch still finds the right branch.
        m_list->RemoveRow(row);
    });
}
