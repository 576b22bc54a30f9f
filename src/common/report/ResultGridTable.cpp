// The list grid's table over the result of its last refresh.
#include "common/report/ResultGridTable.h"
#include "common/Result.h"
#include "common/cImporte.h"

namespace {
const wxColour kNegative(255, 0, 0);
}

// Hidden columns are skipped, so a grid column's number is its place in these four parallel
// vectors, not its place in the report. With three columns of which the second is hidden, the
// third becomes grid column 1; if its source is negative, it still reads result column 2, its
// report position.
ResultGridTable::ResultGridTable(const std::vector<ReportColumn>& columns)
{
    for (size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].inGrid) continue;
        m_sources.push_back(columns[c].source >= 0 ? columns[c].source : static_cast<int>(c));
        m_kinds.push_back(columns[c].kind);
        m_formats.push_back(columns[c].format);
        m_labels.push_back(columns[c].caption);
    }
}

ResultGridTable::~ResultGridTable()
{
    if (m_result) PQclear(m_result);
}

void ResultGridTable::Notify(int message, int first, int second)
{
    if (!GetView()) return;
    wxGridTableMessage msg(this, message, first, second);
    GetView()->ProcessTableMessage(msg);
}

void ResultGridTable::SetResult(PGresult* result)
{
    // The old rows are counted before the old result is freed, and the grid is told only once the
    // new one is in place, because it may ask the table for its size and cells while handling the
    // message. Going from 100 rows to 40 reports 60 rows deleted from row 40; equal counts send no
    // message.
    const int before = GetNumberRows();
    if (m_result) PQclear(m_result);
    m_result = result;
    const int after = GetNumberRows();
    if (after < before) Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, after, before - after);
    if (after > before) Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, after - before, 0);
}

int ResultGridTable::GetNumberRows()
{
    return m_result ? ResultRows(m_result) : 0;
}

const char* ResultGridTable::RawValue(int row, int col) const
{
    if (!m_result || col < 0 || col >= static_cast<int>(m_sources.size())) return "";
    return ResultValue(row, m_sources[col], m_result);
}

wxString ResultGridTable::GetValue(int row, int col)
{
    if (col < 0 || col >= GetNumberCols()) return wxString();
    const char* raw = RawValue(row, col);
    // A column's own format wins over its kind.
    return m_formats[col] ? m_formats[col](raw) : FormatReportCell(m_kinds[col], raw);
}

// The bounds are tested before the cell's text is parsed. The attribute from the base class may be
// shared by the whole column, so the red goes on a clone; set on the original it would colour the
// positive amounts too.
wxGridCellAttr* ResultGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    wxGridCellAttr* attr = wxGridTableBase::GetAttr(row, col, kind);
    if (col < 0 || col >= GetNumberCols() || m_kinds[col] != ReportCell::Amount || row < 0 || row >= GetNumberRows() ||
        ParseAmount(RawValue(row, col)).Valor >= 0)
        return attr;
    // The column's own attribute (its alignment) with red text.
    wxGridCellAttr* red = attr ? attr->Clone() : new wxGridCellAttr;
    // The base class handed over a counted reference, which is given back here since the clone is
    // returned in its place.
    if (attr) attr->DecRef();
    red->SetTextColour(kNegative);
    return red;
}

wxString ResultGridTable::GetColLabelValue(int col)
{
    if (col < 0 || col >= GetNumberCols()) return wxString();
    return m_labels[col];
}

void ResultGridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col >= 0 && col < GetNumberCols()) m_labels[col] = label;
}
