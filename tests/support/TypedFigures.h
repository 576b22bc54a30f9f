// Figures a user types into an editor's numeric fields (amounts, rates, counts) and dates picked in its
// date fields: each saved (every box answered), read back from its column and shown again in a fresh window.
// A field reads its text by the window's own rule: an amount or a rate its leading number with the thousands
// commas dropped, rounded half-up to cents ("10 000" is 10, "abc" is 0); a count its leading whole number.
// A figure the record cannot take (below what it allows, beyond its column) is refused with a message in
// Spanish, nothing written, and the window keeps what was typed.
#pragma once
#include "common/Text.h"
#include "common/cImporte.h"
#include "support/DialogInput.h"
#include "support/TypedTexts.h"
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>

enum class FigureRule {
    Amount, // ParseAmount: cents, shown with thousands commas
    Rate,   // a rate typed over: read as an amount, shown with two decimals
    Whole,  // a count: the leading whole number, shown as is
};

struct TypedFigure
{
    std::string what;
    wxString text;
};

// A whole number as atoi would read it if it had no limit: the digits after the blanks and a sign.
inline long long LeadingWholeNumber(const wxString &text)
{
    const std::string s = ToLatin1CString(text);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = v > 1000000000000LL ? v : v * 10 + (s[i] - '0');
    return negative ? -v : v;
}

inline double ReadByRule(FigureRule rule, const wxString &text)
{
    if (rule == FigureRule::Whole)
        return static_cast<double>(LeadingWholeNumber(text));
    return ParseAmount(text).Valor;
}

inline wxString ShownByRule(FigureRule rule, double value)
{
    if (rule == FigureRule::Whole)
        return wxString::Format("%lld", static_cast<long long>(value));
    return AmountToText(value);
}

// One numeric field of an editor. lowest and highest bound what the record takes; largest is the largest
// figure the column takes that the field holds, beyond the smallest text past it (empty where the field is
// too short to hold one).
struct FigureField
{
    const char *caption;
    size_t maxLength;
    FigureRule rule;
    double lowest;
    double highest;
    wxString largest;
    wxString beyond;
    std::function<wxTextCtrl *(wxWindow *)> field;
    std::string column; // the stored figure, read as the superuser
    // Sets the record's other fields so that this one alone decides (a final amount of no limit, say).
    std::function<void(wxWindow *)> prepare = {};
};

// The figures typed into a field.
inline std::vector<TypedFigure> FigureTexts(const FigureField &f)
{
    std::vector<TypedFigure> out = {
        {"plain", f.rule == FigureRule::Whole ? "37" : "1234.5"},
        {"with thousands commas", f.rule == FigureRule::Whole ? "1,234" : "1,234.56"},
        {"half a cent", "0.005"},
        {"four decimals", "12.3456"},
        {"four decimals, below half a cent", "7.1249"},
        {"negative", "-5"},
        {"zero", "0"},
        {"blank", ""},
        {"letters", "abc"},
        {"blanks around", "  42.5  "},
        {"a blank inside the digits", "10 000"},
        {"the largest the column takes", f.largest},
    };
    if (!f.beyond.empty())
        out.push_back({"one beyond the column", f.beyond});
    for (TypedFigure &t : out)
        if (t.text.length() > f.maxLength)
            t.text.Truncate(f.maxLength);
    return out;
}

// The server's own words, which a user must never be shown.
inline bool LooksLikeServerEnglish(const std::string &text)
{
    static const char *const words[] = {"violates", "constraint", "out of range", "invalid input", "overflow",
                                        "relation", "null value", "syntax", "ERROR", "function", "column"};
    for (const char *w : words)
        if (text.find(w) != std::string::npos)
            return true;
    return false;
}

// The windows a case let go of, deleted when it ends: the toolkit deletes a destroyed window when idle, and
// hundreds of editors left for the program's end take minutes to go on a loaded machine.
struct DeleteLetGoWindows
{
    ~DeleteLetGoWindows()
    {
        if (wxTheApp)
            wxTheApp->ProcessIdle();
    }
};

struct FigureEditor
{
    const char *what;
    std::function<WindowPtr<wxWindow>()> open;
    int saveId;
    std::string rows;
    std::vector<FigureField> fields;
    std::function<void(wxWindow *)> prepare = {};
};

// Reads a stored figure's text as a number (numeric columns come as plain decimals).
inline double StoredFigure(const std::string &text)
{
    return ParseDecimal(text.c_str());
}

// Each field typed each figure: saved, the column compared with what the window's rule reads from the text,
// and the record reopened showing it; a figure the record cannot take is refused, in Spanish, with the rows
// as they were and the text still in the field.
inline void CheckTypedFigures(const TypedDb &db, const FigureEditor &e)
{
    SCOPED_TRACE(e.what);
    for (const FigureField &f : e.fields) {
        for (const TypedFigure &t : FigureTexts(f)) {
            DeleteLetGoWindows cleanup;
            SCOPED_TRACE(std::string(f.caption) + " typed " + t.what + ": [" + Utf8(t.text) + "]");
            const double read = ReadByRule(f.rule, t.text);
            const bool refused = read < f.lowest || read > f.highest;
            const std::vector<std::string> before = db.lines(e.rows);
            db.reload();
            {
                WindowPtr<wxWindow> w = e.open();
                ASSERT_TRUE(w);
                if (e.prepare)
                    e.prepare(w.get());
                if (f.prepare)
                    f.prepare(w.get());
                AnswerAllBoxes boxes;
                wxTextCtrl *field = f.field(w.get());
                field->ChangeValue(t.text);
                ASSERT_EQ(Utf8(field->GetValue()), Utf8(t.text)) << "the field does not take the text whole";
                SendCommand(w.get(), e.saveId);
                if (refused) {
                    ASSERT_EQ(boxes.errors.size(), 1u) << "not refused: " << ::testing::PrintToString(boxes.shown);
                    EXPECT_GT(boxes.errors[0].size(), std::string("Error: ").size() + 5) << "no reason given";
                    EXPECT_FALSE(LooksLikeServerEnglish(boxes.errors[0])) << boxes.errors[0];
                    for (const std::string &shown : boxes.shown)
                        EXPECT_EQ(shown.find("Registro Exitoso"), std::string::npos) << "reported saved";
                    EXPECT_EQ(Utf8(field->GetValue()), Utf8(t.text)) << "the typed figure is gone";
                } else {
                    EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
                }
            }
            if (refused) {
                EXPECT_EQ(db.lines(e.rows), before) << "written although refused";
                continue;
            }
            const std::string stored = db.scalar(f.column);
            EXPECT_EQ(StoredFigure(stored), read) << "stored as " << stored;
            const wxString expected = ShownByRule(f.rule, read);
            {
                WindowPtr<wxWindow> kept = e.open();
                ASSERT_TRUE(kept);
                EXPECT_EQ(Utf8(f.field(kept.get())->GetValue()), Utf8(expected)) << "as shown after the save";
            }
            db.reload();
            WindowPtr<wxWindow> again = e.open();
            ASSERT_TRUE(again);
            EXPECT_EQ(Utf8(f.field(again.get())->GetValue()), Utf8(expected)) << "as shown again";
        }
    }
}

// Dates a picker is set to: a leap day, the year's ends, a month's first and last days.
struct PickedDate
{
    int year, month, day;
};

inline std::vector<PickedDate> PickedDates()
{
    return {{2032, 2, 29}, {2031, 12, 31}, {2032, 1, 1}, {2031, 4, 1}, {2031, 4, 30}, {2031, 2, 28}};
}

struct DateField
{
    const char *caption;
    std::function<wxDatePickerCtrl *(wxWindow *)> picker;
    std::string column; // the stored date as 'YYYY-MM-DD', read as the superuser
};

// Each date set in each picker: saved, stored as set, and shown as set by a fresh window.
inline void CheckPickedDates(const TypedDb &db, const FigureEditor &e, const DateField &f)
{
    SCOPED_TRACE(std::string(e.what) + " " + f.caption);
    for (const PickedDate &d : PickedDates()) {
        DeleteLetGoWindows cleanup;
        const std::string iso = wxString::Format("%04d-%02d-%02d", d.year, d.month, d.day).ToStdString();
        SCOPED_TRACE(iso);
        db.reload();
        {
            WindowPtr<wxWindow> w = e.open();
            ASSERT_TRUE(w);
            if (e.prepare)
                e.prepare(w.get());
            AnswerAllBoxes boxes;
            ChooseDate(f.picker(w.get()), d.year, d.month, d.day);
            SendCommand(w.get(), e.saveId);
            ASSERT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
        }
        EXPECT_EQ(db.scalar(f.column), iso) << "as stored";
        db.reload();
        WindowPtr<wxWindow> again = e.open();
        ASSERT_TRUE(again);
        const wxDateTime shown = f.picker(again.get())->GetValue();
        ASSERT_TRUE(shown.IsValid());
        EXPECT_EQ(shown.Format("%Y-%m-%d").ToStdString(), iso) << "as shown again";
    }
}

// A line editor whose save only keeps the line in its window's list (the record's own save writes it later):
// each figure typed into a line as `open` gives it, saved with every box answered, and the figure the line
// keeps (`kept`, absent when the list holds no such line) compared with what the window's rule reads; a
// number the line cannot hold is refused in Spanish, the list as it was and the text still in the field.
struct LineFigureEditor
{
    std::function<WindowPtr<wxWindow>()> open;
    int saveId;
    std::function<std::string()> list;   // the window's list, as text to compare before and after
    std::function<double()> kept;        // the field's figure in the line saved
};

inline void CheckTypedLineFigures(const LineFigureEditor &e, const FigureField &f)
{
    for (const TypedFigure &t : FigureTexts(f)) {
        SCOPED_TRACE(std::string(f.caption) + " typed " + t.what + ": [" + Utf8(t.text) + "]");
        const double read = ReadByRule(f.rule, t.text);
        const bool refused = read < f.lowest || read > f.highest;
        WindowPtr<wxWindow> w = e.open();
        ASSERT_TRUE(w);
        const std::string before = e.list();
        wxTextCtrl *field = f.field(w.get());
        field->ChangeValue(t.text);
        ASSERT_EQ(Utf8(field->GetValue()), Utf8(t.text)) << "the field does not take the text whole";
        AnswerAllBoxes boxes;
        SendCommand(w.get(), e.saveId);
        if (refused) {
            ASSERT_EQ(boxes.errors.size(), 1u) << "not refused: " << ::testing::PrintToString(boxes.shown);
            EXPECT_FALSE(LooksLikeServerEnglish(boxes.errors[0])) << boxes.errors[0];
            EXPECT_EQ(e.list(), before) << "kept although refused";
            EXPECT_EQ(Utf8(field->GetValue()), Utf8(t.text)) << "the typed figure is gone";
        } else {
            EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
            EXPECT_EQ(e.kept(), read);
        }
    }
}
