// dlgMoviBancoR: the "Retiros de banco" window, which registers a withdrawal from one of the institution's bank
// accounts (a cheque, a bank commission or a transfer) together with the journal entry of type "E" that books
// it, or corrects a stored withdrawal and its entry. A cheque or a transfer may pay a client one of his savings
// withdrawals authorised for payment through the bank, or disburse one of his approved loans: the item's line
// is added to the entry when it is chosen.
#pragma once
#include <string>
#include <vector>
#include <wx/odcombo.h>
#include "model/cMoviBanco.h"
#include "treasury/BankMovementDialog.h"
#include "treasury/BankMovementSteps.h"

class dlgMoviBancoR : public BankMovementDialog
{
public:
    enum { kRetirar = 10013 };

    // cuenta: the bank account number chosen in the bank movements window (a new withdrawal's checkbook);
    // moviBancoID: the withdrawal to correct, 0 for a new one. A stored withdrawal opens on its own checkbook.
    dlgMoviBancoR(wxWindow* parent, const wxString& cuenta, long moviBancoID);
    ~dlgMoviBancoR() override;

    void OnGuardar(wxCommandEvent& event) override;
    void OnBuscar(wxCommandEvent& event) override;

    const cMoviBancoR& Movement() const { return m_movimiento; }

    wxOwnerDrawnComboBox* Retirar() const { return m_retirar; }

private:
    void BuildLayout();
    void OpenStored(long moviBancoID) override;
    void ShowStored() override;
    std::string BankReference() const override;
    void OnMov(wxCommandEvent& event);
    void OnCantidad(wxCommandEvent& event);
    void OnRetirar(wxCommandEvent& event);
    // The client fields on (cheque, transfer) or off.
    void EnableClient(bool on);
    // No client chosen: the movement names no client, contract nor loan.
    void ForgetClientIds();
    void FillPendientes();
    // The header and the movement from the controls, before the question; raises the period's refusal.
    void TakeRecords();

    cMoviBancoR m_movimiento;
    // The rows behind the entries of "Retirar de:", in list order.
    std::vector<BankPendingRow> m_pendientes;
    // The entry of "Retirar de:" last taken into the movement, shown again when a pick is refused.
    wxString m_elegido;

    wxOwnerDrawnComboBox* m_retirar = nullptr;
};
