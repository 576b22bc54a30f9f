// dlgRSaldosInversiones: the "Saldos de Inversiones" report: the investments alive at a cut-off date with the
// interest earned to it, filtered by branch, client keys, promoter and product, with "saldosinversiones.pdf"
// and "saldosinversiones.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgRSaldosInversiones : public wxDialog, public DateReportParts, public ClientKeyRangeParts
{
public:
    explicit dlgRSaldosInversiones(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillSaldosInversiones() { m_report.Fill(); }

    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_promotor;
    wxOwnerDrawnComboBox* m_producto;
};
