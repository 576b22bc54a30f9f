// What the federation's product schedules and the supervision committee's reports add to the analytic
// reports' window (AnaliticoFederacion.h): the committee reports' ids, and the schedules' window of a branch
// alone whose file begins with two title lines.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <utility>
#include <vector>
#include <wx/gdicmn.h>

// Refresh 10006, CSV 10005, F1 10008 (topic 263), branch 10007; no PDF.
ReportFrameLayout ComiteLayout(const wxSize &gridSize);

// Adds the branch row, the columns (100 pixels each), the call "select * from <function>(%i);" and the file,
// whose title line is the title then ten separators each followed by a blank, and whose second one is a blank
// then ten of them; then finishes the window (on AnaliticoLayout's ids).
void BuildCedula(ReportDialogFrame &report, const std::vector<std::pair<const char *, const char *>> &columns,
                 const char *function, const wxString &csvFile, const wxString &title);
