// A save driven as a user confirms it: every box answered Yes (or its only button), the error boxes kept for the
// test to fail on or to read.
#pragma once
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include "support/DialogInput.h"

class AnswerEveryBoxKeepErrors : public wxModalDialogHook
{
public:
    AnswerEveryBoxKeepErrors() { Register(); }
    ~AnswerEveryBoxKeepErrors() override { Unregister(); }
    std::vector<std::string> errors; // "Error: message"

protected:
    int Enter(wxDialog* dialog) override
    {
        if (Utf8(dialog->GetTitle()) == "Error") {
            std::string text = "Error";
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) text += ": " + Utf8(box->GetMessage());
            errors.push_back(text);
            return wxID_OK;
        }
        return wxID_YES;
    }
    void Exit(wxDialog*) override {}
};

// A text typed over and typed back without change events, as a field a user touched and left as it was.
inline void TypeAwayAndBack(wxTextCtrl* field)
{
    const wxString shown = field->GetValue();
    field->ChangeValue(shown + "X");
    field->ChangeValue(shown);
}
