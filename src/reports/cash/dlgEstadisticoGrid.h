// dlgEstadisticoGrid: the "Reporte de estadístico de cuentas" window: per savings product the accounts open at
// a date and their balance, for one branch or all of them, with "estadistico.pdf" and "estadistico.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgEstadisticoGrid : public wxDialog, public DateReportParts
{
public:
    explicit dlgEstadisticoGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillEstadistico() { m_report.Fill(); }


private:
    std::string Query() const;
    wxString Title() const;

};
