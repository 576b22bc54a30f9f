// BankMovementDialog: what the bank deposit and withdrawal windows are alike in: the checkbook, the entry that
// books the movement and its lines, the header fields, the client's key, the texts under them, how a stored
// movement opens (or why it cannot), and the entry's and movement's fields the save takes from the window.
// Each window keeps its own class, its movement record, its own lists and its save.
#pragma once
#include "model/cChequera.h"
#include "model/cMoviBanco.h"
#include "model/cPoliza.h"
#include "treasury/BankEntryLines.h"
#include "treasury/BankMovementSteps.h"
#include <cstdint>
#include <memory>
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

class BankMovementDialog : public wxDialog
{
public:
    enum { kGuardar = 10005, kFecha = 10009, kMov = 10010, kBuscar = 10012, kAyuda = 10014, kCantidad = 10015 };

    ~BankMovementDialog() override;

    // A movement that cannot be opened (another branch's, one without its entry, no checkbook) shows why
    // instead of the window.
    int ShowModal() override;
    const wxString &Refusal() const { return m_refusal; }

    virtual void OnGuardar(wxCommandEvent &event) = 0;
    virtual void OnBuscar(wxCommandEvent &event) = 0;

    const cPoliza &Entry() const { return m_poliza; }
    int32_t ChequeraID() const { return m_chequeraID; }
    long ClienteID() const { return m_clienteID; }
    BankEntryLines &Lines() { return *m_lines; }

    wxOwnerDrawnComboBox *Cuenta() const { return m_cuenta; }
    wxDatePickerCtrl *Fecha() const { return m_fecha; }
    wxTextCtrl *Serie() const { return m_serie; }
    wxTextCtrl *NoDocumento() const { return m_noDocumento; }
    wxOwnerDrawnComboBox *Mov() const { return m_mov; }
    wxTextCtrl *Cantidad() const { return m_cantidad; }
    wxTextCtrl *Clave() const { return m_clave; }
    wxTextCtrl *Beneficiario() const { return m_beneficiario; }
    wxTextCtrl *SaldoBancos() const { return m_saldoBancos; }
    wxTextCtrl *Concepto() const { return m_concepto; }

protected:
    explicit BankMovementDialog(wxWindow *parent, const wxString &title);

    // Called by the window's constructor once its layout is built: the stored movement (OpenStored), or a new
    // one on the last checkbook with the caller's account number, its bank line started; then fitted, centred
    // and "Concepto:" focused.
    void Open(const wxString &cuenta, long moviBancoID);
    virtual void OpenStored(long moviBancoID) = 0;
    // The stored movement shown once it and its checkbook opened.
    virtual void ShowStored() = 0;
    // The reference a new bank line starts with.
    virtual std::string BankReference() const = 0;
    // The stored movement and its entry loaded, its checkbook found and the movement shown, or m_refusal says
    // why not.
    template <class Movement> void OpenStoredMovement(Movement &movimiento, long moviBancoID)
    {
        m_refusal = OpenBankMovement(movimiento, m_poliza, *m_lines, moviBancoID);
        if (!m_refusal.empty())
            return;
        if (!FindChequera(wxString(), movimiento.ChequeraID))
            return;
        ShowStored();
    }
    // The checkbook: the movement's own for a stored movement, else the last whose account number is the
    // caller's; reloaded into the catalogue, its balance shown. False (and the refusal set) when none is there.
    bool FindChequera(const wxString &cuenta, int32_t chequeraID);

    // The layout: the save tool, then a box with a grid of so many columns; the window creates its controls
    // over area and adds them with Pair. FinishLayout puts the box in, the texts under it (with "Cantidad:"
    // when cantidadId is not -1), the entry's lines (deposit: their reference column on), the keys F10, F3
    // and F1, and binds save, search and help.
    struct BankGrid
    {
        wxBoxSizer *top;
        wxStaticBoxSizer *box;
        wxWindow *area;
        wxFlexGridSizer *grid;
        // A caption right-aligned and its control.
        void Pair(const char *caption, wxWindow *control) const;
        void Pair(const char *caption, wxSizer *control) const;
    };
    BankGrid BeginLayout(int columns);
    void FinishLayout(const BankGrid &layout, int cantidadId, bool deposit);
    // "Cuenta:" (off) and "Fecha:" (today); "Serie:" (the login's, read-only) and "No.:". The window may
    // create a control of its own between the two.
    void MakeCuentaFecha(wxWindow *area);
    void MakeSerieNoDocumento(wxWindow *area);
    // "Clave:" with its search tool beside it.
    wxSizer *MakeClave(wxWindow *area);

    std::string ConceptoText() const;
    // The entry's header (a new one numbered as tipo) and the movement's shared fields from the window, before
    // the question; raises the period's refusal.
    void TakeSharedRecords(cMoviBancoBase &movimiento, const char *tipo);
    // The checkbook's balance as the database now keeps it, for the windows that list it.
    cChequera &ReloadChequera();

    cPoliza m_poliza;
    std::unique_ptr<BankEntryLines> m_lines;
    int32_t m_chequeraID = 0;
    long m_clienteID = 0;
    wxString m_refusal;

    wxOwnerDrawnComboBox *m_cuenta = nullptr;
    wxDatePickerCtrl *m_fecha = nullptr;
    wxTextCtrl *m_serie = nullptr;
    wxTextCtrl *m_noDocumento = nullptr;
    wxOwnerDrawnComboBox *m_mov = nullptr;
    wxTextCtrl *m_cantidad = nullptr;
    wxTextCtrl *m_clave = nullptr;
    wxTextCtrl *m_beneficiario = nullptr;
    wxTextCtrl *m_saldoBancos = nullptr;
    wxTextCtrl *m_concepto = nullptr;

private:
    void OnAyuda(wxCommandEvent &event);
};
