// dlgRCarteraComite: the "Reporte de cartera para comite de supervision" window: the supervision committee's loan
// portfolio of a branch (or all) at a month's end, one row per loan of rcarteracomite, shown and written to
// "carteracomite.csv" exactly as the database gives them.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRCarteraComite : public wxDialog
{
public:
    explicit dlgRCarteraComite(wxWindow *parent);

    ReportDialogFrame &Report() { return m_report; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_report.BranchChoice(); }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }

private:
    ReportDialogFrame m_report;
    wxTextCtrl *m_ejercicio;
    wxTextCtrl *m_periodo;
};
