// dlgR04C0451: the "R04C0451 Desagregado de creditos para el consumo, la vivienda y comerciales" window: for a
// branch (or all), a fiscal year and period, the 36 regulatory fields of every loan in force at the period's
// end from r04c0451, shown as the database writes them, in the grid and in "r04c0451.csv".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgR04C0451 : public wxDialog, public MonthReportParts
{
public:
    explicit dlgR04C0451(wxWindow* parent);

    static constexpr int kActualizar = 10007, kCsv = 10006, kAyuda = 10009;
};
