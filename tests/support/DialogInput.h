// Working a dialog in tests as a user would: a tool or key command, a pick in a drop-down list, a date chosen
// in a picker, the client and ledger account searches answered or closed without a choice, the boxes a step
// shows recorded, and windows destroyed the toolkit's way.
#pragma once
#include "common/dlgBusqueda.h"
#include "common/dlgBusquedaCuenta.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/accel.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

inline std::string Utf8(const wxString &s)
{
    return std::string(s.utf8_str());
}

// A menu command or tool id sent to a window, as a click or an accelerator would.
inline void SendCommand(wxWindow *window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// The command a key sends through the window's accelerators (-1: none).
inline int KeyCommand(wxWindow *window, int key)
{
    const wxAcceleratorTable *keys = window->GetAcceleratorTable();
    if (!keys || !keys->IsOk()) return -1;
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    return keys->GetCommand(event);
}

// Picks an entry of a drop-down list as the user does: the selection, then its event.
inline void PickEntry(wxOwnerDrawnComboBox *choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(choice->GetValue());
    choice->ProcessWindowEvent(event);
}

// A date chosen in a picker, with its change event.
inline void ChooseDate(wxDatePickerCtrl *picker, int year, int month, int day)
{
    const wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year);
    picker->SetValue(date);
    wxDateEvent event(picker, date, wxEVT_DATE_CHANGED);
    picker->ProcessWindowEvent(event);
}

// The position of the first entry of a list whose text starts with a prefix (UTF-8); -1 when none does.
inline int EntryStartingWith(const wxOwnerDrawnComboBox *choice, const char *prefix)
{
    const wxString p = wxString::FromUTF8(prefix);
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (choice->GetString(i).StartsWith(p))
            return static_cast<int>(i);
    return -1;
}

// Records every modal box instead of showing it (answered Cancel), for steps that must show none.
class BoxRecorder : public wxModalDialogHook
{
public:
    BoxRecorder() { Register(); }
    ~BoxRecorder() override { Unregister(); }
    std::vector<std::string> shown;

protected:
    int Enter(wxDialog* dialog) override
    {
        std::string text = Utf8(dialog->GetTitle());
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) text += ": " + Utf8(box->GetMessage());
        shown.push_back(text);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The client search as a user answers it: a paternal surname typed, refreshed, the first match chosen; with
// no surname it is closed without a choice.
class ChooseClient : public wxExpectModalBase<dlgBusqueda, ChooseClient>
{
public:
    explicit ChooseClient(const char* paterno) : m_paterno(paterno) {}

protected:
    int OnInvoked(dlgBusqueda* dlg) const override
    {
        if (!m_paterno) return wxID_CANCEL;
        dlg->Paterno()->SetValue(wxString::FromUTF8(m_paterno));
        wxCommandEvent refresh(wxEVT_MENU, 0);
        dlg->ProcessWindowEvent(refresh);
        wxGridEvent dclick(dlg->Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, dlg->Grid(), 0, 0);
        dlg->Grid()->ProcessWindowEvent(dclick);
        return dlg->GetReturnCode();
    }
    wxString GetDefaultDescription() const override { return "the client search"; }

private:
    const char* m_paterno;
};

// The ledger account search as the user works it: type a pattern, refresh, double-click the row of a code;
// or (nullptr) close it without a choice.
class SearchAccount : public wxExpectModalBase<dlgBusquedaCuenta, SearchAccount>
{
public:
    explicit SearchAccount(const char *code) : m_code(code) {}

protected:
    int OnInvoked(dlgBusquedaCuenta *dlg) const override
    {
        if (!m_code)
            return wxID_CANCEL;
        dlg->Patron()->SetValue(m_code);
        wxCommandEvent refresh(wxEVT_MENU, 0);
        dlg->ProcessWindowEvent(refresh);
        for (int r = 0; r < dlg->Grid()->GetNumberRows(); ++r)
            if (dlg->Grid()->GetCellValue(r, 0).Trim() == m_code) {
                wxGridEvent dclick(dlg->Grid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, dlg->Grid(), r, 0);
                dlg->Grid()->ProcessWindowEvent(dclick);
                return dlg->GetReturnCode();
            }
        ADD_FAILURE() << "the search does not list " << m_code;
        return wxID_CANCEL;
    }
    wxString GetDefaultDescription() const override { return "the account search"; }

private:
    const char *m_code;
};

// Expects a modal dialog of class T and runs the action on it instead of its modal loop; the action's
// answer is what ShowModal returns.
template <class T> class DriveDialog : public wxExpectModalBase<T, DriveDialog<T>>
{
public:
    explicit DriveDialog(std::function<int(T *)> action) : m_action(std::move(action)) {}

protected:
    int OnInvoked(T *dlg) const override { return m_action(dlg); }
    wxString GetDefaultDescription() const override { return "a driven dialog"; }

private:
    std::function<int(T *)> m_action;
};

// Answers the toolkit's print dialog (a native one, seen by the modal hook as a plain dialog).
class AnswerPrintDialog : public wxExpectModalBase<wxDialog>
{
public:
    explicit AnswerPrintDialog(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxDialog*) const override { return m_answer; }

private:
    int m_answer;
};

// Deletes the windows Destroy() queued for the idle time a test never reaches. Left queued, hundreds of hidden
// dialogs piled up in a long test, each slowing the next, and deleting them at exit took tens of seconds.
inline void DeletePendingWindows()
{
    while (wxList::compatibility_iterator node = wxPendingDelete.GetFirst()) {
        wxObject *object = node->GetData();
        wxPendingDelete.Erase(node);
        delete object;
    }
}

// A top-level window destroyed the toolkit's way when the test lets go of it, and then deleted at once.
struct DestroyWindow
{
    void operator()(wxWindow *w) const
    {
        if (!w)
            return;
        w->Destroy();
        if (wxPendingDelete.Member(w)) {
            wxPendingDelete.DeleteObject(w);
            delete w;
        }
    }
};
template <class D> using WindowPtr = std::unique_ptr<D, DestroyWindow>;

// A left click (or another click event) on a cell of a grid, as the grid sends it.
inline void ClickCell(wxGrid* grid, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK, int col = 0)
{
    wxGridEvent click(grid->GetId(), type, grid, row, col);
    grid->ProcessWindowEvent(click);
}

// The rows of a grid, the texts of its first columns joined by '|'.
inline std::vector<std::string> GridRows(wxGrid* grid, int columns)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) row += (c ? "|" : "") + Utf8(grid->GetCellValue(r, c));
        rows.push_back(row);
    }
    return rows;
}

// Types a text into a field a character at a time, as the keyboard does: a bounded field takes what fits.
inline void TypeText(wxTextCtrl *field, const wxString &text)
{
    for (wxUniChar c : text)
        field->WriteText(wxString(c));
}
