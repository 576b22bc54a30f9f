// dlgR08B0821: the "R08B0821 Captación tradicional por localidad" window: for a branch (or all), a fiscal year
// and period, the deposits at the period's end by accounting classification and locality from r08b0821, shown
// as the database writes them, in the grid and in "r08b0821.csv".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgR08B0821 : public wxDialog, public MonthReportParts
{
public:
    explicit dlgR08B0821(wxWindow* parent);

    static constexpr int kActualizar = 10007, kCsv = 10006, kAyuda = 10009;
};
