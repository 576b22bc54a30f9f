// The prevention parameters' dollar amount and number of payments typed as a user may type them: each stored
// as the window reads it and shows it, shown the same when opened again, and a figure the parameters cannot
// take refused in Spanish with nothing written.
#include "model/Catalogs.h"
#include "prevention/dlgParametrosPrevencion.h"
#include "support/DbFixture.h"
#include "support/TypedFigures.h"
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr double kInt = 2147483647.0;
// The largest figure of numeric(18,2), as near as a double comes.
constexpr double kAmount182 = 9999999999999999.99;

class TypedParametersFiguresTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadCatalogParametrosPLD();
    }
};

std::function<wxTextCtrl *(wxWindow *)> Get(wxTextCtrl *(dlgParametrosPrevencion::*get)() const)
{
    return [get](wxWindow *w) { return (static_cast<dlgParametrosPrevencion *>(w)->*get)(); };
}

} // namespace

// The amount takes 15 characters typed; the largest shows with its commas and cents as 22, which the window
// must still show whole when opened again (blank, the next save would store 0). Neither figure may be
// negative.
TEST_F(TypedParametersFiguresTest, TheDollarAmountAndThePaymentsInAPeriodAreStoredAsShown)
{
    const auto of = [](const char *column) { return std::string("SELECT ") + column + " FROM parametropld"; };
    const FigureEditor e = {"parametropld",
                            [] { return WindowPtr<wxWindow>(new dlgParametrosPrevencion(nullptr)); },
                            10007,
                            "SELECT p::text FROM parametropld p",
                            {
                                {"Monto USD", 15, FigureRule::Amount, 0, kAmount182, "999999999999999", "",
                                 Get(&dlgParametrosPrevencion::MontoUSD), of("montousd")},
                                {"Abonos en el periodo", 5, FigureRule::Whole, 0, kInt, "99999", "",
                                 Get(&dlgParametrosPrevencion::AbonosPeriodo), of("abonosperiodo")},
                            }};
    CheckTypedFigures(AdminReads([] { LoadCatalogParametrosPLD(); }),
                      e);
}

// A number of payments stored longer than its field takes typed (by another program, say) opens whole, and a
// save of the parameters as they opened keeps it rather than storing 0.
TEST_F(TypedParametersFiguresTest, PaymentsLongerThanTheirFieldOpenWholeAndASaveKeepsThem)
{
    AdminExec("UPDATE parametropld SET abonosperiodo = 1234567");
    LoadCatalogParametrosPLD();
    {
        WindowPtr<dlgParametrosPrevencion> d(new dlgParametrosPrevencion(nullptr));
        EXPECT_EQ(Utf8(d->AbonosPeriodo()->GetValue()), "1234567");
        d->m_nombreAgente->ChangeValue("OTRO AGENTE"); // so that the save writes
        AnswerAllBoxes boxes;
        SendCommand(d.get(), 10007);
        EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
    }
    EXPECT_EQ(AdminScalar("SELECT nombreagente || '|' || abonosperiodo FROM parametropld"), "OTRO AGENTE|1234567");

    // Shown whole, the largest count leaves room for one beyond it, which is refused rather than stored as
    // the largest.
    AdminExec("UPDATE parametropld SET abonosperiodo = 2147483647");
    const std::string before = AdminScalar("SELECT p::text FROM parametropld p");
    WindowPtr<dlgParametrosPrevencion> d(new dlgParametrosPrevencion(nullptr));
    d->AbonosPeriodo()->ChangeValue("2147483648");
    ASSERT_EQ(Utf8(d->AbonosPeriodo()->GetValue()), "2147483648");
    AnswerAllBoxes boxes;
    SendCommand(d.get(), 10007);
    ASSERT_EQ(boxes.errors.size(), 1u) << ::testing::PrintToString(boxes.shown);
    EXPECT_EQ(boxes.errors[0], "Error: La cifra 2147483648 excede lo que se puede guardar");
    EXPECT_EQ(AdminScalar("SELECT p::text FROM parametropld p"), before);
}
