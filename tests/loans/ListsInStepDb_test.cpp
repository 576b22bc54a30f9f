// The loan product list opened as its menu command opens it, a product renamed and one added through its
// editor: the list shows the saved values at once, in key order, and the product pickers of the loan windows
// (active products of the window's classification, by description) follow without a reload.
#include "loans/ProductoaTestSupport.h"
#include "loans/dlgPrestamo.h"
#include "loans/dlgPrestamoGrupal.h"
#include "loans/dlgProductoa.h"
#include "loans/dlgProductoaGrid.h"
#include "support/ListsInStep.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/checkbox.h>

namespace {

// These two are command ids sent to the list window; kGuardar goes to the editor it opens, and
// kClasificacion is no command but the id by which Catalogo() finds the classification picker.
const int kNuevo = 0, kEditar = 1;
const int kGuardar = 10041, kClasificacion = 10040;

} // namespace

// Puts the session values and catalogues in place that a login would, so the list, the editor and
// the loan windows can be opened directly from a test.
class ListsInStepLoansTest : public ProductoaTest
{
protected:
    void SetUp() override
    {
        ProductoaTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested again before the catalogues are loaded.
        if (IsSkipped() || HasFatalFailure())
            return;
        gSucursalID = 1;
        gSerie = "ADM";
        LoadCatalogsAsTheLoginDoes();
    }
};

// A consumer loan product renamed and one added from the product list: the list, the individual loan
// window's product picker, and the group loan window's (commercial products only) offering neither.
TEST_F(ListsInStepLoansTest, ALoanProductRenamedOrAddedShowsInTheListAndInTheLoanPicker)
{
    // The lowest active key of classification 1. It is trimmed because it is compared below with
    // the grid's text, where padding would spoil the match.
    const std::string key = AdminScalar(
        "SELECT rtrim(producto) FROM productoa WHERE clasificacioncreditoid = 1 AND activo ORDER BY producto LIMIT 1");
    ASSERT_FALSE(key.empty());
    const std::string old = AdminScalar("SELECT descripcion FROM productoa WHERE producto = '" + key + "'");

    auto list = OpenFromMenu<dlgProductoaGrid>(31);
    ASSERT_TRUE(list);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    // Stays -1 when no row matches, and the assertion after the loop then stops the test before
    // row is used as an index.
    int row = -1;
    for (size_t r = 0; r < before.size(); ++r)
        if (before[r] == key + "|" + Utf8(FromLatin1(old)))
            row = static_cast<int>(r);
    ASSERT_GE(row, 0) << key;

    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      // Typed in lower case with an accent and an apostrophe: the save has to
                      // store it in capitals, É included, and carry the quote through to the
                      // database intact.
                      d->Descripcion()->ChangeValue(wxString::FromUTF8("crédito de o'higgins"));
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    std::vector<std::string> expected = before;
    // Only the description changes, so the row is expected in its old place with all the others
    // untouched.
    expected[row] = key + "|CRÉDITO DE O'HIGGINS";
    EXPECT_EQ(GridRows(grid, 2), expected);

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      d->Producto()->ChangeValue("zt");
                      d->Descripcion()->ChangeValue(wxString::FromUTF8("crédito de temporada"));
                      // Position 0 is stored as classification 1, which the query after the save
                      // confirms.
                      PickEntry(d->Catalogo(kClasificacion), 0); // consumo
                      d->Activo()->SetValue(true);
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    const std::vector<std::string> after = GridRows(grid, 2);
    // Checked before back() and end() - 1 are used, which need at least one row.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), "ZT|CRÉDITO DE TEMPORADA") << "last, by key";
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), expected);
    // Number and flag are joined into one text, so classification 1 and active true read "1true".
    ASSERT_EQ(AdminScalar("SELECT clasificacioncreditoid::text || activo::text FROM productoa WHERE producto = 'ZT'"),
              "1true");

    // Refused: no description; the list as it was.
    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      d->Descripcion()->ChangeValue("");
                      // Collects the error boxes raised while it is in scope, so it must exist
                      // before the save command is sent.
                      AnswerEveryBoxKeepErrors boxes;
                      SendCommand(d, kGuardar);
                      EXPECT_EQ(boxes.errors.size(), 1u) << "a product needs a description";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 2), after);

    const std::vector<std::string> saved = {"CRÉDITO DE O'HIGGINS", "CRÉDITO DE TEMPORADA"};
    const std::string oldName = Utf8(FromLatin1(old));
    {
        SCOPED_TRACE("loan window");
        WindowPtr<dlgPrestamo> d(new dlgPrestamo(nullptr, -1, 0));
        // The second argument lists names the picker must offer, the third names it must not: the
        // old description has to be gone, not just joined by the new one.
        ExpectOffers(d->Producto(), saved, {oldName});
    }
    {
        SCOPED_TRACE("group loan window");
        WindowPtr<dlgPrestamoGrupal> d(new dlgPrestamoGrupal(nullptr, -1));
        ExpectOffers(d->Producto(), {}, {saved[0], saved[1]});
    }
}

// A consumer product moved to the commercial classification, and another made inactive: each loan window
// offers the products of its classification as now saved.
TEST_F(ListsInStepLoansTest, ALoanProductReclassifiedOrMadeInactiveMovesBetweenTheLoanPickers)
{
    const std::string key = AdminScalar(
        "SELECT rtrim(producto) FROM productoa WHERE clasificacioncreditoid = 1 AND activo ORDER BY producto LIMIT 1");
    ASSERT_FALSE(key.empty());
    const std::string name =
        Utf8(FromLatin1(AdminScalar("SELECT descripcion FROM productoa WHERE producto = '" + key + "'")));
    // Taken from classification 2, so it can't be the product picked above and the two edits fall
    // on different rows.
    const std::string other = AdminScalar("SELECT rtrim(producto) FROM productoa WHERE clasificacioncreditoid = 2 AND "
                                          "activo ORDER BY producto LIMIT 1");
    ASSERT_FALSE(other.empty());
    const std::string otherName =
        Utf8(FromLatin1(AdminScalar("SELECT descripcion FROM productoa WHERE producto = '" + other + "'")));

    auto list = OpenFromMenu<dlgProductoaGrid>(31);
    ASSERT_TRUE(list);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    // Matches the key together with its separator at the start of the row, so a key "A" would not
    // find "AB|...". It searches the rows read before the edits, which holds as long as no row
    // moves.
    auto rowOf = [&](const std::string &k) {
        for (size_t r = 0; r < before.size(); ++r)
            if (before[r].rfind(k + "|", 0) == 0)
                return static_cast<int>(r);
        return -1;
    };
    ASSERT_GE(rowOf(key), 0);
    ASSERT_GE(rowOf(other), 0);

    ClickCell(grid, rowOf(key));
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      PickEntry(d->Catalogo(kClasificacion), 1); // comercial
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    ClickCell(grid, rowOf(other));
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      d->Activo()->SetValue(false);
                      SaveAnsweringEveryBox(d, kGuardar);
                      return d->GetReturnCode();
                  }));
    // Neither classification nor active flag is among the two columns compared, and the inactive
    // product stays listed, so the rows must be identical.
    EXPECT_EQ(GridRows(grid, 2), before);
    ASSERT_EQ(AdminScalar("SELECT clasificacioncreditoid FROM productoa WHERE producto = '" + key + "'"), "2");
    ASSERT_EQ(AdminScalar("SELECT activo::text FROM productoa WHERE producto = '" + other + "'"), "false");
    {
        SCOPED_TRACE("loan window");
        WindowPtr<dlgPrestamo> d(new dlgPrestamo(nullptr, -1, 0));
        // The first product has left this window's classification; the second never belonged to
        // it.
        ExpectOffers(d->Producto(), {}, {name, otherName});
    }
    {
        SCOPED_TRACE("group loan window");
        WindowPtr<dlgPrestamoGrupal> d(new dlgPrestamoGrupal(nullptr, -1));
        // The reclassified product now appears here, while the other still has the right
        // classification and is left out only for being inactive.
        ExpectOffers(d->Producto(), {name}, {otherName});
    }
}
