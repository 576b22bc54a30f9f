// dlgChequerasGrid on CatalogoChequeras; the checkbooks are edited in dlgChequera.
#include "treasury/dlgChequerasGrid.h"
#include <string>
#include <vector>
#include <wx/sizer.h>
#include "model/Catalogs.h"
#include "treasury/dlgChequera.h"

namespace {
// Lists the checkbooks of the shared catalogue and opens dlgChequera on a new one or on the chosen
// row. The editor updates the catalogue itself, so the list is simply rebuilt from it afterwards.
const int kHelpTopic = 41;
const int kChequerasSlot = 32;
} // namespace

dlgChequerasGrid::dlgChequerasGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Chequeras", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = std::make_unique<CatalogList>(this, top,
                                           std::vector<CatalogListColumn>{{"No", 0}, {"Cuenta", 200}, {"Banco", 230}},
                                           CatalogRowCounts[kChequerasSlot], kHelpTopic,
                                           CatalogList::Tools::NuevoEditar, wxSize(450, 300));
    m_list->onNew = [this] { OpenEditor(-1); };
    // The row serves as the catalogue position, which holds because FillGrid writes the rows in
    // catalogue order.
    m_list->onEdit = [this](int row) { OpenEditor(row); };
    FillGrid();
    SetSizerAndFit(top);
    CentreOnParent(wxBOTH);
    m_list->Grid()->SetFocus();
}

void dlgChequerasGrid::FillGrid()
{
    std::vector<std::string> cells;
    // Cells form one flat list, three per checkbook in column order: two checkbooks make six
    // cells.
    cells.reserve(3 * CatalogoChequeras.size());
    for (const auto& entry : CatalogoChequeras) {
        const cChequera& c = entry.second;
        cells.push_back(std::to_string(c.ChequeraID));
        cells.emplace_back(c.NoCuenta);
        cells.emplace_back(c.Banco);
    }
    m_list->SetRows(std::move(cells));
}

void dlgChequerasGrid::OpenEditor(int position)
{
    {
        dlgChequera editor(this, position);
        editor.ShowModal();
    }
    // Refilled even after a cancel, since opening the editor may already have reloaded the entry.
    FillGrid();
}
