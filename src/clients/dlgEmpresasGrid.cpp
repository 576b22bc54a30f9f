// dlgEmpresasGrid on CatalogoEmpresas and cEmpresa::Delete.
#include "clients/dlgEmpresasGrid.h"
#include <array>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include "clients/dlgEmpresa.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"

namespace {
// Shows CatalogoEmpresas as a list whose row numbers double as positions in the map, so the two
// must stay in step. Opening the editor is followed by a full reload, while a delete updates the
// database, the map, the row count and the list one after the other.
const int kHelpTopic = 23;
const int kEmpresasSlot = 31;
} // namespace

dlgEmpresasGrid::dlgEmpresasGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Empresas", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The id stays out of sight; the delete reads it.
    m_list = std::make_unique<CatalogList>(this, top, std::vector<CatalogListColumn>{{"No. ", 0}, {"Nombre ", 420}},
                                           CatalogRowCounts[kEmpresasSlot], kHelpTopic,
                                           CatalogList::Tools::NuevoEditarEliminar, wxSize(450, 300));
    // -1 asks the editor for an empty form; an edit passes the row, which dlgEmpresa looks up as a
    // position in the map.
    m_list->onNew = [this] { OpenEditor(-1); };
    m_list->onEdit = [this](int row) { OpenEditor(row); };
    m_list->onDelete = [this](int row) { DeleteCompany(row); };
    FillGrid();
    m_list->FitAndFocus(top);
}

dlgEmpresasGrid::~dlgEmpresasGrid() = default;

void dlgEmpresasGrid::FillGrid()
{
    LoadCatalogEmpresas();
    m_list->SetKeyedRows(CatalogoEmpresas,
                         [](const cEmpresa& empresa) { return std::array<const char*, 1>{empresa.Nombre}; });
}

void dlgEmpresasGrid::OpenEditor(int position)
{
    auto* editor = new dlgEmpresa(this, position);
    // The result is not used, because dlgEmpresa returns wxID_CANCEL after a save too. The list is
    // therefore reloaded however the editor was closed.
    editor->ShowModal();
    editor->Destroy();
    FillGrid();
}

void dlgEmpresasGrid::DeleteCompany(int row)
{
    const wxString id = m_list->Grid()->GetCellValue(row, 0);
    LogLine("Eliminando la empresa--> " + ToLatin1CString(id));
    wxMessageDialog ask(this, "Esta Usted Seguro de Eliminar la empresa", "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (ask.ShowModal() != wxID_YES)
        return;
    LogLine("Eliminando empresa ");
    RunGuarded([&] {
        cEmpresa empresa;
        empresa.EmpresaID = ReportNumber(id);
        // Runs before the map and the list are touched, so a delete that throws leaves both as
        // they were.
        empresa.Delete();
        auto it = CatalogoEmpresas.find(empresa.EmpresaID);
        if (it != CatalogoEmpresas.end() && it->second.Nombre[0] != '\0') {
            LogLine(std::string("Eliminando el Empresas ") + it->second.Nombre);
            CatalogoEmpresas.erase(it);
            LogLine("borre de map ok");
            --CatalogRowCounts[kEmpresasSlot];
        }
        // With companies 4, 7 and 9, deleting row 1 leaves 4 and 9 at positions 0 and 1 in both
        // the map and the list.
        m_list->RemoveRow(row);
    });
}
