// What the financial statements laid out in columns share: the month columns of the statements through a year,
// and the branch columns of the statements by branch, with their PDF and CSV layouts.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <cstdint>
#include <string>
#include <vector>

// " ", "ENERO" to "DICIEMBRE" and "CIERRE": the columns of a statement through a year (captionWidth for the
// lines' captions, width for each month, lastWidth for "CIERRE"), their PDF on pdfReporteL2 and their CSV
// header " |ENERO|...|CIERRE".
std::vector<ReportColumn> MonthStatementColumns(int captionWidth, int width, int lastWidth);
void SetMonthStatementFiles(ReportDialogFrame &report, const wxString &pdfFile, const wxString &csvFile);

// The columns of a statement by branch, taken once from the active branches: " " and each branch's name, and
// the PDF and CSV that carry those same names ("|" and each name followed by "|"). Fills the ids of the
// branches in column order.
void SetBranchStatementColumns(ReportDialogFrame &report, const std::vector<ReportBranch> &branches,
                               const wxString &pdfFile, const wxString &csvFile, const wxString &csvEcho,
                               std::vector<int32_t> &ids);
// The refresh of a statement by branch: the call, its blocks dealt out under their branches' columns.
ReportRows BranchStatementRows(const std::string &call, const std::vector<int32_t> &ids);
