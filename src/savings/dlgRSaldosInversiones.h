// dlgRSaldosInversiones: the "Saldos de Inversiones" report: the investments alive at a cut-off date with the
// interest earned to it, filtered by branch, client keys, promoter and product, with "saldosinversiones.pdf"
// and "saldosinversiones.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgRSaldosInversiones : public wxDialog
{
public:
    explicit dlgRSaldosInversiones(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillSaldosInversiones() { m_report.Fill(); }

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_fecha;
    wxTextCtrl* m_claveDesde;
    wxTextCtrl* m_claveHasta;
    wxOwnerDrawnComboBox* m_promotor;
    wxOwnerDrawnComboBox* m_producto;
    long m_clienteId = 0; // what the key lookups find; the report reads the keys as typed
};
