// The function keys of a window, and those of a one-record editor.
#include "common/EditorKeys.h"
#include <vector>
#include <wx/accel.h>

// Builds a window's whole accelerator table from pairs of key and command; the editor variants
// only pass fixed lists to it. Setting a table replaces the one before, so a window must name all
// its keys in a single call.
void SetFunctionKeys(wxWindow* window, std::initializer_list<std::pair<int, int>> keyCommands)
{
    std::vector<wxAcceleratorEntry> keys;
    for (const auto& key : keyCommands) keys.emplace_back(wxACCEL_NORMAL, key.first, key.second);
    window->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

void SetSaveKey(wxWindow* window, int saveId) { SetFunctionKeys(window, {{WXK_F10, saveId}}); }

void SetSaveHelpKeys(wxWindow* window, int saveId, int helpId)
{
    SetFunctionKeys(window, {{WXK_F10, saveId}, {WXK_F1, helpId}});
}

void SetSaveSearchHelpKeys(wxWindow* window, int saveId, int searchId, int helpId)
{
    SetFunctionKeys(window, {{WXK_F10, saveId}, {WXK_F3, searchId}, {WXK_F1, helpId}});
}
