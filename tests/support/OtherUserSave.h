// A save refused because another user saved the same record since the window read it: the boxes a save shows,
// answered as a user answers them, and the window left open.
#pragma once
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/datectrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include "common/Session.h"
#include "support/DialogInput.h"
#include "support/PastDateReports.h"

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

// What another user does to a record while a window shows it, and what the window does next: the record read as
// stored (one value), his save through the program's function, the window's change and the tool that saves it.
struct SavedMeanwhile
{
    std::string record;
    std::string otherUser;
    std::function<void()> change;
    int saveId;
    const char* refusal = kOtroUsuario;
};

// One editor on one record: the tables its save writes, the record's row, how its list opens it, the other user's
// save of one field and the window's change of another (the round numbers a second change).
struct OtherUserEditor
{
    std::string what;
    std::vector<PastDateReport> tables;
    std::string row;
    std::function<wxWindow*()> open;
    std::string otherUser;
    std::function<void(wxWindow*, int round)> change;
    int saveId;
};

// The checks of a window's save after another user saved its record, on a data test of any base; the tables are
// taken with the base's TakeReports and ExpectReportsAsBefore (PastDateReportsFixture's, or KeptTablesTest's).
// who names the other user in the failures ("administrator", "promoter").
template <class Base> class OtherUserSaveTest : public Base
{
protected:
    explicit OtherUserSaveTest(const char* who) : m_who(who) {}

    // His save of a stored row through the program's function, as SavedAsStored writes it.
    std::string OtherSave(const std::string& function, const std::string& from,
                          const std::map<std::string, std::string>& given) const
    {
        return SavedAsStored(function, this->AdminRows(ArgumentsOf(function)), from, given);
    }

    // How a window is opened on its record; a fixture whose list does more first says so here.
    virtual wxWindow* Open(const OtherUserEditor& e) { return e.open(); }

    // His save, then the window's: refused with its message, no transaction left open, his change stored as he
    // left it, every row of the tables as before, the window still open.
    template <class Tables = std::vector<PastDateReport>>
    void ExpectRefusedAfterOtherSave(wxWindow* w, const SavedMeanwhile& s, const Tables& tables = {})
    {
        const std::string shown = this->AdminScalar(s.record);
        this->AdminExec(s.otherUser);
        const std::string theirs = this->AdminScalar(s.record);
        ASSERT_NE(theirs, shown) << "the other " << m_who << "'s save changed nothing";
        const auto before = this->TakeReports(tables);
        s.change();
        {
            AnswerEveryBox boxes;
            SendCommand(w, s.saveId);
            EXPECT_TRUE(boxes.Any("Error", s.refusal)) << Joined(boxes.shown);
        }
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(this->AdminScalar(s.record), theirs) << "the other " << m_who << "'s save written over";
        this->ExpectReportsAsBefore(tables, before);
        EXPECT_TRUE(StillOpen(w));
    }

    void ExpectStaleSaveRefused(const OtherUserEditor& e)
    {
        SCOPED_TRACE(e.what + ": another " + m_who + " saved it meanwhile");
        WindowPtr<wxWindow> w(Open(e));
        ASSERT_TRUE(w);
        ExpectRefusedAfterOtherSave(w.get(), {e.row, e.otherUser, [&] { e.change(w.get(), 1); }, e.saveId},
                                    e.tables);
    }

    // A window whose own save went through saves a second change without a refusal.
    void ExpectOwnSavesGoThrough(const OtherUserEditor& e)
    {
        SCOPED_TRACE(e.what + ": saved twice by the same window");
        WindowPtr<wxWindow> w(Open(e));
        ASSERT_TRUE(w);
        for (int round : {1, 2}) {
            SCOPED_TRACE("change " + std::to_string(round));
            const std::string was = this->AdminScalar(e.row);
            e.change(w.get(), round);
            AnswerEveryBox boxes;
            SendCommand(w.get(), e.saveId);
            EXPECT_FALSE(boxes.Any("Error", "")) << Joined(boxes.shown);
            EXPECT_NE(this->AdminScalar(e.row), was) << "the change was not written";
            EXPECT_EQ(TransactionDepth, 0);
        }
    }

private:
    std::string m_who;
};
