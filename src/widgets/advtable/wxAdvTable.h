// wxAdvTable: the program's table window with multi-level row and column headers over a data model.
#pragma once
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/scrolwin.h>
#include "widgets/advtable/wxAdvCellEditors.h"
#include "widgets/advtable/wxAdvCellRenderers.h"
#include "widgets/advtable/wxAdvHdrCell.h"
#include "widgets/advtable/wxAdvTableDataModel.h"
#include "widgets/advtable/wxAdvTableEvents.h"
#include "widgets/advtable/wxAdvTableTypes.h"

class wxAdvTable;

// A list of slots that hold nothing until written, kept in pages: growing it by a million slots touches none
// of them, and a page is made only when one of its slots is handed out for writing. Reading through a const
// list makes nothing.
template <class T> class wxAdvSlotList
{
public:
    static const size_t kPage = 1024;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_t i)
    {
        std::unique_ptr<Page>& page = m_pages[i / kPage];
        if (!page) page.reset(new Page());
        return (*page)[i % kPage];
    }
    const T& operator[](size_t i) const
    {
        static const T none{};
        const Page* page = m_pages[i / kPage].get();
        return page ? (*page)[i % kPage] : none;
    }
    void clear()
    {
        m_pages.clear();
        m_size = 0;
    }
    // New slots are empty; slots cut off are emptied, so every slot past the end stays empty.
    void resize(size_t n)
    {
        for (size_t i = n; i < m_size && i % kPage != 0; ++i)
            if (Page* page = m_pages[i / kPage].get()) (*page)[i % kPage] = T();
        m_pages.resize((n + kPage - 1) / kPage);
        m_size = n;
    }
    // count empty slots before position; the slots from there on move up.
    void InsertEmpty(size_t position, size_t count)
    {
        const size_t before = m_size;
        resize(before + count);
        for (size_t i = before; i-- > position;) Move(i, i + count);
    }
    // Removes the slots [first, last); those after them move down.
    void Erase(size_t first, size_t last)
    {
        for (size_t i = last; i < m_size; ++i) Move(i, i - (last - first));
        resize(m_size - (last - first));
    }
    // Calls f(index, slot) for each slot of the pages made so far, in order; the rest are empty.
    template <class F> void ForEachMade(F f)
    {
        for (size_t p = 0; p < m_pages.size(); ++p) {
            if (!m_pages[p]) continue;
            const size_t end = std::min(m_size, (p + 1) * kPage);
            for (size_t i = p * kPage; i < end; ++i) f(i, (*m_pages[p])[i % kPage]);
        }
    }

    template <class List, class Ref> class Iterator
    {
    public:
        Iterator(List* list, size_t i) : m_list(list), m_i(i) {}
        Ref operator*() const { return (*m_list)[m_i]; }
        Iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_i != other.m_i; }
        bool operator==(const Iterator& other) const { return m_i == other.m_i; }

    private:
        List* m_list;
        size_t m_i;
    };
    Iterator<wxAdvSlotList, T&> begin() { return {this, 0}; }
    Iterator<wxAdvSlotList, T&> end() { return {this, m_size}; }
    Iterator<const wxAdvSlotList, const T&> begin() const { return {this, 0}; }
    Iterator<const wxAdvSlotList, const T&> end() const { return {this, m_size}; }

private:
    typedef std::array<T, kPage> Page;
    // Moves slot from into slot to, leaving from empty; two slots of pages never made stay as they are.
    void Move(size_t from, size_t to)
    {
        Page* source = m_pages[from / kPage].get();
        T moved = source ? std::exchange((*source)[from % kPage], T()) : T();
        if (moved || m_pages[to / kPage]) (*this)[to] = std::move(moved);
    }

    std::vector<std::unique_ptr<Page>> m_pages;
    size_t m_size = 0;
};

// The top-level row header cells: null for the rows that share the cell of InsertRows.
typedef wxAdvSlotList<std::unique_ptr<wxAdvHdrCell>> wxAdvRowCells;

// Orders cells of the table (shown order); below, equal or above zero.
class wxAdvTableSorter
{
public:
    virtual ~wxAdvTableSorter() = default;
    virtual int Compare(wxAdvTable* table, int rowA, int colA, int rowB, int colB) = 0;
};

// One sort key: a row (sorting rows) or a column (sorting columns) with the cell that stands for it.
class SortHelper
{
public:
    SortHelper(wxAdvTableSorter* sorter, wxAdvTable* table, int row, int col, int direction, bool standsForRow)
        : m_sorter(sorter), m_table(table), m_row(row), m_col(col), m_direction(direction),
          m_standsForRow(standsForRow)
    {
    }
    virtual ~SortHelper() = default;

    static int Compare(const SortHelper& a, const SortHelper& b);

    wxAdvTableSorter* m_sorter;
    wxAdvTable* m_table;
    int m_row;
    int m_col;
    int m_direction;
    bool m_standsForRow;
};

class wxAdvTable : public wxScrolledWindow, public wxAdvTableDataModelObserver
{
public:
    wxAdvTable(wxWindow* parent, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    wxAdvTable(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    ~wxAdvTable() override;

    // Takes ownership of model; copies the header cells. A created table is reset first.
    void Create(wxAdvTableDataModel* model, const wxAdvHdrCell* rowHeader, const wxAdvHdrCell* colHeaders,
                int colCount, const wxString& cornerLabel);
    void Reset();

    // Header cells (copies). cells may be null: numbered cells from the list's template are inserted.
    void InsertHeaderCells(int count, wxAdvHdrCellArray& list, wxAdvTable* table, const wxAdvHdrCell* cells,
                           int position, bool rows);
    void InsertHeaderCells(int count, wxAdvRowCells& list, wxAdvTable* table, const wxAdvHdrCell* cells,
                           int position, bool rows);
    void InsertHeaderCells(int count, const wxAdvHdrCell* cells, int position, bool rows)
    {
        if (rows)
            InsertHeaderCells(count, m_rowHeaders, this, cells, position, rows);
        else
            InsertHeaderCells(count, m_colHeaders, this, cells, position, rows);
    }
    // count rows whose header cells all look like cell (a report's blank labels), at position (-1: at the end).
    // A leaf cell is shared: the rows get cells of their own only when one is needed (RowHeader), so a table
    // of a million rows opens as fast as one of a thousand.
    void InsertRows(int count, const wxAdvHdrCell& cell, int position);
    // The top-level row header cell at index, and the row leaf at leaf: made from the shared cell of
    // InsertRows when the row has none yet. Null outside the table.
    wxAdvHdrCell* RowHeader(int index);
    wxAdvHdrCell* RowLeaf(int leaf);
    // Removes top-level row header cells; the model keeps its rows.
    void RemoveRows(int start, int count);
    void RecomputeLayout();
    void LayoutHeaders();

    // Shown rows (top-level row header cells) and shown columns (column leaves).
    int GetRowCount() const { return int(m_rowHeaders.size()); }
    int GetColCount() const { return int(m_colLeaves.size()); }

    wxString GetCellValue(int row, int col);
    // Model row and column: sends the vetoable cell-change event, then stores.
    void SetCellValue(int modelRow, int modelCol, const wxString& value);
    bool IsCellEditable(int row, int col);
    bool GetCellRect(int row, int col, wxRect& rect) const;
    wxRect GetRangeRect(int row1, int col1, int row2, int col2) const;

    void RegisterEditor(int type, wxAdvCellEditor* editor);
    void RegisterRenderer(int type, wxAdvCellRenderer* renderer);
    wxAdvCellEditor* GetCellEditor(int row, int col);
    wxAdvCellRenderer* GetCellRenderer(int row, int col);

    bool HitTestCell(const wxPoint& point, int& row, int& col) const;
    wxAdvHdrCell* HitTestHeader(const wxPoint& point);
    bool GetVisibleRange(wxAdvRange& range) const;
    void MakeCellVisible(int row, int col);

    // Marks the off-screen pictures out of date and asks for a repaint; they are drawn once, when
    // painted (or by DrawBitmaps), however many changes come before.
    void Redraw();
    // Brings the three off-screen pictures up to date now (visible cells only).
    void DrawBitmaps();
    void RefreshCells(int row1, int col1, int row2, int col2);
    void RefreshRange(const wxAdvRange& range);
    void RedrawHeaderCell(wxAdvHdrCell* cell);
    void ResizeBitmaps();
    // Resizes the bitmaps when the client size changed without a size event (GTK's overlay scrollbars come
    // and go that way); true when it did.
    bool FollowClientSize();
    // Paints the window's picture into dc (the paint handler's work).
    void PaintTo(wxDC& dc);

    void SetRowSelectMode();
    void SetSelection(int anchorRow, int anchorCol, int row, int col, bool control, bool shift, bool alt,
                      bool meta);
    void SetCursorCell(int row, int col);
    void StartEditing(wxAdvCellEditor* editor, int row, int col);
    void StopEditing();
    void SortBy(int leafIndex);
    void ApplySort();
    bool IsSortable(const wxAdvHdrCell* cell) const;
    bool IsSorted() const;
    void MapToModel(int& row, int& col) const;

    // Header offsets (hx, hy) and scroll offset (sx, sy) in pixels.
    wxPoint GetHeaderOffset() const;
    wxPoint GetScrollOffset() const;

    void SetFocus() override;
    // The toolkit never moves our pixels: scrolling redraws.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override {}

    void OnCellChanged(int row, int col) override;
    void OnTableChanged() override;

    // Header state. The entries of m_rowHeaders and m_rowLeaves of rows inserted by InsertRows are null until
    // RowHeader makes their cells; the rows' geometry is kept for the rows with cells only (m_ownRows).
    wxAdvRowCells m_rowHeaders;
    wxAdvHdrCellArray m_colHeaders;
    wxAdvHdrCell m_cornerCell;
    wxAdvHdrCell m_rowTemplate;
    wxAdvHdrCell m_colTemplate;
    std::vector<int> m_rowLevelWidths;
    std::vector<int> m_colLevelHeights;
    wxAdvSlotList<wxAdvHdrCell*> m_rowLeaves;
    std::vector<wxAdvHdrCell*> m_colLeaves;
    bool m_showRowHeader;
    bool m_showColHeader;
    bool m_showCorner;

    // Window state.
    bool m_created;
    wxAdvTableDataModel* m_model; // owned
    wxAdvCellAttribute m_defaultAttribute;
    std::unique_ptr<wxAdvStringCellRenderer> m_defaultRenderer;
    std::unique_ptr<wxAdvDefaultHdrCellRenderer> m_defaultHdrRenderer;
    std::unordered_map<int, std::unique_ptr<wxAdvCellRenderer>> m_renderers;
    std::unordered_map<int, std::unique_ptr<wxAdvCellEditor>> m_editors;
    wxPen m_gridPen;
    wxPen m_cursorPen;
    wxBrush m_cellBrush;
    wxBrush m_rangeBrush;
    wxBrush m_cursorBrush;
    wxBrush m_highlightBrush;
    wxBitmap m_cellsBitmap;
    wxBitmap m_rowHeaderBitmap;
    wxBitmap m_colHeaderBitmap;
    wxSize m_bitmapsClient; // client size the bitmaps were made for

    // Interaction state.
    wxAdvRange m_range;
    wxAdvCoord m_mouseDownCell;
    wxAdvCoord m_cursor;
    int m_selectionMode;  // 0 cell, 1 rows, 2 columns, 3 block
    int m_highlightMode;  // 0 none, 1 cursor row, 2 cursor column, 3 both
    wxAdvCellEditor* m_activeEditor;
    wxAdvHdrCell* m_pressedCell;
    wxAdvHdrCell* m_hoveredCell;
    wxAdvHdrCell* m_resizingCell;
    bool m_rowsResizable;
    bool m_colsResizable;
    wxAdvTableSorter* m_sorter; // borrowed
    int m_sortOrientation;      // 0 rows by a column, 1 columns by a row, 2 none
    int m_sortIndex;
    int m_sortDirection;        // 0 ascending, 1 descending, 2 none
    bool m_allRowsSortable;
    bool m_allColsSortable;
    std::vector<int> m_permutation;

protected:
    void DrawCell(wxDC& dc, int row, int col);
    void DrawHeaderCell(wxDC& dc, wxAdvHdrCell* cell);
    void DrawHeaderTree(wxDC& dc, wxAdvHdrCell* cell);

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCellMouse(wxMouseEvent& event, int row, int col);
    void OnHeaderMouse(wxMouseEvent& event, wxAdvHdrCell* cell);
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);

private:
    // The cell the rows of InsertRows share until they get their own, laid out like any row cell.
    wxAdvHdrCell m_plainRow;
    // Label extents kept from one layout to the next (a refill lays the same captions out twice), for as long
    // as a probe text measures the same; numbers by digit count.
    std::unordered_map<wxString, wxSize> m_labelExtents;
    std::vector<wxSize> m_numberExtents;
    wxSize m_extentProbe = wxSize(-1, -1);
    // Row geometry of the last layout. Rows without a cell of their own are one leaf of the shared cell's height,
    // so only the rows with cells are listed (in row order), and every position follows from them.
    struct OwnRow
    {
        int row;       // top-level index
        int firstLeaf; // its first leaf
        int leaves;
        int top;
        int height;
        int leafTops;  // where its leaves' tops start in m_ownLeafTops
    };
    std::vector<OwnRow> m_ownRows;
    std::vector<int> m_ownLeafTops;
    bool m_rowsLaidOut = false;
    int m_laidRows = 0;   // top-level rows laid out
    int m_laidLeaves = 0; // their leaves
    int m_rowsTop = 0;    // the top of the first row
    int m_plainHeight = 0;

    // The top of a leaf, 0 <= leaf <= m_laidLeaves (the last: the bottom of the rows).
    int RowLeafTop(int leaf) const;
    int RowLeafHeight(int leaf) const { return RowLeafTop(leaf + 1) - RowLeafTop(leaf); }
    // The first leaf of a top-level row, 0 <= row <= m_laidRows, and the row a leaf belongs to.
    int FirstLeafOfRow(int row) const;
    int RowOfLeaf(int leaf) const;
    int RowTop(int row) const { return RowLeafTop(FirstLeafOfRow(row)); }
    // The first leaf whose bottom passes y (not strictly: reaches it); m_laidLeaves when none.
    int FirstLeafEndingAfter(int y, bool strictly) const;
    // Total height of the row leaves.
    int RowsHeight() const { return m_rowsLaidOut ? RowLeafTop(m_laidLeaves) - m_rowsTop : 0; }
    // The first top-level row cell whose bottom passes y (before: at or below y).
    int FirstRowHeaderEndingAfter(int y, bool strictly) const;
    void ClearRowGeometry();
    void Init(const wxSize& size);
    void ClearSelectionAndCursor();
    bool IsOnResizeEdge(const wxAdvHdrCell* cell, const wxPoint& windowPoint) const;
    void ResizeHeaderCell(const wxPoint& windowPoint);
    void ForgetHeaderCellsIn(const wxAdvHdrCell* cell);
    void RefreshCursorArea(const wxAdvCoord& cell);
    bool SendGridEvent(wxEventType type, int row, int col, int x, int y, bool selecting,
                       const wxKeyboardState& keys);
    void SendHeaderEvent(wxEventType type, wxAdvHdrCell* cell, const wxMouseEvent& mouse);
    bool IsShownCell(int row, int col) const;
    wxAdvHdrCell* HitTestTree(wxAdvHdrCell* cell, const wxPoint& virtualPoint);

    wxPoint m_drawnOffset; // scroll offset the bitmaps were drawn for
    bool m_bitmapsStale;   // a full redraw is pending

    wxDECLARE_EVENT_TABLE();
};
