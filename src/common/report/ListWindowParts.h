// What the list windows (a toolbar, a filter box over a grid) build alike: their tool tables, the captioned
// fields of their filter rows and the echo of Enter in their grids.
#pragma once
#include <initializer_list>
#include <wx/event.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

// A toolbar tool; label and help in UTF-8.
struct ListTool
{
    int id;
    const char* label;
    const char* help;
    const char* picture;
};

// Each tool followed by a separator, in the order given; then the toolbar is realized.
void AddListTools(wxToolBar* toolbar, std::initializer_list<ListTool> tools);
// The tools in the order given with a separator between each two, none after the last; then the toolbar is
// realized.
void AddSeparatedTools(wxToolBar* toolbar, std::initializer_list<ListTool> tools);

// How a filter row places its captions and controls: centred vertically, 2 pixels around.
wxSizerFlags FilterCell();
// A caption and, after it, a text field bounded to maxLength characters and widthUnits character units wide,
// both in the row's box area.
wxTextCtrl* AddFilterField(wxSizer* row, wxWindow* area, int labelId, const wxString& caption, int fieldId,
                           int maxLength, int widthUnits, const wxString& initial);
// A caption and, after it, the branch choice.
wxOwnerDrawnComboBox* AddBranchFilter(wxSizer* row, wxWindow* area, int labelId, const wxString& caption,
                                      int choiceId);

// A key pressed in a list's grid: Enter and the keypad's Enter echo "return presionado"; every key goes on to
// the grid.
void EchoReturnKey(wxKeyEvent& event);
