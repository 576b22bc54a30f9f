// dlgReporteAuxiliarMov: the "Auxiliar de Movimientos" window: for a branch (or all), a range of accounts and a
// range of dates, every movement of each postable account with its balance before and after, and each
// account's totals row, with "auxiliarmov.pdf" and "auxiliarmovimientos.csv" (a blank line after each totals
// row in both files).
#pragma once
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportDialogFrame.h"

class dlgReporteAuxiliarMov : public wxDialog
{
public:
    explicit dlgReporteAuxiliarMov(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* CuentaInicial() const { return m_cuentaInicial; }
    wxOwnerDrawnComboBox* CuentaFinal() const { return m_cuentaFinal; }
    wxDatePickerCtrl* FechaInicial() const { return m_fechaInicial; }
    wxDatePickerCtrl* FechaFinal() const { return m_fechaFinal; }

    // The tools of the two account searches.
    static constexpr int kBuscarInicial = 10011;
    static constexpr int kBuscarFinal = 10012;

private:
    std::string Query() const;
    wxString Title() const;
    // The balance before and after each row, from each account's opening balance, once the rows are in.
    void RunningBalances();

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_cuentaInicial;
    wxOwnerDrawnComboBox* m_cuentaFinal;
    wxDatePickerCtrl* m_fechaInicial;
    wxDatePickerCtrl* m_fechaFinal;
};
