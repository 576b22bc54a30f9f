// The dialog driver's registry: every dialog class by name, with a way to construct it over a parent.
#pragma once
#include <functional>
#include <vector>
#include <wx/dialog.h>
#include <wx/string.h>

// Constructor arguments beyond the parent, given on the driver's command line.
struct DriverArgs
{
    long id = 0;     // --id: a record id
    long row = -1;   // --row: a row of the client list or the chart of accounts, a line's or a product's position
    wxString text;   // --text: a text argument (the alert window's serie, a client key)
};

struct DriverEntry
{
    wxString className;
    std::function<wxDialog*(wxWindow* parent, const DriverArgs& args)> make;
};

// Every registered dialog: the dialogs of the menu commands, then the others.
const std::vector<DriverEntry>& RegisteredDialogs();
const DriverEntry* FindRegisteredDialog(const wxString& className);
