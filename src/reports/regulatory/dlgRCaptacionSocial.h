// dlgRCaptacionSocial: the "Reporte de captacion social para comite de supervision" window: the members'
// contributions to the social capital of a branch (or all) at a month's end, one row per member of rcaptacionsocial,
// shown and written to "captacionsocial.csv" exactly as the database gives them.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRCaptacionSocial : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRCaptacionSocial(wxWindow *parent);
};
