// dlgParteSocialGrid: the "Reporte de parte social" window: per client the social share at the start of a
// month, its deposits and withdrawals and the share at its end, filtered by branch, complete or incomplete
// share and the movements of the month, with "partesocial.pdf" and "partesocial.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgParteSocialGrid : public wxDialog, public MonthReportParts
{
public:
    explicit dlgParteSocialGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillParteSocial() { m_report.Fill(); }

    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }
    wxOwnerDrawnComboBox* Movimiento() const { return m_movimiento; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_estatus;
    wxOwnerDrawnComboBox* m_movimiento;
};
