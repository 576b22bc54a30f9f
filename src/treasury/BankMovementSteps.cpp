// The shared steps of the bank movement dialogs on CatalogoChequeras, the pending-item functions and sgrupoactual.
#include "treasury/BankMovementSteps.h"
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "clients/ExpedienteControls.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cChequera.h"
#include "model/cCliente.h"

// Carries out the steps shared by the bank movement dialogs: it settles on a checkbook and
// refreshes its balance, reads a client's waiting items, composes the concept text and builds the
// box of text fields. Database reads go through the one session result, so rows are copied out
// before SetSessionResult(nullptr) lets go of it. LoadBankPending lets a failure reach its caller,
// while FindBankChequera and BankClientConcept catch theirs with RunGuarded.
const char* const kMovimientoSinPoliza = "Movimiento sin poliza, Verifique !!!";
const char* const kChequeraNoEncontrada = "No se encontro la chequera, Verifique !!!";

std::string TrimmedRight(const wxString& text)
{
    // Trim changes the string it is called on, hence the copy; leading blanks stay, so "  12 "
    // gives "  12".
    wxString copy = text;
    return ToLatin1CString(copy.Trim(true));
}

int32_t FindBankChequera(const wxString& cuenta, int32_t chequeraID, wxOwnerDrawnComboBox* list, wxTextCtrl* saldo)
{
    int32_t found = 0;
    if (chequeraID > 0) {
        // An id that the catalogue lacks gives 0; cuenta is not tried instead. count() is used
        // because operator[] would add an empty checkbook.
        if (CatalogoChequeras.count(chequeraID)) found = chequeraID;
    } else {
        const std::string numero = ToLatin1CString(cuenta);
        for (const auto& entry : CatalogoChequeras)
            if (numero == entry.second.NoCuenta) found = entry.first;
    }
    if (found <= 0) return 0;
    LogLine("Fijando Chequera ID " + std::to_string(found));
    // A reference, so Load refreshes the catalogue's own entry for its other readers too.
    cChequera& chequera = CatalogoChequeras[found];
    ShowChoiceText(list, FromLatin1(chequera.NoCuenta));
    if (!RunGuarded([&] { chequera.Load(); })) return 0;
    saldo->ChangeValue(AmountToText(chequera.SaldoActual));
    return found;
}

wxString BankPendingRow::Text() const
{
    // Starting from a wxString makes each + a concatenation; a loan of product P with number 7
    // reads "*P 7 " and then the amount.
    return wxString(prestamo ? "*" : "-") + producto + " " + numero + " " + AmountToText(importe);
}

std::vector<BankPendingRow> LoadBankPending(const std::string& command)
{
    LogLine(command);
    RunCommand(command, Echo::None);
    std::vector<BankPendingRow> rows;
    const int columns = ResultColumns();
    for (int r = 0; r < ResultRows(); ++r) {
        BankPendingRow row;
        row.producto = ResultString(r, 0);
        row.prestamo = ResultInt(r, 1) != 0;
        row.numero = ResultString(r, 2);
        row.importe = ParseAmount(ResultString(r, 3)).Valor;
        row.contratoId = ResultInt(r, 4);
        // A result of six columns has its loan id in cell 5; with five columns that cell does not
        // exist and the id stays 0.
        row.prestamoId = columns > 5 ? ResultInt(r, 5) : 0;
        rows.push_back(row);
    }
    SetSessionResult(nullptr);
    return rows;
}

wxString BankClientConcept(const wxString& prefix, long clienteId, const wxString& beneficiario, const wxString& middle)
{
    cCliente cliente;
    cliente.Clear();
    cliente.ClienteID = static_cast<int32_t>(clienteId);
    wxString grupoClave, grupoNombre;
    const std::string grupo = FormatCommand("SELECT * from sgrupoactual(%li);", clienteId);
    RunGuarded([&] {
        cliente.Load();
        LogLine(grupo);
        RunCommand(grupo, Echo::None);
        // A client without a group leaves both texts empty, and the concept then ends in the
        // single separating blank.
        if (ResultRows() > 0) {
            grupoClave = ResultString(0, 1);
            grupoNombre = ResultString(0, 2);
        }
        SetSessionResult(nullptr);
    });
    wxString payee = beneficiario;
    // With prefix "Dep ", key "C1", payee "Ana ", middle " / " and group "G2", "Norte", the result
    // is "Dep C1   Ana / G2 Norte".
    return prefix + FromLatin1(cliente.Clave).Trim() + "   " + payee.Trim() + middle + grupoClave + " " + grupoNombre;
}

BankTexts AddBankTextsBox(wxDialog* dialog, wxSizer* top, int cantidadId)
{
    BankTexts t;
    auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
    wxWindow* texts = box->GetStaticBox();
    // Four columns hold two caption and field pairs per row.
    auto* grid = new wxFlexGridSizer(4);
    t.beneficiario = MakeExpedienteField(texts, 65, 66, FieldLook::Plain, wxTE_MULTILINE);
    t.saldoBancos = MakeExpedienteField(texts, 20, 21, FieldLook::ReadOnly, wxTE_RIGHT);
    t.concepto = MakeExpedienteField(texts, 65, 66, FieldLook::Plain, wxTE_MULTILINE);
    grid->Add(new wxStaticText(texts, wxID_ANY, "Beneficiario:"), ExpedienteCell());
    grid->Add(t.beneficiario, ExpedienteCell());
    grid->Add(new wxStaticText(texts, wxID_ANY, "Saldo en Bancos"), ExpedienteCell());
    grid->Add(t.saldoBancos, ExpedienteCell());
    grid->Add(new wxStaticText(texts, wxID_ANY, "Concepto:"), ExpedienteCell());
    grid->Add(t.concepto, ExpedienteCell());
    if (cantidadId != -1) {
        t.cantidad = MakeExpedienteField(texts, 20, 21, FieldLook::Required, wxTE_RIGHT, cantidadId);
        grid->Add(new wxStaticText(texts, wxID_ANY, "Cantidad:"), ExpedienteCell());
        grid->Add(t.cantidad, ExpedienteCell());
    } else {
        // Two empty cells complete the second row, and t.cantidad stays null, so callers that pass
        // -1 must not use it.
        grid->AddSpacer(0);
        grid->AddSpacer(0);
    }
    box->Add(grid, wxSizerFlags().Border(wxALL, 2));
    top->Add(box, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 5));
    return t;
}
