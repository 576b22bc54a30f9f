// dlgRCarteraComite2: the "Reporte de cartera para comite de supervision 2" window: the committee's portfolio in its
// second layout, one row per loan of rcarteracomite2, shown and written to "carteracomite2.csv" exactly as the
// database gives them.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRCarteraComite2 : public wxDialog
{
public:
    explicit dlgRCarteraComite2(wxWindow *parent);

    ReportDialogFrame &Report() { return m_report; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_report.BranchChoice(); }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }

private:
    ReportDialogFrame m_report;
    wxTextCtrl *m_ejercicio;
    wxTextCtrl *m_periodo;
};
