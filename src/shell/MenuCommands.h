// The main frame's menu bar as one table: every menu, sub-menu, separator and command in order, with each
// command's module number and the dialog it opens. The bar, the command road and the dialog driver all
// read this table.
#pragma once
#include <cstddef>
#include <wx/menu.h>

class wxDialog;
class wxWindow;

using DialogFactory = wxDialog* (*)(wxWindow* parent);

struct MenuRow
{
    enum Kind { Menu, SubMenu, End, Separator, Command, Dialog, Hidden };
    Kind kind;
    int id;                // command id (Command, Dialog, Hidden)
    const char* caption;   // UTF-8; Menu, SubMenu, Command, Dialog
    int module;            // module number checked before a Dialog or Hidden command opens
    DialogFactory open;    // Dialog, Hidden
    const char* className; // Dialog, Hidden
    const char* help;      // help text of a Command, or nullptr
};

// The rows in menu order; Hidden rows (commands bound without a menu item) come last.
const MenuRow* MenuTable(std::size_t* count);
// The Dialog or Hidden row of a command id, or nullptr.
const MenuRow* FindDialogCommand(int id);

// Builds the ten menus with their items, sub-menus and separators.
wxMenuBar* BuildMenuBar();
// The first sub-menu with this caption, searched depth-first through the bar; nullptr when absent.
wxMenu* FindSubMenu(wxMenuBar* bar, const wxString& caption);
// Removes the regulatory reports that the branch's operation level does not allow.
void PruneMenusByLevel(wxMenuBar* bar, int level);
