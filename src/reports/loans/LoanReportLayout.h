// What the loan report windows lay out alike on the report frame: the frame of the loan listings and the CSV
// file that says nothing to the echo.
#pragma once
#include "common/report/ReportDialogFrame.h"

// The frame of the loan listings: help topic 263 (on the command helpId), a 1000 x 400 grid, and the rows
// kept in the refresh's result, as their lists run to thousands of loans.
ReportFrameLayout LoanListingLayout(int helpId);
// The frame of a loan report without a PDF tool: F1 sends helpId to open helpTopic, over a grid of gridSize.
ReportFrameLayout NoPdfLayout(int helpId, int helpTopic, const wxSize& gridSize = wxSize(880, 400));
// The frame of the credit bureau reports: no PDF tool, help topic 533 on helpId, and the refresh's
// "Actualizando datos" line before the fill.
ReportFrameLayout BureauLayout(int helpId);
// A CSV file with the header line given, written without an echo line.
CsvLayout SilentCsv(const wxString& header);
