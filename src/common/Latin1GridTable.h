// Latin1GridTable: a wxGrid table of texts kept as the database's Latin-1 bytes and converted only when a
// cell is drawn or read. A list of thousands of rows fills in the time it takes to copy its bytes, instead
// of converting every cell up front as the grid's own string table does.
#pragma once
#include <string>
#include <vector>
#include <wx/grid.h>

class Latin1GridTable : public wxGridTableBase
{
public:
    explicit Latin1GridTable(int cols = 0);

    int GetNumberRows() override { return m_rows; }
    int GetNumberCols() override { return m_cols; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    void Clear() override;
    bool InsertRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendRows(size_t numRows = 1) override;
    bool DeleteRows(size_t pos = 0, size_t numRows = 1) override;
    bool InsertCols(size_t pos = 0, size_t numCols = 1) override;
    bool AppendCols(size_t numCols = 1) override;
    bool DeleteCols(size_t pos = 0, size_t numCols = 1) override;
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;

    // The cell's bytes as stored; a cell outside the table is "" (and is not written).
    const std::string& Latin1Value(int row, int col) const
    {
        return Inside(row, col) ? m_cells[static_cast<size_t>(row) * m_cols + col] : NoText();
    }
    void SetLatin1Value(int row, int col, std::string latin1);
    // Overwrites the cell in place, keeping its storage: a refill of as many rows allocates nothing more.
    void AssignLatin1Value(int row, int col, const char* latin1);

private:
    bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }
    static const std::string& NoText();
    void Notify(int message, int first, int second);

    int m_rows = 0;
    int m_cols = 0;
    std::vector<std::string> m_cells; // row by row
    std::vector<wxString> m_labels;   // empty: the grid's default label
};

// How the lists show a Latin-1 table: the grid takes (and owns) it and selects whole rows; no row labels (or
// so many pixels of them); captions left-aligned and vertically centred.
void SetLatin1Table(wxGrid* grid, Latin1GridTable* table, int rowLabelSize = 0);

// A read-only column of such a list: its caption, its width and, where horizontal is not negative, the alignment
// of its cells (vertically centred), all through one attribute of the column rather than one a cell.
void SetListColumn(wxGrid* grid, int col, const wxString& caption, int width, int horizontal = -1);
