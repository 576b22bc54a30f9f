// dlgR09C0922: the "R09C0922 Desagregado de gastos y promoción por localidad" window: for a branch (or all), a fiscal
// year and period, the operating and promotion expenses of the period by locality and concept from r09c0922,
// shown as the database writes them, in the grid and in "r09c0922.csv".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgR09C0922 : public wxDialog, public MonthReportParts
{
public:
    explicit dlgR09C0922(wxWindow* parent);

    static constexpr int kActualizar = 10007, kCsv = 10006, kAyuda = 10009;
};
