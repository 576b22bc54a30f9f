// dlgTraspasaSaldos on ptraspasasaldos.
#include "accounting/dlgTraspasaSaldos.h"
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/AccountChoice.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ListWindowParts.h"
#include "common/report/ReportFilters.h"
#include "model/EntityRecord.h"

namespace {
// Moves the balance of one account to another within a branch through a single database call. The
// branch and both accounts are chosen in combo boxes, the accounts also through a search given the
// same box. The save does not rely on the earlier choice events: OnGuardar reads the three boxes
// again, checks them, asks, and sends the command. SucursalID follows the branch choice but is set
// afresh just before sending, so the branch shown is the one used.
enum {
    kSucursalId = 10005,
    kInicialId = 10006,
    kFinalId = 10007,
    kGuardarId = 10008,
    kBuscarInicialId = 10009,
    kBuscarFinalId = 10010
};
} // namespace

wxBEGIN_EVENT_TABLE(dlgTraspasaSaldos, wxDialog)
    EVT_MENU(kGuardarId, dlgTraspasaSaldos::OnGuardar)
    EVT_MENU(kBuscarInicialId, dlgTraspasaSaldos::OnBuscarInicial)
    EVT_MENU(kBuscarFinalId, dlgTraspasaSaldos::OnBuscarFinal)
    EVT_COMBOBOX(kSucursalId, dlgTraspasaSaldos::OnSucursal)
    EVT_COMBOBOX(kInicialId, dlgTraspasaSaldos::OnCuentaInicial)
    EVT_COMBOBOX(kFinalId, dlgTraspasaSaldos::OnCuentaFinal)
wxEND_EVENT_TABLE()

dlgTraspasaSaldos::dlgTraspasaSaldos(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Traspaso de saldos entre cuentas", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      SucursalID(gSucursalID)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxToolBar* toolbar = MakeReportToolBar(this);
    AddListTools(toolbar, {{kGuardarId, "   F10-Guardar", "   F10-Guardar", "guardar"}});
    top->Add(toolbar, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* area = box->GetStaticBox();
    // Three columns: caption, control and a blank. Each row has to add exactly three cells, or
    // everything after it shifts to the wrong column.
    auto* fields = new wxFlexGridSizer(3, 0, 0);
    const wxSizerFlags cell = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    auto empty = [&] { fields->Add(new wxStaticText(area, wxID_ANY, wxEmptyString), cell); };
    auto label = [&](const char* text) {
        fields->Add(new wxStaticText(area, wxID_ANY, text), wxSizerFlags(cell).Right());
    };
    // The account list is built once and given to both boxes, so the two start with the same
    // entries.
    const wxArrayString cuentas = AccountChoiceEntries();
    // The helper gives a cell for the sizer and the combo box itself; only the box is returned,
    // because the handlers work through it.
    auto accountRow = [&](int choiceId, int searchId) {
        AccountChoiceField field = MakeAccountChoiceField(area, choiceId, searchId, cuentas);
        fields->Add(field.cell, wxSizerFlags().CentreVertical());
        return field.choice;
    };

    for (int c = 0; c < 3; ++c) empty();
    label("Sucursal:");
    m_sucursal = MakeBranchChoice(area, kSucursalId);
    fields->Add(m_sucursal, cell);
    empty();
    label("Cuenta Inicial:");
    m_inicial = accountRow(kInicialId, kBuscarInicialId);
    empty();
    label("Cuenta Final:");
    m_final = accountRow(kFinalId, kBuscarFinalId);
    empty();
    for (int c = 0; c < 3; ++c) empty();
    box->Add(fields);
    top->Add(box, wxSizerFlags(1).Expand().Border(wxALL, 5));

    SetSizerAndFit(top);
    // Taken after the fit, so the window can be enlarged but not made smaller than its contents.
    SetMinSize(GetSize());
    Centre(wxBOTH);
    SucursalID = gSucursalID;
}

dlgTraspasaSaldos::~dlgTraspasaSaldos() = default;

void dlgTraspasaSaldos::OnGuardar(wxCommandEvent&)
{
    LogLine("Traspasando saldos");
    // Everything the transfer needs is checked before the question; nothing is sent for a refusal.
    const int32_t sucursal = SucursalIDFromName(m_sucursal->GetValue());
    if (sucursal == 0) {
        ShowErrorBox(wxString("Seleccione una sucursal"));
        return;
    }
    // Only the code part of each text is compared and sent. One empty code is enough to end the
    // save.
    const std::string inicial = AccountCodeOf(m_inicial->GetValue());
    const std::string final = AccountCodeOf(m_final->GetValue());
    if (inicial.empty() || final.empty()) {
        ShowErrorBox(wxString("No ha especificado la cuenta"));
        return;
    }
    // Case is ignored, so "a-10" and "A-10" count as one account and are refused.
    if (FromLatin1(inicial).Upper() == FromLatin1(final).Upper()) {
        ShowErrorBox(wxString("La cuenta inicial y la final deben ser distintas"));
        return;
    }
    if (!AskRegistrar()) return;
    // The member takes the branch read from the box, not the one the last event left: with 3
    // stored and branch 5 showing, 5 is sent.
    SucursalID = sucursal;
    // done is false when the call fails. The window then stays open with its choices, and only a
    // finished transfer reports success and closes.
    bool done = RunGuarded([&] {
        WriteRecord(FormatCommand("select * from ptraspasasaldos(%i,'%s','%s');", SucursalID, inicial, final),
                    Echo::Bare);
    });
    if (!done) return;
    ShowRegistroExitoso(wxString::FromUTF8("Información"));
    Close(true);
}

void dlgTraspasaSaldos::OnSucursal(wxCommandEvent&)
{
    LogLine("Sucursal");
    // "<CONSOLIDADO>" names no branch: the id stays, and a save is refused while it shows.
    const int32_t id = SucursalIDFromName(m_sucursal->GetValue());
    if (id == 0) return;
    LogLine("Sucursal " + std::to_string(id));
    SucursalID = id;
}

void dlgTraspasaSaldos::EchoCuenta(const char* caption, wxOwnerDrawnComboBox* combo)
{
    LogLine(caption);
    // An index outside the list, such as -1 for typed text, falls back on the text in the box.
    // With 12 entries, 0 to 11 are read from the list.
    const int selection = combo->GetSelection();
    const bool chosen = selection >= 0 && selection < static_cast<int>(combo->GetCount());
    const wxString text = chosen ? combo->GetString(selection) : combo->GetValue();
    // As the window always did: the code without a line end.
    QueryLog() << AccountCodeOf(text) << std::flush;
}

void dlgTraspasaSaldos::OnCuentaInicial(wxCommandEvent&) { EchoCuenta("Cuenta Inicial", m_inicial); }

void dlgTraspasaSaldos::OnCuentaFinal(wxCommandEvent&) { EchoCuenta("Cuenta Final", m_final); }

// A search closed without a choice changes nothing.
void dlgTraspasaSaldos::OnBuscarInicial(wxCommandEvent&) { SearchAccountInto(this, m_inicial); }

void dlgTraspasaSaldos::OnBuscarFinal(wxCommandEvent&) { SearchAccountInto(this, m_final); }
