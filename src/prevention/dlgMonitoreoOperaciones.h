// dlgMonitoreoOperaciones: the operations of a period that the monitoring rules select, each with its alert
// mark, which the compliance officer ticks in the table and saves row by row; the listed operations exported
// as "rmonitoreo.pdf" and "rmonitoreo.csv".
#pragma once
#include <wx/dialog.h>
#include "common/report/ReportDialogFrame.h"
#include "prevention/AuthorityReport.h"
#include "widgets/advtable/wxAdvTable.h"

class dlgMonitoreoOperaciones : public wxDialog
{
public:
    explicit dlgMonitoreoOperaciones(wxWindow* parent);

    // F2 and the refresh tool: the period's operations into the table and the export rows.
    void FillGrid() { m_report.Fill(); }
    bool OnPDF() { return m_report.ExportPdf(); }
    bool OnCSV() { return m_report.ExportCsv(); }
    // " GUARDAR": asks "Guardar alertas ?" and sends every shown row's mark, each in a transaction of its own;
    // after the last one "Registro Exitoso" and a refresh. A refused row keeps the rows before it and the marks
    // on screen.
    void OnGuardar();

    ReportDialogFrame& Report() { return m_report; }
    AuthorityFilters& Filters() { return m_filtros; }
    wxAdvTable* Table() const { return m_report.Table(); }

private:
    ReportDialogFrame m_report;
    AuthorityFilters m_filtros;
};
