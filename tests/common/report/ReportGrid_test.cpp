// The report grid against the database: the dates and amounts of a cell; the table of long lists, which keeps
// its refresh's result, shows every cell exactly as the grid fill does, and a refill with fewer or more rows
// keeps no row of the one before; the red of negative amounts on the store grid; its cells drawn as the toolkit
// draws them.
#include <dlfcn.h>
#include <string>
#include <typeinfo>
#include <utility>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/generic/gridctrl.h>
#include "common/Result.h"
#include "common/Session.h"
#include "common/cFecha.h"
#include "common/cImporte.h"
#include "common/report/ReportGrid.h"
#include "common/report/ResultGridTable.h"
#include "support/DbFixture.h"

namespace {

std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

std::vector<std::vector<std::string>> Cells(wxGrid* g)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < g->GetNumberRows(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < g->GetNumberCols(); ++c) rows.back().push_back(Utf8(g->GetCellValue(r, c)));
    }
    return rows;
}

class ReportGridTest : public DbTest
{
protected:
    // Runs a query on the session and keeps its result.
    PGresult* Query(const std::string& sql)
    {
        RunCommand(sql, Echo::None);
        return OwnedResult::TakeSessionResult();
    }
    wxFrame owner{nullptr, wxID_ANY, "rejilla"};
};

} // namespace

TEST(ReportGrid, DatesAndAmountsAsTheRecordsWriteThem)
{
    for (const char* raw : {"2026-03-05", "1900-01-01", "0000-00-00", "", "05/03/2026", "2026-3-5", "2026-03-05x",
                            "9999-12-31", "2026/03/05"}) {
        cFecha date;
        date.Parse(raw);
        EXPECT_EQ(FormatReportBytes(ReportCell::Date, raw), DisplayDate(date)) << raw;
    }
    for (const char* raw : {"1250.50", "-3.1", "0", "", "1e3", "12345678901234.56", "abc"})
        EXPECT_EQ(FormatReportBytes(ReportCell::Amount, raw), AmountToString(ParseAmount(raw).Valor)) << raw;
    EXPECT_EQ(FormatReportBytes(ReportCell::Text, "CAF\xC9"), "CAF\xC9");
}

TEST_F(ReportGridTest, TheResultTableShowsWhatTheGridFillShowsAndKeepsNoOldRow)
{
    const std::vector<ReportColumn> columns = {{"ID", 0},
                                               {"Fecha", 90, ReportCell::Date},
                                               {"Nombre", 120},
                                               {"Importe", 90, ReportCell::Amount},
                                               {"Oculto", 10, ReportCell::Text, -1, false},
                                               {"Otra", 90, ReportCell::Amount, 3}};
    auto* plain = new wxGrid(&owner, wxID_ANY);
    plain->CreateGrid(0, 0);
    SetUpReportGrid(plain, columns);
    auto* fast = new wxGrid(&owner, wxID_ANY);
    auto* table = new ResultGridTable(columns);
    fast->SetTable(table, true, wxGrid::wxGridSelectRows);
    SetUpReportGrid(fast, columns);

    const char* const rows3 = "SELECT * FROM (VALUES (1, date '2026-03-05', 'PE\xD1"
                              "A', 1250.5, 'x'), "
                              "(2, NULL, '', -3.1, 'y'), (3, date '2031-12-31', 'ZOILA', 0, 'z')) v";
    ReportRowStore store;
    {
        OwnedResult r(Query(rows3));
        FillReportRows(plain, store, columns, r.get());
    }
    table->SetResult(Query(rows3));
    ASSERT_EQ(fast->GetNumberRows(), 3);
    EXPECT_EQ(Cells(fast), Cells(plain));
    EXPECT_EQ(Utf8(fast->GetCellValue(0, 3)), "1,250.50");
    EXPECT_EQ(Utf8(fast->GetCellValue(1, 1)), " ");
    int h = 0, v = 0;
    fast->GetCellAlignment(0, 3, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);

    // Fewer rows, then more: every cell is the new result's.
    table->SetResult(Query("SELECT 9, date '2027-01-02', 'UNO', 1.0, ''"));
    EXPECT_EQ(fast->GetNumberRows(), 1);
    EXPECT_STREQ(table->RawValue(0, 1), "2027-01-02");
    EXPECT_EQ(Cells(fast), (std::vector<std::vector<std::string>>{{"9", "02/01/2027", "UNO", "1.00", "1.00"}}));
    table->SetResult(Query(rows3));
    EXPECT_EQ(Cells(fast), Cells(plain));
    table->SetResult(Query("SELECT 1 WHERE false"));
    EXPECT_EQ(fast->GetNumberRows(), 0);
    table->SetResult(nullptr);
    EXPECT_EQ(fast->GetNumberRows(), 0);
    EXPECT_STREQ(table->RawValue(0, 0), "");
}

TEST_F(ReportGridTest, NegativeAmountsOfTheStoreGridAreRedAndFollowTheRows)
{
    const std::vector<ReportColumn> columns = {{"Nombre", 120}, {"Importe", 90, ReportCell::Amount}};
    ReportRowStore store, spare;
    wxGrid* grid = MakeReportStoreGrid(&owner, wxSize(300, 200), store, columns);
    const wxColour red(255, 0, 0);
    auto fill = [&](const std::string& sql) {
        OwnedResult r(Query(sql));
        FillReportRows(grid, store, columns, r.get(), ReportTotals(), &spare);
    };
    auto reds = [&] {
        std::string out;
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            for (int c = 0; c < grid->GetNumberCols(); ++c) out += grid->GetCellTextColour(r, c) == red ? 'R' : '.';
        return out;
    };

    fill("SELECT * FROM (VALUES ('UNO', 1.5), ('DOS', -2), ('TRES', -0.001), ('CUATRO', -4)) v");
    EXPECT_EQ(reds(), "...R...R") << "an amount that rounds to nothing is no negative";
    int h = 0, v = 0;
    grid->GetCellAlignment(1, 1, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT) << "red keeps the column's alignment";
    // A cell attribute set over a red cell (the sums row's alignment) leaves it red.
    grid->SetCellAlignment(3, 1, wxALIGN_CENTRE, wxALIGN_TOP);
    grid->GetCellAlignment(3, 1, &h, &v);
    EXPECT_EQ(h, wxALIGN_CENTRE);
    EXPECT_EQ(reds(), "...R...R");

    grid->DeleteRows(0, 2);
    EXPECT_EQ(reds(), "...R") << "the marks move up with their rows";
    grid->InsertRows(0, 1);
    EXPECT_EQ(reds(), ".....R");

    // A refill over the spare rows: every text and mark is the new result's, as on a grid filled afresh.
    fill("SELECT * FROM (VALUES ('A', -1), ('UN NOMBRE MUCHO MAS LARGO', 2.25)) v");
    EXPECT_EQ(reds(), ".R..");
    fill("SELECT * FROM (VALUES ('OTRO', 3), ('B', -7), ('C', 0)) v");
    EXPECT_EQ(reds(), "...R..");
    ReportRowStore fresh;
    {
        OwnedResult r(Query("SELECT * FROM (VALUES ('OTRO', 3), ('B', -7), ('C', 0)) v"));
        FillReportRows(nullptr, fresh, columns, r.get());
    }
    EXPECT_EQ(store, fresh);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 1)), "-7.00");
}

// The statements by branch: each block holds every line of one branch (caption, amount, branch id), in branch
// order. A block whose branch has no column loses its amounts, never the captions the columns show.
TEST_F(ReportGridTest, BlocksByKeyTakeTheirCaptionsWhicheverBlockHasAColumn)
{
    const auto block = [](int key, const char* a, const char* b) {
        const std::string k = std::to_string(key);
        return "('INGRESOS', " + std::string(a) + ", " + k + "), ('RESULTADO NETO', " + b + ", " + k + ")";
    };
    struct Case
    {
        const char* what;
        std::string values;
        std::vector<int32_t> keys;
        std::vector<std::vector<std::string>> rows;
    };
    const std::vector<Case> cases = {
        {"every block has a column", block(2, "10", "20") + ", " + block(3, "30", "40"), {2, 3},
         {{"INGRESOS", "10.00", "30.00"}, {"RESULTADO NETO", "20.00", "40.00"}}},
        {"the first block's branch has no column", block(1, "1", "2") + ", " + block(2, "10", "20") + ", " +
                                                        block(3, "30", "40"),
         {2, 3}, {{"INGRESOS", "10.00", "30.00"}, {"RESULTADO NETO", "20.00", "40.00"}}},
        {"a column the result leaves out", block(1, "1", "2") + ", " + block(3, "30", "40"), {2, 3},
         {{"INGRESOS", "", "30.00"}, {"RESULTADO NETO", "", "40.00"}}},
    };
    for (const Case& c : cases) {
        OwnedResult r(Query("SELECT * FROM (VALUES " + c.values + ") v"));
        std::vector<std::vector<std::string>> rows;
        for (const ReportRow& row : ReportBlockRows(r.get(), c.keys.size(), &c.keys)) {
            rows.emplace_back();
            for (const wxString& text : row) rows.back().push_back(Utf8(text));
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST_F(ReportGridTest, NegativeMarksBeyondSixtyFourColumnsKeepTheEarlierOnes)
{
    ReportRowStore store;
    auto* grid = new wxGrid(&owner, wxID_ANY);
    auto* table = new ReportGridTable(store);
    grid->SetTable(table, true);
    grid->AppendCols(70);
    grid->AppendRows(3);
    const wxColour red(255, 0, 0);
    table->MarkNegative(0, 1);
    table->MarkNegative(2, 63);
    table->MarkNegative(1, 69);
    table->MarkNegative(5, 2); // no such row: nothing
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 70; ++c) {
            const bool marked = (r == 0 && c == 1) || (r == 2 && c == 63) || (r == 1 && c == 69);
            EXPECT_EQ(grid->GetCellTextColour(r, c) == red, marked) << r << "," << c;
        }
}

namespace {

// Where two drawings of a grid's cells (or of its labels) differ, or "" when they are the same pixel for pixel;
// inked counts the dark pixels of the first up to there.
std::string FirstDifference(const wxImage& expected, const wxImage& drawn, const wxGrid& grid, bool labels, int* inked)
{
    if (expected.GetSize() != drawn.GetSize()) return "another size";
    const unsigned char* a = expected.GetData();
    const unsigned char* b = drawn.GetData();
    *inked = 0;
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < expected.GetWidth(); ++x) {
            const size_t at = 3 * (static_cast<size_t>(y) * expected.GetWidth() + x);
            if (a[at] != b[at] || a[at + 1] != b[at + 1] || a[at + 2] != b[at + 2])
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " of " +
                       (labels ? "label " : "cell " + std::to_string(grid.YToRow(y)) + ",") +
                       std::to_string(grid.XToCol(x));
            *inked += a[at] < 100 && a[at + 1] < 100 && a[at + 2] < 100;
        }
    return "";
}

// The resolution GTK gives the screen, which scales every font the toolkit draws (the desktop's font scaling).
// The test builds against no GDK header: its two calls are found in the toolkit's own libraries.
class ScreenResolution
{
public:
    ScreenResolution()
        : m_screen(reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"))),
          m_get(reinterpret_cast<double (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_screen_get_resolution"))),
          m_set(reinterpret_cast<void (*)(void*, double)>(dlsym(RTLD_DEFAULT, "gdk_screen_set_resolution"))),
          m_was(Usable() ? m_get(m_screen()) : 0)
    {
    }
    ~ScreenResolution()
    {
        if (Usable()) m_set(m_screen(), m_was);
    }
    bool Usable() const { return m_screen && m_get && m_set && m_screen(); }
    void Set(double dpi) { m_set(m_screen(), dpi); }

private:
    void* (*m_screen)();
    double (*m_get)(void*);
    void (*m_set)(void*, double);
    double m_was;
};

} // namespace

// The report grid's cells and column labels come out pixel for pixel as the toolkit's own renderers draw them:
// left, right and centred texts, red amounts, a row's background, selected rows, a text clipped by a filled
// cell, texts that spill into empty cells or off the last column, texts that fit beside empty cells, several
// lines, empty cells, other fonts (an underlined one among them); the same texts again in another colour, font,
// column width and font scaling, drawn from the layouts the first drawing kept; a greyed-out grid; labels in
// every alignment, one clipped and one of two lines.
TEST(ReportGrid, CellsLookAsTheToolkitDrawsThem)
{
    wxFrame owner(nullptr, wxID_ANY, "rejilla");
    ReportColumn centred{"Centro", 70};
    centred.centred = true;
    const std::vector<ReportColumn> columns = {{"Nombre", 60},
                                               {"Importe", 80, ReportCell::Amount},
                                               centred,
                                               {"NOTA DEMASIADO LARGA", 50},
                                               {"Fin\nabajo", 60}};
    ReportRowStore store = {
        {"CORTO", "1,250.50", "MEDIO", "X", "ULTIMO"},
        {"UN NOMBRE QUE NO CABE EN SU CELDA", "-3.10", "TEXTO CENTRADO LARGO", "", "UN TEXTO QUE SALE DEL FIN"},
        {"SE DERRAMA EN LA VACIA", "", "", "NOTA LARGA QUE SE DERRAMA", ""},
        {"DOS\nLINEAS", "0.00", "A\r\nB", "", "CAF\xC9 \xD1"},
        {"AB", "7.00", "", "C", ""},
        {"", "", "", "", ""},
        {"CORTO", "7.00", "MEDIO", "X", "ULTIMO"},
    };
    // A grid that hands out its cells' attributes as it paints with them.
    struct Grid : wxGrid
    {
        using wxGrid::wxGrid;
        using wxGrid::GetCellAttrPtr;
        using wxGrid::GetColLeft;
        using wxGrid::GetColRight;
        using wxGrid::GetColWidth;
    };
    auto* grid = new Grid(&owner, wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    grid->SetTable(new ReportGridTable(store), true);
    SetUpReportGrid(grid, columns);
    grid->AppendRows(static_cast<int>(store.size()));
    MarkNegativeCell(grid, 1, 1);
    MarkNegativeCell(grid, 6, 1);
    for (int c = 0; c < grid->GetNumberCols(); ++c) grid->SetCellBackgroundColour(3, c, wxColour(255, 255, 160));
    grid->SetCellFont(6, 0, grid->GetDefaultCellFont().Bold());
    grid->SetCellFont(6, 2, grid->GetDefaultCellFont().Scaled(1.5f));
    grid->SetCellFont(6, 3, grid->GetDefaultCellFont().Underlined());
    ASSERT_NE(typeid(grid->GetTable()->GetAttrProvider()->GetColumnHeaderRenderer(0)),
              typeid(wxGridColumnHeaderRendererDefault))
        << "the labels are drawn by the report's own renderer";

    auto cells = [&](bool toolkit) {
        const wxRect last = grid->CellToRect(grid->GetNumberRows() - 1, grid->GetNumberCols() - 1);
        wxBitmap bitmap(wxSize(last.GetRight() + 2, last.GetBottom() + 2), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            wxGridCellRendererPtr stock(new wxGridCellStringRenderer);
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                for (int c = 0; c < grid->GetNumberCols(); ++c) {
                    wxGridCellAttrPtr attr = grid->GetCellAttrPtr(r, c);
                    wxGridCellRendererPtr renderer = toolkit ? stock : attr->GetRendererPtr(grid, r, c);
                    renderer->Draw(*grid, *attr, dc, grid->CellToRect(r, c), r, c, r == 2 || r == 4);
                }
        }
        return bitmap.ConvertToImage();
    };
    // The toolkit's labels as its grid draws them (border, then label), against the grid's own drawing.
    auto labels = [&](bool toolkit) {
        wxBitmap bitmap(wxSize(grid->GetColRight(grid->GetNumberCols() - 1) + 2, grid->GetColLabelSize() + 2), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            const wxGridColumnHeaderRendererDefault stock;
            for (int c = 0; c < grid->GetNumberCols(); ++c) {
                if (!toolkit) {
                    grid->DrawColLabel(dc, c);
                    continue;
                }
                wxRect rect(grid->GetColLeft(c), 0, grid->GetColWidth(c), grid->GetColLabelSize());
                stock.DrawBorder(*grid, dc, rect);
                int h = 0, v = 0;
                grid->GetColLabelAlignment(&h, &v);
                stock.DrawLabel(*grid, dc, grid->GetColLabelValue(c), rect, h, v, grid->GetColLabelTextOrientation());
            }
        }
        return bitmap.ConvertToImage();
    };
    // Grey texts are no ink.
    auto same = [&](const char* what, bool inked = true) {
        SCOPED_TRACE(what);
        int dark = 0;
        EXPECT_EQ(FirstDifference(cells(true), cells(false), *grid, false, &dark), "");
        if (inked) {
            EXPECT_GT(dark, 500) << "the texts were drawn";
        }
        EXPECT_EQ(FirstDifference(labels(true), labels(false), *grid, true, &dark), "");
        if (inked) {
            EXPECT_GT(dark, 50) << "the labels were drawn";
        }
    };

    same("as set up");
    // The same texts in cells of other widths: some now fit, some spill or are cut where they were not.
    grid->SetColSize(0, 120);
    grid->SetColSize(2, 40);
    grid->SetColSize(4, 90);
    same("other widths");
    for (const auto& [h, v] : {std::pair{wxALIGN_RIGHT, wxALIGN_BOTTOM}, std::pair{wxALIGN_CENTRE, wxALIGN_TOP}}) {
        grid->SetColLabelAlignment(h, v);
        same("labels aligned otherwise");
    }
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->Enable(false);
    same("greyed out", false);
    grid->Enable(true);
    ScreenResolution resolution;
    if (resolution.Usable()) {
        resolution.Set(120);
        same("fonts scaled by a quarter");
    } else {
        ADD_FAILURE() << "no screen resolution to scale the fonts by";
    }
}
