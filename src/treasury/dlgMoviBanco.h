// dlgMoviBanco: the "Depositos de banco" window, which registers a deposit into one of the institution's bank
// accounts together with the journal entry that books it, or corrects a stored deposit and its entry. A
// deposit to a contract ("01") funds a client's investment that waits for its funding; its contract line is
// added to the entry when the contract is chosen, and updated when it is chosen again.
#pragma once
#include <string>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cMoviBanco.h"
#include "treasury/BankMovementDialog.h"

class dlgMoviBanco : public BankMovementDialog
{
public:
    enum { kContrato = 10013, kInstrumento = 10016 };

    // cuenta: the bank account number chosen in the bank movements window (a new deposit's checkbook);
    // moviBancoID: the deposit to correct, 0 for a new one. A stored deposit opens on its own checkbook.
    dlgMoviBanco(wxWindow* parent, const wxString& cuenta, long moviBancoID);
    ~dlgMoviBanco() override;

    void OnGuardar(wxCommandEvent& event) override;
    void OnBuscar(wxCommandEvent& event) override;

    const cMoviBanco& Movement() const { return m_movimiento; }
    long ContratoID() const { return m_contratoID; }

    wxOwnerDrawnComboBox* Instrumento() const { return m_instrumento; }
    wxOwnerDrawnComboBox* Contrato() const { return m_contrato; }
    wxTextCtrl* Costo() const { return m_costo; }

private:
    void BuildLayout();
    void OpenStored(long moviBancoID) override;
    void ShowStored() override;
    std::string BankReference() const override;
    void OnMov(wxCommandEvent& event);
    void OnInstrumento(wxCommandEvent& event);
    void OnCantidad(wxCommandEvent& event);
    void OnContrato(wxCommandEvent& event);
    // The client fields on ("01") or off.
    void EnableClient(bool on);
    void ForgetClient();
    // The chosen contract, and the movement's client and contract, back to none.
    void ForgetMovementContract();
    void FillContratos();
    // The header and the movement from the controls, before the question; raises the period's refusal.
    void TakeRecords();
    std::string InstrumentoText() const;

    cMoviBanco m_movimiento;
    long m_contratoID = 0;
    // The entry of "Contrato:" m_contratoID came from, shown again when a second pick is refused.
    wxString m_elegido;
    // The key of the contract's line in the entry, which each pick updates; -1 before the first.
    int m_lineaContrato = -1;

    wxOwnerDrawnComboBox* m_instrumento = nullptr;
    wxOwnerDrawnComboBox* m_contrato = nullptr;
    wxTextCtrl* m_costo = nullptr;
};
