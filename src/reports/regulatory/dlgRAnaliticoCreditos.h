// dlgRAnaliticoCreditos: the "Reporte de analitico de creditos" window: the federation's analytic report of
// loans for a branch (or all) and a month, one row per loan of ranaliticocreditos, shown and written to
// "analiticocreditos.csv" exactly as the database gives it.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRAnaliticoCreditos : public wxDialog
{
public:
    explicit dlgRAnaliticoCreditos(wxWindow *parent);

    ReportDialogFrame &Report() { return m_report; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_report.BranchChoice(); }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }

private:
    ReportDialogFrame m_report;
    wxTextCtrl *m_ejercicio;
    wxTextCtrl *m_periodo;
};
