// Small value types of wxAdvTable: a cell coordinate and a selection range.
#pragma once
#include <algorithm>

// Gives the table its cell coordinates and selection blocks, with -1 marking a part that is not
// set. A range keeps its ends as given, so the first can serve as anchor, and sorts them only when
// asked for its bounds.
class wxAdvCoord
{
public:
    wxAdvCoord(int row = -1, int col = -1) : m_row(row), m_col(col) {}
    virtual ~wxAdvCoord() = default;

    bool IsSet() const { return m_row != -1 && m_col != -1; }
    bool operator==(const wxAdvCoord& o) const { return m_row == o.m_row && m_col == o.m_col; }
    bool operator!=(const wxAdvCoord& o) const { return !(*this == o); }

    int m_row;
    int m_col;
};

// A block of cells; the ends may come in either order and -1 stands for an absent end.
class wxAdvRange
{
public:
    wxAdvRange(int row1 = -1, int col1 = -1, int row2 = -1, int col2 = -1)
        : m_row1(row1), m_col1(col1), m_row2(row2), m_col2(col2)
    {
    }
    virtual ~wxAdvRange() = default;

    // An absent end must not win: Smaller(-1, 4) is 4, where a plain minimum would give -1.
    static int Smaller(int a, int b) { return a == -1 ? b : b == -1 ? a : std::min(a, b); }
    static int Larger(int a, int b) { return a == -1 ? b : b == -1 ? a : std::max(a, b); }

    int MinRow() const { return Smaller(m_row1, m_row2); }
    int MaxRow() const { return Larger(m_row1, m_row2); }
    int MinCol() const { return Smaller(m_col1, m_col2); }
    int MaxCol() const { return Larger(m_col1, m_col2); }

    bool IsEmpty() const { return m_row1 == -1 && m_col1 == -1 && m_row2 == -1 && m_col2 == -1; }
    // One missing part is enough here, while IsEmpty needs all four missing.
    bool HasAbsentEnd() const { return m_row1 == -1 || m_col1 == -1 || m_row2 == -1 || m_col2 == -1; }

    bool Contains(int row, int col) const
    {
        // Without this test an empty range would contain the unset cell (-1, -1).
        if (IsEmpty()) return false;
        return row >= MinRow() && row <= MaxRow() && col >= MinCol() && col <= MaxCol();
    }

    // An empty range passes too, its bounds all being -1.
    bool IsSingleCell() const { return MinRow() == MaxRow() && MinCol() == MaxCol(); }

    bool operator==(const wxAdvRange& o) const
    {
        // Compares the ends in stored order: (1,1) to (3,3) differs from (3,3) to (1,1), though
        // both cover the same cells.
        return m_row1 == o.m_row1 && m_col1 == o.m_col1 && m_row2 == o.m_row2 && m_col2 == o.m_col2;
    }

    int m_row1;
    int m_col1;
    int m_row2;
    int m_col2;
};
