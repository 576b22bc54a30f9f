// dlgEdoResultadosSuc: "Reporte de estado de resultados por sucursal", the income statement of every active
// branch side by side for the year to date up to a period (redoresultados_suc); the columns are the branches
// active when the window was built, and its PDF and CSV carry those same names.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <cstdint>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgEdoResultadosSuc : public wxDialog
{
public:
    explicit dlgEdoResultadosSuc(wxWindow *parent);

    enum { kMiles = 5, kAyuda = 6 };

    ReportDialogFrame &Report() { return m_report; }
    wxTextCtrl *Ejercicio() const { return m_ejercicio; }
    wxTextCtrl *Periodo() const { return m_periodo; }
    wxCheckBox *Miles() const { return m_miles; }
    // The branches of the columns, in column order.
    const std::vector<int32_t> &BranchIds() const { return m_sucursales; }

private:
    ReportDialogFrame m_report;
    wxTextCtrl *m_ejercicio;
    wxTextCtrl *m_periodo;
    wxCheckBox *m_miles;
    std::vector<int32_t> m_sucursales;
};
