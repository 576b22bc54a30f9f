// dlgDevengamientoInversion: "Devengamiento de inversiones": the interest the investments of a branch (or of
// every branch) accrued in a month, with "devengamientoinversion.csv". Its "F10-Guardar" posts nothing.
#pragma once
#include <wx/dialog.h>
#include "accounting/Devengamiento.h"

class dlgDevengamientoInversion : public wxDialog
{
public:
    explicit dlgDevengamientoInversion(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxTextCtrl* Ejercicio() const { return m_mes.ejercicio; }
    wxTextCtrl* Periodo() const { return m_mes.periodo; }

private:
    ReportDialogFrame m_report;
    devengamiento::MonthFilters m_mes;
};
