// dlgGMoviBanco: the "Movimientos a cuenta de banco" window, the treasury's hub: the bank movements of a month
// (deposits and withdrawals, each with the entry that books it) for a branch, a user and a bank account; from
// it the deposit and withdrawal windows open, new or on the chosen movement, a movement is cancelled, and its
// printouts start.
#pragma once
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/pdf/ReportTables.h"
#include "common/report/ReportDialogFrame.h"

class dlgGMoviBanco : public wxDialog
{
public:
    enum { kActualizar = 0, kDepositos = 1, kRetiros = 2, kEditar = 3, kPoliza = 4, kCheque = 5, kPolizaCheque = 6,
           kCancelar = 11, kAyuda = 13, kRecibo = 14 };
    enum { ColId = 0, ColMovimiento = 6 };

    explicit dlgGMoviBanco(wxWindow* parent);

    void OnNuevo(bool retiro);
    void OnEditar();
    void OnCancelar();
    // The printouts of the selected movement.
    void OnImprime(int command);

    // The grid row of the last click, when it still lists a movement; -1 otherwise.
    int SelectedRow() const;

    ReportDialogFrame& Report() { return m_report; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxTextCtrl* Serie() const { return m_serie; }
    // The rows of the last journal-entry print: its heading (two cells) and its table (six cells).
    const ReportRows& Encabezado() const { return m_encabezado; }
    const ReportRows& Renglones() const { return m_renglones; }

private:
    // The deposit window for "DE" and "01", else the withdrawal window, on a movement (0: a new one); the list
    // is refreshed when it closes.
    void OpenMovement(bool deposito, long moviBancoID);
    void OnDClick(wxGridEvent& event);

    ReportDialogFrame m_report;
    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;
    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxTextCtrl* m_serie = nullptr;
    ReportRows m_encabezado;
    ReportRows m_renglones;
};
