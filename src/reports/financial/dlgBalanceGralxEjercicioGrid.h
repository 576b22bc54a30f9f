// dlgBalanceGralxEjercicioGrid: "Balance General x Ejercicio", the balance sheet of a branch or of all of them at
// the end of every month of a year and after its closing ("CIERRE"), one column a period, from thirteen calls:
// rbalancexejercicio for the captions and January, rbalance_sdoperiodo for each later period.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgBalanceGralxEjercicioGrid : public wxDialog
{
public:
    explicit dlgBalanceGralxEjercicioGrid(wxWindow *parent);

    enum { kAyuda = 10009, kMiles = 10010 };

    ReportDialogFrame &Report() { return m_report; }
    wxOwnerDrawnComboBox *Sucursal() const { return m_sucursal; }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxCheckBox *Miles() const { return m_miles; }

private:
    ReportRows FillGrid() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox *m_sucursal;
    wxTextCtrl *m_ejercicio;
    wxCheckBox *m_miles;
};
