// Checkbooks against the database: a new one saved in the editor joins the list and the deposit window at
// once and starts its balances at the opening balance; a stored one shows its running figures read-only and
// keeps them; the refusals before the question; the account search closed without a choice.
#include <gtest/gtest.h>
#include <string>
#include <wx/testing.h>
#include "accounting/PolizaTestSupport.h"
#include "support/DialogInput.h"
#include "support/TypedFigures.h"
#include "treasury/dlgChequera.h"
#include "treasury/dlgChequerasGrid.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgMoviBanco.h"

namespace {

// Command ids passed to SendCommand in place of clicks: kGuardar saves the editor, kBuscar opens
// its account search.
const int kGuardar = 10005, kBuscar = 10011;
// Index in CatalogRowCounts of the entry that must stay equal to CatalogoChequeras.size(), checked
// before and after the new checkbook is saved.
const int kSlot = 32;

class ChequeraTest : public TesoreriaTest
{
protected:
    // For saves that must succeed: wxTEST_DIALOG wants these two boxes in this order, so a
    // refusal, a missing question or an extra box fails the test.
    static void Save(dlgChequera* d)
    {
        wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }
};

} // namespace

TEST_F(ChequeraTest, NewCheckbookJoinsTheListAndTheDepositWindowAtOnce)
{
    // Also the zero-based position of the checkbook about to be added: with 2 stored, the new one
    // is row 2 of the list and position 2 for the editor.
    const size_t before = CatalogoChequeras.size();
    ASSERT_EQ(CatalogRowCounts[kSlot], static_cast<int>(before));
    // Opened before the save and kept open, so that the check of its new row further down proves
    // the list refreshes itself.
    WindowPtr<dlgChequerasGrid> list(new dlgChequerasGrid(nullptr));
    EXPECT_EQ(Utf8(list->List().Grid()->GetCellValue(1, 2)), "BBVA"); // the demo's second checkbook, in id order

    // The question and the success message come up while the lambda is still inside its
    // SendCommand, so they are listed after the editor that raises them.
    wxTEST_DIALOG(SendCommand(list.get(), CatalogList::kNuevo), DriveDialog<dlgChequera>([](dlgChequera* d) {
                      EXPECT_FALSE(d->SaldoActual()->IsEditable());
                      EXPECT_FALSE(d->SaldoConciliado()->IsEditable());
                      EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ") << "the session's branch";
                      d->NoCuenta()->SetValue("5500112233");
                      d->Banco()->SetValue("SANTANDER");
                      PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), "110201"));
                      d->SaldoInicial()->SetValue("1,250.50");
                      SendCommand(d, kGuardar);
                      return d->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES), ExpectMessage("Información", "Registro Exitoso"));
    ASSERT_EQ(CatalogoChequeras.size(), before + 1);
    EXPECT_EQ(CatalogRowCounts[kSlot], static_cast<int>(before + 1));
    // The catalogue runs in id order, so the newest checkbook is its last entry. This is a
    // reference into the catalogue: reloading or clearing it before the last use of nueva would
    // leave it dangling.
    const cChequera& nueva = CatalogoChequeras.rbegin()->second;
    EXPECT_EQ(std::string(nueva.NoCuenta), "5500112233");
    EXPECT_DOUBLE_EQ(nueva.SaldoActual, 1250.5);
    // With no movements yet, the current and the reconciled balance must both equal the opening
    // one, hence 1250.50 three times.
    EXPECT_EQ(Q("SELECT sucursalid || ' ' || rtrim(cuenta) || ' ' || banco || ' ' || saldoinicial || ' ' || saldoactual "
                "|| ' ' || saldoconciliado FROM chequera WHERE nocuenta = '5500112233'"),
              "1 110201 SANTANDER 1250.50 1250.50 1250.50");
    EXPECT_EQ(Utf8(list->List().Grid()->GetCellValue(static_cast<int>(before), 1)), "5500112233");

    // The window finds the checkbook by its account number, and the test reloads no catalogue in
    // between: the save itself must have made it available.
    WindowPtr<dlgMoviBanco> deposito(new dlgMoviBanco(nullptr, "5500112233", 0));
    EXPECT_TRUE(deposito->Refusal().empty());
    EXPECT_EQ(deposito->ChequeraID(), nueva.ChequeraID);
    EXPECT_EQ(Utf8(deposito->SaldoBancos()->GetValue()), "1,250.50");

    // Shown again as stored.
    WindowPtr<dlgChequera> again(new dlgChequera(nullptr, static_cast<int>(before)));
    EXPECT_EQ(Utf8(again->SaldoInicial()->GetValue()), "1,250.50");
}

TEST_F(ChequeraTest, StoredCheckbookShowsItsRunningFiguresReadOnlyAndKeepsThem)
{
    AdminExec("UPDATE chequera SET nocheque = 41 WHERE nocuenta = '0123456789'");
    // The direct UPDATE goes past the catalogue in memory, so it is read again to agree with the
    // table before the editor opens.
    LoadCatalogChequeras();
    const std::string stored = Q("SELECT saldoinicial || ' ' || saldoactual || ' ' || nocheque || ' ' || "
                                 "saldoconciliado FROM chequera WHERE nocuenta = '0123456789'");
    // The second argument is a position in the catalogue, not an id: 0 is the first checkbook, and
    // -1 opens the editor for a new one.
    WindowPtr<dlgChequera> d(new dlgChequera(nullptr, 0));
    EXPECT_EQ(Utf8(d->NoCuenta()->GetValue()), "0123456789");
    EXPECT_EQ(Utf8(d->Cuenta()->GetValue()), "110201");
    EXPECT_EQ(Utf8(d->NoCheque()->GetValue()), "41");
    for (wxTextCtrl* f : {d->SaldoActual(), d->NoCheque(), d->SaldoConciliado()}) EXPECT_FALSE(f->IsEditable());
    EXPECT_TRUE(d->SaldoInicial()->IsEditable());

    // Typed over anyway (as a stale copy would send them), they are not written.
    d->SaldoActual()->ChangeValue("1.00");
    d->NoCheque()->ChangeValue("7");
    d->SaldoConciliado()->ChangeValue("2.00");
    // A real change is needed here: without one the save sends no uchequera( at all, and the three
    // figures would be kept for the wrong reason.
    d->Banco()->SetValue("BANORTE SA");
    {
        // The inner block ends this capture before the second one below starts, so the update sent
        // here cannot be found in that one.
        EchoCapture echo;
        Save(d.get());
        EXPECT_NE(echo.Text().find("uchequera("), std::string::npos);
    }
    EXPECT_EQ(Q("SELECT banco FROM chequera WHERE nocuenta = '0123456789'"), "BANORTE SA");
    EXPECT_EQ(Q("SELECT saldoinicial || ' ' || saldoactual || ' ' || nocheque || ' ' || saldoconciliado FROM chequera "
                "WHERE nocuenta = '0123456789'"),
              stored);
    EXPECT_EQ(std::string(CatalogoChequeras.begin()->second.Banco), "BANORTE SA");

    // Unchanged: no update, still "Registro Exitoso".
    WindowPtr<dlgChequera> same(new dlgChequera(nullptr, 0));
    EchoCapture echo;
    Save(same.get());
    EXPECT_EQ(echo.Text().find("uchequera("), std::string::npos);
}

// Another workstation gave the checkbook the opening balance the bank reported after this one read the catalogue:
// the editor shows it, and a save that corrects the bank's name keeps it and the balances it makes.
TEST_F(ChequeraTest, AStoredCheckbookOpensAsStoredNowNotAsTheCatalogueReadIt)
{
    const int32_t chequeraId = ChequeraOf("0198765432").ChequeraID;
    const std::string id = std::to_string(chequeraId);
    AdminExec("UPDATE chequera SET saldoinicial = 150000 WHERE chequeraid = " + id);
    // No LoadCatalogChequeras follows, unlike in the test above: the catalogue must keep the old
    // opening balance, or an editor that reads only memory would pass too.
    AdminExec("SELECT zactualizasaldoschequera(" + id + ")");
    const std::string figures = "SELECT concat_ws(' ', saldoinicial, saldoactual, saldoconciliado) FROM chequera "
                                "WHERE chequeraid = " + id;
    const std::string stored = Q(figures);
    // Makes sure the new opening balance took hold before the editor is tried: "150000.00" and the
    // separating blank are 10 characters.
    ASSERT_EQ(stored.substr(0, 10), "150000.00 ");

    // The editor takes a position, so the id is turned into one first.
    WindowPtr<dlgChequera> d(new dlgChequera(nullptr, CatalogPositionOf(CatalogoChequeras, chequeraId)));
    EXPECT_EQ(Utf8(d->SaldoInicial()->GetValue()), "150,000.00");
    d->Banco()->SetValue("BBVA MEXICO");
    Save(d.get());
    EXPECT_EQ(Q("SELECT banco FROM chequera WHERE chequeraid = " + id), "BBVA MEXICO");
    EXPECT_EQ(Q(figures), stored);
}

// A new checkbook's first cheque number as typed: stored as the number read; one beyond what the column holds is
// refused in Spanish with nothing written: clamped, it would be stored as another number than the one typed.
TEST_F(ChequeraTest, ANewCheckbooksChequeNumberIsStoredAsTypedOrRefused)
{
    struct Case
    {
        // 2147483647 is the largest 32-bit signed integer, here with a leading blank that must be
        // ignored; 2147483648 is one too many. -5 would fit such a column and is refused all the
        // same.
        const char *typed, *stored; // nullptr: refused
    } cases[] = {{"41", "41"}, {" 2147483647", "2147483647"}, {"2147483648", nullptr}, {"999999999999999", nullptr},
                 {"-5", nullptr}};
    // Each row is taken whole as text and in id order, so an added row or a change in any column
    // alters the string.
    const std::string rows = "SELECT string_agg(c::text, '|' ORDER BY chequeraid) FROM chequera c";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets its own number, 7700001 to 7700005, so the query for a stored cheque
        // number finds only that case's row.
        const std::string cuenta = "770000" + std::to_string(++n);
        // Taken anew in each round, because the accepted cases add a row each.
        const std::string before = Q(rows);
        WindowPtr<dlgChequera> d(new dlgChequera(nullptr, -1));
        d->NoCuenta()->SetValue(cuenta);
        d->Banco()->SetValue("SANTANDER");
        PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), "110201"));
        d->NoCheque()->ChangeValue(c.typed);
        // Were the field to cut the text, 2147483648 could become 214748364, a valid number, and
        // the case would no longer test the limit.
        ASSERT_EQ(Utf8(d->NoCheque()->GetValue()), c.typed) << "the field does not take the text whole";
        // Answers whatever boxes appear and collects the errors, so the same steps serve accepted
        // and refused numbers.
        AnswerAllBoxes boxes;
        SendCommand(d.get(), kGuardar);
        if (c.stored) {
            EXPECT_TRUE(boxes.errors.empty()) << ::testing::PrintToString(boxes.errors);
            EXPECT_EQ(Q("SELECT nocheque FROM chequera WHERE nocuenta = '" + cuenta + "'"), c.stored);
            continue;
        }
        // ASSERT rather than EXPECT, since the next line reads errors[0].
        ASSERT_EQ(boxes.errors.size(), 1u) << ::testing::PrintToString(boxes.shown);
        EXPECT_FALSE(LooksLikeServerEnglish(boxes.errors[0])) << boxes.errors[0];
        EXPECT_EQ(Q(rows), before) << "written although refused";
        EXPECT_EQ(Utf8(d->NoCheque()->GetValue()), c.typed) << "the typed number is gone";
    }
}

TEST_F(ChequeraTest, RefusalsBeforeTheQuestionAndAnAccountSearchClosedWithoutAChoice)
{
    struct Case
    {
        // Each case leaves just one of the three fields blank, so the message can only come from
        // that one.
        const char *cuenta, *noCuenta, *banco, *message;
    } cases[] = {{"", "1", "B", "No ha especificado la cuenta"},
                 {"110201", "", "B", "No ha especificado la NoCuenta"},
                 {"110201", "1", "", "No ha especificado el nombre del banco"}};
    const std::string count = Q("SELECT count(*) FROM chequera");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WindowPtr<dlgChequera> d(new dlgChequera(nullptr, -1));
        // A blank account is left unpicked, because an empty prefix would match any entry.
        if (*c.cuenta) PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), c.cuenta));
        d->NoCuenta()->SetValue(c.noCuenta);
        d->Banco()->SetValue(c.banco);
        // Only the error box is expected: if "Registrar ?" came up as well, the test would fail.
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Error", c.message));
    }
    EXPECT_EQ(Q("SELECT count(*) FROM chequera"), count);

    // A stored checkbook is used because its account is already filled in, so a search that
    // wrongly cleared it would show.
    WindowPtr<dlgChequera> d(new dlgChequera(nullptr, 0));
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), SearchAccount(nullptr));
    EXPECT_EQ(Utf8(d->Cuenta()->GetValue()), "110201") << "closed without a choice, nothing changes";
}
