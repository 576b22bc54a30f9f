// dlgFoliosGrid: the "Reporte de folios" window: the folios of a period of a serie, for one branch or all of
// them, current, cancelled or both, with "folios.pdf" and "folios.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgFoliosGrid : public wxDialog, public PeriodReportParts
{
public:
    explicit dlgFoliosGrid(wxWindow* parent);

    // F2 and the refresh tool: the folios of the chosen filters into the grid and the rows.
    void FillFolios() { m_report.Fill(); }

    wxTextCtrl* Serie() const { return m_serie; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }

private:
    std::string Query() const;
    wxString Title() const;

    wxTextCtrl* m_serie;
    wxOwnerDrawnComboBox* m_estatus;
};
