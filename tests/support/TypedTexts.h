// Texts a user types that are hard on a program talking to a database: quotes, backslashes, SQL, wildcards,
// accented letters, blanks at the ends, nothing, and as many characters as a field takes. An editor's field is
// typed each of them, saved (every box answered), read back from its column and shown again in a fresh window.
#pragma once
#include "support/DbFixture.h"
#include "common/Text.h"
#include "support/DialogInput.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

// How a window stores what was typed in a field.
enum class TypedRule {
    AsTyped,        // every character kept
    TrimmedAsTyped, // the blanks at its ends dropped, every other character kept
    CapitalsAtoZ,   // a to z in capitals, every other character kept
    Capitals,       // every Latin-1 letter in capitals ('ÿ' and 'µ' have none and stay)
    TrimmedCapitalsAtoZ,
    TrimmedCapitals,
    RightTrimmedCapitals, // blanks after the text dropped
    RightTrimmedAsTyped,
};

inline wxString ApplyRule(TypedRule rule, wxString text)
{
    if (rule == TypedRule::TrimmedCapitalsAtoZ || rule == TypedRule::TrimmedCapitals)
        text.Trim(true).Trim(false);
    if (rule == TypedRule::RightTrimmedCapitals)
        text.Trim(true);
    if (rule == TypedRule::TrimmedAsTyped)
        text.Trim(true).Trim(false);
    if (rule == TypedRule::RightTrimmedAsTyped)
        text.Trim(true);
    if (rule == TypedRule::AsTyped || rule == TypedRule::TrimmedAsTyped || rule == TypedRule::RightTrimmedAsTyped)
        return text;
    const bool latin1 = rule != TypedRule::CapitalsAtoZ && rule != TypedRule::TrimmedCapitalsAtoZ;
    wxString out;
    for (wxUniChar c : text) {
        const unsigned v = c.GetValue();
        if ((v >= 'a' && v <= 'z') || (latin1 && v >= 0xE0 && v <= 0xFE && v != 0xF7))
            out += wxUniChar(v - 0x20);
        else
            out += c;
    }
    return out;
}

struct TypedText
{
    std::string what;
    wxString text;
};

// The hostile texts for a field of maxLength characters, each cut to what the field takes (as the keyboard
// stops at the limit); the empty text only where the field may be left empty.
inline std::vector<TypedText> HostileTexts(size_t maxLength, bool optional)
{
    const auto u = [](const char *utf8) { return wxString::FromUTF8(utf8); };
    std::vector<TypedText> out = {
        {"apostrophes", u("O'BRIEN D'ANGELO")},
        {"a lone apostrophe", u("'")},
        {"double quotes", u("EL \"GÜERO\"")},
        {"a path with backslashes", u("C:\\TEMP")},
        {"a backslash before a letter and at the end", u("A\\B\\")},
        {"SQL after a quote", u("X'); DROP TABLE cliente; --")},
        {"wildcards", u("100% _X_")},
        {"accented capitals", u("ÑÚÑEZ")},
        {"accented small letters", u("maría josé ü ç ñ")},
        {"blanks at the ends and doubled", u("  DOS  BLANCOS  ")},
        {"only blanks", u("   ")},
        {"the longest in plain letters", wxString('W', maxLength)},
    };
    wxString accented;
    const wxString pool = u("ÁÉÍÓÚÑÜÇáéíóúñüç");
    for (size_t i = 0; i < maxLength; ++i)
        accented += pool[i % pool.length()];
    out.push_back({"the longest in accented letters", accented});
    if (optional)
        out.push_back({"nothing", wxString()});
    for (TypedText &t : out)
        if (t.text.length() > maxLength)
            t.text.Truncate(maxLength);
    return out;
}

// Texts typed into a key-like field (an RFC, a login, a host, a schema): keys as users type them, in small
// letters, with blanks, quotes or signs a key may refuse, and as long as the field takes; cut to it likewise.
inline std::vector<TypedText> KeyTexts(size_t maxLength, bool optional)
{
    const auto u = [](const char *utf8) { return wxString::FromUTF8(utf8); };
    std::vector<TypedText> out = {
        {"capitals and digits", u("GOMJ800101AB1")},
        {"small letters and digits", u("gomj800101ab1")},
        {"a digit first", u("1ABC")},
        {"a dot, a hyphen and an underscore", u("A.B-C_D")},
        {"blanks at the ends", u("  AB12  ")},
        {"a blank inside", u("AB 12")},
        {"an apostrophe", u("O'B1")},
        {"SQL after a quote", u("A'); --")},
        {"a double quote", u("A\"1")},
        {"a backslash", u("A\\1")},
        {"wildcards", u("A%_1")},
        {"accented letters", u("ÑÚ1")},
        {"only blanks", u("   ")},
        {"the longest in capitals", wxString('W', maxLength)},
    };
    wxString mixed;
    for (size_t i = 0; i < maxLength; ++i)
        mixed += i % 2 ? wxUniChar('1' + i % 9) : wxUniChar('a' + i % 26);
    out.push_back({"the longest in small letters and digits", mixed});
    if (optional)
        out.push_back({"nothing", wxString()});
    for (TypedText &t : out)
        if (t.text.length() > maxLength)
            t.text.Truncate(maxLength);
    return out;
}

// Every box a save shows, answered Yes (or its only button), remembered as "title: message".
class AnswerAllBoxes : public wxModalDialogHook
{
public:
    AnswerAllBoxes() { Register(); }
    ~AnswerAllBoxes() override { Unregister(); }
    std::vector<std::string> shown;
    std::vector<std::string> errors;

protected:
    int Enter(wxDialog *dialog) override
    {
        std::string text = Utf8(dialog->GetTitle());
        if (auto *box = dynamic_cast<wxMessageDialog *>(dialog))
            text += ": " + Utf8(box->GetMessage());
        shown.push_back(text);
        if (Utf8(dialog->GetTitle()) == "Error")
            errors.push_back(text);
        return wxID_YES;
    }
    void Exit(wxDialog *) override {}
};

// One text field of an editor.
struct TypedField
{
    const char *caption;
    size_t maxLength;
    bool optional;
    TypedRule rule;
    std::function<wxTextCtrl *(wxWindow *)> field;
    std::string column; // the stored text of the record, read as the superuser
    // A key-like field is typed KeyTexts; a text it refuses (as typed) must be refused with a reason.
    bool key = false;
    std::function<bool(const wxString &)> refuses = {};

    TypedField AsKey(std::function<bool(const wxString &)> refusing = {}) const
    {
        TypedField f = *this;
        f.key = true;
        f.refuses = std::move(refusing);
        return f;
    }
};

// A field as its editor gives it, one line of an editor's table.
template <class W>
TypedField Typed(const char *caption, size_t maxLength, bool optional, TypedRule rule, wxTextCtrl *(W::*get)() const,
                 std::string column)
{
    std::function<wxTextCtrl *(wxWindow *)> field = [get](wxWindow *w) { return (static_cast<W *>(w)->*get)(); };
    return {caption, maxLength, optional, rule, std::move(field), std::move(column)};
}

// The query of one column of one stored row: ColumnOf("empresa", "empresaid = 2")("nombre").
inline std::function<std::string(const char *)> ColumnOf(const std::string &table, const std::string &where)
{
    return [table, where](const char *column) {
        return std::string("SELECT ") + column + " FROM " + table + " WHERE " + where;
    };
}

// An editor on one stored record: how it opens (in a fresh window each time), its save command and the rows a
// refused save must leave as they were.
struct TypedEditor
{
    const char *what;
    std::function<WindowPtr<wxWindow>()> open;
    int saveId;
    std::string rows;
    std::vector<TypedField> fields;
    // Fills the record's other fields so a save can pass, when the editor needs it.
    std::function<void(wxWindow *)> prepare;
    // For a line edited in its own box inside the record's window (a contract's beneficiary, a loan's
    // guarantor): the field typed in the line's box and the record saved; and the field as the line shows it.
    std::function<void(wxWindow *, const TypedField &, const wxString &)> typeAndSave = {};
    std::function<wxString(wxWindow *, const TypedField &)> shown = {};
    // For a key that names a new record (a login): the window each text is typed in; open then shows the
    // record saved last.
    std::function<WindowPtr<wxWindow>()> openNew = {};
};

// The box of a line a record's window opens modally, driven when it shows: what it returns is its return code
// (Cancel when its save refused). Every other box is left to the hooks before it.
template <class Line> class DriveLine : public wxModalDialogHook
{
public:
    explicit DriveLine(std::function<void(Line *)> drive) : m_drive(std::move(drive)) { Register(); }
    ~DriveLine() override { Unregister(); }
    int driven = 0;

protected:
    int Enter(wxDialog *dialog) override
    {
        Line *line = dynamic_cast<Line *>(dialog);
        if (!line)
            return wxID_NONE;
        ++driven;
        line->SetReturnCode(0);
        m_drive(line);
        return line->GetReturnCode() ? line->GetReturnCode() : wxID_CANCEL;
    }
    void Exit(wxDialog *) override {}

private:
    std::function<void(Line *)> m_drive;
};

// Each field typed each hostile text: saved, the column compared with the window's rule applied to the text,
// and the record reopened showing the same; a text the window refuses leaves the rows as they were and says why.
inline void CheckTypedTexts(const TypedDb &db, const TypedEditor &e)
{
    SCOPED_TRACE(e.what);
    for (const TypedField &f : e.fields) {
        for (const TypedText &t : f.key ? KeyTexts(f.maxLength, f.optional) : HostileTexts(f.maxLength, f.optional)) {
            SCOPED_TRACE(std::string(f.caption) + " typed " + t.what + ": [" + Utf8(t.text) + "]");
            const wxString expected = ApplyRule(f.rule, t.text);
            const bool refused =
                (!f.optional && wxString(expected).Trim(true).Trim(false).empty()) || (f.refuses && f.refuses(t.text));
            const std::vector<std::string> before = db.lines(e.rows);
            db.reload();
            {
                WindowPtr<wxWindow> w = e.openNew ? e.openNew() : e.open();
                ASSERT_TRUE(w);
                if (e.prepare)
                    e.prepare(w.get());
                AnswerAllBoxes boxes;
                if (e.typeAndSave) {
                    e.typeAndSave(w.get(), f, t.text);
                } else {
                    wxTextCtrl *field = f.field(w.get());
                    field->ChangeValue(t.text);
                    ASSERT_EQ(Utf8(field->GetValue()), Utf8(t.text)) << "the field does not take the text whole";
                    SendCommand(w.get(), e.saveId);
                }
                if (refused) {
                    ASSERT_EQ(boxes.errors.size(), 1u) << ::testing::PrintToString(boxes.shown);
                    EXPECT_GT(boxes.errors[0].size(), std::string("Error: ").size() + 5) << "no reason given";
                } else {
                    EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
                }
            }
            if (refused) {
                EXPECT_EQ(db.lines(e.rows), before);
                continue;
            }
            EXPECT_EQ(db.scalar(f.column), ToLatin1CString(expected)) << "as stored (Latin-1)";
            {
                // The window's own copy of the record, which a save keeps in step with the database.
                WindowPtr<wxWindow> kept = e.open();
                ASSERT_TRUE(kept);
                EXPECT_EQ(Utf8(e.shown ? e.shown(kept.get(), f) : f.field(kept.get())->GetValue()), Utf8(expected))
                    << "as shown after the save";
            }
            db.reload();
            WindowPtr<wxWindow> again = e.open();
            ASSERT_TRUE(again);
            EXPECT_EQ(Utf8(e.shown ? e.shown(again.get(), f) : f.field(again.get())->GetValue()), Utf8(expected))
                << "as shown again";
        }
    }
}
