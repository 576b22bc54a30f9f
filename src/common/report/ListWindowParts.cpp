// The list windows' tool tables, filter fields and Enter echo.
#include "common/report/ListWindowParts.h"
#include <wx/stattext.h>
#include "common/Session.h"
#include "common/report/ReportFilters.h"

void AddListTools(wxToolBar* toolbar, std::initializer_list<ListTool> tools)
{
    for (const ListTool& tool : tools) {
        // The tables hold UTF-8; a plain const char* would be converted by the current locale,
        // which could garble accented letters where that is not UTF-8.
        AddReportTool(toolbar, tool.id, wxString::FromUTF8(tool.label), wxString::FromUTF8(tool.help), tool.picture);
        toolbar->AddSeparator();
    }
    toolbar->Realize();
}

void AddSeparatedTools(wxToolBar* toolbar, std::initializer_list<ListTool> tools)
{
    bool first = true;
    for (const ListTool& tool : tools) {
        // The separator goes in before each tool but the first, so three tools get two and an
        // empty list none.
        if (!first) toolbar->AddSeparator();
        first = false;
        AddReportTool(toolbar, tool.id, wxString::FromUTF8(tool.label), wxString::FromUTF8(tool.help), tool.picture);
    }
    toolbar->Realize();
}

wxSizerFlags FilterCell() { return wxSizerFlags().CentreVertical().Border(wxALL, 2); }

wxTextCtrl* AddFilterField(wxSizer* row, wxWindow* area, int labelId, const wxString& caption, int fieldId,
                           int maxLength, int widthUnits, const wxString& initial)
{
    // The caption and the field are children of area, while row only places them, in the order
    // they are added.
    row->Add(new wxStaticText(area, labelId, caption), FilterCell());
    wxTextCtrl* field = MakeReportTextField(area, fieldId, maxLength, widthUnits, initial);
    row->Add(field, FilterCell());
    return field;
}

wxOwnerDrawnComboBox* AddBranchFilter(wxSizer* row, wxWindow* area, int labelId, const wxString& caption,
                                      int choiceId)
{
    row->Add(new wxStaticText(area, labelId, caption), FilterCell());
    wxOwnerDrawnComboBox* choice = MakeBranchChoice(area, choiceId);
    row->Add(choice, FilterCell());
    return choice;
}

void EchoReturnKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) LogLine("return presionado");
    // Skipped for Enter too: without it handling would end here and the grid would not see its
    // cursor and editing keys.
    event.Skip();
}
