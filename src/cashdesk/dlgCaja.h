// dlgCaja: "Registro de movimientos", the teller's window for one client's cash transaction at a time: the
// client search, the operation windows that add items to the pending transaction, the enquiries, the folio
// reprint and cancellation, the list of pending items with their totals, the cash count grids, and the
// registration of the whole transaction to the cash box or to a bank account.
#pragma once
#include <cstdint>
#include <string>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "cashdesk/ConteoCaja.h"
#include "common/cFecha.h"
#include "model/cTransaccion.h"

class dlgCaja : public wxDialog
{
public:
    enum {
        kBuscar = 10005,
        kDeposito = 10006,
        kRetiro = 10007,
        kCancelar = 10009,
        kFoto = 10010,
        kVerPrestamos = 10012,
        kVerHaberes = 10013,
        kRegistrar = 10014,
        kReimprimir = 10015,
        kAyuda = 10017
    };
    // The count grids' columns.
    enum { ColPiezas = 0, ColValor, ColCantidad, ColInstrumento };

    explicit dlgCaja(wxWindow* parent);

    // Back to an empty window: count grids refilled, movement grid emptied, boxes emptied, no account picked,
    // the next folio, today's date, the focus in the key. The key, the client and the pending items are the
    // callers'.
    void ResetTransaction();
    // The movement grid and the three totals, from the pending items.
    void RefreshMovements();
    // Both count grids: cheque and transfer rows, then a row per denomination of the instrument catalogue.
    void FillCountGrids();
    // A changed cell of any grid: a negative count is refused and emptied, then both count grids and the
    // four count boxes are recomputed.
    void RecountCash(wxGridEvent& event);
    // The cash-count lines of PendingTabulation and the transaction's Efectivo, from the count grids.
    void BuildTabulation();

    void OnBuscar(wxCommandEvent& event);
    void OnDeposito(wxCommandEvent& event);
    void OnRetiro(wxCommandEvent& event);
    void OnCancelar(wxCommandEvent& event);
    void OnVerPrestamos(wxCommandEvent& event);
    void OnVerHaberes(wxCommandEvent& event);
    void OnReimprimir(wxCommandEvent& event);
    void OnFoto(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    // F10: checks, the count lines, "Registrar ?", then one database transaction (on a bank account also the
    // offsetting withdrawal, the journal entry and the bank movement), the folio, its print and a reset.
    void OnRegistrar(wxCommandEvent& event);

    long ClienteID() const { return m_clienteID; }
    // The key of the window's client as the search found it (empty without a client).
    const wxString& ClaveCliente() const { return m_claveCliente; }
    cTransaccion& Transaccion() { return m_transaccion; }
    // The date a transaction takes: the picker's.
    cFecha FechaOperacion() const;

    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* Segundo() const { return m_segundo; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxTextCtrl* Folio() const { return m_folio; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    wxGrid* Movimientos() const { return m_movimientos; }
    wxGrid* Recibido() const { return m_recibido; }
    wxGrid* Cambio() const { return m_cambio; }
    wxOwnerDrawnComboBox* Cuenta() const { return m_cuenta; }
    wxTextCtrl* DepositosMes() const { return m_depositosMes; }
    wxTextCtrl* Ide() const { return m_ide; }
    wxTextCtrl* Depositos() const { return m_depositos; }
    wxTextCtrl* Retiros() const { return m_retiros; }
    wxTextCtrl* Total() const { return m_total; }
    wxTextCtrl* RecibidoTotal() const { return m_recibidoTotal; }
    wxTextCtrl* Entregado() const { return m_entregado; }
    wxTextCtrl* EfectivoNeto() const { return m_efectivoNeto; }
    wxTextCtrl* CambioTotal() const { return m_cambioTotal; }

private:
    void BuildLayout();
    wxGrid* MakeGrid(int columns);
    void FillCountGrid(wxGrid* grid);
    // The client of a key (upper-cased) into the window; false when fclientexclave has no row for it.
    bool LoadClient(const wxString& key);
    void ClearClient();
    // The month's cash deposits and IDE of the window's client, then the notices in force.
    void ShowClientExtras();
    void ShowMonthlyCash();
    void ShowNotices();
    // The enquiry and cancellation rights; shows the refusal.
    bool Allowed(int module);
    // The F4 and F5 client check; shows the refusal.
    bool HasClient();
    // The count grids' texts, and the count class's results written back.
    ConteoCaja ReadCount() const;
    void ShowCount(const ConteoCaja& conteo, const ConteoCaja::Cajas& cajas);
    // Steps of the registration inside its database transaction, each raising its refusal.
    void RegisterToBank(const wxString& cuenta, const cFecha& fecha);
    void LinkBankMovement();
    // After the commit: the folio box, the receipts, and the window emptied for the next client.
    void FinishRegistration(const cFecha& fecha);

    long m_clienteID = 0;
    wxString m_claveCliente;
    cTransaccion m_transaccion;
    int32_t m_moviBancoID = 0; // the bank movement of a registration to a bank account

    wxTextCtrl* m_clave = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxTextCtrl* m_segundo = nullptr;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxTextCtrl* m_folio = nullptr;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_movimientos = nullptr;
    wxGrid* m_recibido = nullptr;
    wxGrid* m_cambio = nullptr;
    wxOwnerDrawnComboBox* m_cuenta = nullptr;
    wxTextCtrl* m_depositosMes = nullptr;
    wxTextCtrl* m_ide = nullptr;
    wxTextCtrl* m_depositos = nullptr;
    wxTextCtrl* m_retiros = nullptr;
    wxTextCtrl* m_total = nullptr;
    wxTextCtrl* m_recibidoTotal = nullptr;
    wxTextCtrl* m_entregado = nullptr;
    wxTextCtrl* m_efectivoNeto = nullptr;
    wxTextCtrl* m_cambioTotal = nullptr;

    wxDECLARE_EVENT_TABLE();
};
