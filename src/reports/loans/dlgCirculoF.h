// dlgCirculoF: the "Reporte para circulo de credito PF" window: the second credit bureau's natural-person
// file "reporteburo.csv", one line per loan account of rburocredito for a branch and a date, written as the
// database gives it.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgCirculoF : public wxDialog, public DateReportParts
{
public:
    explicit dlgCirculoF(wxWindow* parent);


private:
};
