// dlgRAnaliticoCreditos: the "Reporte de analitico de creditos" window: the federation's analytic report of
// loans for a branch (or all) and a month, one row per loan of ranaliticocreditos, shown and written to
// "analiticocreditos.csv" exactly as the database gives it.
#pragma once
#include "common/report/ReportWindowParts.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRAnaliticoCreditos : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRAnaliticoCreditos(wxWindow *parent);
};
