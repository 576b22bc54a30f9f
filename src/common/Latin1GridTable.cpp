// The Latin-1 grid table.
#include "common/Latin1GridTable.h"
#include <algorithm>
#include <iterator>
#include "common/Text.h"

namespace {
// Stores a grid's cells as 8-bit strings in one vector, row after row, and converts them only when
// the grid reads or writes text. Cell (row, col) lies at row * m_cols + col, so the vector must
// hold m_rows * m_cols strings and m_labels one entry per column. Every change of shape updates
// cells and counts first and then notifies the attached grid, which would otherwise keep its old
// sizes. Two helpers attach a table and set up list columns.
const std::string kNoText;
}

void SetLatin1Table(wxGrid* grid, Latin1GridTable* table, int rowLabelSize)
{
    // Passing true gives the table to the grid, which deletes it; it must come from new and not be
    // deleted by the caller.
    grid->SetTable(table, true, wxGrid::wxGridSelectRows);
    grid->SetRowLabelSize(rowLabelSize);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
}

// The table must already be set on the grid, since the caption is stored through it. A negative
// alignment keeps the grid's default.
void SetListColumn(wxGrid* grid, int col, const wxString& caption, int width, int horizontal)
{
    grid->SetColLabelValue(col, caption);
    grid->SetColSize(col, width);
    auto* attr = new wxGridCellAttr;
    attr->SetReadOnly();
    if (horizontal >= 0) attr->SetAlignment(horizontal, wxALIGN_CENTRE);
    // The grid takes over the reference to the attribute, so it is not released here.
    grid->SetColAttr(col, attr);
}

// A negative count becomes 0. The labels are sized from m_cols, which therefore has to be
// initialized before them.
Latin1GridTable::Latin1GridTable(int cols) : m_cols(cols > 0 ? cols : 0), m_labels(m_cols) {}

wxString Latin1GridTable::GetValue(int row, int col)
{
    return Inside(row, col) ? FromLatin1(m_cells[static_cast<size_t>(row) * m_cols + col]) : wxString();
}

void Latin1GridTable::SetValue(int row, int col, const wxString& value)
{
    SetLatin1Value(row, col, ToLatin1CString(value));
}

bool Latin1GridTable::IsEmptyCell(int row, int col) { return Latin1Value(row, col).empty(); }

const std::string& Latin1GridTable::NoText() { return kNoText; }

// A position outside the table is ignored without a message.
void Latin1GridTable::SetLatin1Value(int row, int col, std::string latin1)
{
    if (Inside(row, col)) m_cells[static_cast<size_t>(row) * m_cols + col] = std::move(latin1);
}

void Latin1GridTable::AssignLatin1Value(int row, int col, const char* latin1)
{
    // A null pointer is stored as empty text, since assigning null to a std::string is undefined.
    if (Inside(row, col)) m_cells[static_cast<size_t>(row) * m_cols + col].assign(latin1 ? latin1 : "");
}

void Latin1GridTable::Clear()
{
    // The shape stays the same, so the grid gets no message; repainting is up to the caller.
    for (std::string& cell : m_cells) cell.clear();
}

void Latin1GridTable::Notify(int message, int first, int second)
{
    if (!GetView()) return;
    wxGridTableMessage msg(this, message, first, second);
    GetView()->ProcessTableMessage(msg);
}

bool Latin1GridTable::InsertRows(size_t pos, size_t numRows)
{
    // A position equal to the row count is accepted and inserts at the end.
    if (pos > static_cast<size_t>(m_rows)) return false;
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(pos * m_cols), numRows * m_cols, std::string());
    m_rows += static_cast<int>(numRows);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), static_cast<int>(numRows));
    return true;
}

bool Latin1GridTable::AppendRows(size_t numRows)
{
    m_cells.resize(m_cells.size() + numRows * m_cols);
    m_rows += static_cast<int>(numRows);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(numRows), 0); // an append names its count only
    return true;
}

bool Latin1GridTable::DeleteRows(size_t pos, size_t numRows)
{
    if (pos >= static_cast<size_t>(m_rows)) return false;
    // Cuts the count to the rows that exist: with 5 rows, deleting 10 from position 3 removes 2,
    // and the erase stays inside the vector.
    numRows = std::min(numRows, static_cast<size_t>(m_rows) - pos);
    auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(pos * m_cols);
    m_cells.erase(first, first + static_cast<std::ptrdiff_t>(numRows * m_cols));
    m_rows -= static_cast<int>(numRows);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(numRows));
    return true;
}

bool Latin1GridTable::InsertCols(size_t pos, size_t numCols)
{
    if (pos > static_cast<size_t>(m_cols)) return false;
    // A new column shifts every row, so the cells are rebuilt: with two columns, a b c d and one
    // column inserted at 1 becomes a, empty, b, c, empty, d.
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(m_rows) * (m_cols + numCols));
    for (int r = 0; r < m_rows; ++r) {
        auto row = m_cells.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(r) * m_cols);
        cells.insert(cells.end(), std::make_move_iterator(row),
                     std::make_move_iterator(row + static_cast<std::ptrdiff_t>(pos)));
        cells.insert(cells.end(), numCols, std::string());
        cells.insert(cells.end(), std::make_move_iterator(row + static_cast<std::ptrdiff_t>(pos)),
                     std::make_move_iterator(row + m_cols));
    }
    m_cells = std::move(cells);
    m_labels.insert(m_labels.begin() + static_cast<std::ptrdiff_t>(pos), numCols, wxString());
    m_cols += static_cast<int>(numCols);
    Notify(wxGRIDTABLE_NOTIFY_COLS_INSERTED, static_cast<int>(pos), static_cast<int>(numCols));
    return true;
}

bool Latin1GridTable::AppendCols(size_t numCols)
{
    // Columns inserted at the end, the grid told of an append.
    wxGrid* view = GetView();
    // With the view detached, InsertCols sends no message of its own; otherwise the grid would
    // count the new columns twice, once as inserted and once as appended.
    SetView(nullptr);
    InsertCols(static_cast<size_t>(m_cols), numCols);
    SetView(view);
    Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(numCols), 0);
    return true;
}

bool Latin1GridTable::DeleteCols(size_t pos, size_t numCols)
{
    if (pos >= static_cast<size_t>(m_cols)) return false;
    // Limits the count to the columns from pos on, which also keeps the reserve below from
    // wrapping around.
    numCols = std::min(numCols, static_cast<size_t>(m_cols) - pos);
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(m_rows) * (m_cols - numCols));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            if (c < static_cast<int>(pos) || c >= static_cast<int>(pos + numCols))
                cells.push_back(std::move(m_cells[static_cast<size_t>(r) * m_cols + c]));
    m_cells = std::move(cells);
    m_labels.erase(m_labels.begin() + static_cast<std::ptrdiff_t>(pos),
                   m_labels.begin() + static_cast<std::ptrdiff_t>(pos + numCols));
    // Reduced only after the loops, which index the old cells by the old width.
    m_cols -= static_cast<int>(numCols);
    Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, static_cast<int>(pos), static_cast<int>(numCols));
    return true;
}

wxString Latin1GridTable::GetColLabelValue(int col)
{
    // A column without a label of its own falls back to the base class, which names columns A, B,
    // C and so on.
    if (col >= 0 && col < m_cols && !m_labels[col].empty()) return m_labels[col];
    return wxGridTableBase::GetColLabelValue(col);
}

void Latin1GridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col >= 0 && col < m_cols) m_labels[col] = label;
}
