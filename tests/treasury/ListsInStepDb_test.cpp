// The checkbook list opened as its menu command opens it, a checkbook changed and one added through its
// editor: the list shows the saved values at once, in id order, and the account lists of the bank movement
// windows (fed by the catalogue read at the login) offer the new account numbers only.
#include "model/Catalogs.h"
#include "support/ListsInStep.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgChequera.h"
#include "treasury/dlgChequerasGrid.h"
#include "treasury/dlgConciliacion.h"
#include "treasury/dlgGMoviBanco.h"
#include "treasury/dlgMoviBanco.h"
#include "treasury/dlgMoviBancoR.h"
#include "treasury/dlgRMovsTesoreria.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kNuevo = 0, kEditar = 1;
const int kGuardar = 10005;

} // namespace

class ListsInStepTreasuryTest : public TesoreriaTest
{
protected:
    void SetUp() override
    {
        TesoreriaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadCatalogsAsTheLoginDoes();
    }
};

// The first checkbook given another account number and bank, and a new one: the list, and the account lists
// of the movements, reconciliation, movements report, deposit and withdrawal windows.
TEST_F(ListsInStepTreasuryTest, ACheckbookChangedOrAddedShowsInTheListAndInTheBankMovementWindows)
{
    auto list = OpenFromMenu<dlgChequerasGrid>(27);
    ASSERT_TRUE(list);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    ASSERT_GE(before.size(), 2u);
    const std::string id = before[0].substr(0, before[0].find('|'));
    ASSERT_EQ(before[0], id + "|0123456789|BANORTE");

    ClickCell(grid, 0);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgChequera>([](dlgChequera *d) {
                      d->NoCuenta()->SetValue("0123-O'45");
                      d->Banco()->SetValue(wxString::FromUTF8("BANCO DEL BAJÍO"));
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    std::vector<std::string> expected = before;
    expected[0] = id + "|0123-O'45|BANCO DEL BAJÍO";
    EXPECT_EQ(GridRows(grid, 3), expected);

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgChequera>([](dlgChequera *d) {
                      d->NoCuenta()->SetValue("7700445566");
                      d->Banco()->SetValue("SANTANDER");
                      PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), "110201"));
                      d->SaldoInicial()->SetValue("0");
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    const std::vector<std::string> after = GridRows(grid, 3);
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::string nuevo = Q("SELECT chequeraid FROM chequera WHERE nocuenta = '7700445566'");
    EXPECT_EQ(after.back(), nuevo + "|7700445566|SANTANDER") << "last, by id";
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), expected);

    // Refused: no bank; the list as it was.
    ClickCell(grid, 0);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgChequera>([](dlgChequera *d) {
                      d->Banco()->SetValue("");
                      AnswerEveryBoxKeepErrors boxes;
                      SendCommand(d, kGuardar);
                      EXPECT_EQ(boxes.errors.size(), 1u) << "a checkbook needs a bank";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 3), after);

    const std::vector<std::string> offered = {"0123-O'45", "7700445566"};
    const std::vector<std::string> gone = {"0123456789"};
    {
        SCOPED_TRACE("bank movements");
        WindowPtr<dlgGMoviBanco> d(new dlgGMoviBanco(nullptr));
        ExpectOffers(d->Cuenta(), offered, gone);
    }
    {
        SCOPED_TRACE("reconciliation");
        WindowPtr<dlgConciliacion> d(new dlgConciliacion(nullptr));
        ExpectOffers(d->Cuenta(), offered, gone);
    }
    {
        SCOPED_TRACE("movements report");
        WindowPtr<dlgRMovsTesoreria> d(new dlgRMovsTesoreria(nullptr));
        ExpectOffers(d->Cuenta(), offered, gone);
    }
    // The deposit and withdrawal windows find their checkbook by the number the movement list passes.
    {
        SCOPED_TRACE("deposit");
        WindowPtr<dlgMoviBanco> d(new dlgMoviBanco(nullptr, "0123-O'45", 0));
        EXPECT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
        EXPECT_EQ(std::to_string(d->ChequeraID()), id);
        ExpectOffers(d->Cuenta(), offered, gone);
    }
    {
        SCOPED_TRACE("withdrawal");
        WindowPtr<dlgMoviBancoR> d(new dlgMoviBancoR(nullptr, "7700445566", 0));
        EXPECT_TRUE(d->Refusal().empty()) << Utf8(d->Refusal());
        EXPECT_EQ(std::to_string(d->ChequeraID()), nuevo);
        ExpectOffers(d->Cuenta(), offered, gone);
    }
}
