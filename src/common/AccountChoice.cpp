// Ledger account fields on CatalogoCuentas and dlgBusquedaCuenta.
#include "common/AccountChoice.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "common/report/ReportFilters.h"
#include "model/cCuentaContable.h"
#include "common/Pictures.h"

namespace {

// Converts ledger accounts between their blank-padded stored form and the text of a choice field,
// and builds that field with its search tool. TrimRight is the shared step: codes are shown and
// compared without their padding. The search hands its result over through the global
// AccountSelection, which SearchAccountInto clears, reads and passes to SetChoiceText.
std::string TrimRight(std::string text)
{
    // For "1101  " the last non-blank is at 3, so everything from 4 on is erased; a blank or empty
    // text finds none and becomes empty.
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

} // namespace

wxArrayString AccountChoiceEntries(const wxString& separator)
{
    wxArrayString entries;
    entries.reserve(CatalogoCuentas.size());
    for (const auto& entry : CatalogoCuentas) {
        const cCuentaContable& cuenta = entry.second;
        // The name is cut while still Latin-1, one byte per character, so the cut cannot split a
        // character.
        entries.push_back(AccountCodeText(cuenta.Cuenta) + separator +
                          FromLatin1(std::string(cuenta.Nombre).substr(0, 40)));
    }
    return entries;
}

AccountChoiceField MakeAccountChoiceField(wxWindow* parent, int choiceId, int toolId, const wxArrayString& entries,
                                          int width)
{
    AccountChoiceField field;
    field.choice = MakeReportChoice(parent, choiceId, width, entries);
    field.toolbar = new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    field.toolbar->SetToolBitmapSize(wxSize(27, 27));
    field.toolbar->AddTool(toolId, wxEmptyString, ToolPicture("buscar"), "Buscar");
    field.toolbar->Realize();
    auto* cell = new wxFlexGridSizer(1, 3, 0, 0);
    // The list takes the spare width and the toolbar keeps its own.
    cell->AddGrowableCol(0);
    cell->Add(field.choice, wxSizerFlags().CentreVertical().Border(wxALL, 2));
    cell->Add(field.toolbar, wxSizerFlags().Expand());
    field.cell = cell;
    return field;
}

bool SearchAccountInto(wxWindow* parent, wxOwnerDrawnComboBox* choice)
{
    // Each search starts from no choice, so an earlier search's code can never come back from this one.
    AccountSelection.clear();
    auto* search = new dlgBusquedaCuenta(parent);
    // The dialog's result alone is not enough, since Enter with no row picked leaves
    // AccountSelection empty.
    const bool chosen = search->ShowModal() == 1 && !AccountSelection.empty();
    search->Destroy();
    if (chosen)
        SetChoiceText(choice, AccountCodeText(ToLatin1CString(AccountSelection).c_str()));
    return chosen;
}

void SetChoiceText(wxOwnerDrawnComboBox* choice, const wxString& text)
{
    // SetValue keeps a read-only list to its entries; the text alone is what these fields show.
    const int entry = choice->FindString(text, true);
    if (entry != wxNOT_FOUND) {
        choice->SetSelection(entry);
        return;
    }
    choice->SetSelection(wxNOT_FOUND); // else the list would go on drawing the entry picked before
    choice->SetText(text);
}

// "1101 Caja" gives "1101". This relies on a separator that starts with a blank: "1101-Caja chica"
// would give "1101-Caja".
std::string AccountCodeOf(const wxString& text)
{
    const std::string bytes = ToLatin1CString(text);
    return bytes.substr(0, bytes.find(' '));
}

wxString AccountCodeText(const char* stored)
{
    return FromLatin1(TrimRight(stored ? stored : ""));
}

// "1101  " and "1101" are the same account; a null stored code equals an empty or blank one.
bool SameAccountCode(const char* stored, const std::string& code)
{
    return TrimRight(stored ? stored : "") == TrimRight(code);
}
