// dlgRAnaliticoCaptacion: the "Reporte de analitico de captacion" window: the federation's analytic report of
// deposits for a branch (or all) and a month, one row per deposit contract of ranaliticocaptacion, shown and
// written to "analiticocaptacion.csv" exactly as the database gives it.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRAnaliticoCaptacion : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRAnaliticoCaptacion(wxWindow *parent);
};
