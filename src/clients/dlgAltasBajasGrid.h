// dlgAltasBajasGrid: the "Reporte de expedientes" window: the client files opened and withdrawn in a period,
// filtered by branch, promoter, type, status and sex, with "altasbajas.pdf" and "altasbajas.csv".
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgAltasBajasGrid : public wxDialog, public PeriodReportParts
{
public:
    explicit dlgAltasBajasGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillGrid() { m_report.Fill(); }
    // The PDF and CSV tools: the files of the rows of the last refresh.
    bool OnPDF() { return m_report.ExportPdf(); }
    bool OnCSV() { return m_report.ExportCsv(); }

    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Tipo() const { return m_tipo; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }
    wxOwnerDrawnComboBox* Sexo() const { return m_sexo; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_promotor;
    wxOwnerDrawnComboBox* m_tipo;
    wxOwnerDrawnComboBox* m_estatus;
    wxOwnerDrawnComboBox* m_sexo;
};
