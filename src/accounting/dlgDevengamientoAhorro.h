// dlgDevengamientoAhorro: "Devengamiento de ahorros": the interest the savings contracts of a branch (or of
// every branch) accrued in a month, with "devengamientoahorro.csv". Its "F10-Guardar" posts nothing.
#pragma once
#include <wx/dialog.h>
#include "accounting/Devengamiento.h"

class dlgDevengamientoAhorro : public wxDialog
{
public:
    explicit dlgDevengamientoAhorro(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxTextCtrl* Ejercicio() const { return m_mes.ejercicio; }
    wxTextCtrl* Periodo() const { return m_mes.periodo; }

private:
    ReportDialogFrame m_report;
    devengamiento::MonthFilters m_mes;
};
