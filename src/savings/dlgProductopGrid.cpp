// dlgProductopGrid on CatalogoProductosP and cProductoP::Delete.
#include "savings/dlgProductopGrid.h"
#include "common/ProductList.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "savings/dlgProductop.h"
#include <utility>
#include <wx/sizer.h>

namespace {
const int kHelpTopic = 31;
// The list and the delete both take this entry of CatalogRowCounts, so the two uses must name the
// same slot.
const int kProductosSlot = 33;
} // namespace

// The callbacks get a grid row number and use it as the product's position in CatalogoProductosP.
// That holds because FillGrid() adds one row per product in the catalog's own order; sorting or
// filtering the rows would open another product.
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
    auto refill = [this] { FillGrid(); };
    // The position -1 makes the editor start a new product; refill is handed over so that the grid
    // can be rebuilt from the catalog.
    m_list->onNew = [this, refill] { OpenProductEditor<dlgProductop>(this, -1, refill); };
    m_list->onEdit = [this, refill](int row) { OpenProductEditor<dlgProductop>(this, row, refill); };
    m_list->onDelete = [this](int row) {
        DeleteProductRow(this, *m_list, row, "productop", CatalogoProductosP, CatalogRowCounts[kProductosSlot],
                         &cProductoP::ProductoID, &cProductoP::SetProductoID);
    };
    FillGrid();
    SetSizerAndFit(top);
    Centre(wxBOTH);
    m_list->Grid()->SetFocus();
}

void dlgProductopGrid::FillGrid()
{
    // The reload comes first, so the rows and the catalog that the row numbers index hold the same
    // products.
    LoadCatalogProductosP();
    std::vector<std::string> cells;
    std::string echo; // a line per product, written at once
    cells.reserve(3 * CatalogoProductosP.size());
    for (const auto& entry : CatalogoProductosP) {
        const cProductoP& p = entry.second;
        echo.append("ClasificacionProductoID == ").append(std::to_string(p.ClasificacionProductoID)).push_back('\n');
        // The result is null for a classification that is not in the catalog; the product keeps
        // its row with an empty second cell.
        const cCatalogo* clasificacion = CatalogEntry(CatalogoClasificacionProducto, p.ClasificacionProductoID);
        // The cells form one flat list, three per product in column order; 20 products give 60
        // cells, and one left out would shift all that follow.
        cells.emplace_back(p.ProductoID);
        cells.emplace_back(clasificacion ? clasificacion->Descripcion : "");
        cells.emplace_back(p.Descripcion);
    }
    LogLines(echo);
    m_list->SetRows(std::move(cells));
}
