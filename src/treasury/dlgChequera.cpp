// dlgChequera on cChequera (ichequera / uchequera), keeping CatalogoChequeras in step with what it wrote.
#include "treasury/dlgChequera.h"
#include "common/EditorKeys.h"
#include <iterator>
#include <string>
#include <wx/dateevt.h>
#include "clients/ExpedienteControls.h"
#include "common/AccountChoice.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/EntityRecord.h"
#include "shell/Help.h"

namespace {
// Edits one checkbook in a private copy, m_chequera, and writes it to the database and the shared
// catalogue only on save. The constructor reloads the chosen entry, builds the controls and fills
// them, or prepares a new record; NotFound then decides between Insert and Update. Branch and date
// changes go into the record as they happen, and the other fields are read when OnGuardar runs.
// After a write the record is read back, so the catalogue holds what the database stored.
const int kLabelId = 10004;
const int kGuardarId = 10005;
// Shared by several text fields, which works because no handler is bound to it; controls with a
// handler have an id of their own.
const int kFieldId = 10006;
const int kSucursalId = 10007;
const int kCuentaId = 10008;
const int kFechaId = 10009;
const int kAyudaId = 10010;
const int kBuscarId = 10011;
const int kHelpTopic = 41;
// Index of the checkbooks in CatalogRowCounts; dlgChequerasGrid reads the same slot, so the two
// constants must stay equal.
const int kChequerasSlot = 32;

wxTextCtrl* AmountField(wxWindow* parent, FieldLook look)
{
    return MakeExpedienteField(parent, 15, 16, look, wxTE_RIGHT, kFieldId);
}
} // namespace

dlgChequera::dlgChequera(wxWindow* parent, int position)
    : wxDialog(parent, wxID_ANY, "Chequera", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    LogLine("iRecord == " + std::to_string(position));
    m_chequera.Clear();
    // The checkbook as stored now: another user may have changed it since the catalogue was read, and the
    // save sends every field back.
    const cChequera* entry = nullptr;
    // The position is turned into an id first, because the reload works by id. If the reload
    // raises, entry stays null and the form opens as a new one.
    if (const auto* listed = CatalogEntryAt(CatalogoChequeras, position))
        RunGuarded([&] { entry = ReloadCatalogEntry(CatalogoChequeras, listed->first); });
    const bool stored = entry != nullptr;
    // Must follow the reload and precede ShowRecord: stored decides whether the cheque number can
    // be typed, and ShowRecord needs the controls to exist.
    BuildLayout(stored);
    if (stored) {
        // A copy, so edits that are abandoned never reach the catalogue.
        m_chequera.CopyFrom(*entry);
        m_chequera.NotFound = 0;
        LogLine(std::string("Chequera ") + m_chequera.Banco);
        ShowRecord();
    } else {
        // No checkbook stands at that position (or it can no longer be read): the form is a new one's, so a
        // save never "updates" a checkbook that does not exist.
        m_chequera.Clear();
        m_chequera.NotFound = 1;
        ShowChoiceText(m_sucursal, gNombreSucursal.Upper());
        // Branch and date are put into the new record at once, since a control the user leaves
        // alone sends no event.
        AssignField(m_chequera.SucursalID, gSucursalID, m_chequera.Modified);
        m_chequera.SetFechaInicio(ReportDate(m_fechaInicio));
    }
    CentreOnParent(wxBOTH);
    m_noCuenta->SetFocus();
}

void dlgChequera::BuildLayout(bool stored)
{
    EditorBody body = MakeEditorBody(this, kGuardarId, " Guardar", 3);
    wxWindow* area = body.area;
    // Fills one row of the three-column grid: caption, control and an empty cell.
    auto add = [&](const char* caption, wxWindow* control) {
        body.grid->Add(new wxStaticText(area, kLabelId, caption), ExpedienteCell());
        body.grid->Add(control, ExpedienteCell());
        body.grid->AddSpacer(0);
    };

    wxArrayString sucursales;
    // Names are added in the catalogue's order, because OnSucursal takes the chosen row as a
    // position in that catalogue; sorting or filtering the list would pick the wrong branch.
    for (const auto& entry : CatalogoSucursales) sucursales.Add(FromLatin1(entry.second.Nombre));
    m_sucursal = MakeReportChoice(area, kSucursalId, 200, sucursales);
    // One less than the record's array, which leaves room for the closing zero.
    m_noCuenta = MakeExpedienteField(area, sizeof m_chequera.NoCuenta - 1, 31, FieldLook::Plain, 0, kFieldId);
    m_banco = MakeExpedienteField(area, 30, 31, FieldLook::Plain, 0, kFieldId);
    const AccountChoiceField cuenta = MakeAccountChoiceField(area, kCuentaId, kBuscarId, AccountChoiceEntries(), 400);
    m_cuenta = cuenta.choice;
    m_fechaInicio = MakeReportDatePicker(area, kFechaId);
    m_saldoInicial = AmountField(area, FieldLook::Plain);
    // The balances follow the checkbook's movements and the counter its cheques: the database keeps them, so
    // they are only shown. A new checkbook may start its counter at the last cheque already used.
    m_saldoActual = AmountField(area, FieldLook::ReadOnly);
    m_noCheque = AmountField(area, stored ? FieldLook::ReadOnly : FieldLook::Plain);
    m_saldoConciliado = AmountField(area, FieldLook::ReadOnly);

    add("Sucursal:", m_sucursal);
    add("No. Cuenta:", m_noCuenta);
    add("Nombre Banco:", m_banco);
    body.grid->Add(new wxStaticText(area, kLabelId, "Cuenta Contable:"), ExpedienteCell());
    // The grid takes the whole cell, while m_cuenta points only to the choice that is read and
    // written.
    body.grid->Add(cuenta.cell, ExpedienteCell());
    body.grid->AddSpacer(0);
    add("Fecha Inicio:", m_fechaInicio);
    add("Saldo Inicial:", m_saldoInicial);
    add("Saldo Actual:", m_saldoActual);
    add("No. Cheque:", m_noCheque);
    add("Saldo Conciliado:", m_saldoConciliado);
    AddBlankRow(body.grid);
    FinishEditorBody(this, body);

    SetSaveHelpKeys(this, kGuardarId, kAyudaId);
    Bind(wxEVT_MENU, &dlgChequera::OnGuardar, this, kGuardarId);
    Bind(wxEVT_MENU, &dlgChequera::OnAyuda, this, kAyudaId);
    Bind(wxEVT_MENU, &dlgChequera::OnBuscar, this, kBuscarId);
    Bind(wxEVT_COMBOBOX, &dlgChequera::OnSucursal, this, kSucursalId);
    Bind(wxEVT_DATE_CHANGED, &dlgChequera::OnFecha, this, kFechaId);
}

void dlgChequera::ShowRecord()
{
    // A branch that is not in the catalogue shows as blank, and the record keeps its id until
    // another branch is chosen.
    const cSucursal* branch = CatalogEntry(CatalogoSucursales, m_chequera.SucursalID);
    ShowChoiceText(m_sucursal, branch ? FromLatin1(branch->Nombre) : wxString());
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_noCuenta->ChangeValue(FromLatin1(m_chequera.NoCuenta));
    m_banco->ChangeValue(FromLatin1(m_chequera.Banco));
    SetChoiceText(m_cuenta, AccountCodeText(m_chequera.Cuenta));
    ShowReportDate(m_fechaInicio, m_chequera.FechaInicio);
    ShowFigure(m_saldoInicial, AmountToText(m_chequera.SaldoInicial));
    ShowFigure(m_saldoActual, AmountToText(m_chequera.SaldoActual));
    ShowFigure(m_noCheque, wxString::Format("%li", static_cast<long>(m_chequera.NoCheque)));
    ShowFigure(m_saldoConciliado, AmountToText(m_chequera.SaldoConciliado));
}

void dlgChequera::OnSucursal(wxCommandEvent& event)
{
    const int position = event.GetInt();
    LogLine(std::to_string(position));
    const auto* entry = CatalogEntryAt(CatalogoSucursales, position);
    // A row without a catalogue entry leaves the branch as it was.
    if (!entry) return;
    LogLine("Sucursal " + std::to_string(entry->second.SucursalID));
    // The branch is stored here and nowhere else after opening, since OnGuardar does not read the
    // list again.
    AssignField(m_chequera.SucursalID, entry->second.SucursalID, m_chequera.Modified);
}

void dlgChequera::OnBuscar(wxCommandEvent&) { SearchAccountInto(this, m_cuenta); }

void dlgChequera::OnFecha(wxDateEvent&) { m_chequera.SetFechaInicio(ReportDate(m_fechaInicio)); }

void dlgChequera::OnAyuda(wxCommandEvent&) { ShowHelpTopic(kHelpTopic); }

void dlgChequera::OnGuardar(wxCommandEvent&)
{
    LogLine(std::to_string(CatalogRowCounts[kChequerasSlot]));
    // The date is read again, so the save does not depend on OnFecha having run.
    m_chequera.SetFechaInicio(ReportDate(m_fechaInicio));
    m_chequera.SetNoCuenta(ToLatin1CString(m_noCuenta->GetValue()).c_str());
    m_chequera.SetBanco(ToLatin1CString(m_banco->GetValue()).c_str());
    AssignField(m_chequera.SaldoInicial, ParseAmount(m_saldoInicial->GetValue()).Valor, m_chequera.Modified);
    // A number beyond what the column holds is refused, not stored as another one.
    const auto takeNoCheque = [this] {
        AssignField(m_chequera.NoCheque, FieldNumber(m_noCheque->GetValue()), m_chequera.Modified);
    };
    // Only a new checkbook takes its counter from the field; for a stored one the field is
    // read-only and the loaded number stays. A refused number leaves the window open.
    if (m_chequera.NotFound && !RunGuarded(takeNoCheque)) return;
    const std::string cuenta = AccountCodeOf(m_cuenta->GetValue());
    // The code is set only when SameAccountCode finds a difference, so an equal account does not
    // touch the record.
    if (!SameAccountCode(m_chequera.Cuenta, cuenta)) m_chequera.SetCuenta(cuenta.c_str());
    // Validation comes before the question, so the user is not asked to confirm a record that
    // would be refused.
    if (!RunGuarded([this] { m_chequera.Validate(); })) return;
    if (!AskRegistrar()) return;
    const bool saved = RunGuarded([this] {
        if (m_chequera.NotFound) {
            m_chequera.Insert();
            // Counted after Insert has returned, so a refused insert leaves the row count alone.
            ++CatalogRowCounts[kChequerasSlot];
        } else {
            m_chequera.Update();
        }
        // operator[] creates the entry when the checkbook is new. The id must therefore be the one
        // the record has after Insert.
        CatalogoChequeras[m_chequera.ChequeraID].CopyFrom(m_chequera);
        // Then as the database keeps it: the balances are its own.
        cChequera stored;
        stored.ChequeraID = m_chequera.ChequeraID;
        stored.Load();
        // If the row cannot be found again, the catalogue keeps the copy that was just sent.
        if (stored.NotFound) return;
        m_chequera.CopyFrom(stored);
        CatalogoChequeras[m_chequera.ChequeraID].CopyFrom(stored);
    });
    // After a failure the window stays open with what was typed.
    if (!saved) return;
    ShowRegistroExitoso();
    FinishDialog(this, 1);
}
