// The login and preferences windows' shared shape.
#include "shell/LoginLayout.h"
#include <wx/stattext.h>

// Builds the common frame of the login windows. AddLoginBox comes first, then captions and fields
// alternate, because the grid fills its cells from left to right.
wxToolBar* MakeLoginToolBar(wxWindow* dialog)
{
    return new wxToolBar(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxTB_HORIZONTAL | wxTB_TEXT | wxTB_HORZ_LAYOUT, "toolbar");
}

LoginBox AddLoginBox(wxWindow* dialog, wxSizer* top, int border)
{
    LoginBox result;
    result.box = new wxStaticBox(dialog, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    wxStaticBoxSizer* boxSizer = new wxStaticBoxSizer(result.box, wxVERTICAL);
    top->Add(boxSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    // Two columns; rows are added as needed.
    result.grid = new wxFlexGridSizer(2);
    boxSizer->Add(result.grid);
    return result;
}

void AddLoginCaption(const LoginBox& box, const wxString& caption)
{
    // The caption is a child of the static box, the parent that fields should have too.
    box.grid->Add(new wxStaticText(box.box, wxID_ANY, caption), 0, wxALIGN_RIGHT | wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

void AddLoginField(const LoginBox& box, wxWindow* field)
{
    box.grid->Add(field, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}
