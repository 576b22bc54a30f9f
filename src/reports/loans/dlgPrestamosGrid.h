// dlgPrestamosGrid: the "Reporte de préstamos" window: the loans delivered in a period, filtered by branch,
// client keys, promoter, product and status, with "prestamos.pdf" and "prestamos.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

// The last entry of the status list: the loans in force and the paid ones.
extern const char* const kVigentesYPagados; // "<VIGENTES Y PAGADOS>"

class dlgPrestamosGrid : public wxDialog
{
public:
    explicit dlgPrestamosGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillPrestamos() { m_report.Fill(); }

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* FechaInicial() const { return m_inicial; }
    wxDatePickerCtrl* FechaFinal() const { return m_final; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_inicial;
    wxDatePickerCtrl* m_final;
    wxTextCtrl* m_claveDesde;
    wxTextCtrl* m_claveHasta;
    wxOwnerDrawnComboBox* m_promotor;
    wxOwnerDrawnComboBox* m_producto;
    wxOwnerDrawnComboBox* m_estatus;
    long m_clienteId = 0; // what the key lookups find; the report reads the keys as typed
};
