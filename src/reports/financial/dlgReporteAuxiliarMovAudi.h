// dlgReporteAuxiliarMovAudi: the "Auxiliar de Movimientos para Auditoria" window: every journal line of a range
// of accounts between two dates, with its reference, concept and branch, for a branch (or all), with
// "auxiliarmovimientos.csv" (the name the auxiliary movements report writes too, with other columns).
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportDialogFrame.h"

class dlgReporteAuxiliarMovAudi : public wxDialog
{
public:
    explicit dlgReporteAuxiliarMovAudi(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* CuentaInicial() const { return m_cuentaInicial; }
    wxOwnerDrawnComboBox* CuentaFinal() const { return m_cuentaFinal; }
    wxDatePickerCtrl* FechaInicial() const { return m_fechaInicial; }
    wxDatePickerCtrl* FechaFinal() const { return m_fechaFinal; }

    static constexpr int kBuscarInicial = 10011;
    static constexpr int kBuscarFinal = 10012;

private:
    std::string Query() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_cuentaInicial;
    wxOwnerDrawnComboBox* m_cuentaFinal;
    wxDatePickerCtrl* m_fechaInicial;
    wxDatePickerCtrl* m_fechaFinal;
};
