// dlgBalanceGralxSucursalGrid: "Reporte de balance general por sucursal", the balance sheet of every active
// branch side by side at the end of a period (rbalancexsuc); the columns are the branches active when the
// window was built, and its PDF and CSV carry those same names.
#pragma once
#include "common/report/ReportDialogFrame.h"
#include <cstdint>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class dlgBalanceGralxSucursalGrid : public wxDialog
{
public:
    explicit dlgBalanceGralxSucursalGrid(wxWindow *parent);

    enum { kAyuda = 10009, kMiles = 10010 };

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
