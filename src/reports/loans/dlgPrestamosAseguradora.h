// dlgPrestamosAseguradora: the "Reporte de préstamos para aseguradora" window: the insured loans and the
// beneficiaries of their borrowers at a date, for loans of at least a minimum amount, from
// rprestamosaseguradora, written unchanged to "prestamosaseguradora.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgPrestamosAseguradora : public wxDialog
{
public:
    explicit dlgPrestamosAseguradora(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Monto() const { return m_monto; }

private:
    std::string Query() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_fecha;
    wxTextCtrl* m_monto;
};
