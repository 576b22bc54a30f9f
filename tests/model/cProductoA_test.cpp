// cProductoA against the database: loan products with their 22 accounts, formulas, limits and flags.
#include "common/Session.h"
#include "common/Text.h"
#include "model/ProductoASupport.h"
#include "model/cProductoA.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Sends loan products through insert, load, update and delete, and checks both the command text
// and the stored result. LoadProduct fills a fresh record, so what it returns comes from the
// database and not from the record just saved, and ExpectSameProduct then compares two records
// field by field as text. Refusals arrive as ZelvoError, and each is followed by
// RollbackTransaction() so that the next product can be sent.
class cProductoATest : public DbTest
{
};

namespace {

// An unknown key is not an error: the record comes back with NotFound at 1, which the delete check
// relies on.
cProductoA LoadProduct(const char *key)
{
    cProductoA p;
    p.SetProducto(key);
    p.Load();
    return p;
}

// Returns void because ASSERT_EQ needs it. A failed size check leaves only this helper, not the
// calling test, and keeps the loop from comparing a wrong number of fields. A new stored field
// means changing 46 here.
void ExpectSameProduct(const cProductoA &a, const cProductoA &b)
{
    std::vector<std::string> fa = ProductFields(a), fb = ProductFields(b);
    ASSERT_EQ(fa.size(), 46u);
    for (size_t i = 0; i < fa.size(); ++i)
        EXPECT_EQ(fa[i], fb[i]) << "column " << i;
}

} // namespace

// Uses plain TEST, not the fixture, because nothing here reaches the database.
TEST(cProductoARecord, ClearGivesANewEmptyProduct)
{
    cProductoA p;
    EXPECT_EQ(p.NotFound, 1);
    EXPECT_EQ(p.Modified, 0);
    p.SetCuentaOrdenDeudorMoratorio("610102");
    p.TasaNormal = 30;
    p.Activo = 1;
    EXPECT_EQ(p.Modified, 1);
    cProductoA copy;
    // Copied before Clear(), so the copy shows that CopyFrom carries the Modified mark along with
    // the values.
    copy.CopyFrom(p);
    EXPECT_STREQ(copy.CuentaOrdenDeudorMoratorio, "610102");
    EXPECT_EQ(copy.Modified, 1);
    p.Clear();
    EXPECT_STREQ(p.CuentaOrdenDeudorMoratorio, "");
    EXPECT_EQ(p.TasaNormal, 0);
    EXPECT_EQ(p.Activo, 0);
    EXPECT_EQ(p.NotFound, 1);
    EXPECT_EQ(p.Modified, 0);
}

TEST_F(cProductoATest, EmptyKeySendsNothing)
{
    // Two different guards are at work: the empty key stops Load and Delete, while Insert stops
    // because Modified is 0. Once marked, a product with an empty key does go out and is refused,
    // as the first case of TheDatabaseRefusesBadProducts shows.
    EchoCapture echo;
    cProductoA p;
    p.Load();
    p.Delete();
    p.Insert(); // not modified
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(p.NotFound, 1);
}

// A new product with only its key and description goes out with 22 empty accounts, zero rates and every flag 0.
TEST_F(cProductoATest, KeyAndDescriptionOnlyProductIsInserted)
{
    EchoCapture echo;
    cProductoA p;
    p.SetProducto("K1");
    p.SetDescripcion("SOLO CLAVE");
    p.Insert();
    std::string expected = "select * from iproductoac('K1', ";
    for (int i = 0; i < 22; ++i)
        expected += "'', ";
    // 23 values follow the key and the accounts: 1 + 22 + 23 = 46, the count ExpectSameProduct
    // asserts. The comparison is exact, so the double space after the first 0 and the space before
    // the parenthesis matter.
    expected += "0,  0, 0, 0, 0, '', 0, 'SOLO CLAVE', 0.000000, 0.000000, 0, 0, 0, 0, 0, 0.000000, 0, 0.000000, "
                "0.000000, 0, 0, 0, "
                "0 );";
    EXPECT_EQ(echo.Commands().back(), expected);
    EXPECT_EQ(p.NotFound, 0);
    cProductoA back = LoadProduct("K1");
    EXPECT_EQ(back.NotFound, 0);
    ExpectSameProduct(back, p);
}

TEST_F(cProductoATest, EveryFieldRoundTripsAndFlagsDoNotFlip)
{
    cProductoA p;
    p.SetProducto("FULL");
    p.SetCuentaActivoVigente("130201");
    p.SetCuentaActivoVencida("140201");
    p.SetCuentaNormalDevengadoVigente("160101");
    p.SetCuentaNormalDevengadoVencido("160102");
    p.SetCuentaMoratorioDevengadoVigente("160103");
    p.SetCuentaMoratorioDevengadoVencido("160103");
    p.SetCuentaActivoReserva("150102");
    p.SetCuentaPasivoIVA("230103");
    p.SetCuentaPasivoIDE("230102");
    p.SetCuentaInteresNormal("410102");
    p.SetCuentaInteresMoratorio("410104");
    p.SetCuentaInteresNormalNoCobradoVigente("410102");
    p.SetCuentaInteresMoratorioNoCobradoVigente("410104");
    p.SetCuentaInteresNormalNoCobradoVencido("610102");
    p.SetCuentaInteresMoratorioNoCobradoVencido("610102");
    p.SetCuentaGastosReserva("520101");
    p.SetCuentaOrdenDeudorNormal("610102");
    p.SetCuentaInteresNormalBonificado("540107");
    p.SetCuentaInteresMoratorioBonificado("540107");
    p.SetCuentaOrdenAcreedorNormal("620102");
    p.SetCuentaOrdenAcreedorMoratorio("620102");
    p.SetCuentaOrdenDeudorMoratorio("610102");
    // The five ids run from 1 to 5, all different, so two of them exchanged on the way in or out
    // would show in the stored row.
    p.GastoCobranzaID = 1;
    p.SeguroID = 2;
    p.MoratorioID = 3;
    p.InteresID = 4;
    p.FinalidadID = 5;
    p.SetCuentaReciprocidad("AA");
    p.TipoTablaAmortizacionID = 2;
    p.SetDescripcion("CREDITO DE PRUEBA CON TODO");
    p.TasaNormal = 36.5;
    p.TasaMoratorio = 73;
    p.Tantos = 10;
    p.DiasTraspaso = 90;
    // The neighbouring flags go 1, 0, 1, so an inverted flag or one read from the next column
    // changes a result below.
    p.AplicaIVA = 1;
    p.AplicaSeguro = 0;
    p.AplicaIDE = 1;
    p.PorcentajeSeguro = 1.25;
    p.NoAvales = 2;
    p.MontoInicial = 1000;
    p.MontoFinal = 250000.75;
    p.PlazoMaximo = 36;
    p.CobraAmortizacionCompleta = 1;
    p.ClasificacionCreditoID = 1;
    p.Activo = 1;
    p.Insert();

    cProductoA back = LoadProduct("FULL");
    // Account codes come back blank-padded to 40, the chart's form of a code.
    EXPECT_EQ(std::string(back.CuentaActivoVigente), "130201" + std::string(34, ' '));
    // Nothing is edited, so the mark is raised by hand to force a save. The second load is
    // compared with the first and not with p, whose codes are still unpadded: "130201" has 6
    // characters, the loaded one 6 + 34 = 40.
    back.Modified = 1;
    back.Update();
    cProductoA again = LoadProduct("FULL");
    ExpectSameProduct(again, back);
    EXPECT_EQ(again.AplicaIVA, 1);
    EXPECT_EQ(again.AplicaSeguro, 0);
    EXPECT_EQ(again.AplicaIDE, 1);
    EXPECT_EQ(again.CobraAmortizacionCompleta, 1);
    EXPECT_EQ(again.Activo, 1);
    EXPECT_DOUBLE_EQ(again.MontoFinal, 250000.75);
    EXPECT_STREQ(again.CuentaReciprocidad, "AA");

    again.Delete();
    EXPECT_EQ(LoadProduct("FULL").NotFound, 1);
}

// Only the text "1" is true: a column holding "t" reads as a cleared flag.
TEST_F(cProductoATest, OnlyTheTextOneIsTrue)
{
    // Builds a row of 46 columns: the key at 0, 't' at 35 (AplicaIVA), '1' at 36 (AplicaSeguro)
    // and empty text elsewhere. The numeric columns therefore also have to accept empty text.
    std::string select = "select 'T1'";
    for (int c = 1; c < 46; ++c)
        select += c == 35 ? ", 't'" : c == 36 ? ", '1'" : ", ''";
    RunCommand(select + ";");
    cProductoA p;
    p.ReadRow(0);
    EXPECT_EQ(p.AplicaIVA, 0);
    EXPECT_EQ(p.AplicaSeguro, 1);
    EXPECT_EQ(p.NotFound, 0);
}

TEST_F(cProductoATest, TheDatabaseRefusesBadProducts)
{
    // Each case spoils one thing in an otherwise acceptable product, so the message can come from
    // only one rule. Limits of 0 and 0 pass, while 5000 and 1000 break the order of minimum and
    // maximum.
    struct
    {
        const char *key, *reciprocity;
        double minimum, maximum;
        const char *message;
        std::function<void(cProductoA &)> change;
    } cases[] = {
        {"", "", 0, 0, "No ha especificado el Producto", nullptr},
        {"PI", "", 0, 0, "El producto PI ya existe", nullptr},
        {"N1", "QQ", 0, 0, "El producto de reciprocidad QQ no existe", nullptr},
        {"N2", "AA", 5000, 1000, "El monto inicial no puede ser mayor que el monto final", nullptr},
        {"N3", "AA", 0, 0, "No ha especificado la Descripción del Producto",
         [](cProductoA &p) { p.SetDescripcion("  "); }},
        {"N4", "AA", 0, 0, "La fórmula 99 de Gasto de Cobranza no existe",
         [](cProductoA &p) { p.GastoCobranzaID = 99; }},
        {"N5", "AA", 0, 0, "La fórmula 98 de Seguro no existe", [](cProductoA &p) { p.SeguroID = 98; }},
        {"N6", "AA", 0, 0, "La fórmula -1 de Moratorio no existe", [](cProductoA &p) { p.MoratorioID = -1; }},
        {"N7", "AA", 0, 0, "La fórmula 97 de Interés no existe", [](cProductoA &p) { p.InteresID = 97; }},
        {"N8", "AA", 0, 0, "La finalidad 96 no existe", [](cProductoA &p) { p.FinalidadID = 96; }},
        {"N9", "AA", 0, 0, "El tipo de tabla de amortización 95 no existe",
         [](cProductoA &p) { p.TipoTablaAmortizacionID = 95; }},
        {"NA", "AA", 0, 0, "La clasificación de crédito 9 no existe",
         [](cProductoA &p) { p.ClasificacionCreditoID = 9; }},
        {"NB", "AA", 0, 0, "La cuenta 1302 no es afectable", [](cProductoA &p) { p.SetCuentaActivoVigente("1302"); }},
    };
    for (const auto &c : cases) {
        cProductoA p;
        p.SetProducto(c.key);
        p.SetCuentaReciprocidad(c.reciprocity);
        p.SetDescripcion("PRODUCTO");
        p.MontoInicial = c.minimum;
        p.MontoFinal = c.maximum;
        // Runs after the common values so that it can override them, as N3 does when it replaces
        // "PRODUCTO" with blanks. The nullptr cases hold an empty std::function, and calling one
        // would throw.
        if (c.change)
            c.change(p);
        p.Modified = 1;
        try {
            p.Insert();
            // ADD_FAILURE records the failure without leaving the test, so the rollback below
            // still runs and the remaining cases are tried.
            ADD_FAILURE() << c.message;
        } catch (const ZelvoError &e) {
            // The table's messages are converted with Latin1 because several have accents, and the
            // error text is compared byte for byte.
            EXPECT_EQ(e.Text(), Latin1(c.message));
            EXPECT_EQ(p.NotFound, 1); // a refused insert leaves the record new
        }
        RollbackTransaction();
    }
    // The same checks hold on an update.
    cProductoA pi;
    pi.SetProducto("PI");
    // PI is a stored product, so the single change to FinalidadID is what the update is refused
    // for.
    pi.Load();
    pi.FinalidadID = 96;
    pi.Modified = 1;
    try {
        pi.Update();
        ADD_FAILURE();
    } catch (const ZelvoError &e) {
        EXPECT_EQ(e.Text(), "La finalidad 96 no existe");
    }
    RollbackTransaction();
    // The catalogue ids the demo holds are taken.
    cProductoA ok;
    ok.SetProducto("OK");
    ok.SetDescripcion("CATALOGOS");
    ok.GastoCobranzaID = 1;
    ok.SeguroID = 2;
    ok.MoratorioID = 3;
    ok.InteresID = 4;
    ok.FinalidadID = 1;
    ok.TipoTablaAmortizacionID = 2;
    ok.ClasificacionCreditoID = 2;
    // No mark by hand here: the setters for key and description have already raised Modified.
    ok.Insert();
    EXPECT_EQ(LoadProduct("OK").ClasificacionCreditoID, 2);

    cProductoA unknown;
    unknown.SetProducto("ZZ");
    try {
        // Setting the key marked the record, so the update is sent. Its description is empty too,
        // yet the message names the product: the key is looked up first.
        unknown.Update();
        ADD_FAILURE();
    } catch (const ZelvoError &e) {
        EXPECT_EQ(e.Text(), "El producto ZZ no existe");
    }
    RollbackTransaction();
}
