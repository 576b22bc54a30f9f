// The grid of a report window and its fill from a report function's result: texts, amounts and dates
// formatted once, written alike into the grid and the row store, with the optional sums row.
#pragma once
#include <cstdint>
#include <string>
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <libpq-fe.h>
#include <wx/grid.h>
#include <wx/string.h>
#include "common/report/ReportRowStore.h"

enum class ReportCell
{
    Text,   // as the database returns it
    Amount, // ParseAmount then AmountToText; right-aligned, red below zero
    Date,   // cFecha::Parse then DisplayDate: a missing date is one blank
    Check   // as the database returns it; on a wxAdvTable a check box the user ticks ("1" ticked)
};

struct ReportColumn
{
    wxString caption;
    int width = 100;                 // pixels
    ReportCell kind = ReportCell::Text;
    int source = -1;                 // result column; -1: the column's own position
    bool inGrid = true;              // false: kept in the row store only
    bool inStore = true;             // false: an empty column of the grid only (one kept out of sight, say)
    // When set, makes the cell's text from the raw result text in place of kind's formatting (a flag shown
    // as words, a text cut to a width).
    std::function<wxString(const char* raw)> format = nullptr;
    bool right = false;              // right-aligned as an amount, though shown as returned
    bool left = false;               // an amount left-aligned in the grid, as a text is
    // Above 0: the row store (what the exports print) keeps only the first so many characters of the text;
    // a grid that shows its refresh's result (ReportFrameLayout::rowsFromResult) shows the whole text.
    int storeLength = 0;
    bool centred = false;            // centred across and down, shown as returned
    // When set, makes the cell's text from the whole result row (a balance of two columns, say), in place of
    // format and kind; the cell is neither summed nor coloured.
    std::function<wxString(const PGresult* result, int row)> rowFormat = nullptr;
};

// An amount column that is right-aligned and formatted as ReportCell::Amount but never red and never summed
// (the reports that colour only one of their amounts).
ReportColumn PlainAmountColumn(const wxString& caption, int source, int width = 100);
// A text column shown as returned, right-aligned.
ReportColumn RightTextColumn(const wxString& caption, int source, int width = 80);

// The table of a report window's grid: it shows the row store as it stands, so a fill copies no text into
// the grid. The grid's rows follow the store through the grid's own AppendRows and DeleteRows. Its cells
// are read-only unless the grid enables editing: then an edited text shows in the grid until the rows are
// deleted, and never reaches the store (so no export writes it).
class ReportGridTable : public wxGridTableBase
{
public:
    explicit ReportGridTable(const ReportRowStore& store) : m_store(store) {}

    // The store column each grid column shows (-1: an empty column), from the report's columns.
    void SetColumns(const std::vector<ReportColumn>& columns);

    int GetNumberRows() override { return m_rows; }
    int GetNumberCols() override { return static_cast<int>(m_labels.size()); }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    bool InsertRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendRows(size_t numRows = 1) override;
    bool DeleteRows(size_t pos = 0, size_t numRows = 1) override;
    bool AppendCols(size_t numCols = 1) override;
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    // Draws a cell's text in red (a negative amount). Kept as one bit a cell beside the rows rather than as a
    // cell attribute, which the grid allocates and, on every refresh, moves or deletes one by one; the marks
    // follow the rows as they are inserted and deleted.
    void MarkNegative(int row, int col);
    // The rows are about to be written over in place: the old ones' edits and marks go, as when they are deleted.
    void ForgetEditsAndMarks()
    {
        m_edits.clear();
        m_negative.clear();
    }

private:
    const wxString* Cell(int row, int col) const;
    void Notify(int message, int first, int second);
    bool IsNegative(int row, int col) const;

    const ReportRowStore& m_store;
    int m_rows = 0;
    std::vector<int> m_storeColumn;
    std::vector<wxString> m_labels;
    std::map<std::pair<int, int>, wxString> m_edits; // texts the user typed over the store's, by row and column
    std::vector<uint64_t> m_negative; // m_words words a row, bit c of a row for grid column c
    size_t m_words = 0;
};

// The grid of a report window. A refresh that brings as many rows as the grid shows writes them over the old
// ones instead of deleting and appending them, and repaints only the cells in sight that then look otherwise;
// the grid is left as deleting and appending leave it: the cursor on the first cell (the window told, as then),
// nothing selected, no attribute of an old row or cell, the view where it was.
class ReportGridView : public wxGrid
{
public:
    using wxGrid::wxGrid;

    // Notes how the cells in sight look, before anything of the refresh changes the rows.
    void NoteLooks();
    // Whether that many rows can be written over the ones shown: as many, and nothing that deleting the rows
    // would reset and writing over them would keep (an open editor, rows of their own height or order, frozen
    // rows or columns).
    bool CanRewrite(int rows) const;
    // Before the table's rows are written over: what deleting them does (no cursor, no selection, no attribute of
    // an old row or cell).
    void ForgetRows();
    // Once the table holds the new rows: what appending them does (the cursor to the first cell).
    void TakeFirstCell();
    // Repaints the cells in sight that look otherwise than noted; everything when the rows or the view changed
    // since. Without a note, nothing.
    void RepaintChanged();
    void DropLooks() { m_noted = false; }

private:
    struct Look
    {
        wxString text;
        wxColour textColour, background;
        wxFont font;
        int h = 0, v = 0, rows = 1, cols = 1;
        bool overflow = false, readOnly = false, selected = false, current = false;
        bool operator==(const Look& o) const;
    };
    struct Sight
    {
        int top = 0, bottom = -1, left = 0, right = -1;
        bool operator==(const Sight& o) const
        {
            return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
        }
    };
    Sight InSight() const;
    Look LookOf(int row, int col) const;
    void RefreshCells(int row, int fromCol, int toCol, bool toEdge);

    bool m_noted = false;
    int m_notedRows = 0;
    Sight m_sight;
    std::vector<Look> m_looks; // row by row over the sight
};

// Colours a grid cell's text red: as a mark of a ReportGridTable, or as the cell's own attribute on any other.
void MarkNegativeCell(wxGrid* grid, int row, int col);

// The sums row: "SUMAS ....." right-aligned in one column, the sum of each listed amount column in its own
// (columns counted as SetColumns lists them; every one of them kept in the store).
struct ReportTotals
{
    int captionColumn = -1;          // -1: no sums row
    std::vector<int> columns;
};

extern const char* const kSumasCaption;

// One result text formatted for display, as a toolkit string and as Latin-1 bytes.
wxString FormatReportCell(ReportCell kind, const char* raw);
std::string FormatReportBytes(ReportCell kind, const char* raw);

// A new grid of that size on its own table over the store (SetUpReportGrid done): a fill copies no text into it.
wxGrid* MakeReportStoreGrid(wxWindow* parent, const wxSize& size, const ReportRowStore& store,
                            const std::vector<ReportColumn>& columns);

// Gives an empty grid the report's columns: captions, widths, right alignment of the amount columns,
// whole-row selection, no row labels, captions left-aligned and vertically centred, editing off. A grid
// on a ReportGridTable learns there which store column each of its columns shows.
void SetUpReportGrid(wxGrid* grid, const std::vector<ReportColumn>& columns);

// The report's cell and column-label renderers on any grid of one-line texts: they draw what the toolkit's own
// draw, pixel for pixel, laying each text out once instead of five times. Given before the grid's table keeps
// any attribute (a table that already keeps some keeps the toolkit's labels).
void UseReportRenderers(wxGrid* grid);

// Empties the row store and deletes every grid row. With spare, the rows are kept there, so that the next fill
// writes its texts into their storage instead of making every cell anew.
void ClearReportRows(wxGrid* grid, ReportRowStore& store, ReportRowStore* spare = nullptr);

// The background of a whole grid row, from the result row it shows; an invalid colour (wxNullColour) leaves
// the row as it is.
using ReportRowColour = std::function<wxColour(const PGresult* result, int row)>;

// Replaces the grid's rows and the store with the rows of a result (and the sums row when asked for), reusing
// the rows of spare when given; rowColour, when set, paints the rows of the result it picks.
void FillReportRows(wxGrid* grid, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                    const PGresult* result, const ReportTotals& totals = ReportTotals(),
                    ReportRowStore* spare = nullptr, const ReportRowColour& rowColour = nullptr);

// The rows FillReportRows gives a grid for a result (the sums row among them).
int ReportRowCount(const PGresult* result, const ReportTotals& totals = ReportTotals());

// FillReportRows over a grid that shows as many rows as the result gives (ReportGridView::CanRewrite): the texts
// and marks are written over the old rows in place, without deleting and appending them. The caller repaints
// (ReportGridView::RepaintChanged).
void RewriteReportRows(ReportGridView* grid, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                       const PGresult* result, const ReportTotals& totals = ReportTotals(),
                       ReportRowStore* spare = nullptr, const ReportRowColour& rowColour = nullptr);

// An amount text as an amount cell shows it (ParseAmount then AmountToText), except that an empty text stays
// empty: the statements' headings have no amount.
wxString ReportAmountOrEmpty(const char* raw);

// The rows of a statement a result lists column after column, in blocks: each block holds every line of one
// value column (result column 0 the line's caption, 1 its amount), the captions taken from the first block, the
// amounts as ReportAmountOrEmpty; each row holds the caption and then one text per value column. Without keys
// the blocks fill the columns in turn and are rows / columns long (the remainder dropped). With keys (one a
// value column, in column order), result column 2 names each row's key: a block goes under the column of its
// key, whichever columns the result leaves out, and the lines are those of the first block, each caption
// taken from the first block that has it, even one whose key has no column (its amounts are dropped). No value
// column gives no rows.
ReportRows ReportBlockRows(const PGresult* result, size_t columns, const std::vector<int32_t>* keys = nullptr);

// The rows a summary by kind of movement and a count by instrument print ahead of a detail whose rows hold
// width texts: the summary's heading and rows (its five texts at positions 0, 1, 6, 7 and 8), a blank row,
// the count's heading and rows (its three texts at 0, 6 and 7) and a blank row; every other text empty.
ReportRowStore ReportSectionRows(const ReportRowStore& summary, const ReportRowStore& count, size_t width);
