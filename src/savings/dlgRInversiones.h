// dlgRInversiones: the "Reporte de Inversiones" window: the investments started in a period, filtered by
// branch, client keys, promoter, product and status, with "inversiones.pdf" and "inversiones.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgRInversiones : public wxDialog, public ContractReportParts
{
public:
    explicit dlgRInversiones(wxWindow* parent);

    // The refresh tool: the report of the chosen filters into the grid and the rows.
    void FillInversiones() { m_report.Fill(); }

private:
    std::string Query() const;
    wxString Title() const;
};
