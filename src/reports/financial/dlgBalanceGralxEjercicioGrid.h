// dlgBalanceGralxEjercicioGrid: "Balance General x Ejercicio", the balance sheet of a branch or of all of them at
// the end of every month of a year and after its closing ("CIERRE"), one column a period, from thirteen calls:
// rbalancexejercicio for the captions and January, rbalance_sdoperiodo for each later period.
#pragma once
#include "reports/financial/StatementReports.h"
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgBalanceGralxEjercicioGrid : public wxDialog, public YearStatementParts
{
public:
    explicit dlgBalanceGralxEjercicioGrid(wxWindow *parent);

    enum { kAyuda = 10009, kMiles = 10010 };

private:
    ReportRows FillGrid() const;
};
