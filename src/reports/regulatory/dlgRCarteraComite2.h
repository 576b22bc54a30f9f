// dlgRCarteraComite2: the "Reporte de cartera para comite de supervision 2" window: the committee's portfolio in its
// second layout, one row per loan of rcarteracomite2, shown and written to "carteracomite2.csv" exactly as the
// database gives them.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRCarteraComite2 : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRCarteraComite2(wxWindow *parent);
};
