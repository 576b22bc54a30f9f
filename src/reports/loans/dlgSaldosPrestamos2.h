// dlgSaldosPrestamos2: the "Reporte de saldos de préstamos por estatus" window: the loans at a date with their
// balance, last payment and status (current or overdue), filtered by branch, product and status, with
// "prestamos2.pdf" and "prestamos2.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgSaldosPrestamos2 : public wxDialog, public DateReportParts
{
public:
    explicit dlgSaldosPrestamos2(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillSaldos() { m_report.Fill(); }

    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_producto;
    wxOwnerDrawnComboBox* m_estatus;
};
