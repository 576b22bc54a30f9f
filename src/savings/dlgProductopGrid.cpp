// dlgProductopGrid on CatalogoProductosP and cProductoP::Delete.
#include "savings/dlgProductopGrid.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "savings/dlgProductop.h"
#include <utility>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace {
const int kHelpTopic = 31;
const int kProductosSlot = 33;
} // namespace

dlgProductopGrid::dlgProductopGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Productos de captación"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = std::make_unique<CatalogList>(this, top,
                                           std::vector<CatalogListColumn>{{"Producto", 70},
                                                                          {wxString::FromUTF8("Clasificación"), 200},
                                                                          {wxString::FromUTF8("Descripción"), 300}},
                                           CatalogRowCounts[kProductosSlot], kHelpTopic);
    m_list->onNew = [this] { OpenEditor(-1); };
    m_list->onEdit = [this](int row) { OpenEditor(row); };
    m_list->onDelete = [this](int row) { DeleteProduct(row); };
    FillGrid();
    SetSizerAndFit(top);
    Centre(wxBOTH);
    m_list->Grid()->SetFocus();
}

void dlgProductopGrid::FillGrid()
{
    LoadCatalogProductosP();
    std::vector<std::string> cells;
    std::string echo; // a line per product, written at once
    cells.reserve(3 * CatalogoProductosP.size());
    for (const auto& entry : CatalogoProductosP) {
        const cProductoP& p = entry.second;
        echo.append("ClasificacionProductoID == ").append(std::to_string(p.ClasificacionProductoID)).push_back('\n');
        const cCatalogo* clasificacion = CatalogEntry(CatalogoClasificacionProducto, p.ClasificacionProductoID);
        cells.emplace_back(p.ProductoID);
        cells.emplace_back(clasificacion ? clasificacion->Descripcion : "");
        cells.emplace_back(p.Descripcion);
    }
    LogLines(echo);
    m_list->SetRows(std::move(cells));
}

void dlgProductopGrid::OpenEditor(int position)
{
    auto* editor = new dlgProductop(this, position);
    editor->ShowModal();
    editor->Destroy();
    FillGrid();
}

void dlgProductopGrid::DeleteProduct(int row)
{
    const std::string code = ToLatin1CString(m_list->Grid()->GetCellValue(row, 0));
    LogLine("Eliminando la productop--> " + code);
    wxMessageDialog ask(this, "Esta Usted Seguro de Eliminar el Producto", "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (ask.ShowModal() != wxID_YES)
        return;
    LogLine("Eliminando productop ");
    RunGuarded([&] {
        cProductoP producto;
        producto.SetProductoID(code.c_str());
        producto.Load();
        producto.Delete();
        auto it = CatalogoProductosP.find(code);
        if (it != CatalogoProductosP.end() && it->second.ProductoID[0] != '\0') {
            LogLine("Eliminando el Productop " + code);
            CatalogoProductosP.erase(it);
            LogLine("borre de map ok");
            --CatalogRowCounts[kProductosSlot];
        }
        m_list->RemoveRow(row);
    });
}
