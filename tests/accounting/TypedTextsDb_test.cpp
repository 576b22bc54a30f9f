// A journal entry's concept and its lines' references and concepts typed texts that are hard on a program
// talking to a database: stored as the window's rule makes them (nothing cut, nothing escaped twice, nothing
// refused for its bytes) and shown the same when the entry is opened again.
#include "accounting/dlgMoviPoliza.h"
#include "accounting/dlgPoliza.h"
#include "common/Seams.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/TypedTexts.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kGuardar = 10007, kEditar = 10008, kGuardarLinea = 10006;

class TypedTextsTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gNombreSucursal = "Matriz";
        LoadCatalogSucursales();
        SetTestClock(2026, 6, 20, 10, 30);
        m_poliza =
            Post("D", 2026, 4, 20, "TECLEADA", {Line("110101", 30, 0, "A", "uno"), Line("210101", 0, 30, "B", "dos")})
                .PolizaID;
    }
    void TearDown() override
    {
        ResetTestClock();
        CatalogoSucursales.clear();
        MovimientosPoliza.clear();
        LedgerTest::TearDown();
    }

    TypedEditor Entry(std::vector<TypedField> fields) const
    {
        const int32_t id = m_poliza;
        return {"poliza",
                [id] {
                    cPoliza p;
                    p.PolizaID = id;
                    p.Load();
                    return WindowPtr<wxWindow>(new dlgPoliza(nullptr, p));
                },
                kGuardar,
                "SELECT p::text FROM poliza p ORDER BY polizaid",
                std::move(fields),
                {}};
    }
    TypedDb Db() const
    {
        return {[this](const std::string &sql) { return AdminScalar(sql); },
                [this](const std::string &sql) { return AdminLines(sql); }, [] {}};
    }

    int32_t m_poliza = 0;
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
