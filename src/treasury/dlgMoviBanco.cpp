// dlgMoviBanco on cMoviBanco (imovibanco / umovibanco) and the entry that books it (cPoliza), written in one
// transaction; the lines are edited in BankEntryLines.
#include "treasury/dlgMoviBanco.h"
#include <string>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "clients/ClienteLookups.h"
#include "clients/ExpedienteControls.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ClientKeyLookup.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "model/cChequera.h"
#include "shell/Help.h"
#include "treasury/BankMovementSteps.h"

namespace {
const int kHelpTopic = 602;
const char* const kEfectivo = "EFECTIVO";
const char* const kTransferencia = "TRANSFERENCIA";
const char* const kCheque = "CHEQUE O DOCUMENTOS";


std::string PendingCommand(long clienteId)
{
    return FormatCommand("SELECT * from scontratopendientededeposito(%li);", clienteId);
}
} // namespace

dlgMoviBanco::dlgMoviBanco(wxWindow* parent, const wxString& cuenta, long moviBancoID)
    : wxDialog(parent, wxID_ANY, "Depositos de banco", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_movimiento.Clear();
    m_poliza.Clear();
    BuildLayout();
    if (moviBancoID > 0) {
        OpenStored(moviBancoID);
    } else if (FindChequera(cuenta, 0)) {
        const cChequera& chequera = CatalogoChequeras[m_chequeraID];
        m_lines->StartBankLine(chequera.Cuenta, InstrumentoText(), ConceptoText());
    } else {
        MovimientosPoliza.clear();
    }
    m_lines->Refresh();
    Fit();
    Centre(wxBOTH);
    m_concepto->SetFocus();
}

dlgMoviBanco::~dlgMoviBanco() = default;

int dlgMoviBanco::ShowModal()
{
    if (!m_refusal.empty()) {
        ShowErrorBox(m_refusal);
        return wxID_CANCEL;
    }
    return wxDialog::ShowModal();
}

void dlgMoviBanco::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* save = MakeReportToolBar(this);
    AddReportTool(save, kGuardar, " F10-Guardar", wxString::FromUTF8("Realizar el registro de la transacción"),
                  "guardar");
    save->Realize();
    top->Add(save, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(8);
    auto label = [&](const char* caption) {
        grid->Add(new wxStaticText(area, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                  ExpedienteCell().Right());
    };
    auto control = [&](wxWindow* w) { grid->Add(w, ExpedienteCell()); };

    m_cuenta = MakeReportChoice(area, wxID_ANY, 160, ReportChequeraEntries());
    m_cuenta->Disable();
    m_fecha = MakeExpedienteDatePicker(area, kFecha, wxDateTime::Today());
    m_serie = MakeExpedienteField(area, 3, 4, FieldLook::ReadOnly);
    m_serie->ChangeValue(gSerie);
    m_noDocumento = MakeExpedienteField(area, 20, 21, FieldLook::Plain, wxTE_CENTRE);
    label("Cuenta:");
    control(m_cuenta);
    label("Fecha:");
    control(m_fecha);
    label("Serie:");
    control(m_serie);
    label("No.:");
    control(m_noDocumento);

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
    label("Mov:");
    control(m_mov);
    label("Instrumento:");
    control(m_instrumento);
    label("Cantidad:");
    control(m_cantidad);
    grid->AddSpacer(0);
    grid->AddSpacer(0);

    m_clave = MakeExpedienteField(area, 20, 21, FieldLook::Plain);
    wxToolBar* buscar = MakeFieldTool(area, kBuscar, " F3 Buscar", " F3 Buscar", "buscar");
    m_contrato = MakeExpedienteList(area, kContrato, 220, wxArrayString());
    m_costo = MakeExpedienteField(area, 15, 11, FieldLook::Plain, wxTE_RIGHT, kCantidad);
    label("Clave:");
    grid->Add(FieldWithTool(m_clave, buscar), ExpedienteCell());
    label("Contrato:");
    control(m_contrato);
    label("Costo:");
    control(m_costo);
    grid->AddSpacer(0);
    grid->AddSpacer(0);
    EnableClient(false);
    box->Add(grid, wxSizerFlags().Border(wxALL, 2));
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));

    const BankTexts texts = AddBankTextsBox(this, top);
    m_beneficiario = texts.beneficiario;
    m_saldoBancos = texts.saldoBancos;
    m_concepto = texts.concepto;

    m_lines = std::make_unique<BankEntryLines>(this, top, m_poliza, true);
    SetSizer(top);

    wxAcceleratorEntry keys[3];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, kGuardar);
    keys[1].Set(wxACCEL_NORMAL, WXK_F3, kBuscar);
    keys[2].Set(wxACCEL_NORMAL, WXK_F1, kAyuda);
    SetAcceleratorTable(wxAcceleratorTable(3, keys));
    Bind(wxEVT_MENU, &dlgMoviBanco::OnGuardar, this, kGuardar);
    Bind(wxEVT_MENU, &dlgMoviBanco::OnBuscar, this, kBuscar);
    Bind(wxEVT_MENU, &dlgMoviBanco::OnAyuda, this, kAyuda);
    Bind(wxEVT_COMBOBOX, &dlgMoviBanco::OnMov, this, kMov);
    Bind(wxEVT_COMBOBOX, &dlgMoviBanco::OnInstrumento, this, kInstrumento);
    Bind(wxEVT_COMBOBOX, &dlgMoviBanco::OnContrato, this, kContrato);
    Bind(wxEVT_TEXT, &dlgMoviBanco::OnCantidad, this, kCantidad);
}

bool dlgMoviBanco::FindChequera(const wxString& cuenta, int32_t chequeraID)
{
    m_chequeraID = FindBankChequera(cuenta, chequeraID, m_cuenta, m_saldoBancos);
    if (m_chequeraID <= 0) m_refusal = kChequeraNoEncontrada;
    return m_chequeraID > 0;
}

void dlgMoviBanco::OpenStored(long moviBancoID)
{
    m_refusal = OpenBankMovement(m_movimiento, m_poliza, *m_lines, moviBancoID);
    if (!m_refusal.empty()) return;
    if (!FindChequera(wxString(), m_movimiento.ChequeraID)) return;
    ShowStored();
}

void dlgMoviBanco::ShowStored()
{
    m_concepto->ChangeValue(FromLatin1(m_poliza.Concepto));
    const cMoviPoliza* bank = m_lines->BankLine();
    // Shown without the amount rule: the bank line keeps its reference.
    m_cantidad->ChangeValue(AmountToText(bank->Cargo + bank->Abono));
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
    m_costo->ChangeValue(AmountToText(m_movimiento.Costo));
    m_clienteID = m_movimiento.ClienteID;
    m_contratoID = m_movimiento.ContratoID;
}

std::string dlgMoviBanco::InstrumentoText() const { return ToLatin1CString(m_instrumento->GetValue()); }

std::string dlgMoviBanco::ConceptoText() const { return TrimmedRight(m_concepto->GetValue()); }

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
    switch (ClientKeyLookup(this, m_clave, m_clienteID, nullptr, &nombre)) {
    case ClientKeyResult::NoChoice: return;
    case ClientKeyResult::NotFound:
        // The client shown before is no longer chosen, nor are his contracts.
        m_clave->ChangeValue("NO ENCONTRADO");
        m_beneficiario->ChangeValue(wxString());
        m_contratoID = 0;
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
    m_contratoID = contratoId;
    LogLine("Contrato Encontrato, Buscando saldos ...");

    const double amount = ParseAmount(m_cantidad->GetValue()).Valor;
    m_lines->AddLine(producto->CuentaMovimiento, 0, amount, InstrumentoText(), ConceptoText());
    m_lines->SetBankAmounts(amount, 0);
    m_poliza.SetTipo("I");

    m_concepto->ChangeValue(BankClientConcept("DEPOSITO: ", m_clienteID, m_beneficiario->GetValue(), "   "));
    AssignField(m_movimiento.ClienteID, static_cast<int32_t>(m_clienteID), m_movimiento.Modified);
    AssignField(m_movimiento.ContratoID, static_cast<int32_t>(m_contratoID), m_movimiento.Modified);
    m_lines->Refresh();
}

void dlgMoviBanco::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

void dlgMoviBanco::TakeRecords()
{
    const cFecha fecha = ReportDate(m_fecha);
    const std::string serie = ToLatin1CString(m_serie->GetValue());
    AssignField(m_poliza.SucursalID, gSucursalID, m_poliza.Modified);
    m_poliza.SetSerie(serie.c_str());
    if (m_poliza.NotFound) m_poliza.NextNumero("I", fecha.Anio, fecha.Mes);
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
    // The checkbook's balance as the database now keeps it, for the windows that list it.
    cChequera& chequera = CatalogoChequeras[m_chequeraID];
    RunGuarded([&] { chequera.Load(); });
    ShowRegistroExitoso("Mensaje");
    FinishDialog(this, wxID_CANCEL);
}
