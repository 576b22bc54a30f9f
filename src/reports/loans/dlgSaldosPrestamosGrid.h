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
#include "common/report/ReportWindowParts.h"

class dlgSaldosPrestamosGrid : public wxDialog, public DateReportParts, public ClientKeyRangeParts
{
public:
    explicit dlgSaldosPrestamosGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillSaldos() { m_report.Fill(); }

    wxDatePickerCtrl* FechaFinal() const { return m_fecha; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Clasificacion() const { return m_clasificacion; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxCheckBox* Agrupar() const { return m_agrupar; }
    wxOwnerDrawnComboBox* Empresa() const { return m_empresa; }
    int32_t EmpresaID() const { return m_empresaId; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_promotor;
    wxOwnerDrawnComboBox* m_clasificacion;
    wxOwnerDrawnComboBox* m_producto;
    wxCheckBox* m_agrupar;
    wxOwnerDrawnComboBox* m_empresa;
    int32_t m_empresaId = 0; // set by each choice of a company, read by the refresh
};
