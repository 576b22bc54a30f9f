// dlgChequera: the "Chequera" window, which registers a new bank account of the institution or changes one:
// its branch, account number, bank, ledger account, start date and opening balance. The current and reconciled
// balances and the cheque counter are the database's: shown, never written.
#pragma once
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cChequera.h"

class dlgChequera : public wxDialog
{
public:
    // position -1 (or one CatalogoChequeras has no checkbook at) a new checkbook; 0 or more the checkbook at
    // that position of the catalogue in id order (the list's row).
    dlgChequera(wxWindow* parent, int position);

    void OnGuardar(wxCommandEvent& event);

    const cChequera& Record() const { return m_chequera; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxTextCtrl* NoCuenta() const { return m_noCuenta; }
    wxTextCtrl* Banco() const { return m_banco; }
    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxDatePickerCtrl* FechaInicio() const { return m_fechaInicio; }
    wxTextCtrl* SaldoInicial() const { return m_saldoInicial; }
    wxTextCtrl* SaldoActual() const { return m_saldoActual; }
    wxTextCtrl* NoCheque() const { return m_noCheque; }
    wxTextCtrl* SaldoConciliado() const { return m_saldoConciliado; }

private:
    void BuildLayout(bool stored);
    void ShowRecord();
    void OnSucursal(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);
    void OnFecha(wxDateEvent& event);
    void OnAyuda(wxCommandEvent& event);

    cChequera m_chequera;
    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxTextCtrl* m_noCuenta = nullptr;
    wxTextCtrl* m_banco = nullptr;
    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxDatePickerCtrl* m_fechaInicio = nullptr;
    wxTextCtrl* m_saldoInicial = nullptr;
    wxTextCtrl* m_saldoActual = nullptr;
    wxTextCtrl* m_noCheque = nullptr;
    wxTextCtrl* m_saldoConciliado = nullptr;
};
