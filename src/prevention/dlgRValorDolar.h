// dlgRValorDolar: the dollar's exchange rates stored for the days of a period, with "rvalordolar.pdf" and
// "rvalordolar.csv".
#pragma once
#include "prevention/AuthorityReport.h"

class dlgRValorDolar : public PreventionReportDialog
{
public:
    explicit dlgRValorDolar(wxWindow* parent);

    bool OnPDF() { return m_report.ExportPdf(); }
};
