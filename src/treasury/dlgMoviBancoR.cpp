// dlgMoviBancoR on cMoviBancoR (imovibancor / umovibancor) and the entry that books it (cPoliza), written in one
// transaction; the lines are edited in BankEntryLines. The payouts a client waits for come from
// scontratopendientedepago.
#include "treasury/dlgMoviBancoR.h"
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

namespace {
const char* const kCheque = "CH Cheque";
const char* const kComisionUtf8 = "CO Comisión";
const char* const kTransferencia = "TR Transferencia";


std::string PendingCommand(long clienteId)
{
    return FormatCommand("SELECT * from scontratopendientedepago(%li);", clienteId);
}
} // namespace

dlgMoviBancoR::dlgMoviBancoR(wxWindow* parent, const wxString& cuenta, long moviBancoID)
    : BankMovementDialog(parent, "Retiros de banco")
{
    BuildLayout();
    Open(cuenta, moviBancoID);
}

dlgMoviBancoR::~dlgMoviBancoR() = default;

void dlgMoviBancoR::BuildLayout()
{
    const BankGrid layout = BeginLayout(10);
    wxWindow* area = layout.area;
    MakeCuentaFecha(area);
    wxArrayString tipos;
    tipos.Add(kCheque);
    tipos.Add(wxString::FromUTF8(kComisionUtf8));
    tipos.Add(kTransferencia);
    m_mov = MakeExpedienteList(area, kMov, 160, tipos);
    MakeSerieNoDocumento(area);
    layout.Pair("Cuenta:", m_cuenta);
    layout.Pair("Fecha:", m_fecha);
    layout.Pair("Mov:", m_mov);
    layout.Pair("Serie:", m_serie);
    layout.Pair("No.:", m_noDocumento);

    wxSizer* clave = MakeClave(area);
    m_retirar = MakeExpedienteList(area, kRetirar, 220, wxArrayString());
    layout.Pair("Clave:", clave);
    layout.Pair("Retirar de:", m_retirar);
    for (int i = 0; i < 6; ++i) layout.grid->AddSpacer(0);
    EnableClient(false);
    FinishLayout(layout, kCantidad, false);

    Bind(wxEVT_COMBOBOX, &dlgMoviBancoR::OnMov, this, kMov);
    Bind(wxEVT_COMBOBOX, &dlgMoviBancoR::OnRetirar, this, kRetirar);
    Bind(wxEVT_TEXT, &dlgMoviBancoR::OnCantidad, this, kCantidad);
}

void dlgMoviBancoR::OpenStored(long moviBancoID) { OpenStoredMovement(m_movimiento, moviBancoID); }

void dlgMoviBancoR::ShowStored()
{
    m_concepto->ChangeValue(FromLatin1(m_poliza.Concepto));
    const cMoviPoliza* bank = m_lines->BankLine();
    // The bank line already carries the amount, shown whole though its commas and cents make it longer than the
    // field takes typed.
    ShowFigure(m_cantidad, AmountToText(bank->Cargo + bank->Abono));
    LogLine(std::string("Movimiento --> ") + m_movimiento.TipoMovimiento);
    const std::string tipo = m_movimiento.TipoMovimiento;
    if (tipo == "CH") ShowChoiceText(m_mov, kCheque);
    if (tipo == "CO") ShowChoiceText(m_mov, wxString::FromUTF8(kComisionUtf8));
    if (tipo == "TR") ShowChoiceText(m_mov, kTransferencia);
    ShowReportDate(m_fecha, m_movimiento.Fecha);
    m_noDocumento->ChangeValue(FromLatin1(m_movimiento.NoDocumento));
    m_beneficiario->ChangeValue(FromLatin1(m_movimiento.Beneficiario));
}

// A new withdrawal's bank line starts with its document number.
std::string dlgMoviBancoR::BankReference() const { return ToLatin1CString(m_noDocumento->GetValue()); }

void dlgMoviBancoR::EnableClient(bool on)
{
    SetControlEnabled(m_clave, on);
    SetListEnabled(m_retirar, on);
}

void dlgMoviBancoR::ForgetClientIds()
{
    AssignField(m_movimiento.ClienteID, 0, m_movimiento.Modified);
    AssignField(m_movimiento.ContratoID, 0, m_movimiento.Modified);
    AssignField(m_movimiento.Dato3, 0, m_movimiento.Modified);
    m_elegido.clear();
}

void dlgMoviBancoR::OnMov(wxCommandEvent&)
{
    const std::string tipo = ToLatin1CString(m_mov->GetValue()).substr(0, 2);
    if (tipo == "CH") {
        // A number the checkbook cannot give leaves "No.:" empty; the save draws the number it stores.
        wxString numero;
        if (RunGuarded([&] {
                m_movimiento.SetNextCheque(m_chequeraID);
                numero = FromLatin1(m_movimiento.NoDocumento);
            }))
            LogLine("Cheque siguiente " + ToLatin1CString(numero));
        m_noDocumento->ChangeValue(numero);
    } else {
        m_noDocumento->ChangeValue(wxString());
    }
    if (tipo == "CH" || tipo == "TR") {
        EnableClient(true);
        return;
    }
    EnableClient(false);
    m_clienteID = 0;
    m_clave->ChangeValue(wxString());
    m_retirar->SetValue(wxString());
    m_beneficiario->ChangeValue(wxString());
    // A commission pays no one: kept from an earlier choice, the ids would make it a payout.
    ForgetClientIds();
}

void dlgMoviBancoR::OnCantidad(wxCommandEvent&)
{
    const wxString text = m_cantidad->GetValue();
    if (text.empty()) return;
    m_lines->SetBankAmounts(0, ParseAmount(text).Valor);
    m_poliza.SetTipo("E");
    m_lines->Refresh();
}

void dlgMoviBancoR::OnBuscar(wxCommandEvent&)
{
    wxString nombre;
    const ClientKeyResult result = ClientKeyLookup(this, m_clave, m_clienteID, nullptr, &nombre);
    if (result == ClientKeyResult::NoChoice) return;
    // Whatever the previous client was chosen for is no longer his.
    ForgetClientIds();
    if (result == ClientKeyResult::NotFound) {
        m_clave->ChangeValue("NO ENCONTRADO");
        m_beneficiario->ChangeValue(wxString());
        m_pendientes.clear();
        m_retirar->Clear();
        m_retirar->SetValue(wxString());
        return;
    }
    m_beneficiario->ChangeValue(nombre);
    m_lines->Refresh();
    LogLine("Actualizando datos");
    ShowFirstClientNotice(m_clienteID);
    FillPendientes();
}

void dlgMoviBancoR::FillPendientes()
{
    m_pendientes.clear();
    m_elegido.clear();
    m_retirar->Clear();
    m_retirar->SetValue(wxString());
    std::vector<BankPendingRow> rows;
    if (!RunGuarded([&] { rows = LoadBankPending(PendingCommand(m_clienteID)); })) return;
    wxArrayString items;
    for (const BankPendingRow& row : rows) items.Add(row.Text());
    m_pendientes = rows;
    m_retirar->Append(items);
}

void dlgMoviBancoR::OnRetirar(wxCommandEvent&)
{
    const int index = m_retirar->GetSelection();
    if (index < 0 || index >= static_cast<int>(m_pendientes.size())) return;
    const BankPendingRow chosen = m_pendientes[index];
    // The movement records one loan and one savings withdrawal: a second line of the same kind would move
    // money that no record accounts for, and leave the item pending to be paid again.
    const int32_t elegido = chosen.prestamo ? m_movimiento.Dato3 : m_movimiento.ContratoID;
    if (elegido != 0) {
        wxString numero;
        for (const BankPendingRow& row : m_pendientes)
            if (row.prestamo == chosen.prestamo && (chosen.prestamo ? row.prestamoId : row.contratoId) == elegido)
                numero = row.numero;
        m_retirar->SetValue(m_elegido);
        // A stored payout's item is no longer listed: named by its kind alone.
        const char* const cual = chosen.prestamo ? (numero.empty() ? "un préstamo" : "el préstamo ")
                                                 : (numero.empty() ? "un retiro" : "el retiro del contrato ");
        ShowErrorBox(wxString::FromUTF8("Ya eligió ") + wxString::FromUTF8(cual) + numero +
                     wxString::FromUTF8(chosen.prestamo
                                            ? ": un retiro entrega un solo préstamo, registre el otro en otro movimiento"
                                            : ": un retiro paga un solo retiro de ahorro, registre el otro en otro movimiento"));
        return;
    }
    const std::string codigo = ToLatin1CString(chosen.producto);
    LogLine(chosen.prestamo ? "*" : "-");
    std::string cuenta;
    if (chosen.prestamo) {
        LogLine("Producto de Prestamo " + ToLatin1CString(chosen.Text()) + " " + codigo);
        const cProductoA* producto = CatalogEntry(CatalogoProductosA, codigo);
        if (!producto) {
            ShowErrorBox("No se encontro el producto de prestamo " + codigo);
            return;
        }
        LogLine("Producto " + std::string(producto->Descripcion));
        LogLine("CuentaID " + std::string(producto->CuentaActivoVigente));
        cuenta = producto->CuentaActivoVigente;
        LogLine("Referencia -->" + ToLatin1CString(chosen.numero) + "<-");
    } else {
        LogLine("Producto de Ahorro " + ToLatin1CString(chosen.Text()) + " " + codigo);
        const cProductoP* producto = CatalogEntry(CatalogoProductosP, codigo);
        if (!producto) {
            ShowErrorBox("No se encontro el producto de ahorro " + codigo);
            return;
        }
        LogLine(std::string(producto->Descripcion) + " " + producto->CuentaMovimiento);
        cuenta = producto->CuentaMovimiento;
        LogLine("Contrato --> " + ToLatin1CString(chosen.numero));
    }

    // Paid out meanwhile (or no longer approved): the choice is ignored.
    std::vector<BankPendingRow> rows;
    if (!RunGuarded([&] { rows = LoadBankPending(PendingCommand(m_clienteID)); })) return;
    const BankPendingRow* current = nullptr;
    for (const BankPendingRow& row : rows)
        if (!current && row.prestamo == chosen.prestamo && row.contratoId == chosen.contratoId &&
            row.prestamoId == chosen.prestamoId && row.importe == chosen.importe)
            current = &row;
    if (!current) return;
    LogLine("Contrato Encontrato, Buscando saldos ...");

    const double amount = current->importe;
    m_cantidad->SetValue(AmountToText(amount));
    m_lines->AddLine(cuenta.c_str(), amount, 0, ToLatin1CString(m_noDocumento->GetValue()), ConceptoText());
    m_cantidad->SetValue(AmountToText(amount));
    m_lines->SetBankAmounts(0, ParseAmount(m_cantidad->GetValue()).Valor);
    m_poliza.SetTipo("E");

    const wxString middle = chosen.prestamo ? "   PRESTAMO: " + chosen.numero : wxString("   ");
    m_concepto->ChangeValue(BankClientConcept("RETIRO: ", m_clienteID, m_beneficiario->GetValue(), middle));
    AssignField(m_movimiento.ClienteID, static_cast<int32_t>(m_clienteID), m_movimiento.Modified);
    if (chosen.prestamo)
        AssignField(m_movimiento.Dato3, static_cast<int32_t>(current->prestamoId), m_movimiento.Modified);
    else
        AssignField(m_movimiento.ContratoID, static_cast<int32_t>(current->contratoId), m_movimiento.Modified);
    m_elegido = chosen.Text();
    m_lines->Refresh();
}

void dlgMoviBancoR::TakeRecords()
{
    TakeSharedRecords(m_movimiento, "E");
    // The window has no amount of its own: a new withdrawal stores none, and a stored one keeps the amount it
    // was registered with (a transfer written by another program), which no field here could show back.
    if (m_movimiento.NotFound) AssignField(m_movimiento.Importe, 0.0, m_movimiento.Modified);
}

void dlgMoviBancoR::OnGuardar(wxCommandEvent&)
{
    LogLine("ChequeraID " + std::to_string(m_chequeraID));
    LogLine("Registrando movimiento ");
    if (!SaveBankMovement(m_movimiento, m_poliza, *m_lines, [this] { TakeRecords(); })) return;
    // The document number the save stored (a cheque's is drawn then), and the checkbook's balance as the
    // database now keeps it, for the windows that list it.
    RunGuarded([this] { m_movimiento.Load(); });
    m_noDocumento->ChangeValue(FromLatin1(m_movimiento.NoDocumento));
    m_saldoBancos->ChangeValue(AmountToText(ReloadChequera().SaldoActual));
    ShowRegistroExitoso("Mensaje");
    FinishDialog(this, wxID_CANCEL);
}
