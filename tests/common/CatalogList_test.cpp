// The catalogue list's refills: a refill shows exactly the cells given, row for row, whether it finds the rows
// it showed or others; and whatever it finds, nothing stays picked. The lists' "Eliminar" takes the row the
// grid shows as current.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgInhabilesGrid.h"
#include "admin/dlgOcupacionGrid.h"
#include "common/CatalogList.h"
#include "prevention/dlgPersonasExpuestas.h"

namespace {

std::vector<std::string> Shown(wxGrid* grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        rows.push_back(std::string(grid->GetCellValue(r, 0).utf8_str()) + "|" +
                       std::string(grid->GetCellValue(r, 1).utf8_str()));
    return rows;
}

} // namespace

TEST(CatalogList, ARefillShowsExactlyItsCellsAndForgetsThePickedRow)
{
    wxDialog dialog(nullptr, wxID_ANY, "lista");
    auto* top = new wxBoxSizer(wxVERTICAL);
    CatalogList list(&dialog, top, {{"No.", 60}, {"Nombre", 200}}, 0, 0);
    list.FitAndFocus(top);
    wxGrid* grid = list.Grid();
    const auto pick = [&](int row) {
        wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, 0);
        grid->GetEventHandler()->ProcessEvent(click);
        ASSERT_EQ(list.SelectedRow(), row);
    };
    const std::vector<std::string> first = {"1", "UNO", "2", "DOS", "3", "TRES"};

    // Given as kept texts and as texts of their own, the same rows come out.
    list.SetRows(std::vector<const char*>{"1", "UNO", "2", "DOS", "3", "TRES"});
    EXPECT_EQ(Shown(grid), (std::vector<std::string>{"1|UNO", "2|DOS", "3|TRES"}));
    pick(1);
    list.SetRows(first);
    EXPECT_EQ(Shown(grid), (std::vector<std::string>{"1|UNO", "2|DOS", "3|TRES"}));
    EXPECT_EQ(list.SelectedRow(), -1) << "the same rows again still forget the picked one";
    pick(2);
    list.SetRows(std::vector<const char*>{"1", "UNO", "2", "DOS", "3", "TRES"});
    EXPECT_EQ(list.SelectedRow(), -1);

    const struct
    {
        const char* what;
        std::vector<const char*> cells;
        std::vector<std::string> shown;
    } refills[] = {
        {"the last cell changed", {"1", "UNO", "2", "DOS", "3", "TRECE"}, {"1|UNO", "2|DOS", "3|TRECE"}},
        {"a row fewer", {"1", "UNO", "3", "TRECE"}, {"1|UNO", "3|TRECE"}},
        {"a last row short of a cell", {"1", "UNO", "3", "TRECE", "4"}, {"1|UNO", "3|TRECE", "4|"}},
        {"an empty cell given as none", {"1", "UNO", "3", "TRECE", "4", nullptr}, {"1|UNO", "3|TRECE", "4|"}},
        {"an empty cell then filled", {"1", "UNO", "3", "TRECE", "4", "CUATRO"}, {"1|UNO", "3|TRECE", "4|CUATRO"}},
        {"nothing", {}, {}},
    };
    for (const auto& refill : refills) {
        SCOPED_TRACE(refill.what);
        if (grid->GetNumberRows() > 0) pick(0);
        list.SetRows(refill.cells);
        EXPECT_EQ(Shown(grid), refill.shown);
        EXPECT_EQ(list.SelectedRow(), -1);
    }
}

namespace {

class CatalogListDeleteTest : public CatalogWindowTest
{
};

} // namespace

// After a click on a record the user moves to the one below with the arrow key, Enter, the grid's cursor or its
// row label, and "Eliminar" (whose question names nothing) deletes the record the list shows as current; the
// one clicked stays.
TEST_F(CatalogListDeleteTest, EliminarDeletesTheRowTheCursorMovedTo)
{
    int day = 10;
    const auto addDay = [this, &day](int) {
        return AdminScalar("INSERT INTO inhabil (sucursalid, fecha, concepto) VALUES (1, '2031-06-" +
                           std::to_string(day++) + "', 'PRUEBA') RETURNING inhabilid");
    };
    const auto openDays = [] {
        auto* d = new dlgInhabilesGrid(nullptr);
        return std::pair<wxDialog*, CatalogList*>(d, &d->List());
    };
    const char* const kDay = "Esta Usted Seguro de Eliminar el día Inhabil";
    struct Case
    {
        const char* what;
        const char* table; // and its id column, table || 'id'
        std::function<std::string(int n)> add; // a deletable record; returns its id
        std::function<std::pair<wxDialog*, CatalogList*>()> open;
        int eliminar;
        const char* question;
        int key; // 0: the grid's cursor set; -1: the row label clicked
    } cases[] = {
        {"non-working days, arrow key", "inhabil", addDay, openDays, CatalogList::kEliminar, kDay, WXK_DOWN},
        {"non-working days, row label", "inhabil", addDay, openDays, CatalogList::kEliminar, kDay, -1},
        {"occupations, Enter", "ocupacion",
         [this](int n) {
             return AdminScalar("INSERT INTO ocupacion (nombre) VALUES ('PRUEBA " + std::to_string(n) +
                                "') RETURNING ocupacionid");
         },
         [] {
             auto* d = new dlgOcupacionGrid(nullptr);
             return std::pair<wxDialog*, CatalogList*>(d, &d->List());
         },
         CatalogList::kEliminar, "Esta Usted Seguro de Eliminar la Ocupación", WXK_RETURN},
        {"politically exposed persons, grid cursor", "listapld",
         [this](int n) {
             return AdminScalar("INSERT INTO listapld (tipolistapldid, nombre, paterno, materno, alias) VALUES (5, "
                                "'ZETA', 'PRUEBA', 'MATERNO " + std::to_string(n) + "', '') RETURNING listapldid");
         },
         [] {
             auto* d = new dlgPersonasExpuestas(nullptr);
             return std::pair<wxDialog*, CatalogList*>(d, &d->List());
         },
         10008, "Desea eliminar la persona", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = c.add(1), second = c.add(2);
        const auto [dialog, list] = c.open();
        WindowPtr<wxDialog> window(dialog);
        wxGrid* grid = list->Grid();
        const auto rowOf = [grid](const std::string& id) {
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                if (grid->GetCellValue(r, 0) == id) return r;
            return -1;
        };
        const int a = rowOf(first), b = rowOf(second);
        ASSERT_GE(a, 0);
        ASSERT_EQ(std::abs(a - b), 1) << "the two records are listed one after the other";
        const int upper = std::min(a, b), lower = std::max(a, b);
        const std::string clicked = upper == a ? first : second, moved = upper == a ? second : first;
        // A click puts the cursor on the row it lands on.
        grid->SetGridCursor(upper, 1);
        ClickCell(grid, upper, wxEVT_GRID_CELL_LEFT_CLICK, 1);
        if (c.key > 0) {
            wxKeyEvent press(wxEVT_KEY_DOWN);
            press.m_keyCode = c.key;
            press.SetEventObject(grid);
            grid->ProcessWindowEvent(press);
        } else if (c.key == 0) {
            grid->SetGridCursor(lower, 1);
        } else {
            wxGridEvent label(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, lower, -1);
            grid->ProcessWindowEvent(label);
        }
        wxTEST_DIALOG(SendCommand(dialog, c.eliminar), ConfirmDelete(c.question));
        const std::string count = std::string("SELECT count(*) FROM ") + c.table + " WHERE " + c.table + "id = ";
        EXPECT_EQ(AdminScalar(count + moved), "0");
        EXPECT_EQ(AdminScalar(count + clicked), "1");
        EXPECT_EQ(rowOf(moved), -1);
        EXPECT_GE(rowOf(clicked), 0);
        EXPECT_EQ(list->SelectedRow(), -1);
    }
}
