// The loan lists' grid: fill from a select, click and selection.
#include "servicing/LoanListGrid.h"
#include "common/GridRow.h"
#include <algorithm>
#include <cstdlib>
#include "common/Guarded.h"
#include "common/Latin1GridTable.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "model/cPrestamo.h"

LoanListGrid::LoanListGrid(wxWindow* parent, const wxSize& size, const std::vector<LoanListColumn>& columns,
                           int initialRows)
    : m_columns(columns)
{
    m_grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, size, wxWANTS_CHARS);
    m_table = new Latin1GridTable;
    SetLatin1Table(m_grid, m_table);
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->SetGridLineColour(*wxWHITE);
    m_grid->AppendCols(static_cast<int>(m_columns.size()));
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const LoanListColumn& column = m_columns[c];
        const int col = static_cast<int>(c);
        SetListColumn(m_grid, col, wxString::FromUTF8(column.caption), column.width > 0 ? column.width : 50,
                      column.horizontal);
        if (column.width <= 0) m_grid->SetColSize(col, 0);
    }
    if (initialRows > 0) m_grid->AppendRows(initialRows);
    // The arrow keys, Enter and the other cursor moves change the loan the user is looking at, and a row label
    // highlights its row: the commands follow them as they follow a click.
    FollowGridRow(m_grid, [this](int row) { Follow(row); });
}

void LoanListGrid::Follow(int row)
{
    // The grid moves its cursor by itself while a fill adds and takes rows; and a click was already taken by
    // the window's click handler, just before the cursor follows it.
    if (m_filling || row < 0 || row == m_pickedRow) return;
    Click(row);
}

bool LoanListGrid::Fill(const std::string& command)
{
    m_filling = true;
    m_grid->ClearSelection();
    std::string failure;
    try {
        RunCommand(command, Echo::Bare);
        const int rows = ResultRows();
        const int have = m_grid->GetNumberRows();
        const int cols = static_cast<int>(m_columns.size());
        if (rows != have) {
            // Rows come or go: the whole grid is drawn again once.
            wxGridUpdateLocker batch(m_grid);
            if (have > rows) m_grid->DeleteRows(rows, have - rows);
            if (have < rows) m_grid->AppendRows(rows - have);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    m_table->SetLatin1Value(r, c, FormatReportBytes(m_columns[c].kind, ResultValue(r, c)));
        } else {
            // The same number of rows: only the rows whose texts changed are drawn again.
            int first = rows, last = -1;
            for (int r = 0; r < rows; ++r) {
                bool changed = false;
                for (int c = 0; c < cols; ++c) {
                    std::string text = FormatReportBytes(m_columns[c].kind, ResultValue(r, c));
                    if (text == m_table->Latin1Value(r, c)) continue;
                    m_table->SetLatin1Value(r, c, std::move(text));
                    changed = true;
                }
                if (changed) {
                    first = std::min(first, r);
                    last = r;
                }
            }
            if (last >= 0) m_grid->RefreshBlock(first, 0, last, cols - 1);
        }
        SetSessionResult(nullptr);
    } catch (const ZelvoError& e) {
        failure = e.Text();
        if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
    }
    m_filling = false;
    // Once the rows are in: a row picked before may hold another loan now.
    ResetSelection();
    if (failure.empty()) return true;
    ShowErrorBox(failure);
    return false;
}

void LoanListGrid::Click(int row)
{
    if (row < 0 || row >= m_grid->GetNumberRows()) return;
    m_pickedRow = row;
    SelectedRow = row;
    SelectedPrestamoID = static_cast<int32_t>(std::atol(Latin1Cell(row, 0).c_str()));
    SelectedNoSolicitud = static_cast<int32_t>(std::atol(Latin1Cell(row, 1).c_str()));
    const std::string numero = Latin1Cell(row, 2).substr(0, 10);
    LogLine("PrestamoID " + std::to_string(SelectedPrestamoID));
    LogLine("No Prestamo " + numero);
    cPrestamo prestamo;
    prestamo.PrestamoID = SelectedPrestamoID;
    if (!RunGuarded([&] { prestamo.Load(); })) {
        // Without its group the row cannot be acted on: the group commands would take the last row's.
        ResetSelection();
        // The cursor that follows this click does not ask again.
        m_pickedRow = row;
        return;
    }
    SelectedGrupoID = prestamo.GrupoID;
    SelectedSucursalID = prestamo.SucursalID;
    LogLine("GrupoID " + std::to_string(SelectedGrupoID));
    LogLine("No Prestamo Grupal " + numero);
}

bool LoanListGrid::HasSelection() const { return SelectedRow >= 0 && SelectedRow < m_grid->GetNumberRows(); }

void LoanListGrid::ResetSelection()
{
    m_pickedRow = -1;
    SelectedRow = -1;
    SelectedPrestamoID = 0;
    SelectedNoSolicitud = 0;
    SelectedGrupoID = 0;
    SelectedSucursalID = 0;
}

wxString LoanListGrid::Cell(int row, int col) const { return FromLatin1(Latin1Cell(row, col)); }

const std::string& LoanListGrid::Latin1Cell(int row, int col) const { return m_table->Latin1Value(row, col); }
