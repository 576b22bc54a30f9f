// dlgRCarteraComite: the "Reporte de cartera para comite de supervision" window: the supervision committee's loan
// portfolio of a branch (or all) at a month's end, one row per loan of rcarteracomite, shown and written to
// "carteracomite.csv" exactly as the database gives them.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRCarteraComite : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRCarteraComite(wxWindow *parent);
};
