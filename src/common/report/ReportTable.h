// The table of a report window that lists on wxAdvTable instead of a grid (ReportFrameLayout::advTable):
// the report's columns as header cells (a width of -1 hides a column), check-box columns the user ticks and
// every other cell read-only, filled from a report function's result exactly as the grid and the row store.
#pragma once
#include <vector>
#include <libpq-fe.h>
#include <wx/gdicmn.h>
#include <wx/window.h>
#include "common/report/ReportGrid.h"
#include "common/report/ReportRowStore.h"
#include "widgets/advtable/wxAdvTable.h"

// The table with the columns' captions (left-aligned, check columns centred), a blank corner, blank row
// labels and whole-row selection. It is created over one placeholder row, so that the window fits its
// headers; ClearReportTable takes that row away.
wxAdvTable* MakeReportTable(wxWindow* parent, const std::vector<ReportColumn>& columns, const wxSize& size);

// Empties the row store and the table (rows and model) and sets whole-row selection again.
void ClearReportTable(wxAdvTable* table, ReportRowStore& store);

// Replaces the table's rows and the store with the rows of a result. Check columns take the text as it comes
// (ticked when "1"); amounts are right-aligned.
void FillReportTable(wxAdvTable* table, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                     const PGresult* result);
