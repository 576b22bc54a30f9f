// Report table set-up and fill on wxAdvTable.
#include "common/report/ReportTable.h"
#include "common/Result.h"

namespace {

// The model the report tables are made over; the table owns it.
wxAdvDefaultTableDataModel* ModelOf(wxAdvTable* table)
{
    return static_cast<wxAdvDefaultTableDataModel*>(table->m_model);
}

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

} // namespace

wxAdvTable* MakeReportTable(wxWindow* parent, const std::vector<ReportColumn>& columns, const wxSize& size)
{
    auto* table = new wxAdvTable(parent, wxDefaultPosition, size);
    std::vector<wxAdvHdrCell> cells;
    cells.reserve(columns.size());
    for (const ReportColumn& c : columns)
        cells.emplace_back(c.caption, c.width,
                           c.kind == ReportCell::Check ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT);
    const int count = static_cast<int>(cells.size());
    wxAdvHdrCell rowHeader("");
    auto* model = new wxAdvDefaultTableDataModel(1, CountLeafHeaderCells(count, cells.data()));
    table->Create(model, &rowHeader, cells.data(), count, "");
    table->SetRowSelectMode();
    return table;
}

void ClearReportTable(wxAdvTable* table, ReportRowStore& store)
{
    store.clear();
    if (!table) return;
    table->RemoveRows(0, table->GetRowCount());
    table->SetRowSelectMode();
    wxAdvDefaultTableDataModel* model = ModelOf(table);
    model->m_values.clear();
    model->m_types.clear();
    model->NotifyTableChanged();
}

void FillReportTable(wxAdvTable* table, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                     const PGresult* result)
{
    ClearReportTable(table, store);
    const int rows = ResultRows(result);
    const int cols = static_cast<int>(columns.size());
    store.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        ReportRow row;
        row.reserve(columns.size());
        for (int c = 0; c < cols; ++c) {
            const ReportColumn& col = columns[c];
            row.push_back(FormatReportCell(col.kind, ResultValue(r, col.source >= 0 ? col.source : c, result)));
        }
        store.push_back(std::move(row));
    }
    if (!table || rows == 0) return;

    wxAdvDefaultTableDataModel* model = ModelOf(table);
    model->InsertRows(0, rows);
    std::vector<wxAdvHdrCell> labels(rows, wxAdvHdrCell(""));
    table->InsertHeaderCells(rows, table->m_rowHeaders, table, labels.data(), 0, true);
    table->RecomputeLayout();
    // The model is written directly and told once per column: a notice per cell would redraw per cell.
    for (int r = 0; r < rows; ++r) {
        std::vector<wxString>& values = model->m_values[r];
        for (int c = 0; c < cols && c < static_cast<int>(values.size()); ++c) values[c] = store[r][c];
    }
    for (int c = 0; c < cols; ++c) {
        const int type = CellType(columns[c].kind);
        for (int r = 0; r < rows; ++r)
            if (c < static_cast<int>(model->m_types[r].size())) model->m_types[r][c] = type;
        model->NotifyTableChanged();
    }
}
