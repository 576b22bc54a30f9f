// ResultGridTable: the table of a list grid that keeps the result of its last refresh and formats a cell
// (ReportCell, or the column's own format) only when the grid draws or reads it, so a list of tens of
// thousands of rows refreshes in the time of its query. Its columns are the report columns shown in the grid;
// it is read-only, and an amount below zero is drawn in red.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/grid.h>
#include "common/report/ReportGrid.h"

class ResultGridTable : public wxGridTableBase
{
public:
    explicit ResultGridTable(const std::vector<ReportColumn>& columns);
    ~ResultGridTable() override;
    ResultGridTable(const ResultGridTable&) = delete;
    ResultGridTable& operator=(const ResultGridTable&) = delete;

    // Takes the result over (nullptr: no rows), lets the previous one go and tells the grid its rows.
    void SetResult(PGresult* result);
    // The result's raw Latin-1 text under a grid cell; "" outside the rows.
    const char* RawValue(int row, int col) const;
    // The result kept (nullptr: none).
    const PGresult* Result() const { return m_result; }

    int GetNumberRows() override;
    int GetNumberCols() override { return static_cast<int>(m_sources.size()); }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override { return RawValue(row, col)[0] == '\0'; }
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    void Notify(int message, int first, int second);

    PGresult* m_result = nullptr;
    std::vector<int> m_sources; // result column of each grid column
    std::vector<ReportCell> m_kinds;
    std::vector<std::function<wxString(const char*)>> m_formats;
    std::vector<wxString> m_labels;
};
