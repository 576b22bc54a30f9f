// The table writers: put a report's rows, already formatted as texts, onto the pages of a report document,
// owning the page breaks, the repeated column titles, the totals rule and the sub-total rows.
#pragma once
#include <vector>
#include <wx/string.h>
#include "common/pdf/ReportPages.h"

// One row of a report: one text per column, in column order.
using ReportRow = std::vector<wxString>;
using ReportRows = std::vector<ReportRow>;
// Column widths in millimetres and alignments (0 left, 1 centred, 2 right).
using ColumnWidths = std::vector<double>;
using ColumnAligns = std::vector<int>;

// The widths scaled in proportion so that they add up to total (the printable width of a page), for a table
// whose widths add up to more than its page holds.
ColumnWidths ScaleColumnWidths(const ColumnWidths& widths, double total);

// Portrait tables, 80 rows a page counted in Renglon; Arial 5.
void PrintReportTable(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                      const ColumnAligns& aligns, int columns, ReportDocument& report);
// As PrintReportTable, with the texts of one column wrapped over as many lines as they need within its width:
// a row takes the height of its lines, and a page ends where the next row no longer fits (a row taller than
// a page goes on over the next).
void PrintReportTableWrapped(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                             const ColumnAligns& aligns, int columns, int wrapColumn, ReportDocument& report);
// As PrintReportTable in the given size; rows whose second text is "SUB-TOTAL" and the last row print bold.
void PrintReportTableSubtotals(ReportDocument& report, const std::vector<wxString>& titles, const ReportRows& rows,
                               const ColumnWidths& widths, const ColumnAligns& aligns, int columns, double fontSize);
// The trial balance: six columns, Arial 6, the rule after row n - 7.
void PrintTrialBalanceTable(ReportDocument& report, const std::vector<wxString>& titles, const ReportRows& rows,
                            const ColumnWidths& widths, const ColumnAligns& aligns);
// Heading rows before a table, without a title row, in the document's current font.
void PrintReportRows(ReportDocument& report, const ReportRows& rows, const ColumnWidths& widths,
                     const ColumnAligns& aligns, int columns);
// The account statement's heading lines (first column only) and its eight-column table.
void PrintStatementHeading(const ReportRows& rows, ReportDocument& report, const ColumnWidths& widths,
                           const ColumnAligns& aligns);
void PrintStatementTable(ReportDocument& report, const std::vector<wxString>& titles, const ReportRows& rows,
                         const ColumnWidths& widths, const ColumnAligns& aligns);
// Landscape tables, 60 rows a page counted on their own: Arial 6 and Arial bold 4.5.
void PrintReportTableL(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                       const ColumnAligns& aligns, int columns, ReportDocument& report);
void PrintReportTableL2(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                        const ColumnAligns& aligns, int columns, ReportDocument& report);
// Signature blocks 35 mm above the bottom edge: "ELABORO:" with the preparer's name (first text), and
// "FIRMA:" centred.
void PrintElaboroBlock(ReportDocument& report, const std::vector<wxString>& texts);
void PrintFirmaBlock(ReportDocument& report, const std::vector<wxString>& texts);
