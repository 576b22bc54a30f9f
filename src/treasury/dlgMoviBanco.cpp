// dlgMoviBanco on cMoviBanco (imovibanco / umovibanco) and the entry that books it (cPoliza), written in one
// transaction; the lines are edited in BankEntryLines.
#include "treasury/dlgMoviBanco.h"
#include <string>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "treasury/BankMovementSteps.h"

namespace {
const char* const kEfectivo = "EFECTIVO";
const char* const kTransferencia = "TRANSFERENCIA";
const char* const kCheque = "CHEQUE O DOCUMENTOS";


std::string PendingCommand(long clienteId)
{
    return FormatCommand("SELECT * from scontratopendientededeposito(%li);", clienteId);
}
} // namespace

dlgMoviBanco::dlgMoviBanco(wxWindow* parent, const wxString& cuenta, long moviBancoID)
    : BankMovementDialog(parent, "Depositos de banco")
{
    BuildLayout();
    Open(cuenta, moviBancoID);
}

dlgMoviBanco::~dlgMoviBanco() = default;

void dlgMoviBanco::BuildLayout()
{
    const BankGrid layout = BeginLayout(8);
    wxWindow* area = layout.area;
    MakeCuentaFecha(area);
    MakeSerieNoDocumento(area);
    layout.Pair("Cuenta:", m_cuenta);
    layout.Pair("Fecha:", m_fecha);
    layout.Pair("Serie:", m_serie);
    layout.Pair("No.:", m_noDocumento);

    wxArrayString tipos;
    tipos.Add("DE Deposito");
    tipos.Add("01 Deposito a Contrato");
    m_mov = MakeExpedienteList(area, kMov, 190, tipos);
    wxArrayString instrumentos;
    instrumentos.Add(kEfectivo);
    instrumentos.Add(kTransferencia);
    instrumentos.Add(kCheque);
    m_instrumento = MakeExpedienteList(area, kInstrumento, 190, instrumentos);
    m_cantidad = MakeExpedienteField(area, 20, 21, FieldLook::Required, wxTE_RIGHT, kCantidad);
    layout.Pair("Mov:", m_mov);
    layout.Pair("Instrumento:", m_instrumento);
    layout.Pair("Cantidad:", m_cantidad);
    layout.grid->AddSpacer(0);
    layout.grid->AddSpacer(0);

    wxSizer* clave = MakeClave(area);
    m_contrato = MakeExpedienteList(area, kContrato, 220, wxArrayString());
    m_costo = MakeExpedienteField(area, 15, 11, FieldLook::Plain, wxTE_RIGHT, kCantidad);
    layout.Pair("Clave:", clave);
    layout.Pair("Contrato:", m_contrato);
    layout.Pair("Costo:", m_costo);
    layout.grid->AddSpacer(0);
    layout.grid->AddSpacer(0);
    EnableClient(false);
    FinishLayout(layout, -1, true);

    Bind(wxEVT_COMBOBOX, &dlgMoviBanco::OnMov, this, kMov);
    Bind(wxEVT_COMBOBOX, &dlgMoviBanco::OnInstrumento, this, kInstrumento);
    Bind(wxEVT_COMBOBOX, &dlgMoviBanco::OnContrato, this, kContrato);
    Bind(wxEVT_TEXT, &dlgMoviBanco::OnCantidad, this, kCantidad);
}

void dlgMoviBanco::OpenStored(long moviBancoID) { OpenStoredMovement(m_movimiento, moviBancoID); }

void dlgMoviBanco::ShowStored()
{
    m_concepto->ChangeValue(FromLatin1(m_poliza.Concepto));
    const cMoviPoliza* bank = m_lines->BankLine();
    // Shown without the amount rule: the bank line keeps its reference. Whole though its commas and cents make
    // it longer than the field takes typed, or the window would show no amount for a stored deposit.
    ShowFigure(m_cantidad, AmountToText(bank->Cargo + bank->Abono));
    LogLine(std::string("Movimiento --> ") + m_movimiento.TipoMovimiento);
    const std::string tipo = m_movimiento.TipoMovimiento;
    if (tipo == "DE") ShowChoiceText(m_mov, "DE Deposito");
    if (tipo == "01") ShowChoiceText(m_mov, "01 Deposito a Contrato");
    ShowReportDate(m_fecha, m_movimiento.Fecha);
    m_noDocumento->ChangeValue(FromLatin1(m_movimiento.NoDocumento));
    m_beneficiario->ChangeValue(FromLatin1(m_movimiento.Beneficiario));
    if (m_movimiento.Importe > 0) ShowChoiceText(m_instrumento, kEfectivo);
    else if (m_movimiento.Importe == -1) ShowChoiceText(m_instrumento, kTransferencia);
    else if (m_movimiento.Importe == -2) ShowChoiceText(m_instrumento, kCheque);
    // Whole though its commas and cents make it longer than the field takes typed: blank, the next save would
    // store no cost.
    ShowFigure(m_costo, AmountToText(m_movimiento.Costo));
    m_clienteID = m_movimiento.ClienteID;
    m_contratoID = m_movimiento.ContratoID;
}

std::string dlgMoviBanco::InstrumentoText() const { return ToLatin1CString(m_instrumento->GetValue()); }

std::string dlgMoviBanco::BankReference() const { return InstrumentoText(); }

void dlgMoviBanco::EnableClient(bool on)
{
    SetControlEnabled(m_clave, on);
    SetListEnabled(m_contrato, on);
    SetControlEnabled(m_costo, on);
}

void dlgMoviBanco::ForgetClient()
{
    m_clienteID = 0;
    m_contratoID = 0;
    m_clave->ChangeValue(wxString());
    m_contrato->Clear();
    m_contrato->SetValue(wxString());
    m_beneficiario->ChangeValue(wxString());
}

void dlgMoviBanco::OnMov(wxCommandEvent&)
{
    const std::string tipo = ToLatin1CString(m_mov->GetValue()).substr(0, 2);
    if (tipo == "01") {
        EnableClient(true);
        return;
    }
    EnableClient(false);
    ForgetClient();
    // A plain deposit names no client nor contract: kept from an earlier contract choice, the save would be
    // refused.
    ForgetMovementContract();
}

void dlgMoviBanco::ForgetMovementContract()
{
    m_contratoID = 0;
    m_elegido.clear();
    AssignField(m_movimiento.ClienteID, 0, m_movimiento.Modified);
    AssignField(m_movimiento.ContratoID, 0, m_movimiento.Modified);
}

void dlgMoviBanco::OnInstrumento(wxCommandEvent&)
{
    m_lines->SetBankReference(InstrumentoText());
    m_lines->Refresh();
}

void dlgMoviBanco::OnCantidad(wxCommandEvent&)
{
    const wxString text = m_cantidad->GetValue();
    if (text.empty()) return;
    m_lines->SetBankAmounts(ParseAmount(text).Valor, 0);
    m_lines->SetBankReference(InstrumentoText());
    m_poliza.SetTipo("I");
    m_lines->Refresh();
}

void dlgMoviBanco::OnBuscar(wxCommandEvent&)
{
    // "Clave:" is off unless the deposit is to a contract.
    if (!m_clave->IsEnabled()) return;
    wxString nombre;
    const ClientKeyResult result = ClientKeyLookup(this, m_clave, m_clienteID, nullptr, &nombre);
    if (result == ClientKeyResult::NoChoice) return;
    // The contract picked for the previous client is no longer the deposit's: the save would fund it.
    ForgetMovementContract();
    switch (result) {
    case ClientKeyResult::NoChoice: return;
    case ClientKeyResult::NotFound:
        // The client shown before is no longer chosen, nor are his contracts.
        m_clave->ChangeValue("NO ENCONTRADO");
        m_beneficiario->ChangeValue(wxString());
        m_contrato->Clear();
        m_contrato->SetValue(wxString());
        return;
    case ClientKeyResult::Found: break;
    }
    m_beneficiario->ChangeValue(nombre);
    m_lines->Refresh();
    LogLine("Actualizando datos");
    ShowFirstClientNotice(m_clienteID);
    FillContratos();
}

void dlgMoviBanco::FillContratos()
{
    m_contrato->Clear();
    m_contrato->SetValue(wxString());
    wxArrayString items;
    if (!RunGuarded([&] {
            for (const BankPendingRow& row : LoadBankPending(PendingCommand(m_clienteID))) items.Add(row.Text());
        }))
        return;
    m_contrato->Append(items);
}

void dlgMoviBanco::OnContrato(wxCommandEvent&)
{
    const std::string item = ToLatin1CString(m_contrato->GetValue());
    LogLine("Producto de Ahorro " + item);
    // The contract is the entry's as the pending list reads now: an entry no longer pending names no contract,
    // never the one picked before.
    const long anterior = m_contratoID;
    const wxString anteriorTexto = m_elegido;
    ForgetMovementContract();
    const size_t blank = item.find(' ');
    if (blank == std::string::npos || blank < 1) return;
    const std::string codigo = item.substr(1, blank - 1);
    LogLine(codigo);
    const cProductoP* producto = CatalogEntry(CatalogoProductosP, codigo);
    if (!producto) {
        ShowErrorBox("No se encontro el producto de ahorro " + codigo);
        return;
    }
    LogLine(std::string(producto->Descripcion) + " " + producto->CuentaMovimiento);
    const std::string resto = item.substr(blank + 1);
    LogLine("Contrato --> " + resto);
    const long numero = std::strtol(resto.c_str(), nullptr, 10);

    long contratoId = 0;
    if (!RunGuarded([&] {
            for (const BankPendingRow& row : LoadBankPending(PendingCommand(m_clienteID)))
                if (contratoId == 0 && std::strtol(row.numero.mb_str(), nullptr, 10) == numero) contratoId = row.contratoId;
        }))
        return;
    // No longer pending: the choice is ignored.
    if (contratoId == 0) return;
    // A deposit funds one investment: a second contract's credit line would fund none, and its money would stay
    // unbooked. The same contract picked again is no second pick.
    if (anterior != 0 && anterior != contratoId) {
        m_contratoID = anterior;
        m_elegido = anteriorTexto;
        AssignField(m_movimiento.ClienteID, static_cast<int32_t>(m_clienteID), m_movimiento.Modified);
        AssignField(m_movimiento.ContratoID, static_cast<int32_t>(anterior), m_movimiento.Modified);
        m_contrato->SetValue(anteriorTexto);
        const wxString numero = anteriorTexto.AfterFirst(' ').BeforeFirst(' ');
        ShowErrorBox(wxString::FromUTF8(numero.empty() ? "Ya eligió un contrato" : "Ya eligió el contrato ") + numero +
                     wxString::FromUTF8(": un depósito abona un solo contrato, registre el otro en otro movimiento"));
        return;
    }
    m_contratoID = contratoId;
    m_elegido = m_contrato->GetValue();
    LogLine("Contrato Encontrato, Buscando saldos ...");

    const double amount = ParseAmount(m_cantidad->GetValue()).Valor;
    // One credit line per contract, with the amount typed now: a second one would unbalance the entry. A stored
    // deposit already holds it.
    if (m_lineaContrato < 0 && m_movimiento.MoviBancoID != 0)
        m_lineaContrato = m_lines->LineOn(producto->CuentaMovimiento);
    m_lineaContrato =
        m_lines->SetLine(m_lineaContrato, producto->CuentaMovimiento, 0, amount, InstrumentoText(), ConceptoText());
    m_lines->SetBankAmounts(amount, 0);
    m_poliza.SetTipo("I");

    m_concepto->ChangeValue(BankClientConcept("DEPOSITO: ", m_clienteID, m_beneficiario->GetValue(), "   "));
    AssignField(m_movimiento.ClienteID, static_cast<int32_t>(m_clienteID), m_movimiento.Modified);
    AssignField(m_movimiento.ContratoID, static_cast<int32_t>(m_contratoID), m_movimiento.Modified);
    m_lines->Refresh();
}

void dlgMoviBanco::TakeRecords()
{
    TakeSharedRecords(m_movimiento, "I");
    AssignField(m_movimiento.Costo, ParseAmount(m_costo->GetValue()).Valor, m_movimiento.Modified);
    const std::string instrumento = InstrumentoText();
    if (instrumento == kEfectivo)
        AssignField(m_movimiento.Importe, ParseAmount(m_cantidad->GetValue()).Valor, m_movimiento.Modified);
    else if (instrumento == kTransferencia)
        AssignField(m_movimiento.Importe, -1.0, m_movimiento.Modified);
    else if (instrumento == kCheque)
        AssignField(m_movimiento.Importe, -2.0, m_movimiento.Modified);
}

void dlgMoviBanco::OnGuardar(wxCommandEvent&)
{
    LogLine("ChequeraID " + std::to_string(m_chequeraID));
    LogLine("Registrando movimiento ");
    // Without them a deposit would reopen as a withdrawal, or with no instrument.
    if (m_mov->GetValue().empty()) {
        ShowErrorBox(std::string("No ha especificado el tipo de movimiento"));
        return;
    }
    if (m_instrumento->GetValue().empty()) {
        ShowErrorBox(std::string("No ha especificado el instrumento"));
        return;
    }
    if (!SaveBankMovement(m_movimiento, m_poliza, *m_lines, [this] { TakeRecords(); })) return;
    ReloadChequera();
    ShowRegistroExitoso("Mensaje");
    FinishDialog(this, wxID_CANCEL);
}
