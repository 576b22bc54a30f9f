// dlgMoviBanco: the "Depositos de banco" window, which registers a deposit into one of the institution's bank
// accounts together with the journal entry that books it, or corrects a stored deposit and its entry. A
// deposit to a contract ("01") funds a client's investment that waits for its funding; its contract line is
// added to the entry when the contract is chosen.
#pragma once
#include <memory>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "model/cMoviBanco.h"
#include "model/cPoliza.h"
#include "treasury/BankEntryLines.h"

class dlgMoviBanco : public wxDialog
{
public:
    enum { kGuardar = 10005, kFecha = 10009, kMov = 10010, kBuscar = 10012, kContrato = 10013, kAyuda = 10014,
           kCantidad = 10015, kInstrumento = 10016 };

    // cuenta: the bank account number chosen in the bank movements window (a new deposit's checkbook);
    // moviBancoID: the deposit to correct, 0 for a new one. A stored deposit opens on its own checkbook.
    dlgMoviBanco(wxWindow* parent, const wxString& cuenta, long moviBancoID);
    ~dlgMoviBanco() override;

    // A deposit that cannot be opened (another branch's, one without its entry, no checkbook) shows why
    // instead of the window.
    int ShowModal() override;
    const wxString& Refusal() const { return m_refusal; }

    void OnGuardar(wxCommandEvent& event);
    void OnBuscar(wxCommandEvent& event);

    const cMoviBanco& Movement() const { return m_movimiento; }
    const cPoliza& Entry() const { return m_poliza; }
    int32_t ChequeraID() const { return m_chequeraID; }
    long ClienteID() const { return m_clienteID; }
    long ContratoID() const { return m_contratoID; }
    BankEntryLines& Lines() { return *m_lines; }

    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Serie() const { return m_serie; }
    wxTextCtrl* NoDocumento() const { return m_noDocumento; }
    wxOwnerDrawnComboBox* Mov() const { return m_mov; }
    wxOwnerDrawnComboBox* Instrumento() const { return m_instrumento; }
    wxTextCtrl* Cantidad() const { return m_cantidad; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxOwnerDrawnComboBox* Contrato() const { return m_contrato; }
    wxTextCtrl* Costo() const { return m_costo; }
    wxTextCtrl* Beneficiario() const { return m_beneficiario; }
    wxTextCtrl* SaldoBancos() const { return m_saldoBancos; }
    wxTextCtrl* Concepto() const { return m_concepto; }

private:
    void BuildLayout();
    // The checkbook: the movement's own for a stored deposit, else the last whose account number is the
    // caller's; reloaded into the catalogue, its balance shown. False when none is there.
    bool FindChequera(const wxString& cuenta, int32_t chequeraID);
    void OpenStored(long moviBancoID);
    void ShowStored();
    void OnMov(wxCommandEvent& event);
    void OnInstrumento(wxCommandEvent& event);
    void OnCantidad(wxCommandEvent& event);
    void OnContrato(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    // The client fields on ("01") or off.
    void EnableClient(bool on);
    void ForgetClient();
    void FillContratos();
    // The header and the movement from the controls, before the question; raises the period's refusal.
    void TakeRecords();
    std::string InstrumentoText() const;
    std::string ConceptoText() const;

    cMoviBanco m_movimiento;
    cPoliza m_poliza;
    std::unique_ptr<BankEntryLines> m_lines;
    int32_t m_chequeraID = 0;
    long m_clienteID = 0;
    long m_contratoID = 0;
    wxString m_refusal;

    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxTextCtrl* m_serie = nullptr;
    wxTextCtrl* m_noDocumento = nullptr;
    wxOwnerDrawnComboBox* m_mov = nullptr;
    wxOwnerDrawnComboBox* m_instrumento = nullptr;
    wxTextCtrl* m_cantidad = nullptr;
    wxTextCtrl* m_clave = nullptr;
    wxOwnerDrawnComboBox* m_contrato = nullptr;
    wxTextCtrl* m_costo = nullptr;
    wxTextCtrl* m_beneficiario = nullptr;
    wxTextCtrl* m_saldoBancos = nullptr;
    wxTextCtrl* m_concepto = nullptr;
};
