// dlgParteSocialGrid: the "Reporte de parte social" window: per client the social share at the start of a
// month, its deposits and withdrawals and the share at its end, filtered by branch, complete or incomplete
// share and the movements of the month, with "partesocial.pdf" and "partesocial.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgParteSocialGrid : public wxDialog
{
public:
    explicit dlgParteSocialGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillParteSocial() { m_report.Fill(); }

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }
    wxOwnerDrawnComboBox* Movimiento() const { return m_movimiento; }

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodo;
    wxOwnerDrawnComboBox* m_estatus;
    wxOwnerDrawnComboBox* m_movimiento;
};
