// Report table set-up and fill on wxAdvTable.
#include "common/report/ReportTable.h"
#include "common/Result.h"
#include "common/Text.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Serves a wxAdvTable from one of two sources: the row store, whose texts FillReportTable formats
// ahead, or a database result, whose cells ReportTableModel::GetValue formats each time one is
// asked for. MakeReportTable ties the table to its model. Both fills begin with ClearReportTable,
// which detaches the former result and forgets the user's changes, and end in ShowModelRows, which
// gives the table as many rows as the model holds. Changes typed or ticked lie in the model over
// either source, by row and column.
int CellType(ReportCell kind)
{
    switch (kind) {
    case ReportCell::Check: return wxADV_TYPE_BOOL; // the one kind with an editor: a click toggles it
    case ReportCell::Amount: return wxADV_TYPE_RIGHT;
    case ReportCell::Text:
    case ReportCell::Date: break;
    }
    return wxADV_TYPE_LEFT;
}

// The cast is unchecked, so the table must have been made by MakeReportTable, which gives it a
// ReportTableModel.
ReportTableModel* ModelOf(wxAdvTable* table) { return static_cast<ReportTableModel*>(table->m_model); }

} // namespace

ReportTableModel::ReportTableModel(const ReportRowStore* store, std::vector<int> types)
    : m_store(store), m_types(std::move(types))
{
}

// Keeps both pointers without copying, so the result and the columns must outlive their display. A
// null result turns the model back to the store.
void ReportTableModel::SetResult(const PGresult* result, const std::vector<ReportColumn>* columns)
{
    m_result = result;
    m_columns = result ? columns : nullptr;
}

int ReportTableModel::GetRowCount() const
{
    if (m_result) return ResultRows(m_result);
    return m_store ? static_cast<int>(m_store->size()) : 0;
}

// Guards the indexing in GetValue, SetValue and GetCellType. Over a result the width is the number
// of report columns; over the store it is the length of that very row.
bool ReportTableModel::HasCell(int row, int col) const
{
    if (m_result) return row >= 0 && col >= 0 && row < ResultRows(m_result) && col < static_cast<int>(m_columns->size());
    return m_store && row >= 0 && col >= 0 && row < static_cast<int>(m_store->size()) &&
           col < static_cast<int>((*m_store)[row].size());
}

wxString ReportTableModel::GetValue(int row, int col)
{
    if (!HasCell(row, col)) return wxString();
    // A changed cell wins over both sources, so a tick shows at once though the store keeps its
    // old text.
    auto changed = m_changes.find({row, col});
    if (changed != m_changes.end()) return changed->second;
    if (!m_result) return (*m_store)[row][col];
    const ReportColumn& column = (*m_columns)[col];
    // With source 5, report column 2 reads result column 5; with source -1 it reads result column
    // 2.
    const char* raw = ResultValue(row, column.source >= 0 ? column.source : col, m_result);
    return column.format ? column.format(raw) : FormatReportCell(column.kind, raw);
}

bool ReportTableModel::SetValue(int row, int col, const wxString& value)
{
    if (!HasCell(row, col)) return false;
    m_changes[{row, col}] = value;
    NotifyCellChanged(row, col);
    // Called last, so that a handler reading the cell through GetValue already gets the new value.
    if (m_afterChange) m_afterChange(row, col);
    return true;
}

int ReportTableModel::GetCellType(int row, int col)
{
    return HasCell(row, col) && col < static_cast<int>(m_types.size()) ? m_types[col] : wxADV_TYPE_STRING;
}

wxAdvTable* MakeReportTable(wxWindow* parent, const std::vector<ReportColumn>& columns, const wxSize& size,
                            const ReportRowStore* store)
{
    auto* table = new wxAdvTable(parent, wxDefaultPosition, size);
    std::vector<wxAdvHdrCell> cells;
    std::vector<int> types;
    cells.reserve(columns.size());
    for (const ReportColumn& c : columns) {
        // A column kept in the row store only stays in the model (the store's indices hold) but takes no width.
        const int width = c.inGrid ? c.width : -1;
        cells.emplace_back(c.caption, width, c.kind == ReportCell::Check ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT);
        types.push_back(CellType(c.kind));
    }
    wxAdvHdrCell rowHeader("");
    table->Create(new ReportTableModel(store, std::move(types)), &rowHeader, cells.data(),
                  static_cast<int>(cells.size()), "");
    table->SetRowSelectMode();
    return table;
}

void ClearReportTable(wxAdvTable* table, ReportRowStore& store, ReportRowStore* spare)
{
    ClearReportRows(nullptr, store, spare);
    if (!table) return;
    table->RemoveRows(0, table->GetRowCount());
    table->SetRowSelectMode();
    // From here the model no longer points at the old result, which the caller may then free.
    ModelOf(table)->SetResult(nullptr, nullptr);
    ModelOf(table)->ForgetChanges();
    ModelOf(table)->NotifyTableChanged();
}

namespace {

// Blank row labels for the rows the model now holds.
void ShowModelRows(wxAdvTable* table, int rows)
{
    if (rows == 0) return;
    // One row header cell shared by every row until a row is drawn: opening a table of a million rows costs
    // what a small one does.
    table->InsertRows(rows, wxAdvHdrCell(""), 0);
    table->RecomputeLayout();
    ModelOf(table)->NotifyTableChanged();
}

} // namespace

// The rows are read from the result as they are drawn, so result and columns must stay alive until
// the table is cleared or filled again. The local store only satisfies ClearReportTable; the
// model's own is untouched.
void ShowResultInTable(wxAdvTable* table, const std::vector<ReportColumn>& columns, const PGresult* result)
{
    ReportRowStore none;
    ClearReportTable(table, none);
    ModelOf(table)->SetResult(result, &columns);
    ShowModelRows(table, ResultRows(result));
}

void FillReportTable(wxAdvTable* table, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                     const PGresult* result, ReportRowStore* spare)
{
    // Comes before spare is measured, since it moves the store's old rows there.
    ClearReportTable(table, store, spare);
    const int rows = ResultRows(result);
    const size_t cols = columns.size();
    store.reserve(static_cast<size_t>(rows));
    // The spare rows are taken in their order, so that each text lands in the storage of the text the same row
    // had before.
    const size_t reused = spare ? std::min(spare->size(), static_cast<size_t>(rows)) : 0;
    const KnownResultShape shape(result);
    for (int r = 0; r < rows; ++r) {
        ReportRow row;
        if (static_cast<size_t>(r) < reused) row = std::move((*spare)[static_cast<size_t>(r)]);
        // A reused row may have another length; each of its texts is overwritten below, so none of
        // the old ones remains.
        row.resize(cols);
        for (size_t c = 0; c < cols; ++c) {
            const ReportColumn& col = columns[c];
            const char* raw = ResultValue(r, col.source >= 0 ? col.source : static_cast<int>(c), result);
            wxString& text = row[c];
            if (col.format) {
                text = col.format(raw);
            } else if (col.kind == ReportCell::Text || col.kind == ReportCell::Check) {
                AssignLatin1(text, raw, std::strlen(raw));
            } else {
                const std::string bytes = FormatReportBytes(col.kind, raw);
                AssignLatin1(text, bytes.data(), bytes.size());
            }
        }
        store.push_back(std::move(row));
    }
    // Drops the rows emptied by the moves, leaving only the unused ones.
    if (spare) spare->erase(spare->begin(), spare->begin() + static_cast<std::ptrdiff_t>(reused));
    // Without a table only the store is filled.
    if (table) ShowModelRows(table, rows);
}
