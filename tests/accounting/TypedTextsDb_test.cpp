// A journal entry's concept and its lines' references and concepts typed texts that are hard on a program
// talking to a database: stored as the window's rule makes them (nothing cut, nothing escaped twice, nothing
// refused for its bytes) and shown the same when the entry is opened again.
#include "accounting/EntryWindowTestSupport.h"
#include "accounting/dlgMoviPoliza.h"
#include "common/Seams.h"
#include "support/TypedTexts.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TypedTextsTest : public TypedEntryTest
{
protected:
    TypedEditor Entry(std::vector<TypedField> fields) const
    {
        const int32_t id = m_poliza;
        return {"poliza", [id] { return OpenEntry(id); }, kGuardar, "SELECT p::text FROM poliza p ORDER BY polizaid",
                std::move(fields), {}};
    }
};

} // namespace

TEST_F(TypedTextsTest, AnEntrysConceptIsStoredAndShownAsTyped)
{
    // Every Latin-1 letter in capitals, the blanks after it dropped.
    CheckTypedTexts(Db(), Entry({Typed("Concepto", 255, false, TypedRule::RightTrimmedCapitals, &dlgPoliza::Concepto,
                                       "SELECT concepto FROM poliza WHERE polizaid = " + std::to_string(m_poliza))}));
}

TEST_F(TypedTextsTest, ALinesReferenceAndConceptAreStoredAndShownAsTyped)
{
    const std::string line = "FROM movipoliza WHERE polizaid = " + std::to_string(m_poliza) + " AND cargo > 0";
    TypedEditor e = Entry({
        Typed("Referencia", 20, true, TypedRule::AsTyped, &dlgMoviPoliza::Referencia, "SELECT referencia " + line),
        Typed("Concepto", 120, true, TypedRule::RightTrimmedAsTyped, &dlgMoviPoliza::Concepto,
              "SELECT concepto " + line),
    });
    e.rows = "SELECT m::text FROM movipoliza m ORDER BY movipolizaid";
    // The debit line is the entry's first row.
    const auto first = [](wxWindow *w) {
        ClickCell(static_cast<dlgPoliza *>(w)->Grid(), 0, wxEVT_GRID_CELL_LEFT_CLICK, 1);
    };
    e.typeAndSave = [first](wxWindow *w, const TypedField &f, const wxString &text) {
        first(w);
        DriveLine<dlgMoviPoliza> edit([&](dlgMoviPoliza *l) {
            f.field(l)->ChangeValue(text);
            SendCommand(l, kGuardarLinea);
        });
        SendCommand(w, kEditar);
        EXPECT_EQ(edit.driven, 1);
        SendCommand(w, kGuardar);
    };
    e.shown = [first](wxWindow *w, const TypedField &f) {
        first(w);
        wxString shown;
        DriveLine<dlgMoviPoliza> edit([&](dlgMoviPoliza *l) { shown = f.field(l)->GetValue(); });
        SendCommand(w, kEditar);
        return shown;
    };
    CheckTypedTexts(Db(), e);
}
