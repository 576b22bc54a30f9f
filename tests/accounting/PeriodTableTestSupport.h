// Reading and marking the branch table of the periods and fiscal-year windows in their tests.
#pragma once
#include <string>
#include <vector>
#include "accounting/PeriodTable.h"
#include "support/DialogInput.h"

// Every shown row as "id|branch|period id|year|month|status|mark".
inline std::vector<std::string> PeriodRows(PeriodTable& t)
{
    std::vector<std::string> rows;
    for (int r = 0; r < t.RowCount(); ++r) {
        std::string row;
        for (int c = 0; c < PeriodTable::ColCount; ++c) row += (c ? "|" : "") + Utf8(t.Cell(r, c));
        rows.push_back(row);
    }
    return rows;
}

// The mark of every shown row.
inline std::vector<std::string> PeriodMarks(PeriodTable& t)
{
    std::vector<std::string> marks;
    for (int r = 0; r < t.RowCount(); ++r) marks.push_back(Utf8(t.Cell(r, PeriodTable::ColMarca)));
    return marks;
}

// Ticks a row's check cell through the table, as its editor does.
inline void MarkPeriodRow(PeriodTable& t, int row) { t.Table()->SetCellValue(row, PeriodTable::ColMarca, "1"); }
