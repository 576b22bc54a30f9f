// dlgRPatmir: the "Reporte patmir" window: the Patmir member file "patmir.csv", one comma-separated line per
// row of rpatmir for a branch and a range of dates (each member, once per loan of the range), written as the
// database gives it; the loan's id, the row's last column, is kept but neither shown nor written.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgRPatmir : public wxDialog, public PeriodReportParts
{
public:
    explicit dlgRPatmir(wxWindow* parent);


private:
};
