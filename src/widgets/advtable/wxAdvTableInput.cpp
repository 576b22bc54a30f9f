// wxAdvTable: selection, cursor, mouse and keyboard, editing cycle, sorting and the events it sends.
#include <algorithm>
#include <wx/grid.h>
#include "widgets/advtable/wxAdvTable.h"

// Turns mouse, keyboard and focus input into changes of cursor, selection, active editor, sort
// order and header sizes, and reports these through grid and header events. OnMouse first decides
// whether the pointer is over a header or a cell, hands the event to OnHeaderMouse or OnCellMouse,
// and then tidies up the shared hover, press and resize state. Mouse and keys both go through
// SetCursorCell and SetSelection, and moving the cursor ends a running edit. A click on a sortable
// header leads through SortBy to ApplySort, which rebuilds the permutation.
wxIMPLEMENT_DYNAMIC_CLASS(wxAdvHdrCellEvent, wxNotifyEvent);

wxDEFINE_EVENT(wxEVT_ADVTABLE_HDR_LEFT_CLICK, wxAdvHdrCellEvent);
wxDEFINE_EVENT(wxEVT_ADVTABLE_HDR_RIGHT_CLICK, wxAdvHdrCellEvent);
wxDEFINE_EVENT(wxEVT_ADVTABLE_HDR_LEFT_DCLICK, wxAdvHdrCellEvent);
wxDEFINE_EVENT(wxEVT_ADVTABLE_HDR_RIGHT_DCLICK, wxAdvHdrCellEvent);
wxDEFINE_EVENT(wxEVT_ADVTABLE_HDR_RESIZED, wxAdvHdrCellEvent);
wxDEFINE_EVENT(wxEVT_ADVTABLE_HDR_SORT, wxAdvHdrCellEvent);

// Direction 1 reverses the order by negating the sorter's answer: -1 becomes 1, and 0 stays 0, so
// equal keys remain equal.
int SortHelper::Compare(const SortHelper& a, const SortHelper& b)
{
    int result = a.m_sorter->Compare(a.m_table, a.m_row, a.m_col, b.m_row, b.m_col);
    return a.m_direction == 1 ? -result : result;
}

// Handlers run before this returns. The result is false only after a veto, which the double click
// in OnCellMouse uses to keep the editor closed.
bool wxAdvTable::SendGridEvent(wxEventType type, int row, int col, int x, int y, bool selecting,
                               const wxKeyboardState& keys)
{
    wxGridEvent event(GetId(), type, this, row, col, x, y, selecting, keys);
    GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

void wxAdvTable::SendHeaderEvent(wxEventType type, wxAdvHdrCell* cell, const wxMouseEvent& mouse)
{
    wxAdvHdrCellEvent event(type, GetId());
    event.SetEventObject(this);
    event.m_cell = cell;
    event.m_x = mouse.GetX();
    event.m_y = mouse.GetY();
    event.m_control = mouse.ControlDown();
    event.m_shift = mouse.ShiftDown();
    event.m_alt = mouse.AltDown();
    event.m_meta = mouse.MetaDown();
    GetEventHandler()->ProcessEvent(event);
}

void wxAdvTable::SetRowSelectMode()
{
    // Mode 1 selects whole rows. A selection made in another mode would not fit it, so a real
    // change of mode clears selection and cursor.
    if (m_selectionMode == 1) return;
    m_selectionMode = 1;
    ClearSelectionAndCursor();
    Redraw();
}

void wxAdvTable::SetSelection(int anchorRow, int anchorCol, int row, int col, bool control, bool shift, bool alt,
                              bool meta)
{
    if (m_range == wxAdvRange(anchorRow, anchorCol, row, col)) return;
    const wxAdvRange old = m_range;
    // An empty table gives 0 here rather than -1, which wxAdvRange would read as an absent end.
    const int lastRow = m_rowLeaves.empty() ? 0 : int(m_rowLeaves.size()) - 1;
    const int lastCol = m_colLeaves.empty() ? 0 : int(m_colLeaves.size()) - 1;
    // The mode shapes the request: 0 keeps only the target cell, 1 widens to full rows, 2 to full
    // columns, and other values take the rectangle as it is. In mode 1 with five columns, anchor
    // (2,3) and target (4,1) become (2,0) to (4,4).
    switch (m_selectionMode) {
    case 0: m_range = wxAdvRange(row, col, row, col); break;
    case 1: m_range = wxAdvRange(anchorRow, 0, row, lastCol); break;
    case 2: m_range = wxAdvRange(0, anchorCol, lastRow, col); break;
    default: m_range = wxAdvRange(anchorRow, anchorCol, row, col); break;
    }
    // The shape of the result picks the event, not the mode: one row selected in a table with a
    // single column is sent as a cell selection. m_range is already set, so a handler that asks
    // the table sees the new selection.
    if (m_range.IsSingleCell()) {
        SendGridEvent(wxEVT_GRID_SELECT_CELL, m_range.MinRow(), m_range.MinCol(), -1, -1, true, wxKeyboardState());
    } else {
        wxGridRangeSelectEvent event(GetId(), wxEVT_GRID_RANGE_SELECT, this,
                                     wxGridCellCoords(m_range.MinRow(), m_range.MinCol()),
                                     wxGridCellCoords(m_range.MaxRow(), m_range.MaxCol()), false,
                                     wxKeyboardState(control, shift, alt, meta));
        GetEventHandler()->ProcessEvent(event);
    }
    // The old block must be repainted too, or cells that dropped out of the selection would still
    // look selected.
    RefreshRange(old);
    RefreshRange(m_range);
}

// The highlight mode is a set of bits: 0 repaints only the cell, 1 its row, 2 its column and 3
// both row and column.
void wxAdvTable::RefreshCursorArea(const wxAdvCoord& cell)
{
    if (!cell.IsSet()) return;
    const int lastRow = int(m_rowLeaves.size()) - 1, lastCol = int(m_colLeaves.size()) - 1;
    if (m_highlightMode == 0) RefreshCells(cell.m_row, cell.m_col, cell.m_row, cell.m_col);
    if (m_highlightMode & 1) RefreshCells(cell.m_row, 0, cell.m_row, lastCol);
    if (m_highlightMode & 2) RefreshCells(0, cell.m_col, lastRow, cell.m_col);
}

void wxAdvTable::SetCursorCell(int row, int col)
{
    // Only a shown cell can take the cursor (an empty table has none).
    if (!IsShownCell(row, col)) return;
    // Setting the cursor where it already is leaves a running edit open.
    if (m_cursor.m_row == row && m_cursor.m_col == col) return;
    const wxAdvCoord old = m_cursor;
    // The new cursor is stored before the old area is refreshed, so that area is no longer drawn
    // as the cursor's.
    m_cursor = wxAdvCoord(row, col);
    RefreshCursorArea(old);
    StopEditing();
    RefreshCursorArea(m_cursor);
}

void wxAdvTable::StartEditing(wxAdvCellEditor* editor, int row, int col)
{
    if (m_activeEditor) {
        wxAdvCellEditor* previous = m_activeEditor;
        // The editor is marked inactive before EndEdit but keeps its cell until afterwards, so it
        // still knows which cell it is finishing.
        if (previous->m_active) {
            previous->m_active = false;
            previous->EndEdit();
            previous->m_cell = wxAdvCoord();
        }
        m_activeEditor = nullptr;
        SendGridEvent(wxEVT_GRID_EDITOR_HIDDEN, -1, -1, -1, -1, true, wxKeyboardState());
    }
    editor->m_cell = wxAdvCoord(row, col);
    // Must come before BeginEdit: an editor that finishes at once clears the flag there, and the
    // test below relies on finding it cleared.
    editor->m_active = true;
    editor->BeginEdit();
    m_activeEditor = editor;
    SendGridEvent(wxEVT_GRID_EDITOR_SHOWN, -1, -1, -1, -1, true, wxKeyboardState());
    if (!editor->m_active) {
        // The check and colour editors finish inside BeginEdit.
        m_activeEditor = nullptr;
        editor->m_cell = wxAdvCoord();
        SendGridEvent(wxEVT_GRID_EDITOR_HIDDEN, -1, -1, -1, -1, true, wxKeyboardState());
    }
}

void wxAdvTable::StopEditing()
{
    if (!m_activeEditor) return;
    wxAdvCellEditor* editor = m_activeEditor;
    // Cleared before EndEdit, so a nested call, such as one from OnKillFocus when the focus moves,
    // returns at the first test and does not end the edit twice.
    m_activeEditor = nullptr;
    if (editor->m_active) {
        editor->m_active = false;
        editor->EndEdit();
        editor->m_cell = wxAdvCoord();
    }
    SendGridEvent(wxEVT_GRID_EDITOR_HIDDEN, -1, -1, -1, -1, true, wxKeyboardState());
    // Gives the keyboard back to the table, so that arrow keys reach OnKeyDown again.
    SetFocus();
}

// Only leaves along the sort orientation qualify: column headers for 0, row headers for 1. Either
// the cell's own flag or the table-wide one is enough.
bool wxAdvTable::IsSortable(const wxAdvHdrCell* cell) const
{
    if (!cell || !cell->IsLeaf()) return false;
    if (cell->m_isRowCell) return m_sortOrientation == 1 && (cell->m_sortable || m_allRowsSortable);
    return m_sortOrientation == 0 && (cell->m_sortable || m_allColsSortable);
}

// The index is checked against the present number of leaves, so one left from a larger header does
// not count as sorted.
bool wxAdvTable::IsSorted() const
{
    if (!m_sorter || m_sortIndex < 0) return false;
    if (m_sortOrientation == 0) return m_sortIndex < int(m_colLeaves.size());
    if (m_sortOrientation == 1) return m_sortIndex < int(m_rowLeaves.size());
    return false;
}

void wxAdvTable::SortBy(int leafIndex)
{
    // Repeated calls for one leaf step through 0, 1 and 2 and then start again, where 2 means
    // unsorted. A different leaf starts at 0, and -1 goes straight to 2.
    if (leafIndex == -1 || leafIndex != m_sortIndex)
        m_sortDirection = leafIndex == -1 ? 2 : 0;
    else
        m_sortDirection = (m_sortDirection + 1) % 3;
    m_sortIndex = leafIndex;
    ApplySort();
}

void wxAdvTable::ApplySort()
{
    // Emptied first, so the early exits below leave no permutation from an earlier sort.
    m_permutation.clear();
    if (!m_sorter || m_sortDirection == 2 || (m_sortOrientation != 0 && m_sortOrientation != 1)) {
        Redraw();
        return;
    }
    const bool byColumn = m_sortOrientation == 0;
    const int keyCount = int(byColumn ? m_colLeaves.size() : m_rowLeaves.size());
    if (m_sortIndex < 0 || m_sortIndex >= keyCount ||
        !IsSortable(byColumn ? m_colLeaves[m_sortIndex] : RowLeaf(m_sortIndex))) {
        Redraw();
        return;
    }
    // Sorting by a column orders the rows and the other way round, so n counts the leaves across
    // from the key. Each helper holds the fixed sort index and one position p.
    const int n = int(byColumn ? m_rowLeaves.size() : m_colLeaves.size());
    std::vector<SortHelper> keys;
    keys.reserve(n);
    for (int p = 0; p < n; ++p) {
        if (byColumn)
            keys.emplace_back(m_sorter, this, p, m_sortIndex, m_sortDirection, true);
        else
            keys.emplace_back(m_sorter, this, m_sortIndex, p, m_sortDirection, false);
    }
    // Stable: equal keys keep their order, as inserting each after its equals would.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SortHelper& a, const SortHelper& b) { return SortHelper::Compare(a, b) < 0; });
    m_permutation.reserve(n);
    // Each entry is the position the key had before sorting. If three rows hold c, a, b and the
    // sorter compares alphabetically, direction 0 gives 1, 2, 0.
    for (const SortHelper& k : keys) m_permutation.push_back(byColumn ? k.m_row : k.m_col);
    Redraw();
}

bool wxAdvTable::IsOnResizeEdge(const wxAdvHdrCell* cell, const wxPoint& windowPoint) const
{
    const bool allowed = cell->m_isRowCell ? (m_rowsResizable || cell->m_resizable)
                                           : (m_colsResizable || cell->m_resizable);
    if (!allowed) return false;
    // Header rectangles are in scrolled content coordinates and the mouse is in window
    // coordinates, so the offset is added before comparing. With x 100 and width 80 the edge zone
    // starts at content position 176.
    const wxPoint s = GetScrollOffset();
    if (cell->m_isRowCell) return windowPoint.y + s.y > cell->m_rect.y + cell->m_rect.height - 5;
    return windowPoint.x + s.x > cell->m_rect.x + cell->m_rect.width - 5;
}

// Needs m_resizingCell to be set, which OnMouse checks. Dragging the edge of a group header
// changes its last leaf, the one that ends at that edge.
void wxAdvTable::ResizeHeaderCell(const wxPoint& windowPoint)
{
    wxAdvHdrCell* cell = m_resizingCell;
    wxAdvHdrCell* leaf = cell->LastLeaf();
    const bool row = cell->m_isRowCell;
    const wxPoint s = GetScrollOffset();
    const int farEdge = row ? cell->m_rect.y + cell->m_rect.height : cell->m_rect.x + cell->m_rect.width;
    const int mouse = row ? windowPoint.y + s.y : windowPoint.x + s.x;
    // A reference, so that store writes straight into the leaf's rectangle.
    int& leafSize = row ? leaf->m_rect.height : leaf->m_rect.width;
    // A hint of 0 would size the leaf from its label again: a leaf dragged shut stays shut (-1).
    auto store = [&](int size) {
        leafSize = size;
        leaf->m_sizeHint = size == 0 ? -1 : size;
    };
    // The leaf grows by the distance from the edge to the mouse: width 80, edge at 300 and mouse
    // at 310 give 90.
    const int size = leafSize + mouse - farEdge;
    if (size < leaf->m_minSize) {
        store(leaf->m_minSize);
        return;
    }
    // A maximum of -1 means no upper limit.
    if (leaf->m_maxSize != -1 && size > leaf->m_maxSize) {
        store(leaf->m_maxSize);
        return;
    }
    store(size);
    RecomputeLayout();
    // The event is made here only to carry the position, so the modifier flags of a resize event
    // are false.
    wxMouseEvent mouseEvent(wxEVT_MOTION);
    mouseEvent.m_x = windowPoint.x;
    mouseEvent.m_y = windowPoint.y;
    SendHeaderEvent(wxEVT_ADVTABLE_HDR_RESIZED, leaf, mouseEvent);
}

void wxAdvTable::OnMouse(wxMouseEvent& event)
{
    const wxPoint pt = event.GetPosition();
    // Before the table is created there is nothing to hit, so neither headers nor cells are looked
    // up.
    wxAdvHdrCell* header = m_created ? HitTestHeader(pt) : nullptr;
    if (header) {
        // Forgets the drag anchor, so a drag that begins on a header and runs into the cells
        // selects nothing.
        if (event.LeftDown()) m_mouseDownCell = wxAdvCoord();
        OnHeaderMouse(event, header);
    } else {
        if (event.Moving()) SetCursor(wxNullCursor);
        int row = -1, col = -1;
        if (m_created && HitTestCell(pt, row, col))
            OnCellMouse(event, row, col);
        else if (event.LeftDown())
            m_mouseDownCell = wxAdvCoord();
    }
    // Runs after the header and cell handlers, so while they handle a release they can still see
    // that a resize was under way.
    if (event.ButtonUp()) {
        m_resizingCell = nullptr;
        SetCursor(wxNullCursor);
    }
    // Does not depend on what is under the pointer, so a resize goes on when the mouse strays off
    // the header.
    if (event.Dragging() && m_resizingCell) ResizeHeaderCell(pt);
    if (event.Leaving() || !header) {
        if (m_hoveredCell) {
            wxAdvHdrCell* hovered = m_hoveredCell;
            m_hoveredCell = nullptr;
            RedrawHeaderCell(hovered);
            // Leaving the headers also drops the press, so coming back and releasing there does
            // not count as a click.
            if (m_pressedCell) {
                wxAdvHdrCell* pressed = m_pressedCell;
                m_pressedCell = nullptr;
                RedrawHeaderCell(pressed);
            }
        }
    }
    // OnHeaderMouse has already compared the pressed cell with the one under the release; what is
    // left, such as a right press, is cleared here.
    if ((event.ButtonUp() || event.Leaving()) && m_pressedCell) {
        wxAdvHdrCell* pressed = m_pressedCell;
        m_pressedCell = nullptr;
        RedrawHeaderCell(pressed);
    }
    if (event.ButtonDown()) SetFocus();
    // Lets the default handling of the window run as well.
    event.Skip();
}

void wxAdvTable::OnCellMouse(wxMouseEvent& event, int row, int col)
{
    if (event.LeftDown()) {
        m_mouseDownCell = wxAdvCoord(row, col);
        SetCursorCell(row, col);
        SetSelection(row, col, row, col, event.ControlDown(), event.ShiftDown(), event.AltDown(), event.MetaDown());
    } else if (event.LeftUp()) {
        // A click needs press and release on the same cell; the end of a drag over several cells
        // neither opens an editor nor sends a click.
        if (m_mouseDownCell.m_row != row || m_mouseDownCell.m_col != col) return;
        if (IsCellEditable(row, col)) {
            wxAdvCellEditor* editor = GetCellEditor(row, col);
            if (editor && editor->IsActivatedByClick()) StartEditing(editor, row, col);
        }
        SendGridEvent(wxEVT_GRID_CELL_LEFT_CLICK, row, col, event.GetX(), event.GetY(), false, event);
    } else if (event.RightUp()) {
        SendGridEvent(wxEVT_GRID_CELL_RIGHT_CLICK, row, col, event.GetX(), event.GetY(), false, event);
    } else if (event.LeftDClick()) {
        // As in wxGrid, the window hears of the double click first and may keep it from the cell by a veto.
        if (!SendGridEvent(wxEVT_GRID_CELL_LEFT_DCLICK, row, col, event.GetX(), event.GetY(), false, event)) return;
        // Unlike a single click, a double click opens the editor without asking
        // IsActivatedByClick.
        if (IsCellEditable(row, col))
            if (wxAdvCellEditor* editor = GetCellEditor(row, col)) StartEditing(editor, row, col);
    } else if (event.RightDClick()) {
        SendGridEvent(wxEVT_GRID_CELL_RIGHT_DCLICK, row, col, event.GetX(), event.GetY(), false, event);
    } else if (event.Dragging() && event.LeftIsDown() && m_mouseDownCell.IsSet() && !m_resizingCell) {
        // Only a drag that started on a cell selects cells.
        SetCursorCell(row, col);
        // The cell of the press stays the anchor, so the selection stretches and shrinks as the
        // pointer moves while the cursor follows it.
        SetSelection(m_mouseDownCell.m_row, m_mouseDownCell.m_col, row, col, event.ControlDown(), event.ShiftDown(),
                     event.AltDown(), event.MetaDown());
    }
}

void wxAdvTable::OnHeaderMouse(wxMouseEvent& event, wxAdvHdrCell* cell)
{
    if (event.LeftUp()) {
        // Sorting comes before the events, so handlers of the sort event find the new order in
        // place. The same release then also sends the ordinary left click.
        if (cell == m_pressedCell && m_sorter && IsSortable(m_pressedCell)) {
            SortBy(m_pressedCell->m_leafIndex);
            SendHeaderEvent(wxEVT_ADVTABLE_HDR_SORT, cell, event);
        }
        if (cell == m_pressedCell) SendHeaderEvent(wxEVT_ADVTABLE_HDR_LEFT_CLICK, cell, event);
        if (m_pressedCell) {
            wxAdvHdrCell* pressed = m_pressedCell;
            m_pressedCell = nullptr;
            RedrawHeaderCell(pressed);
        }
    } else if (event.LeftDown()) {
        // A press on the edge starts a resize and does not press the cell, which keeps the release
        // from sorting the table.
        if (IsOnResizeEdge(cell, event.GetPosition())) {
            m_resizingCell = cell;
        } else {
            wxAdvHdrCell* old = m_pressedCell;
            m_pressedCell = cell;
            if (old && old != cell) RedrawHeaderCell(old);
            RedrawHeaderCell(cell);
        }
    } else if (event.RightUp()) {
        if (cell == m_pressedCell) SendHeaderEvent(wxEVT_ADVTABLE_HDR_RIGHT_CLICK, cell, event);
    } else if (event.RightDown()) {
        if (!m_pressedCell) {
            m_pressedCell = cell;
            RedrawHeaderCell(cell);
        }
    } else if (event.LeftDClick()) {
        SendHeaderEvent(wxEVT_ADVTABLE_HDR_LEFT_DCLICK, cell, event);
    } else if (event.RightDClick()) {
        SendHeaderEvent(wxEVT_ADVTABLE_HDR_RIGHT_DCLICK, cell, event);
    } else if (event.Moving()) {
        if (IsOnResizeEdge(cell, event.GetPosition())) {
            SetCursor(wxCursor(cell->m_isRowCell ? wxCURSOR_SIZENS : wxCURSOR_SIZEWE));
            // Returns before the hover update, so moving along a resize edge does not highlight
            // the cell.
            return;
        }
        SetCursor(wxNullCursor);
    }
    // Redraws only on a change of cell, not at every mouse move within one header.
    if (cell != m_hoveredCell) {
        wxAdvHdrCell* old = m_hoveredCell;
        m_hoveredCell = cell;
        if (old) RedrawHeaderCell(old);
        RedrawHeaderCell(cell);
    }
}

void wxAdvTable::OnKeyDown(wxKeyEvent& event)
{
    int dRow = 0, dCol = 0;
    switch (event.GetKeyCode()) {
    case WXK_BACK:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        if (IsShownCell(m_cursor.m_row, m_cursor.m_col) && IsCellEditable(m_cursor.m_row, m_cursor.m_col)) {
            if (wxAdvCellEditor* editor = GetCellEditor(m_cursor.m_row, m_cursor.m_col)) {
                StartEditing(editor, m_cursor.m_row, m_cursor.m_col);
                // The key that opened the editor is passed on to it, after BeginEdit has run.
                editor->OnKey(event);
            }
        }
        // These keys are consumed even when the cell cannot be edited, as the event is not
        // skipped.
        return;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: dCol = -1; break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: dCol = 1; break;
    case WXK_UP:
    case WXK_NUMPAD_UP: dRow = -1; break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: dRow = 1; break;
    default: event.Skip(); return;
    }
    // An empty table has no cell for the cursor.
    if (m_rowLeaves.empty() || m_colLeaves.empty()) return;
    int row, col;
    if (m_cursor.IsSet()) {
        row = m_cursor.m_row + dRow;
        col = m_cursor.m_col + dCol;
    } else {
        // Without a cursor the move starts from the moving end of the selection.
        row = m_range.m_row2 + dRow;
        col = m_range.m_col2 + dCol;
    }
    int anchorRow = m_range.m_row1, anchorCol = m_range.m_col1;
    // With no complete selection to extend, anchor and target both become the first cell,
    // whichever arrow was pressed.
    if (m_range.HasAbsentEnd()) row = col = anchorRow = anchorCol = 0;
    // At the border the cursor stays put: Up in row 0 gives -1, which becomes 0.
    row = std::clamp(row, 0, int(m_rowLeaves.size()) - 1);
    col = std::clamp(col, 0, int(m_colLeaves.size()) - 1);
    SetCursorCell(row, col);
    MakeCellVisible(row, col);
    // Shift keeps the first end of the range as anchor: from the single cell (2,1), Shift+Down
    // twice gives (2,1) to (4,1) in a mode that selects blocks. Without Shift the range shrinks to
    // the target.
    if (event.ShiftDown())
        SetSelection(anchorRow, anchorCol, row, col, event.ControlDown(), true, event.AltDown(), event.MetaDown());
    else
        SetSelection(row, col, row, col, event.ControlDown(), false, event.AltDown(), event.MetaDown());
}

void wxAdvTable::OnKillFocus(wxFocusEvent& event)
{
    // Focus going to our own editor control is the edit starting, not the table being left.
    wxWindow* next = event.GetWindow();
    // A null window, as when the focus leaves the application, also ends the edit.
    if (!(next && next->GetParent() == this)) StopEditing();
    event.Skip();
}
