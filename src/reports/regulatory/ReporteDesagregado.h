// What the disaggregated regulatory reports share (R04 C-0451, R08 B-0821, R09 C-0922): the numbered-id window
// of one month's report with only a CSV file, whose columns (grid caption and file field each) are read by
// position from the report function, as the database writes them.
#pragma once
#include <utility>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

// Refresh 10007, CSV 10006, F1 10009 (topic 263), branch 10008; no PDF.
ReportFrameLayout DesagregadoLayout(const wxSize& gridSize);

// Adds the branch, Ejercicio and Periodo row, the columns (100 pixels each, grid caption and file field): the
// six every such report starts with (period, federation, entity, level, sub-report, sequence) and then the
// report's own; the call "select * from <function>(%i, %i, %i);" and the file, then finishes the window.
// Every line of the file carries every field, whatever the function returns. Returns the two fields.
std::pair<wxTextCtrl*, wxTextCtrl*> BuildDesagregado(ReportDialogFrame& report,
                                                     const std::vector<std::pair<const char*, const char*>>& own,
                                                     const char* function, const wxString& csvFile);
