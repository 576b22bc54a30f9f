// dlgConciliacion: the "Conciliación de cuenta de banco" window: the movements of one bank account in one month
// with their reconciled marks, the opening balance, the sums of the marked deposits and withdrawals and the
// resulting balance; the marks changed are registered, and the list is printed in "conciliacion.pdf".
#pragma once
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgConciliacion : public wxDialog
{
public:
    enum { kActualizar = 0, kRegistrar = 1, kPdf = 2, kAyuda = 10 };
    enum { ColId = 0, ColDebe = 8, ColHaber = 9, ColMarca = 10, ColSaldoInicial = 11 };

    explicit dlgConciliacion(wxWindow* parent);

    // The mark a row shows now (the user's tick, or the fill's).
    bool Marked(int row) const;
    // Ticks or unticks a row as a click on its check box does.
    void SetMarked(int row, bool marked);

    void OnRegistrar();
    void OnPdf();

    ReportDialogFrame& Report() { return m_report; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxTextCtrl* Serie() const { return m_serie; }
    wxCheckBox* OrdenCheque() const { return m_ordenCheque; }
    wxTextCtrl* SaldoInicial() const { return m_saldoInicial; }
    wxTextCtrl* Depositos() const { return m_depositos; }
    wxTextCtrl* Retiros() const { return m_retiros; }
    wxTextCtrl* SaldoFinal() const { return m_saldoFinal; }

private:
    void AfterFill();
    // The sums of the marked rows and the final balance, shown.
    void Recompute();

    ReportDialogFrame m_report;
    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;
    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxTextCtrl* m_serie = nullptr;
    wxCheckBox* m_ordenCheque = nullptr;
    wxTextCtrl* m_saldoInicial = nullptr;
    wxTextCtrl* m_depositos = nullptr;
    wxTextCtrl* m_retiros = nullptr;
    wxTextCtrl* m_saldoFinal = nullptr;
    double m_inicial = 0;
    // The mark each row has in the database: the fill's, then what Registrar wrote.
    std::vector<bool> m_stored;
};
