// dlgRMovsTesoreria: the treasury movements report ("Reporte de movimientos bancarios"): the postings of one
// month on a bank account's ledger account, for a branch or all branches, each with the account's balance
// before and after it, with "movstesoreria.pdf" and "movstesoreria.csv".
#pragma once
#include <string>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgRMovsTesoreria : public wxDialog
{
public:
    explicit dlgRMovsTesoreria(wxWindow* parent);

    // The ledger account the account list's checkbook books (the last of that number in id order); the one
    // found before when none matches.
    const std::string& CuentaContable();

    ReportDialogFrame& Report() { return m_report; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxCheckBox* OrdenCheque() const { return m_ordenCheque; }

private:
    ReportDialogFrame m_report;
    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;
    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxCheckBox* m_ordenCheque = nullptr;
    std::string m_cuentaContable;
};
