// dlgRCaptacionComite2: the "Reporte de captacion para comite de supervision 2" window: the committee's deposits in
// their second layout, one row per contract of rcaptacioncomite2, shown and written to "captacioncomite2.csv" exactly
// as the database gives them.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRCaptacionComite2 : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRCaptacionComite2(wxWindow *parent);
};
