// dlgProductoaGrid on CatalogoProductosA and cProductoA::Delete.
#include "loans/dlgProductoaGrid.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "loans/dlgProductoa.h"
#include "model/Catalogs.h"
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace {
const int kHelpTopic = 51;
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
    m_list->onNew = [this] { OpenEditor(-1); };
    m_list->onEdit = [this](int row) { OpenEditor(row); };
    m_list->onDelete = [this](int row) { DeleteProduct(row); };
    FillGrid();
    SetSizerAndFit(top);
    Centre(wxBOTH);
    m_list->Grid()->SetFocus();
}

void dlgProductoaGrid::FillGrid()
{
    std::vector<std::string> cells;
    cells.reserve(2 * CatalogoProductosA.size());
    for (const auto &entry : CatalogoProductosA) {
        cells.emplace_back(entry.second.Producto);
        cells.emplace_back(entry.second.Descripcion);
    }
    m_list->SetRows(std::move(cells));
}

void dlgProductoaGrid::OpenEditor(int position)
{
    auto *editor = new dlgProductoa(this, position);
    editor->ShowModal();
    editor->Destroy();
    FillGrid();
}

void dlgProductoaGrid::DeleteProduct(int row)
{
    const std::string key = ToLatin1CString(m_list->Grid()->GetCellValue(row, 0));
    LogLine("Eliminando la productoa--> " + key);
    wxMessageDialog ask(this, "Esta Usted Seguro de Eliminar el Producto", "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (ask.ShowModal() != wxID_YES)
        return;
    LogLine("Eliminando productoa ");
    RunGuarded([&] {
        cProductoA producto;
        producto.SetProducto(key.c_str());
        producto.Load();
        producto.Delete();
        auto it = CatalogoProductosA.find(key);
        if (it != CatalogoProductosA.end() && it->second.Producto[0] != '\0') {
            LogLine("Eliminando el Productoa " + key);
            CatalogoProductosA.erase(it);
            LogLine("borre de map ok");
            --CatalogRowCounts[kProductosSlot];
        }
        m_list->RemoveRow(row);
    });
}
