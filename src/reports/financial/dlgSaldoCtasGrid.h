// dlgSaldoCtasGrid: the "Reporte de saldos de cuentas" window: the closing balance of every postable account
// for a branch (or all) and a fiscal period, with their sum, "saldoctas.pdf" and "saldoctas.csv"; a double
// click opens the account's ledger.
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgSaldoCtasGrid : public wxDialog
{
public:
    explicit dlgSaldoCtasGrid(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_sucursal;
    wxTextCtrl* m_ejercicio;
    wxTextCtrl* m_periodo;
};
