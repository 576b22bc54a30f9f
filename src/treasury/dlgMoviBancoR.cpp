// dlgMoviBancoR on cMoviBancoR (imovibancor / umovibancor) and the entry that books it (cPoliza), written in one
// transaction; the lines are edited in BankEntryLines. The payouts a client waits for come from
// scontratopendientedepago.
#include "treasury/dlgMoviBancoR.h"
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cChequera.h"
#include "shell/Help.h"

namespace {
const int kHelpTopic = 602;
const char* const kCheque = "CH Cheque";
const char* const kComisionUtf8 = "CO Comisión";
const char* const kTransferencia = "TR Transferencia";


std::string PendingCommand(long clienteId)
{
    return FormatCommand("SELECT * from scontratopendientedepago(%li);", clienteId);
}
} // namespace

dlgMoviBancoR::dlgMoviBancoR(wxWindow* parent, const wxString& cuenta, long moviBancoID)
    : wxDialog(parent, wxID_ANY, "Retiros de banco", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_movimiento.Clear();
    m_poliza.Clear();
    BuildLayout();
    if (moviBancoID > 0) {
        OpenStored(moviBancoID);
    } else if (FindChequera(cuenta, 0)) {
        const cChequera& chequera = CatalogoChequeras[m_chequeraID];
        m_lines->StartBankLine(chequera.Cuenta, ToLatin1CString(m_noDocumento->GetValue()), ConceptoText());
    } else {
        MovimientosPoliza.clear();
    }
    m_lines->Refresh();
    Fit();
    Centre(wxBOTH);
    m_concepto->SetFocus();
}

dlgMoviBancoR::~dlgMoviBancoR() = default;

int dlgMoviBancoR::ShowModal()
{
    if (!m_refusal.empty()) {
        ShowErrorBox(m_refusal);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

void dlgMoviBancoR::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* save = MakeReportToolBar(this);
    AddReportTool(save, kGuardar, " F10-Guardar", wxString::FromUTF8("Realizar el registro de la transacción"),
                  "guardar");
    save->Realize();
    top->Add(save, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(10);
    auto label = [&](const char* caption) {
        grid->Add(new wxStaticText(area, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                  ExpedienteCell().Right());
    };
    auto control = [&](wxWindow* w) { grid->Add(w, ExpedienteCell()); };

    m_cuenta = MakeReportChoice(area, wxID_ANY, 160, ReportChequeraEntries());
    m_cuenta->Disable();
    m_fecha = MakeExpedienteDatePicker(area, kFecha, wxDateTime::Today());
    wxArrayString tipos;
    tipos.Add(kCheque);
    tipos.Add(wxString::FromUTF8(kComisionUtf8));
    tipos.Add(kTransferencia);
    m_mov = MakeExpedienteList(area, kMov, 160, tipos);
    m_serie = MakeExpedienteField(area, 3, 4, FieldLook::ReadOnly);
    m_serie->ChangeValue(gSerie);
    m_noDocumento = MakeExpedienteField(area, 20, 21, FieldLook::Plain, wxTE_CENTRE);
    label("Cuenta:");
    control(m_cuenta);
    label("Fecha:");
    control(m_fecha);
    label("Mov:");
    control(m_mov);
    label("Serie:");
    control(m_serie);
    label("No.:");
    control(m_noDocumento);

    m_clave = MakeExpedienteField(area, 20, 21, FieldLook::Plain);
    wxToolBar* buscar = MakeFieldTool(area, kBuscar, " F3 Buscar", " F3 Buscar", "buscar");
    m_retirar = MakeExpedienteList(area, kRetirar, 220, wxArrayString());
    label("Clave:");
    grid->Add(FieldWithTool(m_clave, buscar), ExpedienteCell());
    label("Retirar de:");
    control(m_retirar);
    for (int i = 0; i < 6; ++i) grid->AddSpacer(0);
    EnableClient(false);
    box->Add(grid, wxSizerFlags().Border(wxALL, 2));
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    const BankTexts texts = AddBankTextsBox(this, top, kCantidad);
    m_beneficiario = texts.beneficiario;
    m_saldoBancos = texts.saldoBancos;
    m_concepto = texts.concepto;
    m_cantidad = texts.cantidad;

    m_lines = std::make_unique<BankEntryLines>(this, top, m_poliza, false);
    SetSizer(top);

    wxAcceleratorEntry keys[3];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, kGuardar);
    keys[1].Set(wxACCEL_NORMAL, WXK_F3, kBuscar);
    keys[2].Set(wxACCEL_NORMAL, WXK_F1, kAyuda);
    SetAcceleratorTable(wxAcceleratorTable(3, keys));
    Bind(wxEVT_MENU, &dlgMoviBancoR::OnGuardar, this, kGuardar);
    Bind(wxEVT_MENU, &dlgMoviBancoR::OnBuscar, this, kBuscar);
    Bind(wxEVT_MENU, &dlgMoviBancoR::OnAyuda, this, kAyuda);
    Bind(wxEVT_COMBOBOX, &dlgMoviBancoR::OnMov, this, kMov);
    Bind(wxEVT_COMBOBOX, &dlgMoviBancoR::OnRetirar, this, kRetirar);
    Bind(wxEVT_TEXT, &dlgMoviBancoR::OnCantidad, this, kCantidad);
}

bool dlgMoviBancoR::FindChequera(const wxString& cuenta, int32_t chequeraID)
{
    m_chequeraID = FindBankChequera(cuenta, chequeraID, m_cuenta, m_saldoBancos);
    if (m_chequeraID <= 0) m_refusal = kChequeraNoEncontrada;
    return m_chequeraID > 0;
}

void dlgMoviBancoR::OpenStored(long moviBancoID)
{
    m_refusal = OpenBankMovement(m_movimiento, m_poliza, *m_lines, moviBancoID);
    if (!m_refusal.empty()) return;
    if (!FindChequera(wxString(), m_movimiento.ChequeraID)) return;
    ShowStored();
}

void dlgMoviBancoR::ShowStored()
{
    m_concepto->ChangeValue(FromLatin1(m_poliza.Concepto));
    const cMoviPoliza* bank = m_lines->BankLine();
    // The bank line already carries the amount.
    m_cantidad->ChangeValue(AmountToText(bank->Cargo + bank->Abono));
    LogLine(std::string("Movimiento --> ") + m_movimiento.TipoMovimiento);
    const std::string tipo = m_movimiento.TipoMovimiento;
    if (tipo == "CH") ShowChoiceText(m_mov, kCheque);
    if (tipo == "CO") ShowChoiceText(m_mov, wxString::FromUTF8(kComisionUtf8));
    if (tipo == "TR") ShowChoiceText(m_mov, kTransferencia);
    ShowReportDate(m_fecha, m_movimiento.Fecha);
    m_noDocumento->ChangeValue(FromLatin1(m_movimiento.NoDocumento));
    m_beneficiario->ChangeValue(FromLatin1(m_movimiento.Beneficiario));
}

std::string dlgMoviBancoR::ConceptoText() const { return TrimmedRight(m_concepto->GetValue()); }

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
    m_lines->Refresh();
}

void dlgMoviBancoR::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

void dlgMoviBancoR::TakeRecords()
{
    const cFecha fecha = ReportDate(m_fecha);
    const std::string serie = ToLatin1CString(m_serie->GetValue());
    AssignField(m_poliza.SucursalID, gSucursalID, m_poliza.Modified);
    m_poliza.SetSerie(serie.c_str());
    if (m_poliza.NotFound) m_poliza.NextNumero("E", fecha.Anio, fecha.Mes);
    AssignField(m_poliza.NumeroInterno, m_poliza.Numero, m_poliza.Modified);
    m_poliza.SetTipoInternoP();
    m_poliza.SetFecha(fecha);
    m_poliza.LookupPeriodo(fecha.Anio, fecha.Mes);
    m_poliza.SetConcepto(TrimmedRight(m_concepto->GetValue().Upper()).c_str());

    m_movimiento.SetSerie(serie.c_str());
    m_movimiento.SetFecha(fecha);
    AssignField(m_movimiento.PeriodoID, m_poliza.PeriodoID, m_movimiento.Modified);
    AssignField(m_movimiento.ChequeraID, m_chequeraID, m_movimiento.Modified);
    m_movimiento.SetBeneficiario(TrimmedRight(m_beneficiario->GetValue()).c_str());
    m_movimiento.SetTipoMovimiento(ToLatin1CString(m_mov->GetValue()).substr(0, 2).c_str());
    m_movimiento.SetNoDocumento(ToLatin1CString(m_noDocumento->GetValue()).c_str());
    AssignField(m_movimiento.Importe, 0.0, m_movimiento.Modified);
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
    cChequera& chequera = CatalogoChequeras[m_chequeraID];
    RunGuarded([&] { chequera.Load(); });
    m_saldoBancos->ChangeValue(AmountToText(chequera.SaldoActual));
    ShowRegistroExitoso("Mensaje");
    FinishDialog(this, wxID_CANCEL);
}
