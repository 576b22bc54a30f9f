// dlgRCaptacionComite: the "Reporte de captacion para comite de supervision" window: the supervision committee's
// demand and term deposits of a branch (or all) at a month's end, one row per contract of rcaptacioncomite, shown and
// written to "captacioncomite.csv" exactly as the database gives them.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRCaptacionComite : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRCaptacionComite(wxWindow *parent);
};
