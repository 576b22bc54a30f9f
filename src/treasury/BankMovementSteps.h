// BankMovementSteps: what the bank deposit and withdrawal dialogs do alike around their movement: find and
// reload the checkbook, open a stored movement with its entry (or say why not), read the client's items that
// wait for the bank, and write the concept of a client's movement.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/ZelvoError.h"
#include "model/cPoliza.h"
#include "treasury/BankEntryLines.h"

// A field's text without trailing blanks, in Latin-1.
std::string TrimmedRight(const wxString& text);

// The checkbook of a movement: chequeraID when given (a stored movement's own), else the last in id order whose
// account number is cuenta; reloaded into CatalogoChequeras, its account number shown in the list and its
// current balance in the field. 0 when there is none or it cannot be reloaded.
int32_t FindBankChequera(const wxString& cuenta, int32_t chequeraID, wxOwnerDrawnComboBox* list, wxTextCtrl* saldo);
extern const char* const kChequeraNoEncontrada; // "No se encontro la chequera, Verifique !!!"

extern const char* const kMovimientoSinPoliza; // "Movimiento sin poliza, Verifique !!!"

// Loads a stored movement and its entry into MovimientosPoliza; returns why it cannot be opened ("" when it
// can): unknown, without its entry (saved, it would be written a second time), or of another branch (the save
// stamps the session's branch and period).
template <class Movement>
wxString OpenBankMovement(Movement& movimiento, cPoliza& poliza, BankEntryLines& lines, long id)
{
    MovimientosPoliza.clear();
    const bool loaded = RunGuarded([&] {
        movimiento.MoviBancoID = static_cast<int32_t>(id);
        movimiento.Load();
        if (movimiento.NotFound) return;
        poliza.LoadByMovimiento(movimiento.MoviBancoID);
    });
    if (!loaded || movimiento.NotFound) return "No se encontro el movimiento, Verifique !!!";
    if (poliza.NotFound || !lines.BankLine()) {
        MovimientosPoliza.clear();
        return kMovimientoSinPoliza;
    }
    if (poliza.SucursalID != gSucursalID) return "El movimiento pertenece a otra sucursal, no puede modificarse";
    return wxString();
}

// One row of a client's items that wait for the bank (scontratopendientededeposito, scontratopendientedepago):
// product, loan mark, contract or loan number, amount, contract id and loan id (0 where the function has none).
struct BankPendingRow
{
    bool prestamo = false;
    wxString producto;
    wxString numero;
    double importe = 0;
    long contratoId = 0;
    long prestamoId = 0;

    // The text of its list entry: "*" for a loan or "-", the product, the number and the amount.
    wxString Text() const;
};

// Runs the command (echoed bare) and reads its rows. Raises on a failed command.
std::vector<BankPendingRow> LoadBankPending(const std::string& command);

// The concept of a client's movement: prefix, the client's key, three blanks, the payee without trailing
// blanks, middle, then the key and name of his current group (sgrupoactual), one blank between.
wxString BankClientConcept(const wxString& prefix, long clienteId, const wxString& beneficiario, const wxString& middle);

// The box under the movement's fields: "Beneficiario:", "Saldo en Bancos" (the checkbook's balance, read-only),
// "Concepto:" and, when cantidadId is not -1, "Cantidad:" (the withdrawal's amount) beside it.
struct BankTexts
{
    wxTextCtrl* beneficiario = nullptr;
    wxTextCtrl* saldoBancos = nullptr;
    wxTextCtrl* concepto = nullptr;
    wxTextCtrl* cantidad = nullptr;
};
BankTexts AddBankTextsBox(wxDialog* dialog, wxSizer* top, int cantidadId = -1);

// The save of a movement with the entry that books it, in one transaction: takeRecords fills the header and the
// movement from the window (raising the period's refusal) before "Registrar ?"; a new entry is inserted with
// its lines and then the movement, which points at the bank line; a loaded one is updated after the movement.
// A refusal is shown and rolled back, and the movement and the entry are put back as they were, so a retry
// writes the whole movement again. True when committed.
template <class Movement>
bool SaveBankMovement(Movement& movimiento, cPoliza& poliza, BankEntryLines& lines,
                      const std::function<void()>& takeRecords)
{
    const Movement before = movimiento;
    const BankEntryLines::Snapshot entry = lines.Take();
    if (!RunGuarded(takeRecords)) return false;
    if (!AskRegistrar()) return false;
    LogLine("Registrar Poliza");
    const bool saved = RunGuarded([&] {
        BeginTransaction();
        if (poliza.NotFound) {
            LogLine(" Dando de alta poliza");
            poliza.Insert();
            LogLine(" Danto de alta movibanco ");
            const cMoviPoliza* bank = lines.BankLine();
            if (!bank) ::Raise(kMovimientoSinPoliza);
            LogLine("Valor del Debe " + std::to_string(bank->Cargo));
            movimiento.MoviPolizaCargoID = bank->Cargo > 0 ? bank->MoviPolizaID : 0;
            movimiento.MoviPolizaAbonoID = bank->Cargo > 0 ? 0 : bank->MoviPolizaID;
            LogLine(" Valor de polizaid " + std::to_string(poliza.PolizaID));
            movimiento.PolizaID = poliza.PolizaID;
            movimiento.Modified = 1;
            movimiento.Insert();
        } else {
            LogLine("MovimientoID " + std::to_string(movimiento.MoviBancoID));
            movimiento.Modified = 1;
            movimiento.Update();
            // The entry goes with the movement even when only a line changed (the amount moves the bank line
            // alone): its header, lines and balance check run in this transaction.
            poliza.Modified = 1;
            poliza.Update();
        }
        CommitTransaction();
    });
    if (!saved) {
        movimiento = before;
        lines.Restore(entry);
    }
    return saved;
}
