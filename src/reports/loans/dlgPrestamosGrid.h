// dlgPrestamosGrid: the "Reporte de préstamos" window: the loans delivered in a period, filtered by branch,
// client keys, promoter, product and status, with "prestamos.pdf" and "prestamos.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

// The last entry of the status list: the loans in force and the paid ones.
extern const char* const kVigentesYPagados; // "<VIGENTES Y PAGADOS>"

class dlgPrestamosGrid : public wxDialog, public ContractReportParts
{
public:
    explicit dlgPrestamosGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillPrestamos() { m_report.Fill(); }

private:
    std::string Query() const;
    wxString Title() const;
};
