// dlgRAnaliticoMovs: the "Reporte de analitico de movimientos" window: for a period, a teller serie and one
// branch or all of them, the summary by kind of movement, the count by instrument and the detail of every
// movement, exported together as "analiticomovs.pdf" and "analiticomovs.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgRAnaliticoMovs : public wxDialog, public PeriodReportParts
{
public:
    explicit dlgRAnaliticoMovs(wxWindow* parent);

    // F2 and the refresh tool: the three reports of the chosen filters into the grids and both stores. A
    // failed call shows the server's message and leaves every grid and store empty.
    void FillAnalitico() { m_report.Fill(); }
    bool ExportPdf();
    bool ExportCsv();

    wxTextCtrl* Serie() const { return m_serie; }
    wxGrid* Resumen() const { return m_resumen; }
    wxGrid* Tabulacion() const { return m_tabulacion; }
    wxGrid* Detalle() const { return m_report.Grid(); }
    // The section store (summary and count laid out on the detail's 15 columns) and the detail store.
    const ReportRowStore& SectionRows() const { return m_sections; }
    const ReportRowStore& DetailRows() const { return m_report.Rows(); }

private:
    std::string Query(const char* function) const;
    wxString Title() const;
    void FillOthers();
    void ClearOthers();

    wxTextCtrl* m_serie;
    wxGrid* m_resumen;
    wxGrid* m_tabulacion;
    ReportRowStore m_resumenRows, m_tabulacionRows, m_sections;
};
