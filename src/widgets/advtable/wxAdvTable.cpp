// wxAdvTable: construction, header layout, drawing pipeline, geometry and hit tests.
#include "widgets/advtable/wxAdvTable.h"
#include <algorithm>
#include <unordered_map>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

// Lays out the header trees, draws cells and header strips into three bitmaps, and copies these to
// the window on paint. LayoutHeaders turns the header lists into rectangles and row geometry,
// ResizeBitmaps fits the bitmaps to the client area, and Redraw only marks them stale, so that
// PaintTo calls DrawBitmaps when it needs them. Rows that look alike have no cell of their own:
// they share m_plainRow, and their positions are computed from m_ownRows, the list of rows that do
// have one. A change to the header lists must be followed by RecomputeLayout; until then
// m_rowsLaidOut is false and geometry lookups find nothing. Cell coordinates are those shown on
// screen, and MapToModel turns them into model coordinates.
wxBEGIN_EVENT_TABLE(wxAdvTable, wxScrolledWindow)
    EVT_PAINT(wxAdvTable::OnPaint)
    EVT_MOUSE_EVENTS(wxAdvTable::OnMouse)
    EVT_KEY_DOWN(wxAdvTable::OnKeyDown)
    EVT_KILL_FOCUS(wxAdvTable::OnKillFocus)
    EVT_SIZE(wxAdvTable::OnSize)
    EVT_IDLE(wxAdvTable::OnIdle)
    EVT_SCROLLWIN(wxAdvTable::OnScrollWin)
wxEND_EVENT_TABLE()

namespace {

// wxWANTS_CHARS brings Tab, Enter and the arrow keys to OnKeyDown instead of leaving them to
// dialog navigation.
const long kTableStyle = wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE;

// Label extents of the layout passes: most tables repeat one blank row label thousands of times, or number
// their rows, and every refill lays the same captions out again. The UI font's digits share one width, so a
// number is measured once per length. What the table kept is used while a probe text measures as it did when
// they were measured (the same font at the same resolution); labels of rows that come and go are let go
// before they pile up.
class ExtentCache
{
public:
    ExtentCache(wxDC& dc, std::unordered_map<wxString, wxSize>& texts, std::vector<wxSize>& numbers,
                wxSize& probe)
        : m_dc(dc), m_cache(texts), m_numbers(numbers)
    {
        const wxSize now = Measure(wxS("0Ag"));
        // The limit is tested only here, once per layout pass, so a single pass may keep more than
        // 4096 texts; the next one then starts afresh.
        if (now != probe || m_cache.size() > kMaxKept) {
            m_cache.clear();
            m_numbers.clear();
            probe = now;
        }
    }
    wxSize Get(const wxString& label)
    {
        const size_t digits = DigitCount(label);
        if (digits > 0) {
            // The index is the number of digits and a width of -1 marks a length not yet measured.
            // The first five-digit label, say "12345", grows the list to slots 0 to 5 and fills
            // slot 5; "98765" then reads it without measuring.
            if (digits >= m_numbers.size()) m_numbers.resize(digits + 1, wxSize(-1, -1));
            wxSize& known = m_numbers[digits];
            if (known.x < 0) known = Measure(label);
            return known;
        }
        auto it = m_cache.find(label);
        if (it != m_cache.end()) return it->second;
        return m_cache[label] = Measure(label);
    }

private:
    static constexpr size_t kMaxKept = 4096;

    // Length of a label made only of ASCII digits; 0 for any other label.
    static size_t DigitCount(const wxString& label)
    {
        const wxStringCharType* p = label.wx_str();
        size_t n = 0;
        for (; p[n]; ++n)
            if (p[n] < '0' || p[n] > '9') return 0;
        // An empty label also gives 0 and so goes through the text map.
        return n;
    }
    wxSize Measure(const wxString& label)
    {
        wxCoord w = 0, h = 0;
        m_dc.GetMultiLineTextExtent(label, &w, &h);
        return wxSize(w, h);
    }

    wxDC& m_dc;
    std::unordered_map<wxString, wxSize>& m_cache;
    std::vector<wxSize>& m_numbers;
};

// The decimal text of a positive number, as "%i" writes it, without the cost of a format.
wxString NumberLabel(int n)
{
    wxChar buf[16];
    int i = 16;
    // Digits are written backwards from the end of the buffer: 207 stores 7, 0 and 2, leaving i at
    // 13 and a length of 16 - 13 = 3.
    do buf[--i] = wxChar('0' + n % 10);
    while ((n /= 10) > 0);
    return wxString(buf + i, size_t(16 - i));
}

// Works from the leaves up. A leaf takes its size from its label, margins and hint; a group adds
// its sub-cells along the list's axis and takes the largest across it, so column leaves of 40x20
// and 60x30 make a group of 100x30. A group's own label is not measured. Positions stay 0 until
// PlaceHeaderCell.
void MeasureHeaderCell(ExtentCache& extents, wxAdvHdrCell* cell)
{
    if (cell->IsLeaf()) {
        wxSize e = extents.Get(cell->m_label);
        int w = e.x + 2 * cell->m_margin;
        int h = e.y + 2 * cell->m_margin;
        // Swapped before the hint is applied, so that the hint stays the size on screen along the
        // list's axis for turned text too.
        if (cell->m_verticalText) std::swap(w, h);
        // A negative hint (hidden key columns) takes no space at all.
        if (cell->m_sizeHint != 0) (cell->m_isRowCell ? h : w) = std::max(cell->m_sizeHint, 0);
        cell->m_rect = wxRect(0, 0, w, h);
        return;
    }
    int w = 0, h = 0;
    for (auto& sub : cell->m_subCells) {
        MeasureHeaderCell(extents, sub.get());
        if (cell->m_isRowCell) {
            w = std::max(w, sub->m_rect.width);
            h += sub->m_rect.height;
        } else {
            h = std::max(h, sub->m_rect.height);
            w += sub->m_rect.width;
        }
    }
    cell->m_rect = wxRect(0, 0, w, h);
}

// Returns the cell's depth; a subtree reaching the bottom level sets its level's size.
int UpdateLevelSize(wxAdvHdrCell* cell, int level, std::vector<int>& sizes, bool rows)
{
    int below = 0;
    for (auto& sub : cell->m_subCells) below = std::max(below, UpdateLevelSize(sub.get(), level + 1, sizes, rows));
    int depth = below + 1;
    // With three levels, a leaf on level 2 gives 2 + 1 = 3 and counts, while a lone leaf on level
    // 0 gives 0 + 1 = 1 and does not: it will be stretched over all levels, so it must not widen
    // the first one.
    if (level + depth == int(sizes.size()))
        sizes[level] = std::max(sizes[level], rows ? cell->m_rect.width : cell->m_rect.height);
    return depth;
}

// A cell spans its own level down to the last level its subtree leaves free.
int StretchHeaderCell(wxAdvHdrCell* cell, int level, const std::vector<int>& sizes, bool rows)
{
    int below = 0;
    for (auto& sub : cell->m_subCells) below = std::max(below, StretchHeaderCell(sub.get(), level + 1, sizes, rows));
    int depth = below + 1;
    int across = 0;
    // With level sizes 20, 30 and 25, a top-level leaf (depth 1) covers levels 0 to 2 and gets 75;
    // a top-level cell of depth 3 covers level 0 alone and gets 20.
    for (int l = level; l <= int(sizes.size()) - depth; ++l) across += sizes[l];
    (rows ? cell->m_rect.width : cell->m_rect.height) = across;
    return depth;
}

// Works from the top down and needs the final sizes from StretchHeaderCell. Sub-cells start one
// level further in and follow each other along the list's axis: under a column group at x 100, y 0
// with a level size of 20, sub-cells 40 and 60 wide land at (100, 20) and (140, 20).
void PlaceHeaderCell(wxAdvHdrCell* cell, int x, int y, int level, const std::vector<int>& sizes, bool rows)
{
    cell->m_rect.x = x;
    cell->m_rect.y = y;
    int levelSize = level < int(sizes.size()) ? sizes[level] : 0;
    int sx = rows ? x + levelSize : x;
    int sy = rows ? y : y + levelSize;
    for (auto& sub : cell->m_subCells) {
        PlaceHeaderCell(sub.get(), sx, sy, level + 1, sizes, rows);
        (rows ? sy : sx) += rows ? sub->m_rect.height : sub->m_rect.width;
    }
}

void CollectLeaves(wxAdvHdrCell* cell, std::vector<wxAdvHdrCell*>& leaves)
{
    if (cell->IsLeaf()) {
        // The index is the position in the list passed in. That is final for columns, but
        // LayoutHeaders numbers row leaves again, because its list leaves out the rows without a
        // cell.
        cell->m_leafIndex = int(leaves.size());
        leaves.push_back(cell);
        return;
    }
    for (auto& sub : cell->m_subCells) CollectLeaves(sub.get(), leaves);
}

} // namespace

wxAdvTable::wxAdvTable(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, pos, size, kTableStyle, "panel")
{
    Init(size);
}

wxAdvTable::wxAdvTable(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxScrolledWindow(parent, id, pos, size, kTableStyle, "panel")
{
    Init(size);
}

void wxAdvTable::Init(const wxSize& size)
{
    m_showRowHeader = m_showColHeader = m_showCorner = true;
    m_plainRow.SetRowCell(true);
    // Must be false before the registrations below: RegisterRenderer calls Redraw, which returns
    // early while nothing has been created.
    m_created = false;
    m_bitmapsStale = false;
    m_model = nullptr;
    m_defaultRenderer = std::make_unique<wxAdvStringCellRenderer>();
    m_defaultHdrRenderer = std::make_unique<wxAdvDefaultHdrCellRenderer>();
    m_gridPen = wxPen(wxColour(200, 200, 200), 1, wxPENSTYLE_SOLID);
    m_cursorPen = wxPen(wxColour(80, 80, 250), 1, wxPENSTYLE_SOLID);
    m_cellBrush = *wxWHITE_BRUSH;
    m_rangeBrush = wxBrush(wxColour(220, 220, 220), wxBRUSHSTYLE_SOLID);
    m_cursorBrush = wxBrush(wxColour(180, 180, 250), wxBRUSHSTYLE_SOLID);
    m_highlightBrush = wxBrush(wxColour(225, 225, 250), wxBRUSHSTYLE_SOLID);

    m_selectionMode = 3;
    m_highlightMode = 0;
    m_activeEditor = nullptr;
    m_pressedCell = m_hoveredCell = m_resizingCell = nullptr;
    m_rowsResizable = m_colsResizable = false;
    m_sorter = nullptr;
    // MapToModel reorders rows for 0 and columns for 1; with 2 it leaves both as they are.
    m_sortOrientation = 2;
    m_sortIndex = -1;
    m_sortDirection = 0;
    m_allRowsSortable = m_allColsSortable = false;

    SetInitialSize(size);
    // wxAutoBufferedPaintDC in OnPaint requires this style; PaintTo then has to fill the
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Scroll positions count in units of 10 pixels; GetScrollOffset turns them back into pixels.
    SetScrollRate(10, 10);
    RegisterEditor(wxADV_TYPE_STRING, new wxAdvStringCellEditor(this));
    RegisterEditor(wxADV_TYPE_COLOUR, new wxAdvColourCellEditor(this));
    RegisterEditor(wxADV_TYPE_BOOL, new wxAdvBoolCellEditor(this));
    RegisterRenderer(wxADV_TYPE_COLOUR, new wxAdvColourCellRenderer());
    RegisterRenderer(wxADV_TYPE_BOOL, new wxAdvBoolCellRenderer());
}

wxAdvTable::~wxAdvTable()
{
    // Points into m_editors, so it is dropped before the editors are destroyed.
    m_activeEditor = nullptr;
    m_renderers.clear();
    m_editors.clear();
    // The table owns its model from Create on; a caller must not delete it as well.
    delete m_model;
    m_model = nullptr;
    m_defaultRenderer.reset();
    m_defaultHdrRenderer.reset();
    m_pressedCell = m_hoveredCell = m_resizingCell = nullptr;
    m_rowLeaves.clear();
    m_colLeaves.clear();
    m_rowHeaders.clear();
    m_colHeaders.clear();
    ClearRowGeometry();
}

// Takes ownership of model, and copies the header cells, so the caller's arrays may go afterwards.
// The table starts with one row; a null rowHeader gives that row the label "1" from the row
// template, and null colHeaders number the columns likewise. On a table already created, model
// must not be the one in use, because Reset deletes that one.
void wxAdvTable::Create(wxAdvTableDataModel* model, const wxAdvHdrCell* rowHeader, const wxAdvHdrCell* colHeaders,
                        int colCount, const wxString& cornerLabel)
{
    if (m_created) Reset();
    m_cornerCell.m_label = cornerLabel;
    InsertHeaderCells(1, m_rowHeaders, this, rowHeader, -1, true);
    InsertHeaderCells(colCount, m_colHeaders, this, colHeaders, -1, false);
    LayoutHeaders();
    m_model = model;
    if (m_model) m_model->AddObserver(this);
    m_sortIndex = -1;
    ClearSelectionAndCursor();
    // Set before ResizeBitmaps, which would otherwise only drop the bitmaps.
    m_created = true;
    ResizeBitmaps();
}

void wxAdvTable::Reset()
{
    // Comes first, while the model and the header cells the editor was opened on still exist.
    StopEditing();
    // These three, like the leaf lists below, are plain pointers into the header trees, so they
    // are cleared before the trees go.
    m_pressedCell = m_hoveredCell = m_resizingCell = nullptr;
    m_rowLeaves.clear();
    m_colLeaves.clear();
    m_rowHeaders.clear();
    m_colHeaders.clear();
    ClearRowGeometry();
    m_cornerCell.m_label = wxEmptyString;
    m_cornerCell.m_rect = wxRect();
    m_rowLevelWidths.clear();
    m_colLevelHeights.clear();
    m_permutation.clear();
    if (m_model) {
        // The model is told to forget this observer before it is deleted, and both come before
        // m_model becomes null.
        m_model->RemoveObserver(this);
        delete m_model;
        m_model = nullptr;
    }
    ClearSelectionAndCursor();
    // Has to run while m_created is still true, or Redraw would return without asking for a
    // repaint and the old contents would stay on screen.
    Redraw();
    SetVirtualSize(0, 0);
    m_created = false;
    m_cellsBitmap = wxNullBitmap;
    m_rowHeaderBitmap = wxNullBitmap;
    m_colHeaderBitmap = wxNullBitmap;
}

void wxAdvTable::ClearSelectionAndCursor()
{
    m_range = wxAdvRange();
    m_cursor = wxAdvCoord();
    m_mouseDownCell = wxAdvCoord();
}

namespace {
// Copies of count cells (or numbered cells from the template), as row or column cells of table.
wxAdvHdrCellArray HeaderCopies(int count, int before, wxAdvHdrCell& tmpl, const wxAdvHdrCell* cells, bool rows,
                               wxAdvTable* table)
{
    wxAdvHdrCellArray copies;
    copies.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (cells) {
            copies.push_back(std::make_unique<wxAdvHdrCell>(cells[i]));
        } else {
            // Numbers continue from the length of the list, wherever the cells go: two cells added
            // to a list of three are labelled "4" and "5". The template itself keeps the last
            // label written.
            tmpl.m_label = NumberLabel(before + i + 1);
            copies.push_back(std::make_unique<wxAdvHdrCell>(tmpl));
        }
        copies.back()->SetRowCell(rows);
        // The copy carries the parent of its source, but cells in the top-level lists have none.
        copies.back()->m_parent = nullptr;
        copies.back()->m_table = table;
    }
    return copies;
}
} // namespace

void wxAdvTable::InsertHeaderCells(int count, wxAdvHdrCellArray& list, wxAdvTable* table, const wxAdvHdrCell* cells,
                                   int position, bool rows)
{
    if (count <= 0) return;
    // A position past the end would store nothing sensible: refuse it.
    if (position != -1 && (position < 0 || position > int(list.size()))) return;
    // Copies are finished before the list changes, so a failure while copying leaves the list as
    // it was.
    wxAdvHdrCellArray copies =
        HeaderCopies(count, int(list.size()), rows ? m_rowTemplate : m_colTemplate, cells, rows, table);
    auto where = position == -1 ? list.end() : list.begin() + position;
    list.insert(where, std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
    for (auto& cell : list)
        if (cell) cell->m_table = table;
}

// Variant for the row list, which may hold empty entries: it first opens a gap of empty entries
// and then moves the copies into it.
void wxAdvTable::InsertHeaderCells(int count, wxAdvRowCells& list, wxAdvTable* table, const wxAdvHdrCell* cells,
                                   int position, bool rows)
{
    if (count <= 0) return;
    if (position != -1 && (position < 0 || position > int(list.size()))) return;
    wxAdvHdrCellArray copies =
        HeaderCopies(count, int(list.size()), rows ? m_rowTemplate : m_colTemplate, cells, rows, table);
    // Taken before InsertEmpty, since the size it appends at grows there.
    const size_t at = position == -1 ? list.size() : size_t(position);
    list.InsertEmpty(at, copies.size());
    for (size_t i = 0; i < copies.size(); ++i) list[at + i] = std::move(copies[i]);
}

namespace {
// Whether two leaf cells would look and behave alike as row cells.
bool SameLook(const wxAdvHdrCell& a, const wxAdvHdrCell& b)
{
    // Only what shapes a row's appearance and behaviour is compared; rectangle, index and parent
    // depend on its place and are left out. A renderer on either side makes the answer false, even
    // if both point to the same one.
    return a.m_label == b.m_label && a.m_sizeHint == b.m_sizeHint && a.m_minSize == b.m_minSize &&
           a.m_maxSize == b.m_maxSize && a.m_verticalAlign == b.m_verticalAlign &&
           a.m_horizontalAlign == b.m_horizontalAlign && a.m_margin == b.m_margin &&
           a.m_verticalText == b.m_verticalText && a.m_sortable == b.m_sortable && a.m_resizable == b.m_resizable &&
           !a.m_renderer && !b.m_renderer && a.IsLeaf() && b.IsLeaf();
}
} // namespace

// Adds rows that look alike without making a cell for each: they become empty entries described by
// m_plainRow, and RowHeader makes a cell when one is asked for. The new rows have no geometry
// until RecomputeLayout runs. A count of 0 or less, or a position outside the list, changes
// nothing.
void wxAdvTable::InsertRows(int count, const wxAdvHdrCell& cell, int position)
{
    if (count <= 0 || (position != -1 && (position < 0 || position > int(m_rowHeaders.size())))) return;
    if (!cell.IsLeaf() || cell.m_renderer) {
        // A cell with sub-cells or a renderer of its own is copied for each row, as InsertHeaderCells does.
        std::vector<wxAdvHdrCell> copies(count, cell);
        InsertHeaderCells(count, m_rowHeaders, this, copies.data(), position, true);
        return;
    }
    if (!SameLook(cell, m_plainRow)) {
        // The rows still sharing the previous cell get theirs now: one shared cell describes all that wait.
        for (size_t i = 0; i < m_rowHeaders.size(); ++i)
            if (!m_rowHeaders[i]) RowHeader(int(i));
        // Suppose three blank rows wait and two rows labelled "x" come in: the loop above gives
        // the blank ones real cells from the old m_plainRow, and only then does it take over "x".
        // In the other order the three rows would turn into "x" too.
        m_plainRow = cell;
        m_plainRow.SetRowCell(true);
        m_plainRow.m_parent = nullptr;
        m_plainRow.m_table = this;
    }
    m_rowHeaders.InsertEmpty(position == -1 ? m_rowHeaders.size() : size_t(position), size_t(count));
    // Until the next layout the geometry describes the old rows: a cell made now takes none from it.
    ClearRowGeometry();
}

// Returns the top-level cell of a row, making it from m_plainRow if the row has none yet. The list
// keeps ownership; the pointer holds until the row is removed or the table reset. An index outside
// the list gives null.
wxAdvHdrCell* wxAdvTable::RowHeader(int index)
{
    if (index < 0 || index >= int(m_rowHeaders.size())) return nullptr;
    std::unique_ptr<wxAdvHdrCell>& cell = m_rowHeaders[index];
    if (cell) return cell.get();
    cell = std::make_unique<wxAdvHdrCell>(m_plainRow);
    cell->SetRowCell(true);
    cell->m_parent = nullptr;
    cell->m_table = this;
    cell->m_index = index;
    // With a valid layout the new cell gets the place that a layout would have given it. It is not
    // entered in m_ownRows: the row goes on being computed as a plain one, which gives the same
    // numbers until the next layout picks the cell up.
    if (m_rowsLaidOut && index < m_laidRows) {
        const int leaf = FirstLeafOfRow(index);
        cell->m_leafIndex = leaf;
        cell->m_rect = wxRect(0, RowLeafTop(leaf), m_plainRow.m_rect.width, RowLeafHeight(leaf));
        // Lets RowLeaf find the cell directly next time.
        if (leaf < int(m_rowLeaves.size())) m_rowLeaves[leaf] = cell.get();
    }
    return cell.get();
}

// Gives the cell of a leaf position, which differs from the row index as soon as an earlier row
// has several leaves. May create the cell through RowHeader; null when the position is out of
// range or the rows are not laid out.
wxAdvHdrCell* wxAdvTable::RowLeaf(int leaf)
{
    if (leaf < 0 || leaf >= int(m_rowLeaves.size())) return nullptr;
    if (wxAdvHdrCell* cell = std::as_const(m_rowLeaves)[leaf]) return cell;
    // A row without a cell is a leaf of its own: the top-level cell whose first leaf it is.
    if (!m_rowsLaidOut || leaf >= m_laidLeaves) return nullptr;
    return RowHeader(RowOfLeaf(leaf));
}

void wxAdvTable::ClearRowGeometry()
{
    // This flag is what GetCellRect, the hit tests and the drawing loops ask before they use any
    // row position.
    m_rowsLaidOut = false;
    m_ownRows.clear();
    m_ownLeafTops.clear();
    m_laidRows = m_laidLeaves = 0;
}

namespace {
// The last entry of a sorted list whose field is at or before value; null when none is.
template <class T> const T* LastAtOrBefore(const std::vector<T>& list, int T::*field, int value)
{
    // upper_bound finds the first entry beyond value, so the one before it is wanted. With fields
    // 2, 5 and 9, value 6 stops at 9 and returns the entry of 5; value 1 stops at the first entry
    // and returns null.
    auto it = std::upper_bound(list.begin(), list.end(), value, [field](int v, const T& e) { return v < e.*field; });
    return it == list.begin() ? nullptr : &*(it - 1);
}
} // namespace

// Computes the top from the nearest row with its own cell at or before the leaf. Take m_rowsTop
// 30, plain height 20, and an own row 2 with 3 leaves, top 70 and height 75. Leaf 1 lies before
// it: 30 + 1 * 20 = 50. Leaf 3 is inside it and has a kept top. Leaf 6 is past it: 70 + 75 + (4 -
// 3) * 20 = 165. The position one past the last leaf is allowed and gives the bottom of the rows,
// which the bisection relies on.
int wxAdvTable::RowLeafTop(int leaf) const
{
    const OwnRow* own = LastAtOrBefore(m_ownRows, &OwnRow::firstLeaf, leaf);
    if (!own) return m_rowsTop + leaf * m_plainHeight;
    const int past = leaf - own->firstLeaf;
    if (past < own->leaves) return m_ownLeafTops[own->leafTops + past];
    return own->top + own->height + (past - own->leaves) * m_plainHeight;
}

// With own row 2 holding leaves 2 to 4, row 1 starts at leaf 1, row 2 at leaf 2 and row 4 at 2 + 3
// + (4 - 2 - 1) = 6.
int wxAdvTable::FirstLeafOfRow(int row) const
{
    const OwnRow* own = LastAtOrBefore(m_ownRows, &OwnRow::row, row);
    if (!own) return row;
    if (own->row == row) return own->firstLeaf;
    return own->firstLeaf + own->leaves + (row - own->row - 1);
}

// The inverse of FirstLeafOfRow for any leaf of a row: in the same table leaf 4 is still in row 2,
// and leaf 6 is in row 2 + 1 + (4 - 3) = 4.
int wxAdvTable::RowOfLeaf(int leaf) const
{
    const OwnRow* own = LastAtOrBefore(m_ownRows, &OwnRow::firstLeaf, leaf);
    if (!own) return leaf;
    const int past = leaf - own->firstLeaf;
    return past < own->leaves ? own->row : own->row + 1 + (past - own->leaves);
}

namespace {
// The first of count stacked bands (band i ends where band i + 1 starts, at topOf(i + 1)) that ends after y,
// or at y too when not strictly; count when none does.
template <class TopOf> int FirstBandEndingAfter(int count, int y, bool strictly, TopOf topOf)
{
    // Bisection, so tops must not decrease from band to band. For bands ending at 20, 40, 60 and
    // 80 and y 40, the strict search gives band 2 and the other band 1, whose end only touches y.
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int bottom = topOf(mid + 1);
        if (strictly ? bottom <= y : bottom < y)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}
} // namespace

int wxAdvTable::FirstLeafEndingAfter(int y, bool strictly) const
{
    // Without a layout the count is 0 and the result is 0, which names no leaf; callers compare it
    // with the number of leaves first.
    return FirstBandEndingAfter(m_rowsLaidOut ? m_laidLeaves : 0, y, strictly,
                                [this](int leaf) { return RowLeafTop(leaf); });
}

int wxAdvTable::FirstRowHeaderEndingAfter(int y, bool strictly) const
{
    return FirstBandEndingAfter(m_rowsLaidOut ? m_laidRows : 0, y, strictly, [this](int row) { return RowTop(row); });
}

// Removes top-level rows together with everything that points at them. Editing ends first,
// pointers and positions are cleared next, and only then are the cells destroyed and the rest laid
// out again.
void wxAdvTable::RemoveRows(int start, int count)
{
    if (!m_created) return;
    const int size = int(m_rowHeaders.size());
    if (start < 0 || start >= size || count <= 0) return;
    const int end = std::min(size, start + count); // counts past the end stop at the end
    if (m_activeEditor) StopEditing();
    const wxAdvRowCells& cells = m_rowHeaders;
    for (int i = start; i < end; ++i)
        if (cells[i]) ForgetHeaderCellsIn(cells[i].get());
    // Rows from start on now show other model rows: a cursor or selection there would point at them.
    int firstLeaf = 0;
    // Cursor and selection count leaves, not top-level rows: if the rows before start have 1 and 3
    // leaves, the first affected leaf is 4. An empty entry is always one leaf.
    for (int i = 0; i < start; ++i) firstLeaf += cells[i] ? cells[i]->CountLeaves() : 1;
    if (m_cursor.m_row >= firstLeaf) m_cursor = wxAdvCoord();
    if (!m_range.IsEmpty() && m_range.MaxRow() >= firstLeaf) m_range = wxAdvRange();
    if (m_mouseDownCell.m_row >= firstLeaf) m_mouseDownCell = wxAdvCoord();
    // Holds plain pointers to cells that Erase is about to destroy.
    m_rowLeaves.clear();
    ClearRowGeometry();
    m_rowHeaders.Erase(size_t(start), size_t(end));
    RecomputeLayout();
}

// Must run while the cell still exists, since Holds walks its subtree. A pointer to a sub-cell is
// cleared as well as one to the cell itself.
void wxAdvTable::ForgetHeaderCellsIn(const wxAdvHdrCell* cell)
{
    if (m_pressedCell && cell->Holds(m_pressedCell)) m_pressedCell = nullptr;
    if (m_hoveredCell && cell->Holds(m_hoveredCell)) m_hoveredCell = nullptr;
    if (m_resizingCell && cell->Holds(m_resizingCell)) m_resizingCell = nullptr;
}

void wxAdvTable::RecomputeLayout()
{
    if (!m_created) return;
    // The old order may no longer fit the number of rows or columns. While the list is empty
    // MapToModel maps each index to itself; ApplySort comes last, when the new leaves are known.
    m_permutation.clear();
    LayoutHeaders();
    ResizeBitmaps();
    ApplySort();
}

// Computes every header rectangle and the row geometry in passes: number the leaves, measure, find
// the level sizes, stretch, place. It does not test m_created, because Create calls it before
// setting that flag.
void wxAdvTable::LayoutHeaders()
{
    // Rows without a cell of their own (InsertRows) are laid out once, through the cell they share; only the
    // pages of rows that ever had a cell are looked at.
    std::vector<std::pair<int, wxAdvHdrCell*>> own;
    m_rowHeaders.ForEachMade([&own](size_t i, std::unique_ptr<wxAdvHdrCell>& c) {
        if (c) own.emplace_back(int(i), c.get());
    });
    const int rowCount = int(m_rowHeaders.size());
    // Fewer cells than rows means at least one row still uses m_plainRow, which then takes part in
    // each pass once for all of them.
    const bool plainRows = int(own.size()) < rowCount;
    int rowLevels = 0, colLevels = 0;
    for (auto& [row, c] : own) rowLevels = std::max(rowLevels, c->GetDepth());
    if (plainRows) rowLevels = std::max(rowLevels, 1);
    for (auto& c : m_colHeaders) colLevels = std::max(colLevels, c->GetDepth());
    for (auto& [row, c] : own) c->m_index = row;
    for (size_t i = 0; i < m_colHeaders.size(); ++i) m_colHeaders[i]->m_index = int(i);
    // Starts at 0 because UpdateLevelSize only ever raises a level's size.
    m_rowLevelWidths.assign(rowLevels, 0);
    m_colLevelHeights.assign(colLevels, 0);
    m_colLeaves.clear();
    ClearRowGeometry();

    // Each row with a cell: its leaves, at the leaf positions after the rows before it.
    std::vector<wxAdvHdrCell*> leaves;
    int extraLeaves = 0;
    m_ownRows.reserve(own.size());
    for (auto& [row, c] : own) {
        OwnRow r{};
        r.row = row;
        // Each earlier row with several leaves pushes this one further down. If row 1 has 3
        // leaves, extraLeaves becomes 2 and row 3 starts at leaf 3 + 2 = 5.
        r.firstLeaf = row + extraLeaves;
        const size_t first = leaves.size();
        CollectLeaves(c, leaves);
        r.leaves = int(leaves.size() - first);
        // Replaces the numbers from CollectLeaves, which counted only leaves of rows that have
        // cells.
        for (size_t k = first; k < leaves.size(); ++k) leaves[k]->m_leafIndex = r.firstLeaf + int(k - first);
        extraLeaves += r.leaves - 1;
        m_ownRows.push_back(r);
    }
    m_rowLeaves.clear();
    // Entries of rows without a cell stay null, and RowLeaf fills in for them.
    m_rowLeaves.resize(size_t(rowCount + extraLeaves));
    for (wxAdvHdrCell* leaf : leaves) m_rowLeaves[leaf->m_leafIndex] = leaf;
    for (auto& c : m_colHeaders) CollectLeaves(c.get(), m_colLeaves);

    wxClientDC dc(this);
    ExtentCache extents(dc, m_labelExtents, m_numberExtents, m_extentProbe);
    for (auto& [row, c] : own) MeasureHeaderCell(extents, c);
    if (plainRows) MeasureHeaderCell(extents, &m_plainRow);
    for (auto& c : m_colHeaders) MeasureHeaderCell(extents, c.get());
    // Level sizes are the largest over all cells, so every cell must be measured before this pass,
    // and all of this pass must be done before any cell is stretched to them.
    for (auto& [row, c] : own) UpdateLevelSize(c, 0, m_rowLevelWidths, true);
    if (plainRows) UpdateLevelSize(&m_plainRow, 0, m_rowLevelWidths, true);
    for (auto& c : m_colHeaders) UpdateLevelSize(c.get(), 0, m_colLevelHeights, false);
    for (auto& [row, c] : own) StretchHeaderCell(c, 0, m_rowLevelWidths, true);
    if (plainRows) StretchHeaderCell(&m_plainRow, 0, m_rowLevelWidths, true);
    for (auto& c : m_colHeaders) StretchHeaderCell(c.get(), 0, m_colLevelHeights, false);

    int H = 0, W = 0;
    for (int h : m_colLevelHeights) H += h;
    for (int w : m_rowLevelWidths) W += w;
    // The corner alone reserves the strip as well. GetHeaderOffset uses the same condition, and
    // the two must agree or cells would be drawn away from where they are hit.
    m_rowsTop = (m_showColHeader || m_showCorner) ? H : 0;
    m_plainHeight = m_plainRow.m_rect.height;
    // The rows with cells are placed after the plain rows before them; their leaves' tops are kept.
    int y = m_rowsTop, next = 0;
    for (size_t i = 0; i < own.size(); ++i) {
        OwnRow& r = m_ownRows[i];
        wxAdvHdrCell* c = own[i].second;
        // Skips the plain rows since the last row placed. With cells on rows 2 and 5 and a plain
        // height of 20, the first step adds 2 * 20, and the second (5 - 3) * 20 after the height
        // of row 2.
        y += (r.row - next) * m_plainHeight;
        PlaceHeaderCell(c, 0, y, 0, m_rowLevelWidths, true);
        r.top = y;
        r.height = c->m_rect.height;
        // The tops of all own rows lie in one list; this is where the row's part of it begins, and
        // RowLeafTop adds the leaf's offset within the row.
        r.leafTops = int(m_ownLeafTops.size());
        for (int leaf = r.firstLeaf; leaf < r.firstLeaf + r.leaves; ++leaf)
            m_ownLeafTops.push_back(m_rowLeaves[leaf]->m_rect.y);
        y += r.height;
        next = r.row + 1;
    }
    m_laidRows = rowCount;
    m_laidLeaves = rowCount + extraLeaves;
    m_rowsLaidOut = true;
    int x = (m_showRowHeader || m_showCorner) ? W : 0;
    for (auto& c : m_colHeaders) {
        PlaceHeaderCell(c.get(), x, 0, 0, m_colLevelHeights, false);
        x += c->m_rect.width;
    }
    m_cornerCell.m_rect = wxRect(0, 0, W, H);

    int totalW = 0;
    for (auto* leaf : m_colLeaves) totalW += leaf->m_rect.width;
    int totalH = RowsHeight();
    if (m_showRowHeader || m_showCorner) totalW += W;
    if (m_showColHeader || m_showCorner) totalH += H;
    // The strips are part of the scrolled area, because the client size it is compared with
    // includes them; without them the last rows and columns could not be scrolled into view.
    SetVirtualSize(totalW, totalH);
}

// The top left corner of the cell area in the window. It does not move with scrolling.
wxPoint wxAdvTable::GetHeaderOffset() const
{
    int hx = 0, hy = 0;
    if (m_showRowHeader || m_showCorner)
        for (int w : m_rowLevelWidths) hx += w;
    if (m_showColHeader || m_showCorner)
        for (int h : m_colLevelHeights) hy += h;
    return wxPoint(hx, hy);
}

wxPoint wxAdvTable::GetScrollOffset() const
{
    int vx = 0, vy = 0, px = 0, py = 0;
    GetViewStart(&vx, &vy);
    GetScrollPixelsPerUnit(&px, &py);
    return wxPoint(vx * px, vy * py);
}

// m_permutation holds the model index for each shown index: with 2, 0, 1 and sorted rows, shown
// row 0 is model row 2. An index outside the list is left as it is.
void wxAdvTable::MapToModel(int& row, int& col) const
{
    if (!IsSorted() || m_permutation.empty()) return;
    if (m_sortOrientation == 0 && row >= 0 && row < int(m_permutation.size()))
        row = m_permutation[row];
    else if (m_sortOrientation == 1 && col >= 0 && col < int(m_permutation.size()))
        col = m_permutation[col];
}

// Takes shown coordinates, whereas SetCellValue takes model coordinates.
wxString wxAdvTable::GetCellValue(int row, int col)
{
    if (!m_model) return wxString();
    MapToModel(row, col);
    return m_model->GetValue(row, col);
}

void wxAdvTable::SetCellValue(int modelRow, int modelCol, const wxString& value)
{
    if (!m_model) return;
    // The event goes out before the change, and a false result leaves the model untouched.
    if (!SendGridEvent(wxEVT_GRID_CELL_CHANGE, modelRow, modelCol, -1, -1, true, wxKeyboardState())) return;
    m_model->SetValue(modelRow, modelCol, value);
    // The new value may belong at another place in the sort order.
    ApplySort();
}

bool wxAdvTable::IsCellEditable(int row, int col)
{
    if (!m_model) return false;
    MapToModel(row, col);
    return m_model->IsEditable(row, col);
}

// The rectangle is in unscrolled table pixels, header strips included; subtract GetScrollOffset
// for window pixels. On false, rect is not changed.
bool wxAdvTable::GetCellRect(int row, int col, wxRect& rect) const
{
    if (row < 0 || col < 0 || row >= int(m_rowLeaves.size()) || col >= int(m_colLeaves.size())) return false;
    // After InsertRows the leaf list still has its old size, so the range test above is not
    // enough.
    if (!m_rowsLaidOut || row >= m_laidLeaves) return false; // not laid out yet
    const wxRect& c = m_colLeaves[col]->m_rect;
    rect = wxRect(c.x, RowLeafTop(row), c.width, RowLeafHeight(row));
    return true;
}

wxRect wxAdvTable::GetRangeRect(int row1, int col1, int row2, int col2) const
{
    wxRect a, b;
    if (!GetCellRect(row1, col1, a) || !GetCellRect(row2, col2, b)) return wxRect();
    // Reaches from the first cell's top left to the second's bottom right, so the corners must
    // come in order. Cells at (100, 20) and (150, 40), both 50x20, give a width of 150 + 50 - 100
    // = 100 and a height of 40 + 20 - 20 = 40.
    return wxRect(a.x, a.y, b.x + b.width - a.x, b.y + b.height - a.y);
}

bool wxAdvTable::IsShownCell(int row, int col) const
{
    return row >= 0 && col >= 0 && row < int(m_rowLeaves.size()) && col < int(m_colLeaves.size());
}

void wxAdvTable::RegisterEditor(int type, wxAdvCellEditor* editor)
{
    auto it = m_editors.find(type);
    // The table owns its editors and the reset below destroys the replaced one, so editing with it
    // has to end first.
    if (it != m_editors.end() && it->second.get() == m_activeEditor) StopEditing();
    m_editors[type].reset(editor);
}

void wxAdvTable::RegisterRenderer(int type, wxAdvCellRenderer* renderer)
{
    m_renderers[type].reset(renderer);
    Redraw();
}

wxAdvCellEditor* wxAdvTable::GetCellEditor(int row, int col)
{
    if (!m_model) return nullptr;
    MapToModel(row, col);
    auto it = m_editors.find(m_model->GetCellType(row, col));
    // A type without an editor gives null, unlike GetCellRenderer, which falls back to the default
    // renderer.
    return it == m_editors.end() ? nullptr : it->second.get();
}

wxAdvCellRenderer* wxAdvTable::GetCellRenderer(int row, int col)
{
    if (m_model) {
        MapToModel(row, col);
        auto it = m_renderers.find(m_model->GetCellType(row, col));
        if (it != m_renderers.end()) return it->second.get();
    }
    return m_defaultRenderer.get();
}

bool wxAdvTable::HitTestCell(const wxPoint& point, int& row, int& col) const
{
    // Cells scrolled under a header strip or the corner are out of sight: the point belongs to the strip.
    wxPoint h = GetHeaderOffset();
    if (point.x < h.x || point.y < h.y) return false;
    wxPoint p = point + GetScrollOffset();
    if (!m_rowsLaidOut || m_laidLeaves == 0) return false;
    // Leaves are stacked without gaps, so a bisection finds the first leaf whose bottom passes the point.
    const int leaves = m_laidLeaves;
    // Both comparisons below are strict, so a point exactly on a cell's edge hits nothing: for a
    // leaf from 100 to 120, y 110 hits and y 100 does not.
    int leaf = FirstLeafEndingAfter(p.y, true);
    for (; leaf < leaves && RowLeafTop(leaf) < p.y; ++leaf) {
        const int top = RowLeafTop(leaf), bottom = top + RowLeafHeight(leaf);
        if (top < p.y && p.y < bottom) {
            for (const wxAdvHdrCell* c : m_colLeaves) {
                if (c->m_rect.x < p.x && p.x < c->m_rect.x + c->m_rect.width) {
                    row = leaf;
                    col = c->m_leafIndex;
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

wxAdvHdrCell* wxAdvTable::HitTestTree(wxAdvHdrCell* cell, const wxPoint& p)
{
    // Sub-cells are tried even when this rectangle misses, because they start a level further in
    // and can lie outside it.
    if (cell->m_rect.Contains(p)) return cell;
    for (auto& sub : cell->m_subCells)
        if (wxAdvHdrCell* hit = HitTestTree(sub.get(), p)) return hit;
    return nullptr;
}

wxAdvHdrCell* wxAdvTable::HitTestHeader(const wxPoint& point)
{
    wxPoint h = GetHeaderOffset();
    wxPoint s = GetScrollOffset();
    // Each strip answers only for its own part of the window, not for what scrolled under the corner.
    if (m_showRowHeader && point.y >= h.y) {
        // The row strip scrolls only vertically and the column strip only horizontally, so each
        // adds one part of the offset.
        wxPoint p(point.x, point.y + s.y);
        // Top-level row cells are stacked; a subtree may reach beyond its own cell only across levels.
        const int n = m_rowsLaidOut ? m_laidRows : 0;
        // RowHeader makes a cell for the row under the point if it had none, so the result can be
        // kept as a pointer.
        for (int i = FirstRowHeaderEndingAfter(p.y, true); i < n && RowTop(i) <= p.y; ++i)
            if (wxAdvHdrCell* hit = HitTestTree(RowHeader(i), p)) return hit;
    }
    if (m_showColHeader && point.x >= h.x) {
        wxPoint p(point.x + s.x, point.y);
        for (auto& c : m_colHeaders)
            if (wxAdvHdrCell* hit = HitTestTree(c.get(), p)) return hit;
    }
    return nullptr;
}

// Finds the leaves that the cells bitmap covers at the current scroll offset. False, with range
// unchanged, when there is no bitmap, no layout or no leaf at the top left corner.
bool wxAdvTable::GetVisibleRange(wxAdvRange& range) const
{
    if (!m_cellsBitmap.IsOk() || m_rowLeaves.empty() || m_colLeaves.empty() || !m_rowsLaidOut || m_laidLeaves == 0)
        return false;
    wxPoint h = GetHeaderOffset(), s = GetScrollOffset();
    const int top = h.y + s.y, left = h.x + s.x;
    const int bottom = top + m_cellsBitmap.GetHeight(), right = left + m_cellsBitmap.GetWidth();

    const int leaves = m_laidLeaves;
    // Not strict, so a row that merely ends at the top edge comes first: with rows of 20 from 30
    // on and top at 70, the result is leaf 1 (50 to 70).
    const int firstRow = FirstLeafEndingAfter(top, false);
    if (firstRow == leaves || RowLeafTop(firstRow) > top) return false;
    int firstCol = -1;
    for (const wxAdvHdrCell* c : m_colLeaves)
        if (c->m_rect.x <= left && left <= c->m_rect.x + c->m_rect.width) {
            firstCol = c->m_leafIndex;
            break;
        }
    if (firstCol == -1) return false;

    // Stays the last leaf when the bitmap's lower edge lies beyond all rows; the columns below do
    // the same.
    int lastRow = leaves - 1;
    for (int r = std::max(firstRow, FirstLeafEndingAfter(bottom, false)); r < leaves; ++r)
        if (RowLeafTop(r) < bottom && bottom <= RowLeafTop(r) + RowLeafHeight(r)) {
            lastRow = r;
            break;
        }
    int lastCol = m_colLeaves.back()->m_leafIndex;
    for (size_t i = firstCol; i < m_colLeaves.size(); ++i) {
        const wxRect& r = m_colLeaves[i]->m_rect;
        if (r.x < right && right <= r.x + r.width) {
            lastCol = int(i);
            break;
        }
    }
    range = wxAdvRange(firstRow, firstCol, lastRow, lastCol);
    return true;
}

// Scrolls just far enough to show the cell, each axis on its own. The first and last visible row
// and column count as not fully shown, since the edge may cut them, so only a cell strictly
// between them leaves the view alone.
void wxAdvTable::MakeCellVisible(int row, int col)
{
    wxAdvRange vis;
    if (!GetVisibleRange(vis) || !IsShownCell(row, col)) return;
    int px = 0, py = 0;
    GetScrollPixelsPerUnit(&px, &py);
    int vx = 0, vy = 0;
    GetViewStart(&vx, &vy);
    int nx = vx, ny = vy;
    bool rowBetween = row > vis.m_row1 && row < vis.m_row2;
    bool colBetween = col > vis.m_col1 && col < vis.m_col2;
    if (rowBetween && colBetween) return;
    const int top = RowLeafTop(row), height = RowLeafHeight(row);
    if (py > 0) {
        // Downwards the step is relative: with 10 pixels per unit, a last visible row at 190 and a
        // target from 230 to 250, it scrolls (250 - 190) / 10 = 6 units. Upwards it is absolute: a
        // target at 90 with row 0 at 30 gives position 6. Rounding down there keeps the row's top
        // below the header strip.
        if (row > vis.m_row1 && row >= vis.m_row2)
            ny = vy + (top + height - RowLeafTop(vis.m_row2)) / py;
        else if (row <= vis.m_row1)
            ny = (top - RowLeafTop(0)) / py;
    }
    const wxRect& c = m_colLeaves[col]->m_rect;
    if (px > 0) {
        if (col > vis.m_col1 && col >= vis.m_col2)
            nx = vx + (c.x + c.width - m_colLeaves[vis.m_col2]->m_rect.x) / px;
        else if (col <= vis.m_col1)
            nx = (c.x - m_colLeaves.front()->m_rect.x) / px;
    }
    Scroll(nx, ny);
    Redraw();
}

void wxAdvTable::DrawCell(wxDC& dc, int row, int col)
{
    wxRect rect;
    // Cells of hidden columns have no width and are skipped.
    if (!GetCellRect(row, col, rect) || rect.width <= 0 || rect.height <= 0) return;
    const bool inRange = m_range.Contains(row, col);
    const bool isCursor = m_cursor.m_row == row && m_cursor.m_col == col;
    // Later choices win: range, then the highlighted row or column of the cursor, then the cursor
    // cell itself. Bit 1 of m_highlightMode stands for the row and bit 2 for the column.
    const wxBrush* brush = inRange ? &m_rangeBrush : &m_cellBrush;
    if (m_cursor.IsSet() && (((m_highlightMode & 1) && row == m_cursor.m_row) ||
                             ((m_highlightMode & 2) && col == m_cursor.m_col)))
        brush = &m_highlightBrush;
    if (isCursor) brush = &m_cursorBrush;
    dc.SetBrush(*brush);
    dc.SetPen(isCursor ? m_cursorPen : m_gridPen);

    // Selection and cursor above are compared in shown coordinates; everything asked of the model
    // from here on needs mapped ones.
    int mr = row, mc = col;
    MapToModel(mr, mc);
    wxString value = m_model ? m_model->GetValue(mr, mc) : wxString();
    wxAdvCellAttribute* attribute = m_model ? m_model->GetAttribute(mr, mc) : nullptr;
    if (!attribute) attribute = &m_defaultAttribute;
    int type = m_model ? m_model->GetCellType(mr, mc) : wxADV_TYPE_STRING;

    // Drawn before the renderer runs, so background and grid line lie beneath what it paints.
    dc.DrawRectangle(rect);
    auto it = m_renderers.find(type);
    wxAdvCellRenderer* renderer = it == m_renderers.end() ? m_defaultRenderer.get() : it->second.get();

    // The fixed alignments of the read-only types go into a copy: the shared attribute stays as it is.
    int alignment = type == wxADV_TYPE_LEFT      ? (wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL)
                    : type == wxADV_TYPE_CENTRED ? wxALIGN_CENTRE
                    : type == wxADV_TYPE_RIGHT   ? (wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL)
                                                 : -1;
    if (alignment != -1 && alignment != attribute->m_alignment) {
        wxAdvCellAttribute aligned(*attribute);
        aligned.m_alignment = alignment;
        renderer->Draw(this, dc, rect.x, rect.y, rect.width, rect.height, value, inRange, isCursor, &aligned);
    } else {
        renderer->Draw(this, dc, rect.x, rect.y, rect.width, rect.height, value, inRange, isCursor, attribute);
    }
}

void wxAdvTable::DrawHeaderCell(wxDC& dc, wxAdvHdrCell* cell)
{
    if (cell->m_rect.width <= 0 || cell->m_rect.height <= 0) return;
    // Keeps a label longer than its cell from running into the neighbours; the region is removed
    // again so that the next cell is not cut by it.
    dc.SetClippingRegion(cell->m_rect);
    int sortState = 2;
    if (IsSorted() && cell->m_leafIndex == m_sortIndex && IsSortable(cell)) sortState = m_sortDirection;
    wxAdvHdrCellRenderer* renderer = cell->m_renderer ? cell->m_renderer : m_defaultHdrRenderer.get();
    renderer->Draw(this, dc, cell, cell == m_hoveredCell, cell == m_pressedCell, sortState);
    dc.DestroyClippingRegion();
}

void wxAdvTable::DrawHeaderTree(wxDC& dc, wxAdvHdrCell* cell)
{
    // The cell comes before its sub-cells, so they are painted over it wherever they meet.
    DrawHeaderCell(dc, cell);
    for (auto& sub : cell->m_subCells) DrawHeaderTree(dc, sub.get());
}

// Repaints all three bitmaps for the current scroll position. Called from PaintTo only when they
// are stale or the view has moved.
void wxAdvTable::DrawBitmaps()
{
    if (!m_created) return;
    const wxPoint s = GetScrollOffset(), h = GetHeaderOffset();
    // Remembered so that later partial updates can tell whether the bitmaps still match the view.
    m_drawnOffset = s;
    m_bitmapsStale = false;
    const wxColour bg = GetBackgroundColour();
    // Clear() fills every pixel; an outlined rectangle leaves the far edges partly covered here.
    const wxBrush& bgBrush = *wxTheBrushList->FindOrCreateBrush(bg, wxBRUSHSTYLE_SOLID);

    if (m_cellsBitmap.IsOk()) {
        wxMemoryDC dc(m_cellsBitmap);
        dc.SetBackground(bgBrush);
        dc.Clear();
        // Lets cells be drawn in table pixels: with a header offset of 60 and a scroll of 100, a
        // cell at x 200 lands at 200 - 160 = 40 in the bitmap, which PaintTo then puts at 60.
        dc.SetDeviceOrigin(-h.x - s.x, -h.y - s.y);
        // Only the visible cells: the rest would be clipped by the bitmap anyway.
        wxAdvRange vis;
        if (GetVisibleRange(vis))
            for (int r = vis.m_row1; r <= vis.m_row2; ++r)
                for (int c = vis.m_col1; c <= vis.m_col2; ++c) DrawCell(dc, r, c);
    }
    if (m_showRowHeader && m_rowHeaderBitmap.IsOk()) {
        wxMemoryDC dc(m_rowHeaderBitmap);
        dc.SetBackground(bgBrush);
        dc.Clear();
        dc.SetDeviceOrigin(0, -h.y - s.y);
        const int top = h.y + s.y, bottom = top + m_rowHeaderBitmap.GetHeight();
        const int n = m_rowsLaidOut ? m_laidRows : 0;
        // Only rows in view are drawn, so RowHeader makes cells just for rows that have been
        // shown, not for the whole table.
        for (int i = FirstRowHeaderEndingAfter(top, true); i < n && RowTop(i) < bottom; ++i)
            DrawHeaderTree(dc, RowHeader(i));
    }
    if (m_showColHeader && m_colHeaderBitmap.IsOk()) {
        wxMemoryDC dc(m_colHeaderBitmap);
        dc.SetBackground(bgBrush);
        dc.Clear();
        dc.SetDeviceOrigin(-h.x - s.x, 0);
        for (auto& c : m_colHeaders) DrawHeaderTree(dc, c.get());
    }
}

void wxAdvTable::Redraw()
{
    if (!m_created) return;
    // Filling a table sends many redraws in a row (one per retyped column); only the last one shows.
    m_bitmapsStale = true;
    Refresh(false);
}

// Repaints a block of cells directly into the bitmap, without a full redraw. The corners may come
// in any order and are cut to the visible range: rows 9 to 3 with rows 5 to 20 visible become 5 to
// 9.
void wxAdvTable::RefreshCells(int row1, int col1, int row2, int col2)
{
    if (!m_created) return;
    wxAdvRange vis;
    if (!GetVisibleRange(vis)) return;
    int r1 = std::max(std::min(row1, row2), vis.m_row1), r2 = std::min(std::max(row1, row2), vis.m_row2);
    int c1 = std::max(std::min(col1, col2), vis.m_col1), c2 = std::min(std::max(col1, col2), vis.m_col2);
    if (r1 > r2 || c1 > c2) return;
    const wxPoint s = GetScrollOffset(), h = GetHeaderOffset();
    if (m_bitmapsStale || s != m_drawnOffset) {
        // A full redraw is pending, or the view moved without one (a scroll the toolkit started).
        Redraw();
        return;
    }
    {
        // The enclosing block ends this context, and so releases the bitmap, before the window is
        // asked to repaint from it.
        wxMemoryDC dc(m_cellsBitmap);
        dc.SetDeviceOrigin(-h.x - s.x, -h.y - s.y);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) DrawCell(dc, r, c);
    }
    wxRect rect = GetRangeRect(r1, c1, r2, c2);
    // From table pixels to window pixels, as RefreshRect expects.
    rect.Offset(-s.x, -s.y);
    RefreshRect(rect, false);
}

void wxAdvTable::RefreshRange(const wxAdvRange& range)
{
    int r1 = range.MinRow(), r2 = range.MaxRow(), c1 = range.MinCol(), c2 = range.MaxCol();
    // -1 marks a range that is not set.
    if (r1 == -1 || c1 == -1) return;
    RefreshCells(r1, c1, r2, c2);
}

void wxAdvTable::RedrawHeaderCell(wxAdvHdrCell* cell)
{
    if (!m_created || !cell) return;
    const wxPoint s = GetScrollOffset(), h = GetHeaderOffset();
    // As in RefreshCells, a partial update makes no sense on bitmaps drawn for another offset or
    // due for a full redraw.
    if (m_bitmapsStale || s != m_drawnOffset) {
        Redraw();
        return;
    }
    wxRect rect = cell->m_rect;
    if (cell->m_isRowCell) {
        if (!m_showRowHeader || !m_rowHeaderBitmap.IsOk()) return;
        wxMemoryDC dc(m_rowHeaderBitmap);
        dc.SetDeviceOrigin(0, -h.y - s.y);
        DrawHeaderTree(dc, cell);
        rect.Offset(0, -s.y);
    } else {
        if (!m_showColHeader || !m_colHeaderBitmap.IsOk()) return;
        wxMemoryDC dc(m_colHeaderBitmap);
        dc.SetDeviceOrigin(-h.x - s.x, 0);
        DrawHeaderTree(dc, cell);
        rect.Offset(-s.x, 0);
    }
    RefreshRect(rect, false);
}

// Fits the bitmaps to the client area and the table, whichever is smaller. With a client area of
// 400x300, a row strip 60 wide and a column strip 30 high, cells get at most 340x270, and a table
// with columns totalling 200 gets a width of 200.
void wxAdvTable::ResizeBitmaps()
{
    if (!m_created) {
        m_cellsBitmap = m_rowHeaderBitmap = m_colHeaderBitmap = wxNullBitmap;
        return;
    }
    const wxSize client = GetClientSize();
    // FollowClientSize compares against this to notice a change.
    m_bitmapsClient = client;
    const int W = client.x, H = client.y;
    int totalRows = RowsHeight(), totalCols = 0;
    for (auto* leaf : m_colLeaves) totalCols += leaf->m_rect.width;
    int rowHeaderW = 0, colHeaderH = 0;
    for (int w : m_rowLevelWidths) rowHeaderW += w;
    for (int h : m_colLevelHeights) colHeaderH += h;
    int aw = W, ah = H;

    auto resize = [](wxBitmap& bitmap, int w, int h) {
        if (w <= 0 || h <= 0) {
            bitmap = wxNullBitmap;
            return;
        }
        // A bitmap of the right size is kept; its old contents do not matter, as Redraw below
        // marks all of them stale.
        if (bitmap.IsOk() && bitmap.GetWidth() == w && bitmap.GetHeight() == h) return;
        bitmap = wxBitmap(w, h);
    };
    if (m_showRowHeader) {
        aw = std::max(0, W - rowHeaderW);
        resize(m_rowHeaderBitmap, rowHeaderW, std::min(totalRows, H));
    }
    if (m_showColHeader) {
        ah = std::max(0, H - colHeaderH);
        resize(m_colHeaderBitmap, std::min(totalCols, W), colHeaderH);
    }
    // With both strips hidden, the corner alone still moves the cells by the header offset, so
    // they lose that space here too.
    if (!m_showRowHeader && !m_showColHeader && m_showCorner) {
        aw = std::max(0, aw - rowHeaderW);
        ah = std::max(0, ah - colHeaderH);
    }
    resize(m_cellsBitmap, std::min(totalCols, aw), std::min(totalRows, ah));
    Redraw();
}

bool wxAdvTable::FollowClientSize()
{
    if (!m_created || GetClientSize() == m_bitmapsClient) return false;
    ResizeBitmaps();
    return true;
}

void wxAdvTable::PaintTo(wxDC& dc)
{
    const wxColour bg = GetBackgroundColour();
    dc.SetBackground(*wxTheBrushList->FindOrCreateBrush(bg, wxBRUSHSTYLE_SOLID));
    // The bitmaps are no larger than the table, so the rest of a larger window shows this fill.
    dc.Clear();
    if (!m_created) return;
    // Has to come before the test for stale bitmaps: if the size changed, it replaces them and
    // marks them stale.
    FollowClientSize();
    if (m_bitmapsStale || GetScrollOffset() != m_drawnOffset) DrawBitmaps();
    const wxPoint h = GetHeaderOffset();
    if (m_showRowHeader && m_rowHeaderBitmap.IsOk()) dc.DrawBitmap(m_rowHeaderBitmap, 0, h.y, false);
    if (m_showColHeader && m_colHeaderBitmap.IsOk()) dc.DrawBitmap(m_colHeaderBitmap, h.x, 0, false);
    // The corner never scrolls, so it is drawn straight to the window and has no bitmap.
    if (m_showCorner) DrawHeaderTree(dc, &m_cornerCell);
    if (m_cellsBitmap.IsOk()) dc.DrawBitmap(m_cellsBitmap, h.x, h.y, false);
}

void wxAdvTable::OnPaint(wxPaintEvent& event)
{
    wxAutoBufferedPaintDC dc(this);
    PaintTo(dc);
}

void wxAdvTable::OnSize(wxSizeEvent& event)
{
    // Comes first, because scrollbars that appear or vanish change the client size that
    // ResizeBitmaps reads.
    AdjustScrollbars();
    ResizeBitmaps();
    event.Skip();
}

void wxAdvTable::OnIdle(wxIdleEvent& event)
{
    // A scrollbar that appeared or went left a strip the bitmaps do not cover: repaint it all.
    if (FollowClientSize()) Refresh(false);
    event.Skip();
}

void wxAdvTable::OnScrollWin(wxScrollWinEvent& event)
{
    int inc = CalcScrollInc(event);
    // No movement to make: the event is left to other handlers. Otherwise it is not skipped, so
    // the scroll done here is not repeated.
    if (inc == 0) {
        event.Skip();
        return;
    }
    int vx = 0, vy = 0;
    GetViewStart(&vx, &vy);
    if (event.GetOrientation() == wxHORIZONTAL)
        Scroll(vx + inc, vy);
    else
        Scroll(vx, vy + inc);
    Redraw();
}

void wxAdvTable::SetFocus()
{
    // The window itself, never the editor's text control that a panel would pick.
    wxWindow::SetFocus();
}

// In a sorted table the new value can move a whole row or column, so repainting one cell is not
// enough. Unsorted, model and shown coordinates are the same, and row and col can be passed on
// directly.
void wxAdvTable::OnCellChanged(int row, int col)
{
    if (IsSorted())
        ApplySort();
    else
        RefreshCells(row, col, row, col);
}

// Covers a change of values only: header lists and layout stay as they are, so a change in the
// number of rows needs InsertRows or RemoveRows.
void wxAdvTable::OnTableChanged()
{
    if (IsSorted())
        ApplySort();
    else
        Redraw();
}
