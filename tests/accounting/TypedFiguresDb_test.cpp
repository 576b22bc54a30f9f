// A journal entry's debits and credits typed as a user may type them into its lines: each stored as the line
// reads it and shows it, shown the same when the entry is opened again, and a figure a line cannot take
// refused in Spanish with nothing written and the figure still in the line.
#include "accounting/EntryWindowTestSupport.h"
#include "accounting/dlgMoviPoliza.h"
#include "common/Seams.h"
#include "support/TypedFigures.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The largest figure of numeric(18,2), as near as a double comes.
constexpr double kAmount182 = 9999999999999999.99;

class TypedEntryFiguresTest : public TypedEntryTest
{
protected:
    // The line of a grid row (the debit line first, the credit line second) edited by drive.
    static void EditLine(wxWindow *entry, int row, const std::function<void(dlgMoviPoliza *)> &drive)
    {
        ClickCell(static_cast<dlgPoliza *>(entry)->Grid(), row, wxEVT_GRID_CELL_LEFT_CLICK, 1);
        DriveLine<dlgMoviPoliza> edit(drive);
        SendCommand(entry, kEditar);
        EXPECT_EQ(edit.driven, 1);
    }
};

} // namespace

// The same figure typed as the debit of the first line and the credit of the second, so that the entry
// balances whatever is typed and the figure alone decides.
TEST_F(TypedEntryFiguresTest, ALinesDebitAndCreditAreStoredAsShown)
{
    const FigureField debit = {"Cargo", 15, FigureRule::Amount, 0, kAmount182, "999999999999999", "",
                               [](wxWindow *w) { return static_cast<dlgMoviPoliza *>(w)->Cargo(); }, ""};
    const auto of = [this](const char *column, const char *side) {
        return std::string("SELECT ") + column + " FROM movipoliza WHERE polizaid = " + std::to_string(m_poliza) +
               " AND cuenta LIKE '" + side + "%'";
    };
    const std::string rows = "SELECT m::text FROM movipoliza m ORDER BY movipolizaid";
    for (const TypedFigure &t : FigureTexts(debit)) {
        DeleteLetGoWindows cleanup;
        SCOPED_TRACE(t.what + ": [" + Utf8(t.text) + "]");
        const double read = ReadByRule(FigureRule::Amount, t.text);
        // A negative figure the line refuses; nothing at all (zero, blank, letters) the entry, which must move
        // some amount.
        const bool refused = read <= 0;
        const std::vector<std::string> before = AdminLines(rows);
        {
            WindowPtr<wxWindow> w = Open();
            AnswerAllBoxes boxes;
            bool first = false;
            EditLine(w.get(), 0, [&](dlgMoviPoliza *l) {
                l->Cargo()->ChangeValue(t.text);
                ASSERT_EQ(Utf8(l->Cargo()->GetValue()), Utf8(t.text)) << "the field does not take the text whole";
                SendCommand(l, kGuardarLinea);
                first = l->GetReturnCode() != 0;
                if (!first) {
                    EXPECT_EQ(Utf8(l->Cargo()->GetValue()), Utf8(t.text)) << "the typed figure is gone";
                }
            });
            if (first) {
                EditLine(w.get(), 1, [&](dlgMoviPoliza *l) {
                    l->Abono()->ChangeValue(t.text);
                    SendCommand(l, kGuardarLinea);
                    EXPECT_NE(l->GetReturnCode(), 0) << "the credit refused where the debit was taken";
                });
                SendCommand(w.get(), kGuardar);
            }
            if (refused) {
                EXPECT_EQ(first, read == 0) << "refused by the line or by the entry";
                ASSERT_EQ(boxes.errors.size(), 1u) << ::testing::PrintToString(boxes.shown);
                EXPECT_FALSE(LooksLikeServerEnglish(boxes.errors[0])) << boxes.errors[0];
            } else {
                EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
            }
        }
        if (refused) {
            EXPECT_EQ(AdminLines(rows), before) << "written although refused";
            continue;
        }
        EXPECT_EQ(StoredFigure(AdminScalar(of("cargo", "110101"))), read) << "the debit as stored";
        EXPECT_EQ(StoredFigure(AdminScalar(of("abono", "210101"))), read) << "the credit as stored";
        const std::string shown = Utf8(ShownByRule(FigureRule::Amount, read));
        WindowPtr<wxWindow> again = Open();
        EditLine(again.get(), 0, [&](dlgMoviPoliza *l) { EXPECT_EQ(Utf8(l->Cargo()->GetValue()), shown); });
        EditLine(again.get(), 1, [&](dlgMoviPoliza *l) { EXPECT_EQ(Utf8(l->Abono()->GetValue()), shown); });
    }
}
