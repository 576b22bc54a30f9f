// A filter box as the user meets it: its captions, fields and lists in creation (tab) order, each with its id
// ("any" for one the toolkit numbered), a caption's text and how many characters a field takes.
#pragma once
#include <string>
#include <vector>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "support/DialogInput.h"

// One entry a control: "<id> '<caption>'", "<id> [<characters a field takes>]" or "<id> list". A field is
// typed into one character at a time and given its text back afterwards.
inline std::vector<std::string> FilterRow(wxWindow* area)
{
    std::vector<std::string> row;
    for (wxWindow* child : area->GetChildren()) {
        const std::string id = child->GetId() < 0 ? "any" : std::to_string(child->GetId());
        if (auto* caption = dynamic_cast<wxStaticText*>(child)) {
            row.push_back(id + " '" + Utf8(caption->GetLabel()) + "'");
        } else if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
            const wxString kept = field->GetValue();
            field->ChangeValue(wxString());
            for (int i = 0; i < 40; ++i) field->AppendText("9");
            row.push_back(id + " [" + std::to_string(field->GetValue().length()) + "]");
            field->ChangeValue(kept);
        } else if (dynamic_cast<wxOwnerDrawnComboBox*>(child)) {
            row.push_back(id + " list");
        }
    }
    return row;
}
