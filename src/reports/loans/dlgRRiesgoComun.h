// dlgRRiesgoComun: the "Reporte de riesgo comun" window: the borrowers of a period who form one common risk
// with others, each with the group's combined balance, with "rriesgocomun.pdf" and "rriesgocomun.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgRRiesgoComun : public wxDialog, public PeriodReportParts
{
public:
    explicit dlgRRiesgoComun(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillRiesgo() { m_report.Fill(); }

private:
    std::string Query() const;
    wxString Title() const;
};
