// dlgInhabilesGrid on CatalogoInhabiles, cInhabil::Delete and the day window.
#include "admin/dlgInhabilesGrid.h"
#include "admin/dlgInhabil.h"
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
// Lists the non-working days and opens, creates or deletes them. FillGrid reloads
// CatalogoInhabiles and rebuilds the rows from it; OpenDay does so after each visit to the day
// window. DeleteDay instead removes the day from the database, then from the map and the grid,
// without a reload. Editing works by a row's position in the map, deleting by the id kept in the
// row.
const int kHelpTopic = 41;
const int kInhabilesSlot = 44;
} // namespace

dlgInhabilesGrid::dlgInhabilesGrid(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Inhabiles", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto *top = new wxBoxSizer(wxVERTICAL);
    // The "No" column has width 0: it is there to carry the day's id, which DeleteDay reads back
    // from column 0.
    m_list = std::make_unique<CatalogList>(
        this, top, std::vector<CatalogListColumn>{{"No", 0}, {"Fecha", 200}, {"Concepto", 230}},
        CatalogRowCounts[kInhabilesSlot], kHelpTopic, CatalogList::Tools::NuevoEditarEliminar, wxSize(450, 300));
    m_list->onNew = [this] { OpenDay(-1); };
    m_list->onEdit = [this](int row) { OpenDay(row); };
    m_list->onDelete = [this](int row) { DeleteDay(row); };
    FillGrid();
    m_list->FitAndFocus(top);
}

dlgInhabilesGrid::~dlgInhabilesGrid() = default;

void dlgInhabilesGrid::FillGrid()
{
    LogLine("Llena grid");
    // Read again, so the list shows every branch's days as the database holds them now.
    LoadCatalogInhabiles();
    // The map's key goes with each row, and the two texts fill Fecha and Concepto, in that order.
    m_list->SetKeyedRows(CatalogoInhabiles, [](const cInhabil &dia) {
        return std::array<const char *, 2>{DisplayDate(dia.Fecha), dia.Concepto};
    });
}

void dlgInhabilesGrid::OpenDay(int position)
{
    auto *dia = new dlgInhabil(this, position);
    dia->ShowModal();
    FillGrid();
    dia->Destroy();
}

void dlgInhabilesGrid::DeleteDay(int row)
{
    const wxString cell = m_list->Grid()->GetCellValue(row, 0);
    LogLine("Eliminando la Inhabil--> " + ToLatin1CString(cell));
    wxMessageDialog ask(this, wxString::FromUTF8("Esta Usted Seguro de Eliminar el día Inhabil"), "Eliminar",
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (ask.ShowModal() != wxID_YES)
        return;
    LogLine("Eliminando inhabil ");
    // The database comes first: if Load or Delete throws, the map, the count and the grid all keep
    // the day.
    RunGuarded([&] {
        cInhabil dia;
        dia.Clear();
        dia.InhabilID = ReportNumber(cell);
        dia.Modified = 1;
        // The grid gives only the id, so the record is loaded by it before it is deleted.
        dia.Load();
        dia.Delete();
        dia.Clear();
        auto it = CatalogoInhabiles.find(ReportNumber(cell));
        if (it != CatalogoInhabiles.end() && it->second.Concepto[0] != '\0') {
            // Logged before the erase, which makes the iterator invalid.
            LogLine(Latin1("Eliminando el día Inhabiles ") + it->second.Concepto);
            CatalogoInhabiles.erase(it);
            LogLine("borre de map ok");
            // The catalogue's row count is kept apart from the map, so it has to go down together
            // with the erase.
            --CatalogRowCounts[kInhabilesSlot];
        }
        m_list->RemoveRow(row);
    });
}
