// dlgSaldosClientesGrid: the "Reporte de saldos de movimientos" window: per client and savings product the
// balance at the start of a month, its deposits and withdrawals and the balance at its end, filtered by
// branch, client keys, client type, product and final balance, with "saldosmovimientos.pdf" and
// "saldosmovimientos.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgSaldosClientesGrid : public wxDialog, public MonthReportParts
{
public:
    explicit dlgSaldosClientesGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillSaldos() { m_report.Fill(); }

    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* TipoCliente() const { return m_tipo; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxTextCtrl* SaldoDesde() const { return m_saldoDesde; }
    wxTextCtrl* SaldoHasta() const { return m_saldoHasta; }

private:
    std::string Query() const;
    wxString Title() const;

    wxTextCtrl* m_claveDesde;
    wxTextCtrl* m_claveHasta;
    wxOwnerDrawnComboBox* m_tipo;
    wxOwnerDrawnComboBox* m_producto;
    wxTextCtrl* m_saldoDesde;
    wxTextCtrl* m_saldoHasta;
    long m_clienteId = 0; // what the key lookups find; the report reads the keys as typed
};
