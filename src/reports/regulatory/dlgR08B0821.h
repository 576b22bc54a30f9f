// dlgR08B0821: the "R08B0821 Captación tradicional por localidad" window: for a branch (or all), a fiscal year
// and period, the deposits at the period's end by accounting classification and locality from r08b0821, shown
// as the database writes them, in the grid and in "r08b0821.csv".
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgR08B0821 : public wxDialog
{
public:
    explicit dlgR08B0821(wxWindow* parent);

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
