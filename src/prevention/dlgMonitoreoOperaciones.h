// dlgMonitoreoOperaciones: the operations of a period that the monitoring rules select, each with its alert
// mark, which the compliance officer ticks in the table and saves row by row; the listed operations exported
// as "rmonitoreo.pdf" and "rmonitoreo.csv".
#pragma once
#include "prevention/AuthorityReport.h"
#include "widgets/advtable/wxAdvTable.h"

class dlgMonitoreoOperaciones : public PreventionReportDialog
{
public:
    explicit dlgMonitoreoOperaciones(wxWindow* parent);

    bool OnPDF() { return m_report.ExportPdf(); }
    // " GUARDAR": asks "Guardar alertas ?" and sends the mark of every row the user turned since the refresh,
    // each in a transaction of its own; after the last one "Registro Exitoso" and a refresh. A refused row keeps
    // the rows before it and the marks on screen.
    void OnGuardar();

    wxAdvTable* Table() const { return m_report.Table(); }
};
