// dlgEdoResultadosEj: "Estado de Resultados x Ejercicio", the income statement of a branch or of all of them
// through a year: the year to date at the end of each month and after the closing ("CIERRE"), one column a
// period, dealt out of the thirteen blocks redoresultados_ej returns.
#pragma once
#include "reports/financial/StatementReports.h"
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgEdoResultadosEj : public wxDialog, public YearStatementParts
{
public:
    explicit dlgEdoResultadosEj(wxWindow *parent);

    enum { kMiles = 6, kAyuda = 7 };
};
