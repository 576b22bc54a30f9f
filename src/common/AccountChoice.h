// Ledger account fields of the editors that keep accounts (savings and loan products and the like): a
// read-only list of the chart of accounts with a one-tool toolbar beside it that opens the account search.
#pragma once
#include <string>
#include <wx/arrstr.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

// The entries of an account list: every account of CatalogoCuentas in code order, written as the code, the
// separator and the first 40 characters of the account's name.
wxArrayString AccountChoiceEntries(const wxString& separator = " ");

struct AccountChoiceField
{
    wxOwnerDrawnComboBox* choice; // read-only, the report drop-button pictures
    wxToolBar* toolbar;           // one picture tool, tooltip "Buscar"
    wxSizer* cell;                // both, side by side, for the caller's layout
};

// Builds the list (choiceId, width in pixels, starting with an empty text) and its search tool (toolId).
// The tool's click reaches the parent as a menu command of toolId; the caller binds it.
AccountChoiceField MakeAccountChoiceField(wxWindow* parent, int choiceId, int toolId, const wxArrayString& entries,
                                          int width = 200);

// Runs the ledger account search over parent, from an empty AccountSelection. When a row is chosen, the
// choice shows the chosen code and true comes back; a search closed without a choice (or Enter with no row
// picked) changes nothing.
bool SearchAccountInto(wxWindow* parent, wxOwnerDrawnComboBox* choice);

// Shows a text in a read-only list whether or not it is one of its entries (a stored code alone, say).
void SetChoiceText(wxOwnerDrawnComboBox* choice, const wxString& text);

// The account code a choice's text holds: the text up to its first blank (all of it when it has none), as
// Latin-1.
std::string AccountCodeOf(const wxString& text);
// A stored code as a choice shows it: without the chart's blank padding.
wxString AccountCodeText(const char* stored);
// True when a stored code and a code read from a choice name the same account (blank padding ignored), so a
// record is only marked modified by a real change.
bool SameAccountCode(const char* stored, const std::string& code);
