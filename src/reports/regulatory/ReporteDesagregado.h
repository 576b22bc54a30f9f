// What the disaggregated regulatory reports share (R04 C-0451, R08 B-0821, R09 C-0922): the federation reports'
// one-month window with only a CSV file (AnaliticoFederacion.h), whose columns start with the six every such
// report carries.
#pragma once
#include <utility>
#include <vector>
#include <wx/textctrl.h>
#include "reports/regulatory/AnaliticoFederacion.h"

// The six leading columns (period, federation, entity, level, sub-report, sequence) and then the report's own,
// on BuildAnalitico. Returns the Ejercicio and Periodo fields.
std::pair<wxTextCtrl*, wxTextCtrl*> BuildDesagregado(ReportDialogFrame& report,
                                                     const std::vector<std::pair<const char*, const char*>>& own,
                                                     const char* function, const wxString& csvFile);
