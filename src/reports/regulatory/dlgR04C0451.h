// dlgR04C0451: the "R04C0451 Desagregado de creditos para el consumo, la vivienda y comerciales" window: for a
// branch (or all), a fiscal year and period, the 36 regulatory fields of every loan in force at the period's
// end from r04c0451, shown as the database writes them, in the grid and in "r04c0451.csv".
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgR04C0451 : public wxDialog
{
public:
    explicit dlgR04C0451(wxWindow* parent);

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
