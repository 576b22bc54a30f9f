// The list of one client's items that the collection actions and the notice board share: F5 edits the item the
// list highlights, also after the keys moved the cursor from the row clicked, and a refill keeps the chosen item
// on its row (or forgets it), never a row that now holds another item.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "common/report/ClientItemList.h"
#include "common/report/ReportTestSupport.h"
#include "support/DialogInput.h"

namespace {

const int kBuscar = 10005, kNuevo = 10006, kEditar = 10007;

// A window holding the list over items kept by the test, newest (highest id) first, as the real lists read them.
class ItemWindow : public wxDialog
{
public:
    explicit ItemWindow(std::vector<long>& items)
        : wxDialog(nullptr, wxID_ANY, "Items"),
          m_list(
              this, ListLayout(), {{"ID", 0}, {"Texto", 200}},
              [&items](long) {
                  std::string rows;
                  for (long id : items) {
                      if (!rows.empty()) rows += ",";
                      rows += "(" + std::to_string(id) + ",'ITEM " + std::to_string(id) + "')";
                  }
                  return rows.empty() ? std::string("SELECT 0 AS id, '' AS texto WHERE false;")
                                      : "SELECT * FROM (VALUES " + rows + ") t(id, texto) ORDER BY id DESC;";
              },
              [&items](long) { items.push_back(items.empty() ? 1 : items.back() + 1); },
              [this](long, long itemId) {
                  opened.push_back(itemId);
                  return true;
              })
    {
    }
    ClientItemList& List() { return m_list; }
    std::vector<long> opened;

private:
    static ClientItemListLayout ListLayout()
    {
        ClientItemListLayout layout;
        layout.gridSize = wxSize(300, 200);
        layout.idWord = "ItemID";
        return layout;
    }
    ClientItemList m_list;
};

using Window = WindowPtr<ItemWindow>;

class ClientItemListTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 9");
    }
    // The window on the demo member's items (ids 1 to 3, so rows 0 to 2 hold 3, 2, 1).
    Window Open()
    {
        Window w(new ItemWindow(m_items));
        w->List().Clave()->ChangeValue(FromLatin1(m_clave));
        SendCommand(w.get(), kBuscar);
        return w;
    }
    // A click as the grid sends it: the cursor lands on the row, then the click is told.
    static void Click(wxGrid* grid, int row)
    {
        grid->SetGridCursor(row, 1);
        ClickCell(grid, row, wxEVT_GRID_CELL_LEFT_CLICK, 1);
    }
    static long Id(wxGrid* grid, int row) { return std::stol(Utf8(grid->GetCellValue(row, 0))); }

    std::string m_clave;
    std::vector<long> m_items = {1, 2, 3};
};

} // namespace

TEST_F(ClientItemListTest, EditOpensTheItemTheCursorMovedToAfterAClick)
{
    auto key = [](int code) {
        return [code](wxGrid* g) {
            wxKeyEvent event(wxEVT_KEY_DOWN);
            event.m_keyCode = code;
            event.SetEventObject(g);
            g->ProcessWindowEvent(event);
        };
    };
    const struct
    {
        const char* what;
        std::function<void(wxGrid*)> move; // from row 0 to row 1
    } cases[] = {
        {"arrow key", key(WXK_DOWN)},
        {"Enter", key(WXK_RETURN)},
        {"grid cursor", [](wxGrid* g) { g->SetGridCursor(1, 1); }},
        {"row label",
         [](wxGrid* g) {
             wxGridEvent label(g->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, g, 1, -1);
             g->ProcessWindowEvent(label);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w = Open();
        wxGrid* grid = w->List().Grid();
        ASSERT_EQ(grid->GetNumberRows(), 3);
        Click(grid, 0);
        ASSERT_EQ(w->List().SelectedID(), 3);
        c.move(grid);
        EXPECT_EQ(w->List().SelectedRow(), 1);
        SendCommand(w.get(), kEditar);
        EXPECT_EQ(w->opened, std::vector<long>{2});
    }
}

TEST_F(ClientItemListTest, ARefillKeepsTheChosenItemOnItsRowOrForgetsIt)
{
    Window w = Open();
    wxGrid* grid = w->List().Grid();
    Click(grid, 1);
    ASSERT_EQ(w->List().SelectedID(), 2);

    // F4 adds item 4, listed first: item 2 is now on row 2, and the cursor with it.
    SendCommand(w.get(), kNuevo);
    ASSERT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(w->List().SelectedRow(), 2);
    EXPECT_EQ(Id(grid, 2), 2);
    EXPECT_EQ(grid->GetGridCursorRow(), 2) << "what F5 opens is what the list highlights";
    SendCommand(w.get(), kEditar);
    EXPECT_EQ(w->opened, std::vector<long>{2});
    EXPECT_EQ(w->List().SelectedRow(), 2) << "the list read again after the editor keeps it too";

    // The item is gone from the list read again: nothing is chosen, F5 opens nothing.
    m_items = {1, 3, 4};
    w->opened.clear();
    SendCommand(w.get(), kNuevo);
    EXPECT_EQ(w->List().SelectedRow(), -1);
    EXPECT_EQ(w->List().SelectedID(), 0);
    wxTEST_DIALOG(SendCommand(w.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    EXPECT_TRUE(w->opened.empty());

    // A new search forgets the choice although its fill put the cursor on the first row.
    Click(grid, 1);
    SendCommand(w.get(), kBuscar);
    EXPECT_EQ(w->List().SelectedRow(), -1);
    wxTEST_DIALOG(SendCommand(w.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    EXPECT_TRUE(w->opened.empty());
}
