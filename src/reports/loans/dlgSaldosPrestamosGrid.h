// dlgSaldosPrestamosGrid: the "Reporte de saldos de préstamos" window: the loan portfolio at a cut-off date,
// one row per loan with what each instalment carries, the balance, what is overdue, the guarantee deposit and
// the days overdue, filtered by branch, client keys, promoter, classification, product and employer company,
// with "saldosprestamos.pdf" and "saldosprestamos.csv".
#pragma once
#include <cstdint>
#include <string>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgSaldosPrestamosGrid : public wxDialog
{
public:
    explicit dlgSaldosPrestamosGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillSaldos() { m_report.Fill(); }

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* FechaFinal() const { return m_fecha; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Clasificacion() const { return m_clasificacion; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxCheckBox* Agrupar() const { return m_agrupar; }
    wxOwnerDrawnComboBox* Empresa() const { return m_empresa; }
    int32_t EmpresaID() const { return m_empresaId; }

private:
    std::string Query() const;
    wxString Title() const;
    void OnEmpresa(wxCommandEvent& event);

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_fecha;
    wxTextCtrl* m_claveDesde;
    wxTextCtrl* m_claveHasta;
    wxOwnerDrawnComboBox* m_promotor;
    wxOwnerDrawnComboBox* m_clasificacion;
    wxOwnerDrawnComboBox* m_producto;
    wxCheckBox* m_agrupar;
    wxOwnerDrawnComboBox* m_empresa;
    int32_t m_empresaId = 0; // set by each choice of a company, read by the refresh
    long m_clienteId = 0;    // what the key lookups find; the report reads the keys as typed
};
