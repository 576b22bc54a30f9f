// dlgEdoResultadosSuc: "Reporte de estado de resultados por sucursal", the income statement of every active
// branch side by side for the year to date up to a period (redoresultados_suc); the columns are the branches
// active when the window was built, and its PDF and CSV carry those same names.
#pragma once
#include "reports/financial/StatementReports.h"
#include <cstdint>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgEdoResultadosSuc : public wxDialog, public BranchStatementParts
{
public:
    explicit dlgEdoResultadosSuc(wxWindow *parent);

    enum { kMiles = 5, kAyuda = 6 };
};
