// What the two federation analytic reports share: the numbered-id window of one month's report with only a
// CSV file, whose columns (grid caption and file field each) are read by position from the report function.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <utility>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>

// Refresh 10007, CSV 10006, F1 10009 (topic 263), branch 10008; no PDF.
ReportFrameLayout AnaliticoLayout(const wxSize &gridSize);

// Adds the branch, Ejercicio and Periodo row, the columns (100 pixels each), the call
// "select * from <function>(%i, %i, %i);" and the file, then finishes the window. Returns the two fields.
// widths, when given, are the columns' own widths in pixels.
std::pair<wxTextCtrl *, wxTextCtrl *> BuildAnalitico(ReportDialogFrame &report,
                                                     const std::vector<std::pair<const char *, const char *>> &columns,
                                                     const char *function, const wxString &csvFile,
                                                     const std::vector<int> &widths = {});
