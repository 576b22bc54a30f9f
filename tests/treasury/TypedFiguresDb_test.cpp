// A bank deposit's and withdrawal's amount, and a deposit's cost, typed as a user may type it: stored as the
// window reads it and shows it, shown the same when the movement is opened again, and a figure the movement
// cannot take refused in Spanish with nothing written.
#include "accounting/dlgMoviPoliza.h"
#include "support/DialogInput.h"
#include "support/TypedFigures.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgMoviBanco.h"
#include "treasury/dlgMoviBancoR.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kGuardar = 10005, kInsertar = 10011, kEditar = 10006, kGuardarLinea = 10006;
const char *const kBanorte = "0123456789"; // the demo checkbook
constexpr double kAmount182 = 9999999999999999.99;

class TypedDepositFiguresTest : public TesoreriaTest
{
protected:
    void SetUp() override
    {
        TesoreriaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A cash deposit of 2,000.00 booked against one credit line.
        AnswerAllBoxes boxes;
        WindowPtr<dlgMoviBanco> d(new dlgMoviBanco(nullptr, kBanorte, 0));
        ASSERT_TRUE(d->Refusal().empty());
        ChooseDate(d->Fecha(), 2026, 11, 16);
        d->Concepto()->SetValue("deposito de prueba");
        PickEntry(d->Mov(), 0);
        PickEntry(d->Instrumento(), 0);
        d->Cantidad()->SetValue("2,000.00");
        {
            DriveLine<dlgMoviPoliza> line([](dlgMoviPoliza *l) {
                l->CapturaCuenta()->SetValue("210101");
                l->Abono()->SetValue("2000");
                SendCommand(l, kGuardarLinea);
            });
            SendCommand(d.get(), kInsertar);
            ASSERT_EQ(line.driven, 1);
        }
        SendCommand(d.get(), kGuardar);
        ASSERT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
        m_id = d->Movement().MoviBancoID;
        ASSERT_GT(m_id, 0);
    }

    // The movement opened in its window, its amount typed and the same figure on its other line (the second),
    // saved; the bank line's side (bankLine, side) compared with what the window reads, and a cash deposit's
    // amount too.
    template <class Window>
    void Check(long id, wxTextCtrl *(dlgMoviPoliza::*other)() const, const char *bankLine, const char *side,
               bool cash)
    {
        // The other line takes 15 characters: the largest figure both take.
        const FigureField amount = {"Cantidad", 15, FigureRule::Amount, 0.01, kAmount182, "999999999999999", "",
                                    [](wxWindow *w) { return static_cast<Window *>(w)->Cantidad(); }, ""};
        const std::string key = std::to_string(id);
        const std::string rows = "SELECT t::text FROM (SELECT b::text FROM movibanco b UNION ALL SELECT m::text FROM "
                                 "movipoliza m UNION ALL SELECT c::text FROM chequera c) t ORDER BY 1";
        for (const TypedFigure &t : FigureTexts(amount)) {
            DeleteLetGoWindows cleanup;
            SCOPED_TRACE(t.what + ": [" + Utf8(t.text) + "]");
            const double read = ReadByRule(FigureRule::Amount, t.text);
            const bool refused = read < amount.lowest;
            const std::vector<std::string> before = AdminLines(rows);
            {
                WindowPtr<Window> d(new Window(nullptr, kBanorte, id));
                ASSERT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
                AnswerAllBoxes boxes;
                d->Cantidad()->SetValue(t.text);
                ASSERT_EQ(Utf8(d->Cantidad()->GetValue()), Utf8(t.text)) << "the field does not take the text whole";
                bool taken = false;
                {
                    ClickCell(d->Lines().Grid(), 1, wxEVT_GRID_CELL_LEFT_CLICK, 1);
                    DriveLine<dlgMoviPoliza> line([&](dlgMoviPoliza *l) {
                        (l->*other)()->ChangeValue(t.text);
                        SendCommand(l, kGuardarLinea);
                        taken = l->GetReturnCode() != 0;
                    });
                    SendCommand(d.get(), kEditar);
                    EXPECT_EQ(line.driven, 1);
                }
                if (taken)
                    SendCommand(d.get(), kGuardar);
                if (refused) {
                    ASSERT_EQ(boxes.errors.size(), 1u) << ::testing::PrintToString(boxes.shown);
                    EXPECT_FALSE(LooksLikeServerEnglish(boxes.errors[0])) << boxes.errors[0];
                    EXPECT_EQ(Utf8(d->Cantidad()->GetValue()), Utf8(t.text)) << "the typed figure is gone";
                } else {
                    EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
                }
            }
            if (refused) {
                EXPECT_EQ(AdminLines(rows), before) << "written although refused";
                continue;
            }
            if (cash) {
                EXPECT_EQ(StoredFigure(AdminScalar("SELECT importe FROM movibanco WHERE movibancoid = " + key)), read);
            }
            EXPECT_EQ(StoredFigure(AdminScalar("SELECT m." + std::string(side) + " FROM movibanco b JOIN movipoliza m "
                                               "ON m.movipolizaid = b." + bankLine + " WHERE b.movibancoid = " + key)),
                      read)
                << "the bank line";
            WindowPtr<Window> again(new Window(nullptr, kBanorte, id));
            EXPECT_EQ(Utf8(again->Cantidad()->GetValue()), Utf8(ShownByRule(FigureRule::Amount, read))) << "as shown again";
        }
    }

    long m_id = 0;
};

// Split so that each stays well inside a suite's time on a loaded machine.
class TypedWithdrawalFiguresTest : public TypedDepositFiguresTest
{
};

} // namespace

// The amount typed as the user types it (the bank line follows it) and the same figure on the other line,
// so that the entry balances whatever is typed and the figure alone decides.
TEST_F(TypedDepositFiguresTest, ADepositsAmountIsStoredAsShown)
{
    Check<dlgMoviBanco>(m_id, &dlgMoviPoliza::Abono, "movipolizacargoid", "cargo", true);
}

TEST_F(TypedWithdrawalFiguresTest, AWithdrawalsAmountIsStoredAsShown)
{
    MovimientosPoliza.clear();
    const long id = Commission(ChequeraOf(kBanorte), 2026, 11, 27, 300, "C-1").MoviBancoID;
    MovimientosPoliza.clear();
    ASSERT_GT(id, 0);
    Check<dlgMoviBancoR>(id, &dlgMoviPoliza::Cargo, "movipolizaabonoid", "abono", false);
}

// The cost takes 11 characters typed; the largest it takes shows with its commas and cents as 17, which the
// window must still show whole when the deposit is opened again (blank, the next save would store no cost).
TEST_F(TypedDepositFiguresTest, ADepositsCostIsStoredAsShown)
{
    const long id = m_id;
    const TypedDb db = AdminReads();
    const FigureEditor e = {
        "deposito",
        [id] { return WindowPtr<wxWindow>(new dlgMoviBanco(nullptr, kBanorte, id)); },
        kGuardar,
        "SELECT t::text FROM (SELECT b::text FROM movibanco b UNION ALL SELECT m::text FROM movipoliza m) t ORDER BY 1",
        {{"Costo", 11, FigureRule::Amount, -kAmount182, kAmount182, "99999999999", "",
          [](wxWindow *w) { return static_cast<dlgMoviBanco *>(w)->Costo(); },
          "SELECT costo FROM movibanco WHERE movibancoid = " + std::to_string(id)}}};
    CheckTypedFigures(db, e);
}
