// The function keys of a window, and those of a one-record editor.
#pragma once
#include <initializer_list>
#include <utility>
#include <wx/window.h>

// Each function key (without modifier) sends its command: {key, command} pairs, the window's whole table.
void SetFunctionKeys(wxWindow* window, std::initializer_list<std::pair<int, int>> keyCommands);

// F10 sends the editor's save command.
void SetSaveKey(wxWindow* window, int saveId);
// F10 sends the editor's save command, F1 its help command.
void SetSaveHelpKeys(wxWindow* window, int saveId, int helpId);
// F10 sends the save command, F3 the search of the editor's key field, F1 the help command.
void SetSaveSearchHelpKeys(wxWindow* window, int saveId, int searchId, int helpId);
