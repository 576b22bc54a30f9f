// dlgR09C0922: the "R09C0922 Desagregado de gastos y promoción por localidad" window: for a branch (or all), a fiscal
// year and period, the operating and promotion expenses of the period by locality and concept from r09c0922,
// shown as the database writes them, in the grid and in "r09c0922.csv".
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgR09C0922 : public wxDialog
{
public:
    explicit dlgR09C0922(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_report.BranchChoice(); }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }

    static constexpr int kActualizar = 10007, kCsv = 10006, kAyuda = 10009;

private:
    ReportDialogFrame m_report;
    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodo;
};
