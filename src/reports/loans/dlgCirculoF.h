// dlgCirculoF: the "Reporte para circulo de credito PF" window: the second credit bureau's natural-person
// file "reporteburo.csv", one line per loan account of rburocredito for a branch and a date, written as the
// database gives it.
#pragma once
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportDialogFrame.h"

class dlgCirculoF : public wxDialog
{
public:
    explicit dlgCirculoF(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }

private:
    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_fecha;
};
