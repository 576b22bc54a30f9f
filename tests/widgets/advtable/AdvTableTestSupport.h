// Test helpers for wxAdvTable: a shown frame holding a table, synthesized mouse and key input,
// an event recorder and pixel reading.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include "widgets/advtable/wxAdvTable.h"

namespace advtest {

// Lets events queued by one pass, such as the size and paint events that a layout raises, be
// handled by a later one. The number of passes is fixed and no condition is checked, so a timer
// that is due later may still be pending on return.
inline void Settle()
{
    // With true, a call made while another yield is running returns quietly instead of asserting.
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
}

// Column header cells of fixed widths, labelled A, B, C...
inline std::vector<wxAdvHdrCell> Columns(int count, int width = 60)
{
    std::vector<wxAdvHdrCell> cells;
    // 'A' + i gives A for 0 and C for 2; from the 27th column on, the labels are the characters
    // that follow Z.
    for (int i = 0; i < count; ++i) cells.emplace_back(wxString(wxUniChar('A' + i)), width, wxALIGN_CENTRE_HORIZONTAL);
    return cells;
}

// A frame with one table filling it; the table is created over a rows x cols model whose cell (r, c)
// holds "r,c" and whose row header cells are numbered.
class TableFrame
{
public:
    // The size goes to the table, and SetSizerAndFit() then sizes the frame around it. The table
    // has no model until Fill() is called.
    explicit TableFrame(wxSize clientSize = wxSize(400, 300))
    {
        frame = new wxFrame(nullptr, wxID_ANY, "table", wxDefaultPosition, wxDefaultSize);
        table = new wxAdvTable(frame, wxID_ANY, wxDefaultPosition, clientSize);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(table, 1, wxEXPAND);
        frame->SetSizerAndFit(sizer);
        frame->Show();
        Settle();
    }
    // Deleting the frame destroys the child table with it, at once and not at a later idle time as
    // Destroy() would, so no window of one test reaches the next.
    ~TableFrame() { delete frame; }

    // Model and table start with one row and are then grown together, so rows has to be at least 1
    // for the counts to match.
    wxAdvDefaultTableDataModel* Fill(int rows, int cols, int colWidth = 60)
    {
        std::vector<wxAdvHdrCell> colCells = Columns(cols, colWidth);
        wxAdvHdrCell rowCell("1");
        model = new wxAdvDefaultTableDataModel(1, cols);
        table->Create(model, &rowCell, colCells.data(), cols, "");
        if (rows > 1) {
            // Model rows and row header cells are separate lists and must grow by the same count.
            // For rows = 20, 19 model rows go in at index 1 and 19 header cells are added, and
            // then the layout is computed again.
            model->InsertRows(1, rows - 1);
            table->InsertHeaderCells(rows - 1, table->m_rowHeaders, table, nullptr, -1, true);
            table->RecomputeLayout();
        }
        // Writing straight into m_values notifies nobody, so the whole fill costs the one
        // NotifyTableChanged() below instead of a call for each cell.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) model->m_values[r][c] = wxString::Format("%d,%d", r, c);
        model->NotifyTableChanged();
        Settle();
        return model;
    }

    wxFrame* frame;
    wxAdvTable* table;
    wxAdvDefaultTableDataModel* model = nullptr;
};

// The window point at the centre of a shown cell.
inline wxPoint CellPoint(wxAdvTable* table, int row, int col)
{
    wxRect r;
    // EXPECT and not ASSERT, because the ASSERT macros cannot be used in a function that returns a
    // value. A cell that is not found marks the test as failed, but the test goes on.
    EXPECT_TRUE(table->GetCellRect(row, col, r)) << row << "," << col;
    // The rectangle is in unscrolled table coordinates, while a mouse event carries window ones. A
    // cell 60 wide at x = 120, with the table scrolled by 50, gives 120 + 30 - 50 = 100.
    return r.GetPosition() + wxPoint(r.width / 2, r.height / 2) - table->GetScrollOffset();
}

// The window point inside a header cell: its centre when dx is negative, otherwise dx pixels from
// its left edge, for hitting a spot near a border. The height is halved in both cases.
inline wxPoint HeaderPoint(wxAdvTable* table, const wxAdvHdrCell* cell, int dx = -1)
{
    wxRect r = cell->m_rect;
    wxPoint s = table->GetScrollOffset();
    wxPoint p(dx < 0 ? r.x + r.width / 2 : r.x + dx, r.y + r.height / 2);
    // Row headers move only with vertical scrolling and column headers only with horizontal, so
    // one axis of the offset is taken off.
    return cell->m_isRowCell ? wxPoint(p.x, p.y - s.y) : wxPoint(p.x - s.x, p.y);
}

// Modifier keys held during a synthesized event. The member order counts in brace initialization:
// {false, true} is shift alone.
struct Mods
{
    bool control = false, shift = false, alt = false, meta = false;
};

// Handles the event synchronously through the table's own handler; the real pointer and button
// state play no part. A drag is a LEFT_DOWN, motion events with leftHeld set, and a LEFT_UP.
inline void SendMouse(wxAdvTable* table, wxEventType type, wxPoint pt, Mods mods = Mods(), bool leftHeld = false)
{
    wxMouseEvent e(type);
    e.SetPosition(pt);
    e.SetEventObject(table);
    e.m_controlDown = mods.control;
    e.m_shiftDown = mods.shift;
    e.m_altDown = mods.alt;
    e.m_metaDown = mods.meta;
    // This is the button state during the event: set by the type itself for a press or double
    // click, while a motion event has it only through leftHeld.
    e.m_leftDown = leftHeld || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
    e.m_rightDown = type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK;
    table->GetEventHandler()->ProcessEvent(e);
}

inline void LeftClick(wxAdvTable* table, wxPoint pt, Mods mods = Mods())
{
    SendMouse(table, wxEVT_LEFT_DOWN, pt, mods);
    SendMouse(table, wxEVT_LEFT_UP, pt, mods);
}

// Sends the key down alone, whatever window has the focus. No wxEVT_CHAR or key up follows, as it
// would after a real key press.
inline void SendKey(wxAdvTable* table, int code, Mods mods = Mods())
{
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.m_controlDown = mods.control;
    e.m_shiftDown = mods.shift;
    e.m_altDown = mods.alt;
    e.m_metaDown = mods.meta;
    e.SetEventObject(table);
    table->GetEventHandler()->ProcessEvent(e);
}

// One recorded event of the table, by name.
struct Recorded
{
    std::string name;
    // -1 stays where an event has no such value: header events leave row and col unset, range
    // events x and y.
    int row = -1, col = -1, x = -1, y = -1;
    int row2 = -1, col2 = -1;
    bool selecting = false;
    bool control = false, shift = false;
    // The event's own pointer, set by header events only. It is of use only as long as that header
    // cell exists.
    wxAdvHdrCell* cell = nullptr;
};

// Records every grid and header event reaching the frame, in order; may veto cell changes.
class EventRecorder
{
public:
    // The window has to be the table or a parent that its events climb to. The handlers capture
    // this and are not unbound, so the recorder must stay in place while the window can still send
    // events. They do not call Skip(), so a recorded event goes no further.
    explicit EventRecorder(wxWindow* window) : m_window(window)
    {
        BindGrid(wxEVT_GRID_SELECT_CELL, "SELECT_CELL");
        BindGrid(wxEVT_GRID_CELL_CHANGE, "CELL_CHANGE");
        BindGrid(wxEVT_GRID_EDITOR_SHOWN, "EDITOR_SHOWN");
        BindGrid(wxEVT_GRID_EDITOR_HIDDEN, "EDITOR_HIDDEN");
        BindGrid(wxEVT_GRID_CELL_LEFT_CLICK, "CELL_LEFT_CLICK");
        BindGrid(wxEVT_GRID_CELL_RIGHT_CLICK, "CELL_RIGHT_CLICK");
        BindGrid(wxEVT_GRID_CELL_LEFT_DCLICK, "CELL_LEFT_DCLICK");
        BindGrid(wxEVT_GRID_CELL_RIGHT_DCLICK, "CELL_RIGHT_DCLICK");
        window->Bind(wxEVT_GRID_RANGE_SELECT, [this](wxGridRangeSelectEvent& e) {
            Recorded r;
            r.name = "RANGE_SELECT";
            r.row = e.GetTopRow();
            r.col = e.GetLeftCol();
            r.row2 = e.GetBottomRow();
            r.col2 = e.GetRightCol();
            r.selecting = e.Selecting();
            r.control = e.ControlDown();
            r.shift = e.ShiftDown();
            events.push_back(r);
        });
        BindHeader(wxEVT_ADVTABLE_HDR_LEFT_CLICK, "HDR_LEFT_CLICK");
        BindHeader(wxEVT_ADVTABLE_HDR_RIGHT_CLICK, "HDR_RIGHT_CLICK");
        BindHeader(wxEVT_ADVTABLE_HDR_LEFT_DCLICK, "HDR_LEFT_DCLICK");
        BindHeader(wxEVT_ADVTABLE_HDR_RIGHT_DCLICK, "HDR_RIGHT_DCLICK");
        BindHeader(wxEVT_ADVTABLE_HDR_RESIZED, "HDR_RESIZED");
        BindHeader(wxEVT_ADVTABLE_HDR_SORT, "HDR_SORT");
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> n;
        for (const auto& e : events) n.push_back(e.name);
        return n;
    }
    // Drops the events only; modelTextAtChange and vetoChanges keep their contents.
    void Clear() { events.clear(); }

    std::vector<Recorded> events;
    // A vetoed change is still recorded, since the veto comes after the push.
    bool vetoChanges = false;
    // What the model held for the changing cell when the change event arrived.
    std::vector<wxString> modelTextAtChange;
    // Must be set by the test for modelTextAtChange to be filled; while it is null the model is
    // not read.
    wxAdvTable* table = nullptr;

private:
    // The lambda keeps the bare name pointer, so callers have to pass string literals.
    void BindGrid(const wxEventTypeTag<wxGridEvent>& type, const char* name)
    {
        m_window->Bind(type, [this, name](wxGridEvent& e) {
            Recorded r;
            r.name = name;
            r.row = e.GetRow();
            r.col = e.GetCol();
            r.x = e.GetPosition().x;
            r.y = e.GetPosition().y;
            r.selecting = e.Selecting();
            r.control = e.ControlDown();
            r.shift = e.ShiftDown();
            events.push_back(r);
            if (e.GetEventType() == wxEVT_GRID_CELL_CHANGE) {
                if (table && table->m_model) modelTextAtChange.push_back(table->m_model->GetValue(r.row, r.col));
                if (vetoChanges) e.Veto();
            }
        });
    }
    void BindHeader(const wxEventTypeTag<wxAdvHdrCellEvent>& type, const char* name)
    {
        m_window->Bind(type, [this, name](wxAdvHdrCellEvent& e) {
            Recorded r;
            r.name = name;
            r.cell = e.m_cell;
            r.x = e.m_x;
            r.y = e.m_y;
            r.control = e.m_control;
            r.shift = e.m_shift;
            events.push_back(r);
        });
    }

    wxWindow* m_window;
};

inline wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Gives text such as "(255,0,0)", which makes a failed colour comparison readable. Alpha is left
// out.
inline std::string Str(const wxColour& c)
{
    return "(" + std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue()) + ")";
}

// A renderer that counts the cells it is asked to draw, then draws them as text.
class CountingRenderer : public wxAdvStringCellRenderer
{
public:
    // The counter belongs to the caller and must outlive the renderer. It is never reset here, so
    // counts add up over repaints.
    explicit CountingRenderer(int* counter) : m_counter(counter) {}
    void Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height, const wxString& value,
              bool inSelection, bool isCursor, wxAdvCellAttribute* attribute) override
    {
        ++*m_counter;
        wxAdvStringCellRenderer::Draw(table, dc, x, y, width, height, value, inSelection, isCursor, attribute);
    }

private:
    int* m_counter;
};

} // namespace advtest
