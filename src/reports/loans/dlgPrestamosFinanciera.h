// dlgPrestamosFinanciera: the "Reporte de préstamos para financiera" window: the loans funded by a financier,
// disbursed in a range of dates, narrowed by client keys, promoter, product and status, from
// rprestamosfinanciera, with dates shown day first and amounts with thousands separators, in the grid and in
// "prestamosfinanciera.csv".
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgPrestamosFinanciera : public wxDialog
{
public:
    explicit dlgPrestamosFinanciera(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* FechaInicial() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }

private:
    std::string Query() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxDatePickerCtrl* m_desde;
    wxDatePickerCtrl* m_hasta;
    wxTextCtrl* m_claveDesde;
    wxTextCtrl* m_claveHasta;
    wxOwnerDrawnComboBox* m_promotor;
    wxOwnerDrawnComboBox* m_producto;
    wxOwnerDrawnComboBox* m_estatus;
    long m_clienteId = 0; // what the key lookups find; the report reads the keys as typed
};
