// dlgBalanceGralxSucursalGrid: "Reporte de balance general por sucursal", the balance sheet of every active
// branch side by side at the end of a period (rbalancexsuc); the columns are the branches active when the
// window was built, and its PDF and CSV carry those same names.
#pragma once
#include "reports/financial/StatementReports.h"
#include <cstdint>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgBalanceGralxSucursalGrid : public wxDialog, public BranchStatementParts
{
public:
    explicit dlgBalanceGralxSucursalGrid(wxWindow *parent);

    enum { kAyuda = 10009, kMiles = 10010 };
};
