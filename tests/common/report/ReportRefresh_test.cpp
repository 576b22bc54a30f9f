// What a refresh leaves in a report window's grid, over the grid on the row store (with a sums row, row colours
// and edits) and the grid on the refresh's result (the long lists): the same, fewer, more or no rows, and a failed
// refresh, from a grid scrolled down with rows selected, the cursor past the new rows, an edited cell and a column
// the user widened. Texts, colours and alignments are those of a window that shows the same rows afresh; the cursor
// goes to the first cell, the selection is gone and the scroll position holds while the rows still reach it. And
// what a refresh repaints: the pixels it leaves are those of a whole repaint.
#include <cstdint>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "common/report/ReportTestSupport.h"

namespace {

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The grid on the row store, with a sums row and rows painted by their amount; or the grid on the result.
enum class Kind { Store, Result };

// A report window of four columns whose rows the test sets before each refresh.
struct RefreshWindow : wxDialog
{
    ReportDialogFrame report;
    std::string query;

    // With a note, a text column between the name and the amounts.
    explicit RefreshWindow(Kind kind, bool note = false)
        : wxDialog(nullptr, wxID_ANY, "Refresco", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
          report(this, Layout(kind))
    {
        std::vector<ReportColumn> columns = {{"Clave", 70}, {"Nombre", 120}, {"Importe", 90, ReportCell::Amount},
                                             {"Saldo", 90, ReportCell::Amount}};
        if (note) columns.insert(columns.begin() + 2, ReportColumn{"Nota", 80});
        report.SetColumns(columns);
        report.SetQuery([this] { return query; });
        if (kind == Kind::Store) {
            const int last = static_cast<int>(columns.size()) - 1;
            report.SetTotals({1, {last - 1, last}});
            // A row whose balance ends in 7 is yellow.
            report.SetRowColour([](const PGresult* result, int row) {
                const std::string saldo = ResultValue(row, ResultColumns(result) - 1, result);
                return saldo.size() > 3 && saldo[saldo.size() - 4] == '7' ? wxColour(255, 255, 160) : wxNullColour;
            });
        }
        report.Finish();
        Show();
    }
    static ReportFrameLayout Layout(Kind kind)
    {
        ReportFrameLayout layout;
        layout.gridSize = wxSize(420, 170);
        layout.rowsFromResult = kind == Kind::Result;
        layout.editableGrid = kind == Kind::Store;
        return layout;
    }
    wxGrid* Grid() const { return report.Grid(); }
};

// Rows 1..n of the report; variant 1 changes some names and amounts (signs among them) and keeps the rest.
std::string RowsQuery(int n, int variant)
{
    return "select 'C' || lpad(i::text, 3, '0'), case when " + std::to_string(variant) +
           " = 1 and i % 4 = 0 then 'OTRO ' else 'NOMBRE ' end || i, "
           "(case when i % 3 = 0 then -i else i end * (case when " +
           std::to_string(variant) +
           " = 1 and i % 5 = 0 then -1 else 1 end) * 10.25)::numeric(18,2), "
           "(i * 100 + 7 * (i % 2) + " +
           std::to_string(variant) + " * (i % 6 = 0)::int)::numeric(18,2) from generate_series(1, " +
           std::to_string(n) + ") i;";
}

// Everything a refresh may change in a grid that the eye or the program can tell, apart from its place.
std::vector<std::string> Cells(wxGrid* grid)
{
    std::vector<std::string> out;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        for (int c = 0; c < grid->GetNumberCols(); ++c) {
            int h = 0, v = 0;
            grid->GetCellAlignment(r, c, &h, &v);
            out.push_back(std::to_string(r) + "," + std::to_string(c) + " " + Utf8(grid->GetCellValue(r, c)) + " " +
                          Utf8(grid->GetCellTextColour(r, c).GetAsString(wxC2S_HTML_SYNTAX)) + " " +
                          Utf8(grid->GetCellBackgroundColour(r, c).GetAsString(wxC2S_HTML_SYNTAX)) + " " +
                          std::to_string(h) + "/" + std::to_string(v));
        }
    return out;
}

struct Place
{
    int cursorRow, cursorCol;
    std::vector<int> selected;
    int viewY;
    bool operator==(const Place& o) const
    {
        return cursorRow == o.cursorRow && cursorCol == o.cursorCol && selected == o.selected && viewY == o.viewY;
    }
};

std::ostream& operator<<(std::ostream& os, const Place& p)
{
    os << "cursor " << p.cursorRow << "," << p.cursorCol << " selected";
    for (int r : p.selected) os << " " << r;
    return os << " view " << p.viewY;
}

Place PlaceOf(wxGrid* grid)
{
    Place p{grid->GetGridCursorRow(), grid->GetGridCursorCol(), {}, 0};
    for (int r : grid->GetSelectedRows()) p.selected.push_back(r);
    if (grid->IsSelection() && p.selected.empty()) p.selected.push_back(-1);
    int x = 0;
    grid->GetViewStart(&x, &p.viewY);
    return p;
}

class ReportRefreshTest : public ReportTest
{
};

} // namespace

TEST_F(ReportRefreshTest, ARefreshLeavesTheGridAsAFreshFillWithTheCursorFirstAndNoSelection)
{
    const int kFailed = -1;
    // What the user did before the refresh.
    enum Arrange { Nothing = 0, Scrolled = 1, Selected = 2, CursorLate = 4, Edited = 8, Widened = 16 };
    struct Case
    {
        const char* name;
        Kind kind;
        int before, arrange, after, variant;
        bool scrollHolds; // else the grid is back at its top
    } cases[] = {
        {"store: the same rows, untouched", Kind::Store, 40, Nothing, 40, 0, true},
        {"store: the same rows, all arranged", Kind::Store, 40, Scrolled | Selected | CursorLate | Edited | Widened, 40,
         0, true},
        {"store: the same count, some cells changed", Kind::Store, 40, Scrolled | Selected | CursorLate | Edited, 40, 1,
         true},
        {"store: fewer rows", Kind::Store, 40, Scrolled | Selected | CursorLate | Edited | Widened, 3, 1, false},
        {"store: more rows", Kind::Store, 40, Scrolled | Selected | CursorLate | Edited, 60, 1, true},
        {"store: no rows (the sums row stays)", Kind::Store, 40, Scrolled | Selected | CursorLate, 0, 0, false},
        {"store: a failed refresh", Kind::Store, 40, Scrolled | Selected | CursorLate | Edited | Widened, kFailed, 0,
         false},
        {"result: the same rows, untouched", Kind::Result, 40, Nothing, 40, 0, true},
        {"result: the same rows, all arranged", Kind::Result, 40, Scrolled | Selected | CursorLate | Widened, 40, 0,
         true},
        {"result: the same count, some cells changed", Kind::Result, 40, Scrolled | Selected | CursorLate, 40, 1, true},
        {"result: fewer rows", Kind::Result, 40, Scrolled | Selected | CursorLate, 3, 1, false},
        {"result: more rows", Kind::Result, 40, Scrolled | Selected | CursorLate | Widened, 60, 1, true},
        {"result: no rows", Kind::Result, 40, Scrolled | Selected | CursorLate, 0, 0, false},
        {"result: a failed refresh", Kind::Result, 40, Scrolled | Selected | CursorLate | Widened, kFailed, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = new RefreshWindow(c.kind);
        wxGrid* grid = w->Grid();
        w->query = RowsQuery(c.before, 0);
        ASSERT_TRUE(w->report.Refresh());
        if (c.arrange & Widened) grid->SetColSize(1, 150);
        if (c.arrange & Edited) grid->SetCellValue(4, 1, "EDITADO");
        if (c.arrange & CursorLate) grid->SetGridCursor(30, 2);
        if (c.arrange & Selected) {
            grid->SelectRow(2);
            grid->SelectRow(5, true);
        }
        if (c.arrange & Scrolled) grid->Scroll(0, 12);
        int x = 0, viewY = 0;
        grid->GetViewStart(&x, &viewY);
        if (c.arrange & Scrolled) {
            ASSERT_GT(viewY, 0);
        }
        const std::vector<int> widths = {grid->GetColSize(0), grid->GetColSize(1), grid->GetColSize(2),
                                         grid->GetColSize(3)};

        if (c.after == kFailed) {
            w->query = "select * from zt_no_existe;";
            wxTEST_DIALOG(EXPECT_FALSE(w->report.Refresh()),
                          ExpectMessage("Error", "relation \"zt_no_existe\" does not exist"));
        } else {
            w->query = RowsQuery(c.after, c.variant);
            EXPECT_TRUE(w->report.Refresh());
        }

        // The rows, their texts and looks, as a window that shows them afresh.
        auto* fresh = new RefreshWindow(c.kind);
        if (c.after != kFailed) {
            fresh->query = w->query;
            ASSERT_TRUE(fresh->report.Refresh());
        }
        EXPECT_EQ(grid->GetNumberRows(), fresh->Grid()->GetNumberRows());
        EXPECT_EQ(Cells(grid), Cells(fresh->Grid()));
        EXPECT_EQ(w->report.Rows(), fresh->report.Rows());
        EXPECT_EQ(w->report.FillFailed(), c.after == kFailed);
        if (c.kind == Kind::Store && c.after != kFailed) {
            EXPECT_EQ(grid->GetNumberRows(), c.after + 1) << "the sums row";
            EXPECT_EQ(Utf8(grid->GetCellValue(c.after, 1)), kSumasCaption);
        }

        // The cursor on the first cell, nothing selected; the view where it was while the rows reach it.
        const bool any = grid->GetNumberRows() > 0;
        const Place expected{any ? 0 : -1, any ? 0 : -1, {}, c.scrollHolds ? viewY : 0};
        EXPECT_EQ(PlaceOf(grid), expected);
        EXPECT_EQ((std::vector<int>{grid->GetColSize(0), grid->GetColSize(1), grid->GetColSize(2), grid->GetColSize(3)}),
                  widths)
            << "the columns keep the widths the user gave them";
        fresh->Destroy();
        w->Destroy();
    }
}

namespace {

// The few cairo, GDK and GTK calls the pictures need, found in the toolkit's own libraries (the test builds against
// no GTK header).
struct Gtk
{
    void* (*imageSurface)(int format, int width, int height) = nullptr;
    void* (*create)(void* surface) = nullptr;
    void (*destroy)(void* cr) = nullptr;
    void (*flush)(void* surface) = nullptr;
    unsigned char* (*data)(void* surface) = nullptr;
    int (*stride)(void* surface) = nullptr;
    void (*surfaceDestroy)(void* surface) = nullptr;
    void (*setSource)(void* cr, void* surface, double x, double y) = nullptr;
    void (*paint)(void* cr) = nullptr;
    void (*setRgb)(void* cr, double r, double g, double b) = nullptr;
    void (*clip)(void* cr) = nullptr;
    void (*regionPath)(void* cr, const void* region) = nullptr;
    void (*regionDestroy)(void* region) = nullptr;
    int (*regionEmpty)(const void* region) = nullptr;
    void (*regionExtents)(const void* region, int* rect) = nullptr;
    void* (*updateArea)(void* gdkWindow) = nullptr;
    int (*viewable)(void* gdkWindow) = nullptr;
    void (*widgetDraw)(void* widget, void* cr) = nullptr;

    Gtk()
    {
        Load(imageSurface, "cairo_image_surface_create");
        Load(create, "cairo_create");
        Load(destroy, "cairo_destroy");
        Load(flush, "cairo_surface_flush");
        Load(data, "cairo_image_surface_get_data");
        Load(stride, "cairo_image_surface_get_stride");
        Load(surfaceDestroy, "cairo_surface_destroy");
        Load(setSource, "cairo_set_source_surface");
        Load(paint, "cairo_paint");
        Load(setRgb, "cairo_set_source_rgb");
        Load(clip, "cairo_clip");
        Load(regionPath, "gdk_cairo_region");
        Load(regionDestroy, "cairo_region_destroy");
        Load(regionEmpty, "cairo_region_is_empty");
        Load(regionExtents, "cairo_region_get_extents");
        Load(updateArea, "gdk_window_get_update_area");
        Load(viewable, "gdk_window_is_viewable");
        Load(widgetDraw, "gtk_widget_draw");
    }
    bool Ready() const
    {
        return imageSurface && create && destroy && flush && data && stride && surfaceDestroy && setSource && paint && setRgb &&
               clip && regionPath && regionDestroy && regionEmpty && regionExtents && updateArea && viewable &&
               widgetDraw;
    }

private:
    template <class F> static void Load(F& f, const char* name) { f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name)); }
};

const Gtk& GtkCalls()
{
    static const Gtk gtk;
    return gtk;
}

// A window's pixels as GTK paints it: the whole of it, or, over the pixels of an earlier picture, only the region
// it was told to repaint (as the screen then shows it: GTK repaints a region from scratch, as it does the whole).
class Picture
{
public:
    explicit Picture(wxWindow* window, const Picture* under = nullptr, const void* region = nullptr)
    {
        const Gtk& gtk = GtkCalls();
        m_size = window->GetClientSize();
        m_surface = gtk.imageSurface(1 /* RGB24 */, m_size.x, m_size.y);
        void* cr = gtk.create(m_surface);
        if (under) {
            gtk.setSource(cr, under->m_surface, 0, 0);
            gtk.paint(cr);
            gtk.destroy(cr);
            if (!region || gtk.regionEmpty(region)) {
                gtk.flush(m_surface);
                return;
            }
            cr = gtk.create(m_surface);
            gtk.regionPath(cr, region);
            gtk.clip(cr);
            gtk.setRgb(cr, 0, 0, 0);
            gtk.paint(cr);
            gtk.destroy(cr);
            cr = gtk.create(m_surface);
            gtk.regionPath(cr, region);
            gtk.clip(cr);
        }
        gtk.widgetDraw(window->GetHandle(), cr);
        gtk.destroy(cr);
        gtk.flush(m_surface);
    }
    ~Picture() { GtkCalls().surfaceDestroy(m_surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Where the two differ ("" when nowhere), and how many dark pixels this one has.
    std::string FirstDifference(const Picture& other, int* dark) const
    {
        const Gtk& gtk = GtkCalls();
        *dark = 0;
        if (m_size != other.m_size) return "another size";
        const int stride = gtk.stride(m_surface);
        const unsigned char* a = gtk.data(m_surface);
        const unsigned char* b = gtk.data(other.m_surface);
        for (int y = 0; y < m_size.y; ++y)
            for (int x = 0; x < m_size.x; ++x) {
                const uint32_t pa = reinterpret_cast<const uint32_t*>(a + y * stride)[x] & 0xffffff;
                const uint32_t pb = reinterpret_cast<const uint32_t*>(b + y * stride)[x] & 0xffffff;
                if (pa != pb) return "pixel " + std::to_string(x) + "," + std::to_string(y);
                *dark += (pa >> 16 & 0xff) < 100 && (pa >> 8 & 0xff) < 100 && (pa & 0xff) < 100;
            }
        return "";
    }

private:
    wxSize m_size;
    void* m_surface;
};

// What a window was told to repaint since the last time it was asked (taken from it: the window will not repaint
// it itself); null when nothing.
struct Pending
{
    explicit Pending(wxWindow* window) : region(GtkCalls().updateArea(window->GTKGetDrawingWindow())) {}
    ~Pending()
    {
        if (region) GtkCalls().regionDestroy(region);
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    bool Empty() const { return !region || GtkCalls().regionEmpty(region); }
    // The area of the region's bounding box.
    int Extent() const
    {
        if (Empty()) return 0;
        int rect[4] = {0, 0, 0, 0};
        GtkCalls().regionExtents(region, rect);
        return rect[2] * rect[3];
    }
    void* region;
};

// Rows of a report whose names now and then run past their cell into an empty note beside them; variant 1 changes
// names, notes (some coming, some going), signs and balances.
std::string SpillingRowsQuery(int n, int variant)
{
    const std::string v = std::to_string(variant);
    return "select 'C' || lpad(i::text, 3, '0'), "
           "case when i % 7 = 0 then 'NOMBRE MUY LARGO QUE SE DERRAMA ' else case when " + v +
           " = 1 and i % 4 = 0 then 'OTRO ' else 'NOMBRE ' end end || i, "
           "case when i % (2 + " + v + ") = 0 then '' else 'NOTA ' || i end, "
           "(case when i % 3 = 0 then -i else i end * (case when " + v +
           " = 1 and i % 5 = 0 then -1 else 1 end) * 10.25)::numeric(18,2), "
           "(i * 100 + 7 * (i % 2) + " + v + " * (i % 6 = 0)::int)::numeric(18,2) from generate_series(1, " +
           std::to_string(n) + ") i;";
}

} // namespace

// After a refresh that changes some cells, and after one that changes none, the grid's pixels (cells and labels)
// are those of a whole repaint of the same rows, on the grid over the store and on the grid over the result; and a
// refresh that changes nothing repaints nothing.
TEST_F(ReportRefreshTest, WhatARefreshRepaintsLooksAsAWholeRepaint)
{
    ASSERT_TRUE(GtkCalls().Ready());
    for (const Kind kind : {Kind::Store, Kind::Result}) {
        SCOPED_TRACE(kind == Kind::Store ? "store" : "result");
        auto* w = new RefreshWindow(kind, true);
        wxGrid* grid = w->Grid();
        std::vector<wxWindow*> parts = {grid->GetGridWindow(), grid->GetGridColLabelWindow()};
        for (int i = 0; i < 1000 && !GtkCalls().viewable(grid->GetGridWindow()->GTKGetDrawingWindow()); ++i)
            wxTheApp->Dispatch();
        ASSERT_TRUE(GtkCalls().viewable(grid->GetGridWindow()->GTKGetDrawingWindow())) << "the window is on screen";
        w->query = SpillingRowsQuery(40, 0);
        ASSERT_TRUE(w->report.Refresh());
        grid->SetGridCursor(12, 2);
        grid->SelectRow(13);
        grid->Scroll(0, 10);

        struct Step
        {
            const char* name;
            int rows, variant;
            bool changes;
        } steps[] = {{"some cells change", 40, 1, true}, {"nothing changes", 40, 1, false},
                     {"back again", 40, 0, true}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            std::vector<std::unique_ptr<Picture>> before;
            for (wxWindow* part : parts) {
                before.push_back(std::make_unique<Picture>(part));
                Pending drop(part); // what was still to repaint is in the picture
            }
            w->query = SpillingRowsQuery(step.rows, step.variant);
            ASSERT_TRUE(w->report.Refresh());
            for (size_t p = 0; p < parts.size(); ++p) {
                SCOPED_TRACE(p == 0 ? "cells" : "labels");
                Pending told(parts[p]);
                const Picture shown(parts[p], before[p].get(), told.region);
                const Picture whole(parts[p]);
                int dark = 0;
                EXPECT_EQ(shown.FirstDifference(whole, &dark), "");
                EXPECT_GT(dark, 100) << "there is something to see";
                const wxSize size = parts[p]->GetClientSize();
                if (!step.changes || p > 0)
                    EXPECT_TRUE(told.Empty()) << "nothing repainted";
                else
                    EXPECT_LT(told.Extent(), size.x * size.y) << "not the whole grid";
            }
        }
        w->Destroy();
    }
}
