// Printing and answering message boxes under the driver.
#include "driver/DriverBoxes.h"
#include <wx/msgdlg.h>

// Any id but wxID_NONE becomes the box's answer without it being shown; wxID_NONE lets other
// dialogs open normally.
int DriverBoxes::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (!box) return wxID_NONE;
    wxString text = box->GetMessage();
    if (!box->GetExtendedMessage().empty()) text += "\n" + box->GetExtendedMessage();
    m_out << "[" << box->GetTitle().utf8_str() << "] " << text.utf8_str() << std::endl;
    long style = box->GetMessageDialogStyle();
    // When m_yes is false, a box with Yes, No and Cancel gets Cancel; No is given only without a
    // Cancel.
    if (style & wxYES_NO) return m_yes ? wxID_YES : ((style & wxCANCEL) ? wxID_CANCEL : wxID_NO);
    if (style & wxCANCEL) return m_yes ? wxID_OK : wxID_CANCEL;
    return wxID_OK;
}
