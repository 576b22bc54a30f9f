// dlgMoviBancoR: the "Retiros de banco" window, which registers a withdrawal from one of the institution's bank
// accounts (a cheque, a bank commission or a transfer) together with the journal entry of type "E" that books
// it, or corrects a stored withdrawal and its entry. A cheque or a transfer may pay a client one of his savings
// withdrawals authorised for payment through the bank, or disburse one of his approved loans: the item's line
// is added to the entry when it is chosen.
#pragma once
#include <memory>
#include <vector>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cMoviBanco.h"
#include "model/cPoliza.h"
#include "treasury/BankEntryLines.h"
#include "treasury/BankMovementSteps.h"

class dlgMoviBancoR : public wxDialog
{
public:
    enum { kGuardar = 10005, kFecha = 10009, kMov = 10010, kBuscar = 10012, kRetirar = 10013, kAyuda = 10014,
           kCantidad = 10015 };

    // cuenta: the bank account number chosen in the bank movements window (a new withdrawal's checkbook);
    // moviBancoID: the withdrawal to correct, 0 for a new one. A stored withdrawal opens on its own checkbook.
    dlgMoviBancoR(wxWindow* parent, const wxString& cuenta, long moviBancoID);
    ~dlgMoviBancoR() override;

    // A withdrawal that cannot be opened (another branch's, one without its entry, no checkbook) shows why
    // instead of the window.
    int ShowModal() override;
    const wxString& Refusal() const { return m_refusal; }

    void OnGuardar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);

    const cMoviBancoR& Movement() const { return m_movimiento; }
    const cPoliza& Entry() const { return m_poliza; }
    int32_t ChequeraID() const { return m_chequeraID; }
    long ClienteID() const { return m_clienteID; }
    BankEntryLines& Lines() { return *m_lines; }

    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxOwnerDrawnComboBox* Mov() const { return m_mov; }
    wxTextCtrl* Serie() const { return m_serie; }
    wxTextCtrl* NoDocumento() const { return m_noDocumento; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxOwnerDrawnComboBox* Retirar() const { return m_retirar; }
    wxTextCtrl* Beneficiario() const { return m_beneficiario; }
    wxTextCtrl* SaldoBancos() const { return m_saldoBancos; }
    wxTextCtrl* Concepto() const { return m_concepto; }
    wxTextCtrl* Cantidad() const { return m_cantidad; }

private:
    void BuildLayout();
    // The checkbook (see FindBankChequera), shown with its balance. False when none is there.
    bool FindChequera(const wxString& cuenta, int32_t chequeraID);
    void OpenStored(long moviBancoID);
    void ShowStored();
    void OnMov(wxCommandEvent& event);
    void OnCantidad(wxCommandEvent& event);
    void OnRetirar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    // The client fields on (cheque, transfer) or off.
    void EnableClient(bool on);
    // No client chosen: the movement names no client, contract nor loan.
    void ForgetClientIds();
    void FillPendientes();
    // The header and the movement from the controls, before the question; raises the period's refusal.
    void TakeRecords();
    std::string ConceptoText() const;

    cMoviBancoR m_movimiento;
    cPoliza m_poliza;
    std::unique_ptr<BankEntryLines> m_lines;
    int32_t m_chequeraID = 0;
    long m_clienteID = 0;
    // The rows behind the entries of "Retirar de:", in list order.
    std::vector<BankPendingRow> m_pendientes;
    wxString m_refusal;

    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxOwnerDrawnComboBox* m_mov = nullptr;
    wxTextCtrl* m_serie = nullptr;
    wxTextCtrl* m_noDocumento = nullptr;
    wxTextCtrl* m_clave = nullptr;
    wxOwnerDrawnComboBox* m_retirar = nullptr;
    wxTextCtrl* m_beneficiario = nullptr;
    wxTextCtrl* m_saldoBancos = nullptr;
    wxTextCtrl* m_concepto = nullptr;
    wxTextCtrl* m_cantidad = nullptr;
};
