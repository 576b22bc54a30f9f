// The shape the login and preferences windows share: a toolbar across the top and, below it, a box without a
// caption holding a two-column grid of captions and fields.
#pragma once
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/string.h>
#include <wx/toolbar.h>

// The toolbar (text beside the pictures); the window adds its tools and realizes it.
wxToolBar* MakeLoginToolBar(wxWindow* dialog);

struct LoginBox
{
    wxStaticBox* box; // the fields' parent
    wxFlexGridSizer* grid;
};
// The box, centred under what top holds, border pixels around it.
LoginBox AddLoginBox(wxWindow* dialog, wxSizer* top, int border);
// A caption at the right of its cell; then the window makes its field and adds it with AddLoginField.
void AddLoginCaption(const LoginBox& box, const wxString& caption);
void AddLoginField(const LoginBox& box, wxWindow* field);
