// dlgDevengamientoPrestamo: "Devengamiento de prestamos": the loans in force between two dates with the
// interest they accrued (current, in arrears, in memorandum accounts), with "devengamientoprestamo.csv";
// "F10-Guardar" runs the loan accrual process over the listed loans, one transaction per loan.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include "accounting/Devengamiento.h"

class dlgDevengamientoPrestamo : public wxDialog
{
public:
    explicit dlgDevengamientoPrestamo(wxWindow* parent);

    // The accrual process: asks, then accrues each listed loan (devengaprestamo) in a transaction of its own
    // behind a progress window, and lists the loans again. A failure stops the run where it happened.
    void OnGuardar();

    ReportDialogFrame& Report() { return m_report; }
    wxDatePickerCtrl* Fecha() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }

private:
    ReportDialogFrame m_report;
    wxDatePickerCtrl* m_desde = nullptr;
    wxDatePickerCtrl* m_hasta = nullptr;
};
