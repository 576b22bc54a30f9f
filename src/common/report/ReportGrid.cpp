// Report grid set-up and fill.
#include "common/report/ReportGrid.h"
#include "common/Result.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "common/cImporte.h"

const char* const kSumasCaption = "SUMAS .....";

namespace {

const wxColour kNegative(255, 0, 0);

// The grid column of each store column, -1 for the columns kept in the store only.
std::vector<int> GridColumns(const std::vector<ReportColumn>& columns)
{
    std::vector<int> out;
    int next = 0;
    for (const ReportColumn& c : columns) out.push_back(c.inGrid ? next++ : -1);
    return out;
}

void SetRightAligned(wxGrid* grid, int row, int col, const wxString& text)
{
    grid->SetCellValue(row, col, text);
    grid->SetCellAlignment(row, col, wxALIGN_RIGHT, wxALIGN_TOP);
}

} // namespace

wxString FormatReportCell(ReportCell kind, const char* raw)
{
    switch (kind) {
    case ReportCell::Amount: return AmountToText(ParseAmount(raw));
    case ReportCell::Date: {
        cFecha date;
        date.Parse(raw);
        return FromLatin1(DisplayDate(date));
    }
    case ReportCell::Text:
    case ReportCell::Check: break;
    }
    return FromLatin1(raw);
}

void SetUpReportGrid(wxGrid* grid, const std::vector<ReportColumn>& columns)
{
    const std::vector<int> at = GridColumns(columns);
    int shown = 0;
    for (int g : at) shown += g >= 0;
    if (grid->GetNumberCols() < shown) grid->AppendCols(shown - grid->GetNumberCols());
    grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (at[i] < 0) continue;
        grid->SetColLabelValue(at[i], columns[i].caption);
        grid->SetColSize(at[i], columns[i].width);
        if (columns[i].kind == ReportCell::Amount) {
            // Each right-aligned column has an attribute of its own.
            auto* attr = new wxGridCellAttr;
            attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_TOP);
            grid->SetColAttr(at[i], attr);
        }
    }
    grid->SetRowLabelSize(0);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->EnableEditing(false);
}

void ClearReportRows(wxGrid* grid, ReportRowStore& store)
{
    store.clear();
    if (grid && grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
}

void FillReportRows(wxGrid* grid, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                    const PGresult* result, const ReportTotals& totals)
{
    ClearReportRows(grid, store);
    const std::vector<int> at = GridColumns(columns);
    const int rows = ResultRows(result);
    const bool withTotals = totals.captionColumn >= 0;
    std::vector<double> sums(columns.size(), 0.0);
    if (grid) grid->AppendRows(rows + (withTotals ? 1 : 0));
    for (int r = 0; r < rows; ++r) {
        ReportRow row;
        row.reserve(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            const ReportColumn& col = columns[c];
            const char* raw = ResultValue(r, col.source >= 0 ? col.source : static_cast<int>(c), result);
            wxString text = FormatReportCell(col.kind, raw);
            if (grid && at[c] >= 0) grid->SetCellValue(r, at[c], text);
            if (col.kind == ReportCell::Amount) {
                double amount = ParseAmount(raw).Valor;
                sums[c] += amount;
                if (grid && at[c] >= 0 && amount < 0) grid->SetCellTextColour(r, at[c], kNegative);
            }
            row.push_back(text);
        }
        store.push_back(std::move(row));
    }
    if (withTotals) {
        ReportRow row(columns.size());
        auto put = [&](size_t c, const wxString& text) {
            if (c >= columns.size()) return;
            row[c] = text;
            if (grid && at[c] >= 0) SetRightAligned(grid, rows, at[c], text);
        };
        put(static_cast<size_t>(totals.captionColumn), kSumasCaption);
        for (int c : totals.columns)
            if (c >= 0 && static_cast<size_t>(c) < sums.size()) put(static_cast<size_t>(c), AmountToText(RoundAmount(sums[c])));
        store.push_back(std::move(row));
    }
    if (grid) grid->ForceRefresh();
}
