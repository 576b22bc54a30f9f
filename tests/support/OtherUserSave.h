// A save refused because another user saved the same record since the window read it: the boxes a save shows,
// answered as a user answers them, and the window left open.
#pragma once
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/datectrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include "support/DialogInput.h"

inline const char kOtroUsuario[] = "El registro fue modificado por otro usuario";

// Every question answered Yes and every other box closed, each recorded as "title: message".
class AnswerEveryBox : public wxModalDialogHook
{
public:
    AnswerEveryBox() { Register(); }
    ~AnswerEveryBox() override { Unregister(); }
    std::vector<std::string> shown;

    bool Any(const std::string& title, const std::string& text) const
    {
        for (const std::string& s : shown)
            if (s.rfind(title + ":", 0) == 0 && s.find(text) != std::string::npos) return true;
        return false;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        std::string text = Utf8(dialog->GetTitle());
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) text += ": " + Utf8(box->GetMessage());
        shown.push_back(text);
        return Utf8(dialog->GetTitle()) == "Pregunta" ? wxID_YES : wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

inline bool StillOpen(wxWindow* w)
{
    return !w->IsBeingDeleted() && wxTopLevelWindows.Find(w) != nullptr;
}

// A date picker moved some days on, with its event.
inline void MoveDate(wxDatePickerCtrl* picker, int days)
{
    const wxDateTime day = picker->GetValue() + wxDateSpan::Days(days);
    ChooseDate(picker, day.GetYear(), day.GetMonth() + 1, day.GetDay());
}

// A list moved some entries on, with its event.
inline void MovePick(wxOwnerDrawnComboBox* list, int steps)
{
    const int n = static_cast<int>(list->GetCount());
    ASSERT_GT(n, 1);
    const int at = std::max(0, list->GetSelection());
    PickEntry(list, (at + steps) % n);
}


// The arguments of a save function of the program, "name" and type, in order: the rows of this select.
inline std::string ArgumentsOf(const std::string& function)
{
    return "SELECT a.n, format_type(a.t, NULL) FROM pg_proc p, unnest(p.proargnames[1:p.pronargs], "
           "p.proargtypes::oid[]) WITH ORDINALITY a(n, t, i) WHERE p.pronamespace = 'public'::regnamespace AND "
           "p.proname = '" + function + "' ORDER BY a.i";
}

// Another user's save of a stored row through the program's function, sending back what is stored but the values
// given: an argument "pnombre" takes column nombre of row k of from, cast to the argument's type. A column the
// function has no argument for is a mistake of the test, not silently dropped.
inline std::string SavedAsStored(const std::string& function, const std::vector<std::vector<std::string>>& arguments,
                                 const std::string& from, const std::map<std::string, std::string>& given)
{
    EXPECT_FALSE(arguments.empty()) << function;
    std::string list;
    size_t used = 0;
    for (const std::vector<std::string>& a : arguments) {
        const auto g = given.find(a[0]);
        if (g != given.end()) ++used;
        list += (list.empty() ? "" : ", ") +
                (g != given.end() ? g->second + "::" + a[1] : "k." + a[0].substr(1) + "::" + a[1]);
    }
    EXPECT_EQ(used, given.size()) << function << " lacks an argument given";
    return "SELECT " + function + "(" + list + ") FROM " + from;
}
