// The journal entry window removing lines as a user confirming every box, checked against the whole database: a
// save that would leave the entry unbalanced or that falls in a closed month is refused in Spanish with every
// table as it was; a balanced one takes out the lines removed and nothing else but the entry's stamp of who
// changed it, and the entry opens again without them.
#include "accounting/EntryWindowTestSupport.h"
#include "common/Seams.h"
#include "support/Deletions.h"
#include "support/DialogInput.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kGuardar = 10007, kEliminar = 10010;

// Everything of a header but who changed it and when, which every save of it stamps.
const char *const kHeader = "SELECT sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, "
                            "concepto, cancelada, seriealta FROM poliza WHERE polizaid = ";

class LineDeletionsTest : public DeletionsFixture<EntryWindowTest>
{
protected:
    // Two pairs of lines, each pair balanced by itself: the second pair may go, one of its lines alone not.
    int32_t TwoPairs(int mes)
    {
        const cPoliza p = Post("D", 2026, mes, 20, "DOS PARES",
                               {Line("540103", 25, 0, "A", "renta"), Line("110101", 0, 25, "B", "renta"),
                                Line("540103", 5, 0, "C", "luz"), Line("110101", 0, 5, "D", "luz")});
        MovimientosPoliza.clear();
        return p.PolizaID;
    }

    // " Eliminar" on the line of a row, confirmed.
    static void Remove(dlgPoliza &d, int row)
    {
        ClickCell(d.Grid(), row, wxEVT_GRID_CELL_LEFT_CLICK, 1);
        ConfirmEveryBox boxes;
        SendCommand(&d, kEliminar);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Eliminar Partida ?");
    }

    // The lines the grid shows, "account:debit:credit" each.
    static std::string GridLines(dlgPoliza &d)
    {
        std::string out;
        for (int r = 0; r < d.Grid()->GetNumberRows(); ++r) {
            if (d.Grid()->GetCellValue(r, 0).empty())
                continue;
            out += (out.empty() ? "" : ",") + Utf8(d.Grid()->GetCellValue(r, 1)) + ":" +
                   Utf8(d.Grid()->GetCellValue(r, 3)) + ":" + Utf8(d.Grid()->GetCellValue(r, 4));
        }
        return out;
    }

    std::vector<std::string> LineRows(int32_t id, const std::string &references) const
    {
        return AdminLines("SELECT m::text FROM movipoliza m WHERE polizaid = " + std::to_string(id) +
                          " AND referencia IN (" + references + ") ORDER BY movipolizaid");
    }

    // The save refused with one error naming `because`: the window stays open and every table is as it was.
    void ExpectSaveRefused(dlgPoliza &d, const std::string &because)
    {
        const WholeDatabase before = Whole();
        ConfirmEveryBox boxes;
        d.SetReturnCode(0);
        SendCommand(&d, kGuardar);
        const std::vector<std::string> errors = boxes.Errors();
        ASSERT_EQ(errors.size(), 1u) << "one refusal";
        EXPECT_FALSE(SoundsLikeTheServer(errors[0])) << errors[0];
        EXPECT_NE(errors[0].find(because), std::string::npos) << errors[0];
        EXPECT_NE(d.GetReturnCode(), 1) << "the window stays open";
        ExpectNoTransactionOpen();
        const WholeDatabase after = Whole();
        for (const auto &[table, rows] : RowsOnlyIn(before, after))
            for (const std::string &row : rows)
                ADD_FAILURE() << table << " lost " << row;
        for (const auto &[table, rows] : RowsOnlyIn(after, before))
            for (const std::string &row : rows)
                ADD_FAILURE() << table << " gained " << row;
    }

    // The save taken: of every table only the lines `removed` are gone, and the header's stamp is the one row
    // changed.
    void ExpectSaveRemoves(dlgPoliza &d, int32_t id, const std::vector<std::string> &removed)
    {
        const std::string header = AdminLines(kHeader + std::to_string(id)).at(0);
        const WholeDatabase before = Whole();
        ConfirmEveryBox boxes;
        SendCommand(&d, kGuardar);
        for (const std::string &e : boxes.Errors())
            ADD_FAILURE() << "Error: " << e;
        EXPECT_EQ(d.GetReturnCode(), 1);
        ExpectNoTransactionOpen();
        const WholeDatabase after = Whole();
        const auto gone = RowsOnlyIn(before, after), gained = RowsOnlyIn(after, before);
        for (const auto &[table, rows] : gone) {
            if (table == "public.movipoliza") {
                EXPECT_EQ(std::multiset<std::string>(rows.begin(), rows.end()),
                          std::multiset<std::string>(removed.begin(), removed.end()));
            } else if (table != "public.poliza" || rows.size() != 1) {
                for (const std::string &row : rows)
                    ADD_FAILURE() << table << " lost " << row;
            }
        }
        EXPECT_EQ(gone.count("public.movipoliza"), 1u) << "the lines are gone";
        for (const auto &[table, rows] : gained)
            if (table != "public.poliza" || rows.size() != 1)
                for (const std::string &row : rows)
                    ADD_FAILURE() << table << " gained " << row;
        EXPECT_EQ(AdminLines(kHeader + std::to_string(id)).at(0), header) << "only the stamp changes";
    }
};

} // namespace

TEST_F(LineDeletionsTest, AnEntryLeftUnbalancedIsRefusedAndOneThatBalancesLosesOnlyTheLinesRemoved)
{
    const int32_t id = TwoPairs(4);
    const std::vector<std::string> luz = LineRows(id, "'C', 'D'");
    ASSERT_EQ(luz.size(), 2u);
    WindowPtr<dlgPoliza> d = OpenEntry(id);
    ASSERT_EQ(GridLines(*d), "540103:25.00:0.00,110101:0.00:25.00,540103:5.00:0.00,110101:0.00:5.00");

    // One line of a pair: the credits pass the debits.
    Remove(*d, 2);
    EXPECT_EQ(GridLines(*d), "540103:25.00:0.00,110101:0.00:25.00,110101:0.00:5.00");
    ExpectSaveRefused(*d, "No puede registrarse una poliza descuadrada");

    // The same window once the other line of the pair is removed too.
    Remove(*d, 2);
    EXPECT_EQ(GridLines(*d), "540103:25.00:0.00,110101:0.00:25.00");
    ExpectSaveRemoves(*d, id, luz);

    // Saved again from the same window, nothing more goes.
    {
        const WholeDatabase before = Whole();
        ConfirmEveryBox boxes;
        SendCommand(d.get(), kGuardar);
        EXPECT_TRUE(boxes.Errors().empty()) << ::testing::PrintToString(boxes.Errors());
        EXPECT_TRUE(RowsOnlyIn(before, Whole()).empty());
    }
    WindowPtr<dlgPoliza> again = OpenEntry(id);
    EXPECT_EQ(GridLines(*again), "540103:25.00:0.00,110101:0.00:25.00");
    EXPECT_EQ(Utf8(again->TotalCargos()->GetValue()), "25.00");
    EXPECT_EQ(Utf8(again->TotalAbonos()->GetValue()), "25.00");
}

TEST_F(LineDeletionsTest, AnEntryWithoutLinesIsRefused)
{
    const int32_t id = TwoPairs(4);
    WindowPtr<dlgPoliza> d = OpenEntry(id);
    for (int i = 0; i < 4; ++i)
        Remove(*d, 0);
    EXPECT_EQ(GridLines(*d), "");
    // Nothing left to balance is no entry.
    ExpectSaveRefused(*d, "No puede registrarse una poliza descuadrada");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movipoliza WHERE polizaid = " + std::to_string(id)), "4");
}

TEST_F(LineDeletionsTest, AnEntryOfAClosedMonthKeepsItsLines)
{
    const int32_t id = TwoPairs(5);
    AdminExec("UPDATE periodo SET abierto = false WHERE periodoid = (SELECT periodoid FROM poliza WHERE polizaid = " +
              std::to_string(id) + ")");
    WindowPtr<dlgPoliza> d = OpenEntry(id);
    // A pair that balances by itself, so the month alone refuses.
    Remove(*d, 2);
    Remove(*d, 2);
    ExpectSaveRefused(*d, "cerrado");
    WindowPtr<dlgPoliza> again = OpenEntry(id);
    EXPECT_EQ(GridLines(*again), "540103:25.00:0.00,110101:0.00:25.00,540103:5.00:0.00,110101:0.00:5.00");
}

// A bank withdrawal's entry opened in the entry window: its bank line removed and replaced by an equal one (a
// credit to the checkbook's account added with a debit that balances it, and that debit removed), so the entry
// balances and credits the checkbook. Saved, the movement would name a line no longer there and its window could
// not open it again: refused, as the treasury windows refuse it.
TEST_F(LineDeletionsTest, ABankMovementsBankLineStaysWhileTheMovementDoes)
{
    const std::string id = AdminScalar("SELECT min(b.polizaid) FROM movibanco b WHERE b.movipolizaabonoid > 0 AND "
                                       "NOT b.cancelado AND (SELECT count(*) FROM movipoliza m WHERE m.polizaid = "
                                       "b.polizaid) = 3");
    ASSERT_FALSE(id.empty()) << "no bank withdrawal of three lines in the demo";
    const std::string bank = AdminScalar("SELECT rtrim(m.cuenta) || ':' || m.abono FROM movibanco b JOIN movipoliza m "
                                         "ON m.movipolizaid = b.movipolizaabonoid WHERE b.polizaid = " + id);
    ASSERT_FALSE(bank.empty());
    const std::string cuenta = bank.substr(0, bank.find(':')), importe = bank.substr(bank.find(':') + 1);
    AdminExec("INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto) "
              "SELECT p.sucursalid, p.periodoid, p.polizaid, '" + cuenta + "', v.d, v.h, v.r, 'OTRA' FROM poliza p, "
              "(VALUES (0, " + importe + ", 'X1'), (" + importe + ", 0, 'X2')) v (d, h, r) WHERE p.polizaid = " + id);
    const std::vector<std::string> before = AdminLines("SELECT m::text FROM movipoliza m ORDER BY movipolizaid");
    WindowPtr<dlgPoliza> d = OpenEntry(std::stoi(id));
    ASSERT_GE(d->Grid()->GetNumberRows(), 5);
    // The bank line stands first; the added debit last.
    Remove(*d, 4);
    Remove(*d, 0);
    ExpectSaveRefused(*d, "La partida del banco no puede eliminarse");
    EXPECT_EQ(AdminLines("SELECT m::text FROM movipoliza m ORDER BY movipolizaid"), before);
}
