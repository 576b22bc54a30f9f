// dlgProductoaGrid on CatalogoProductosA and cProductoA::Delete.
#include "loans/dlgProductoaGrid.h"
#include "common/ProductList.h"
#include "loans/dlgProductoa.h"
#include "model/Catalogs.h"
#include <wx/sizer.h>

namespace {
const int kHelpTopic = 51;
// Must stay the slot that the ProductosA loader passes to LoadRows in Catalogs.cpp, which stores
// the row count of its last select there.
const int kProductosSlot = 36;
} // namespace

dlgProductoaGrid::dlgProductoaGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Productos de prestamos", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    m_list = std::make_unique<CatalogList>(
        this, top, std::vector<CatalogListColumn>{{"Producto", 100}, {wxString::FromUTF8("Descripción"), 470}},
        CatalogRowCounts[kProductosSlot], kHelpTopic);
    auto refill = [this] { FillGrid(); };
    // Row -1 stands for no existing row, so the editor starts a new product; onEdit passes the
    // grid's row instead.
    m_list->onNew = [this, refill] { OpenProductEditor<dlgProductoa>(this, -1, refill); };
    m_list->onEdit = [this, refill](int row) { OpenProductEditor<dlgProductoa>(this, row, refill); };
    m_list->onDelete = [this](int row) {
        DeleteProductRow(this, *m_list, row, "productoa", CatalogoProductosA, CatalogRowCounts[kProductosSlot],
                         &cProductoA::Producto, &cProductoA::SetProducto);
    };
    // FillGrid writes through m_list, so it can run only once the list above exists.
    FillGrid();
    m_list->FitAndFocus(top);
}

void dlgProductoaGrid::FillGrid()
{
    std::vector<std::string> cells;
    // Two cells per product, laid out row after row in key order to match the two columns: three
    // products give six cells, the second product's at indexes 2 and 3.
    cells.reserve(2 * CatalogoProductosA.size());
    for (const auto &entry : CatalogoProductosA) {
        cells.emplace_back(entry.second.Producto);
        cells.emplace_back(entry.second.Descripcion);
    }
    m_list->SetRows(std::move(cells));
}
