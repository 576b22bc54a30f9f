// The grid of a report window and its fill from a report function's result: texts, amounts and dates
// formatted once, written alike into the grid and the row store, with the optional sums row.
#pragma once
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
};

// The sums row: "SUMAS ....." right-aligned in one column, the sum of each listed amount column in its own.
struct ReportTotals
{
    int captionColumn = -1;          // -1: no sums row
    std::vector<int> columns;
};

extern const char* const kSumasCaption;

// One result text formatted for display.
wxString FormatReportCell(ReportCell kind, const char* raw);

// Gives an empty grid the report's columns: captions, widths, right alignment of the amount columns,
// whole-row selection, no row labels, captions left-aligned and vertically centred, editing off.
void SetUpReportGrid(wxGrid* grid, const std::vector<ReportColumn>& columns);

// Empties the row store and deletes every grid row.
void ClearReportRows(wxGrid* grid, ReportRowStore& store);

// Replaces the grid's rows and the store with the rows of a result (and the sums row when asked for).
void FillReportRows(wxGrid* grid, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                    const PGresult* result, const ReportTotals& totals = ReportTotals());
