// The keys of a one-record editor.
#pragma once
#include <wx/window.h>

// F10 sends the editor's save command, F1 its help command.
void SetSaveHelpKeys(wxWindow* window, int saveId, int helpId);
