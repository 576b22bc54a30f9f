// dlgAnalisisAlertas: the operations of a period marked as alerts by the monitoring, for their analysis, with
// "analisisalertas.pdf" and "analisisalertas.csv".
#pragma once
#include "prevention/AuthorityReport.h"

class dlgAnalisisAlertas : public PreventionReportDialog
{
public:
    explicit dlgAnalisisAlertas(wxWindow* parent);

    bool OnPDF() { return m_report.ExportPdf(); }
};
