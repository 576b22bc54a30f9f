// dlgTabulacionGrid: the "Reporte de tabulación" window: the cash count lines of a day's transactions of a
// teller serie, for one branch or all of them, with "tabulacion.pdf" and "tabulacion.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgTabulacionGrid : public wxDialog, public DateReportParts
{
public:
    explicit dlgTabulacionGrid(wxWindow* parent);

    // F2 and the refresh tool: the count lines of the chosen filters into the grid and the rows.
    void FillTabulacion() { m_report.Fill(); }

    wxTextCtrl* Serie() const { return m_serie; }

private:
    std::string Query() const;
    wxString Title() const;

    wxTextCtrl* m_serie;
};
