// The keys of a one-record editor.
#include "common/EditorKeys.h"
#include <wx/accel.h>

void SetSaveHelpKeys(wxWindow* window, int saveId, int helpId)
{
    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_NORMAL, WXK_F10, saveId);
    keys[1].Set(wxACCEL_NORMAL, WXK_F1, helpId);
    window->SetAcceleratorTable(wxAcceleratorTable(2, keys));
}
