// dlgMoviPoliza: one line of a journal entry, edited in MovimientosPoliza.
#include "accounting/dlgMoviPoliza.h"
#include <string>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/EditorKeys.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/dlgBusquedaCuenta.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"
#include "model/cCuentaContable.h"
#include "shell/Pictures.h"

namespace {
const int kGuardarId = 10006;
const int kCuentaId = 10005;
const int kCargoId = 10007;
const int kAbonoId = 10008;
const int kBuscarId = 10009;
const int kCapturaId = 10010;

// A fixed field without trailing blanks (account codes come blank-padded).
std::string Trimmed(const char* text)
{
    // When the text is blank or empty, find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // the whole string is erased. Otherwise the cut falls just after the last non-blank: "1101   "
    // has it at index 3, so the erase starts at 4 and leaves "1101".
    std::string s(text);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}
} // namespace

// Typing in the capture and picking from the list both end in OnCapturaCuenta, which writes the
// code into the account choice; the search result takes the same way. OnGuardar then reads the
// choice, not the capture.
wxBEGIN_EVENT_TABLE(dlgMoviPoliza, wxDialog)
    EVT_TOOL(kGuardarId, dlgMoviPoliza::OnGuardar)
    EVT_TOOL(kBuscarId, dlgMoviPoliza::OnBuscar)
    EVT_TEXT(kCargoId, dlgMoviPoliza::OnCargo)
    EVT_TEXT(kAbonoId, dlgMoviPoliza::OnAbono)
    EVT_TEXT(kCapturaId, dlgMoviPoliza::OnCapturaCuenta)
    EVT_COMBOBOX(kCuentaId, dlgMoviPoliza::OnCuenta)
wxEND_EVENT_TABLE()

dlgMoviPoliza::dlgMoviPoliza(wxWindow* parent, cPoliza* poliza, int partida)
    : wxDialog(parent, wxID_ANY, "Movimiento de Poliza", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Poliza(poliza), Partida(partida)
{
    // The controls are null until this has run, and both ShowLine and the focus call below use
    // them.
    BuildLayout();
    Movimiento.Clear();
    if (Partida >= 0) {
        LogLine("buscando partida " + std::to_string(Partida));
        // Partida is a position, while the map is addressed by key, so it is translated once and
        // the key kept for the save. A negative key leaves m_edicion false, and the save then
        // inserts a line instead of replacing one.
        m_clavePartida = PartidaKey(Partida);
        if (m_clavePartida >= 0) {
            Movimiento.CopyFrom(MovimientosPoliza.at(m_clavePartida));
            m_edicion = true;
            ShowLine();
        }
    }
    // Taken after the load, so it holds either the existing line or the cleared one. TakeLine
    // starts again from it at each save attempt.
    m_original.CopyFrom(Movimiento);
    CentreOnParent();
    m_captura->SetFocus();
}

void dlgMoviPoliza::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakeSaveToolBar(this, kGuardarId), wxSizerFlags().Expand());

    auto* book = new wxNotebook(this, wxID_ANY);
    auto* page = new wxPanel(book);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    auto* fields = new wxFlexGridSizer(2, 0, 0);
    auto label = [&](const char* text) {
        fields->Add(new wxStaticText(area, wxID_ANY, text), wxSizerFlags().CentreVertical().Border(wxALL, 3));
    };
    const wxSizerFlags field = wxSizerFlags().CentreVertical().Border(wxALL, 3);

    label("Cuenta:");
    m_captura = new wxTextCtrl(area, kCapturaId);
    m_captura->SetMaxLength(99);
    SetWidthInUnits(m_captura, 30);
    fields->Add(m_captura, field);

    // Second field under the same label. This is the one the save reads; the capture above only
    // feeds it.
    label("Cuenta:");
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString cuentas;
    for (const auto& entry : CatalogoCuentas) {
        std::string name(entry.second.Nombre);
        if (name.size() > 40) name.resize(40);
        // The code must come first, with a blank after it: OnCuenta and OnGuardar take what stands
        // before the first blank as the code.
        cuentas.Add(FromLatin1(Trimmed(entry.first.c_str()) + " " + name));
    }
    m_cuenta = MakeReportChoice(area, kCuentaId, 200, cuentas);
    choiceRow->Add(m_cuenta, wxSizerFlags().CentreVertical());
    m_buscar = new wxToolBar(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    m_buscar->AddTool(kBuscarId, wxEmptyString, ToolPicture("buscar"), "Buscar");
    m_buscar->Realize();
    choiceRow->Add(m_buscar, wxSizerFlags().CentreVertical().Border(wxLEFT, 2));
    fields->Add(choiceRow, field);

    label("Cargo:");
    m_cargo = new wxTextCtrl(area, kCargoId);
    m_cargo->SetMaxLength(15);
    SetWidthInUnits(m_cargo, 16);
    fields->Add(m_cargo, field);

    label("Abono:");
    m_abono = new wxTextCtrl(area, kAbonoId);
    m_abono->SetMaxLength(15);
    SetWidthInUnits(m_abono, 16);
    fields->Add(m_abono, field);

    // The line holds 20 characters of reference.
    label("Referencia:");
    m_referencia = new wxTextCtrl(area, wxID_ANY);
    m_referencia->SetMaxLength(sizeof(Movimiento.Referencia) - 1);
    SetWidthInUnits(m_referencia, 41);
    fields->Add(m_referencia, field);

    label("Concepto:");
    m_concepto = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 60), wxTE_MULTILINE);
    LimitTextLength(m_concepto, 120);
    fields->Add(m_concepto, field);

    box->Add(fields, wxSizerFlags(1).Expand());
    pageSizer->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 5));
    page->SetSizer(pageSizer);
    book->AddPage(page, "Movimiento");
    top->Add(book, wxSizerFlags(1).Expand().Border(wxALL, 5));
    SetSizerAndFit(top);

    // The keys carry the ids of the tool buttons, so F10 and F3 run the same handlers as a click.
    SetFunctionKeys(this, {{WXK_F10, kGuardarId}, {WXK_F3, kBuscarId}});
}

void dlgMoviPoliza::KeepCuenta()
{
    // The flag is needed besides the disabled controls: OnBuscar tests it because F3 still arrives
    // with the tool bar off, and TakeLine tests it to leave the account alone.
    m_cuentaFija = true;
    m_captura->Disable();
    m_cuenta->Disable();
    m_buscar->Disable();
    // The constructor put the focus on the capture, which is now disabled.
    m_cargo->SetFocus();
}

void dlgMoviPoliza::ShowLine()
{
    // Only the bare code is shown, without the account's name. The capture stays empty for an
    // existing line, which does no harm to the save, since that reads the choice.
    m_cuenta->SetText(FromLatin1(Trimmed(Movimiento.Cuenta)));
    // Whole though the commas and cents make them longer than the field takes typed: blank, a save of the
    // line would book it at nothing.
    ShowFigure(m_cargo, AmountToText(Movimiento.Cargo));
    ShowFigure(m_abono, AmountToText(Movimiento.Abono));
    m_referencia->ChangeValue(FromLatin1(Movimiento.Referencia));
    m_concepto->ChangeValue(FromLatin1(Movimiento.Concepto));
}

void dlgMoviPoliza::OnCapturaCuenta(wxCommandEvent&)
{
    LogLine("Captura de cuenta");
    // AccountSelection is shared with the account search: it holds the typed text when the search
    // opens, and OnBuscar reads the chosen code from it afterwards.
    AccountSelection = m_captura->GetValue();
    // Any text, in the list or not: the save checks it against the chart.
    m_cuenta->SetText(AccountSelection);
}

void dlgMoviPoliza::SetCaptura(const wxString& code)
{
    // ChangeValue sends no text event, so the handler is called by hand below. With SetValue it
    // would run twice.
    m_captura->ChangeValue(code);
    wxCommandEvent changed(wxEVT_TEXT, kCapturaId);
    OnCapturaCuenta(changed);
}

void dlgMoviPoliza::OnCuenta(wxCommandEvent&)
{
    const int selection = m_cuenta->GetSelection();
    LogLine(std::to_string(selection));
    // The selection is -1 when no list item is chosen, and GetString needs an index below the
    // count.
    if (selection < 0 || selection >= static_cast<int>(m_cuenta->GetCount())) return;
    // An item "1101 Caja" gives "1101".
    const wxString code = m_cuenta->GetString(selection).BeforeFirst(' ');
    LogLine("Cuenta " + ToLatin1CString(code));
    SetCaptura(code);
}

void dlgMoviPoliza::OnBuscar(wxCommandEvent&)
{
    if (m_cuentaFija) return; // F3 too
    dlgBusquedaCuenta search(this);
    // Closed without a choice, the search changes nothing here.
    if (search.ShowModal() != 1) return;
    // Trailing blanks are cut before the test, so a selection of blanks alone counts as none and
    // leaves the account as it was.
    AccountSelection.Trim(true);
    if (AccountSelection.empty()) return;
    SetCaptura(AccountSelection);
}

void dlgMoviPoliza::OnCargo(wxCommandEvent&)
{
    LogLine("Validando Debe contra Haber");
    // A line has a charge or a credit, so a positive figure here zeroes the other side. SetValue
    // does send a text event, so OnAbono runs too, but it finds 0 and stops there. With 250 in
    // Abono, typing 5 here sets Abono to zero and keeps the 5. A figure of zero leaves the other
    // side alone.
    if (ParseAmount(m_cargo->GetValue()).Valor > 0) m_abono->SetValue(AmountToText(0.0));
}

void dlgMoviPoliza::OnAbono(wxCommandEvent&)
{
    LogLine("Validando Haber contra Debe");
    // Mirror of OnCargo; the same test for a figure above zero keeps the two handlers from calling
    // each other without end.
    if (ParseAmount(m_abono->GetValue()).Valor > 0) m_cargo->SetValue(AmountToText(0.0));
}

void dlgMoviPoliza::TakeLine(const std::string& cuenta)
{
    // Each attempt starts from the line as it was opened, so a refused attempt leaves no mark behind.
    Movimiento.CopyFrom(m_original);
    // AssignField and the setters below work on the fresh copy, and OnGuardar reads its Modified
    // mark to decide whether the entry changed.
    AssignField(Movimiento.SucursalID, gSucursalID, Movimiento.Modified);
    // Stored codes come back blank-padded: the same code is no change.
    if (!m_cuentaFija && Trimmed(Movimiento.Cuenta) != cuenta) Movimiento.SetCuenta(cuenta.c_str());
    AssignField(Movimiento.Cargo, ParseAmount(m_cargo->GetValue()).Valor, Movimiento.Modified);
    AssignField(Movimiento.Abono, ParseAmount(m_abono->GetValue()).Valor, Movimiento.Modified);
    Movimiento.SetReferencia(ToLatin1CString(m_referencia->GetValue()).c_str());
    wxString concepto = m_concepto->GetValue();
    // Blanks and line breaks at the end of the concept are not stored.
    concepto.Trim(true);
    Movimiento.SetConcepto(ToLatin1CString(concepto).c_str());
}

void dlgMoviPoliza::OnGuardar(wxCommandEvent&)
{
    // Without a blank BeforeFirst returns the whole text, so a picked "1101 Caja" and a typed
    // "1101" both give "1101". Text that starts with a blank gives an empty code and is refused
    // below.
    const std::string cuenta = ToLatin1CString(m_cuenta->GetValue().BeforeFirst(' '));
    // The tests run in this order, so CuentaKey only gets a code of 1 to 40 characters. A fixed
    // account is checked against the chart too, although TakeLine does not store it again.
    if (cuenta.empty() || cuenta.size() > 40 || CatalogoCuentas.find(CuentaKey(cuenta.c_str())) == CatalogoCuentas.end()) {
        ShowErrorBox(std::string("La cuenta no existe, Verifique!!! "));
        return;
    }
    if (!AskRegistrar()) return;
    // No command runs here: a refusal only shows its message, and the map and the owner stay as they were.
    try {
        LogLine("Guardando " + cuenta);
        TakeLine(cuenta);
        // Validate must run before the map is touched: when it throws, the dialog stays open with
        // the controls as the user left them.
        Movimiento.Validate();
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return;
    }
    if (m_edicion) {
        LogLine("Edicion actualizando partida " + std::to_string(Partida));
        // Saving a line without changes does not mark the entry as modified, though the line is
        // still written back below.
        if (Movimiento.Modified) {
            Poliza->Modified = 1;
            LogLine("si hubo cambios");
        }
        // The old element is dropped so that the copy goes into a newly made one. The key stays
        // the same.
        MovimientosPoliza.erase(m_clavePartida);
        MovimientosPoliza[m_clavePartida].CopyFrom(Movimiento);
    } else {
        LogLine("insertando movimientode poliza " + std::to_string(MovimientosPoliza.size()));
        MovimientosPoliza[NuevaPartidaKey()].CopyFrom(Movimiento);
        // A new line is a change to the entry in any case, so no test of the line's own mark is
        // needed.
        Poliza->Modified = 1;
    }
    EndWithSave();
}

void dlgMoviPoliza::EndWithSave()
{
    // EndModal is valid only while ShowModal runs. Otherwise just the return code is set and the
    // window is not closed.
    if (IsModal()) EndModal(1);
    else SetReturnCode(1);
}
