// The savings product list opened as its menu command opens it, a product renamed and one added through its
// editor: the list shows the saved values at once, in code order, and the windows fed by the same catalogue
// (the contract window's product picker, the loan product's reciprocity account, the teller's
// movement descriptions) follow without a reload.
#include "cashdesk/MovimientosPendientes.h"
#include "common/AccountChoice.h"
#include "loans/dlgProductoa.h"
#include "model/cContrato.h"
#include "savings/ProductoTestSupport.h"
#include "savings/dlgContrato.h"
#include "savings/dlgProductop.h"
#include "savings/dlgProductopGrid.h"
#include "support/ListsInStep.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kNuevo = 0, kEditar = 1;
const int kGuardar = 10025;

} // namespace

class ListsInStepSavingsTest : public ProductoTest
{
protected:
    void SetUp() override
    {
        ProductoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSucursalID = 1;
        gSerie = "ADM";
        LoadCatalogsAsTheLoginDoes();
    }
};

// A savings product renamed and one added from the product list: the list, the contract window's product
// picker (active products, "code description"), the loan product editor's reciprocity account and the teller's
// description of a movement of the product.
TEST_F(ListsInStepSavingsTest, ASavingsProductRenamedOrAddedShowsInTheListAndInTheContractPicker)
{
    auto list = OpenFromMenu<dlgProductopGrid>(16);
    ASSERT_TRUE(list);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    ASSERT_EQ(before.size(), 5u);
    ASSERT_EQ(before[4], "SM|AHORRO|AHORRO DE MENORES");

    ClickCell(grid, 4);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductop>([](dlgProductop *d) {
                      EXPECT_EQ(Utf8(d->Descripcion()->GetValue()), "AHORRO DE MENORES");
                      d->Descripcion()->ChangeValue(wxString::FromUTF8("ahorro infantil d'oro"));
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    std::vector<std::string> expected = before;
    expected[4] = "SM|AHORRO|AHORRO INFANTIL D'ORO";
    EXPECT_EQ(GridRows(grid, 3), expected);

    // A new one, between AA and PF by its code.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgProductop>([](dlgProductop *d) {
                      d->Producto()->ChangeValue("an");
                      d->Descripcion()->ChangeValue(wxString::FromUTF8("ahorro navideño"));
                      PickEntry(d->Clasificacion(), 0);
                      for (wxTextCtrl *t : {d->Tasa(), d->PlazoInicial(), d->PlazoFinal(), d->PlazoDefault(),
                                            d->MontoInicial(), d->MontoFinal()})
                          t->ChangeValue("0");
                      for (int id = 10015; id <= 10023; ++id)
                          d->Flag(id)->SetValue(id == 10023);
                      for (int c = 0; c < dlgProductop::kCuentas; ++c)
                          SetChoiceText(d->CuentaChoice(static_cast<dlgProductop::Cuenta>(c)), "");
                      wxOwnerDrawnComboBox *movimiento = d->CuentaChoice(dlgProductop::kMovimiento);
                      PickEntry(movimiento, EntryStartingWith(movimiento, "210101 "));
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    const std::vector<std::string> after = GridRows(grid, 3);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after[1], "AN|" + Utf8(grid->GetCellValue(1, 1)) + "|AHORRO NAVIDEÑO") << "in code order";
    EXPECT_EQ(std::vector<std::string>(after.begin() + 2, after.end()),
              std::vector<std::string>(expected.begin() + 1, expected.end()));

    // Refused: no description; the list as it was.
    ClickCell(grid, 5);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductop>([](dlgProductop *d) {
                      d->Descripcion()->ChangeValue("");
                      AnswerEveryBoxKeepErrors boxes;
                      SendCommand(d, kGuardar);
                      EXPECT_EQ(boxes.errors.size(), 1u) << "a product needs a description";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 3), after);

    {
        SCOPED_TRACE("contract window");
        cContrato c;
        c.Clear();
        WindowPtr<dlgContrato> d(new dlgContrato(nullptr, 0, 0, c));
        ExpectOffers(d->Producto(), {"SM AHORRO INFANTIL D'ORO", "AN AHORRO NAVIDEÑO"}, {"SM AHORRO DE MENORES"});
    }
    {
        SCOPED_TRACE("loan product's reciprocity account");
        WindowPtr<dlgProductoa> d(new dlgProductoa(nullptr, -1));
        ExpectOffers(d->Catalogo(10028), {"AHORRO INFANTIL D'ORO", "AHORRO NAVIDEÑO"}, {"AHORRO DE MENORES"});
    }
    {
        SCOPED_TRACE("teller");
        EXPECT_EQ(DescripcionProductoP("SM").value_or("-"), Latin1("AHORRO INFANTIL D'ORO"));
        EXPECT_EQ(DescripcionProductoP("AN").value_or("-"), Latin1("AHORRO NAVIDEÑO"));
    }
}

// A product made inactive from the list: the list keeps it, the contract window no longer offers it.
TEST_F(ListsInStepSavingsTest, ASavingsProductMadeInactiveLeavesTheContractPicker)
{
    auto list = OpenFromMenu<dlgProductopGrid>(16);
    ASSERT_TRUE(list);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    ASSERT_EQ(before.size(), 5u);
    ASSERT_EQ(before[4], "SM|AHORRO|AHORRO DE MENORES");
    ClickCell(grid, 4);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductop>([](dlgProductop *d) {
                      EXPECT_TRUE(d->Flag(10023)->GetValue());
                      d->Flag(10023)->SetValue(false);
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    EXPECT_EQ(GridRows(grid, 3), before);
    ASSERT_EQ(Stored("SM", "activo"), "false");

    cContrato c;
    c.Clear();
    WindowPtr<dlgContrato> d(new dlgContrato(nullptr, 0, 0, c));
    ExpectOffers(d->Producto(), {"AA AHORRO ORDINARIO"}, {"SM AHORRO DE MENORES"});
}
