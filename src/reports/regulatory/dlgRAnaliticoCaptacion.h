// dlgRAnaliticoCaptacion: the "Reporte de analitico de captacion" window: the federation's analytic report of
// deposits for a branch (or all) and a month, one row per deposit contract of ranaliticocaptacion, shown and
// written to "analiticocaptacion.csv" exactly as the database gives it.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRAnaliticoCaptacion : public wxDialog
{
public:
    explicit dlgRAnaliticoCaptacion(wxWindow *parent);

    ReportDialogFrame &Report() { return m_report; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_report.BranchChoice(); }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }

private:
    ReportDialogFrame m_report;
    wxTextCtrl *m_ejercicio;
    wxTextCtrl *m_periodo;
};
