// cProductoP against the database: savings products, their keys, flags and the server's refusals.
#include <gtest/gtest.h>
#include <string>
#include "common/Session.h"
#include "common/Text.h"
#include "model/cProductoP.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

class cProductoPTest : public DbTest
{
};

namespace {

// Every stored field of two products, compared one by one so a failure names the field.
void ExpectSameProduct(const cProductoP& a, const cProductoP& b)
{
    EXPECT_STREQ(a.ProductoID, b.ProductoID);
    EXPECT_STREQ(a.CuentaMovimiento, b.CuentaMovimiento);
    EXPECT_STREQ(a.CuentaISR, b.CuentaISR);
    EXPECT_STREQ(a.CuentaIDE, b.CuentaIDE);
    EXPECT_STREQ(a.CuentaIntPagado, b.CuentaIntPagado);
    EXPECT_STREQ(a.CuentaOrdenDeudor, b.CuentaOrdenDeudor);
    EXPECT_STREQ(a.CuentaOrdenAcreedor, b.CuentaOrdenAcreedor);
    EXPECT_EQ(a.ClasificacionProductoID, b.ClasificacionProductoID);
    EXPECT_STREQ(a.ProductoRendimiento, b.ProductoRendimiento);
    EXPECT_STREQ(a.Descripcion, b.Descripcion);
    EXPECT_EQ(a.ManejaSaldo, b.ManejaSaldo);
    EXPECT_EQ(a.AceptaDepositos, b.AceptaDepositos);
    EXPECT_EQ(a.AceptaRetiros, b.AceptaRetiros);
    EXPECT_EQ(a.AplicaIDE, b.AplicaIDE);
    EXPECT_EQ(a.AplicaISR, b.AplicaISR);
    EXPECT_EQ(a.ManejaCuentaOrden, b.ManejaCuentaOrden);
    EXPECT_DOUBLE_EQ(a.Tasa, b.Tasa);
    EXPECT_EQ(a.PlazoInicial, b.PlazoInicial);
    EXPECT_EQ(a.PlazoFinal, b.PlazoFinal);
    EXPECT_DOUBLE_EQ(a.MontoInicial, b.MontoInicial);
    EXPECT_DOUBLE_EQ(a.MontoFinal, b.MontoFinal);
    EXPECT_EQ(a.PlazoDefault, b.PlazoDefault);
    EXPECT_EQ(a.RetiroRendimientoMensual, b.RetiroRendimientoMensual);
    EXPECT_STREQ(a.CuentaIntDevengado, b.CuentaIntDevengado);
    EXPECT_STREQ(a.CuentaIntDevNoPagado, b.CuentaIntDevNoPagado);
    EXPECT_EQ(a.AutorizacionRetiro, b.AutorizacionRetiro);
    EXPECT_EQ(a.Activo, b.Activo);
}

cProductoP LoadProduct(const char* key)
{
    cProductoP p;
    p.SetProductoID(key);
    p.Load();
    return p;
}

} // namespace

TEST(cProductoPRecord, NewRecordIsEmptyAndSettersMarkOnlyChanges)
{
    cProductoP p;
    EXPECT_EQ(p.NotFound, 1);
    EXPECT_EQ(p.Modified, 0);
    EXPECT_STREQ(p.ProductoID, "");
    EXPECT_EQ(p.Activo, 0);
    p.SetDescripcion("");
    EXPECT_EQ(p.Modified, 0);
    p.SetProductoRendimiento("AHORRO LARGO"); // bounded to the 4 characters of a key
    EXPECT_STREQ(p.ProductoRendimiento, "AHOR");
    EXPECT_EQ(p.Modified, 1);
    cProductoP copy;
    copy.CopyFrom(p);
    EXPECT_STREQ(copy.ProductoRendimiento, "AHOR");
    EXPECT_EQ(copy.Modified, 1);
    EXPECT_EQ(copy.NotFound, 1);
}

TEST_F(cProductoPTest, EmptyKeyOrUnchangedRecordSendsNothing)
{
    EchoCapture echo;
    cProductoP p;
    p.Load();
    p.Delete();
    p.Insert();
    p.Update();
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(p.NotFound, 1);
}

TEST_F(cProductoPTest, InsertLoadUpdateDeleteRoundTrip)
{
    EchoCapture echo;
    cProductoP p;
    p.SetProductoID("ah2 "); // stored trimmed and in capitals; the returned key replaces it
    p.SetDescripcion("AHORRO INFANTIL");
    p.SetProductoRendimiento("AA");
    p.ClasificacionProductoID = 1;
    p.ManejaSaldo = 1;
    p.AceptaDepositos = 1;
    p.AplicaISR = 1;
    p.Tasa = 2.25;
    p.PlazoInicial = 0;
    p.PlazoFinal = 0;
    p.MontoInicial = 50;
    p.MontoFinal = 1234.5;
    p.PlazoDefault = 0;
    p.AutorizacionRetiro = 1;
    p.Activo = 1;
    p.Insert();
    EXPECT_EQ(echo.Commands().back(),
              "select iproductopc('ah2 ', '', '', '', '', '', '', 1, 'AA', 'AHORRO INFANTIL', 1, 1, 0, 0, 1, 0, "
              "2.250000, 0, 0, 50.000000, 1234.500000, 0, 0,'','', 1, 1);");
    EXPECT_STREQ(p.ProductoID, "AH2");
    EXPECT_EQ(p.Modified, 0);
    EXPECT_EQ(p.NotFound, 0);

    cProductoP back = LoadProduct("AH2");
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM sproductop('AH2');");
    EXPECT_EQ(back.NotFound, 0);
    ExpectSameProduct(back, p);

    back.SetDescripcion("AHORRO INFANTIL PLUS");
    back.AceptaRetiros = 1;
    back.Modified = 1;
    back.Update();
    EXPECT_EQ(echo.Commands().back().substr(0, 26), "select uproductopc('AH2', ");
    EXPECT_NE(echo.Commands().back().find(", 0 ,0,'',''"), std::string::npos); // "%i ,%i" of the update
    ExpectSameProduct(LoadProduct("AH2"), back);

    back.Delete();
    EXPECT_EQ(echo.Commands().back(), "SELECT * from dproductopc('AH2');");
    cProductoP gone = LoadProduct("AH2");
    EXPECT_EQ(gone.NotFound, 1);
}

// A product read and saved again keeps every flag and value: nothing flips on the way back.
TEST_F(cProductoPTest, FlagsSurviveALoadAndASave)
{
    for (const char* key : {"AA", "RE", "PF", "PS"}) {
        cProductoP p = LoadProduct(key);
        ASSERT_EQ(p.NotFound, 0) << key;
        p.Modified = 1;
        p.Update();
        ExpectSameProduct(LoadProduct(key), p);
    }
    cProductoP aa = LoadProduct("AA");
    EXPECT_EQ(aa.ManejaSaldo, 1);
    EXPECT_EQ(aa.AceptaRetiros, 1);
    EXPECT_EQ(aa.Activo, 1);
    cProductoP re = LoadProduct("RE");
    EXPECT_EQ(re.ManejaSaldo, 0);
    EXPECT_EQ(re.AplicaISR, 0);
    // Account codes come back blank-padded to 40, as the chart keeps them.
    EXPECT_EQ(std::string(aa.CuentaMovimiento), "210101" + std::string(34, ' '));
}

TEST_F(cProductoPTest, TheDatabaseRefusesBadProducts)
{
    const char* base = "'', '', '', '', '', '', 1, '', 'X', 1, 1, 1, 0, 0, 0, 1.0, 0, 0, 0.0, 0.0, 0, 0, '', '', 0, 1";
    struct
    {
        const char *function, *key, *values, *message;
    } cases[] = {
        {"iproductopc", "", base, "No ha especificado el Producto"},
        {"iproductopc", "aa", base, "El producto AA ya existe"},
        {"iproductopc", "LARGO", base, "La clave del producto LARGO no puede pasar de 4 caracteres"},
        {"uproductopc", "ZZ", base, "El producto ZZ no existe"},
        {"iproductopc", "N1",
         "'', '', '', '', '', '', 1, 'QQ', 'X', 1, 1, 1, 0, 0, 0, 1.0, 0, 0, 0.0, 0.0, 0, 0, '', '', 0, 1",
         "El producto de rendimiento QQ no existe"},
        {"iproductopc", "N2",
         "'', '', '', '', '', '', 2, '', 'X', 1, 1, 1, 0, 0, 0, 1.0, 90, 30, 0.0, 0.0, 0, 0, '', '', 0, 1",
         "El plazo inicial no puede ser mayor que el plazo final"},
        {"iproductopc", "N3",
         "'', '', '', '', '', '', 2, '', 'X', 1, 1, 1, 0, 0, 0, 1.0, 0, 0, 500.0, 100.0, 0, 0, '', '', 0, 1",
         "El monto inicial no puede ser mayor que el monto final"},
    };
    for (const auto& c : cases) {
        try {
            RunCommand(std::string("select ") + c.function + "('" + c.key + "', " + c.values + ");");
            ADD_FAILURE() << c.message;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1(c.message));
        }
    }
    // A product with contracts, or one that receives another product's yield, stays. The demo accounts are
    // opened under AA, so the yield rule is shown on a product of its own that holds no contract.
    RunCommand(std::string("select iproductopc('RX', ") + base + ");");
    RunCommand("select iproductopc('RY', '', '', '', '', '', '', 1, 'RX', 'X', 1, 1, 1, 0, 0, 0, 1.0, 0, 0, 0.0, 0.0, 0, 0, "
               "'', '', 0, 1);");
    SetSessionResult(nullptr);
    struct
    {
        const char *key, *message;
    } inUse[] = {
        {"RE", "El producto RE tiene contratos, no se puede eliminar"},
        {"AA", "El producto AA tiene contratos, no se puede eliminar"},
        {"RX", "El producto RX recibe el rendimiento de otro producto, no se puede eliminar"},
    };
    for (const auto& c : inUse) {
        cProductoP p = LoadProduct(c.key);
        try {
            p.Delete();
            ADD_FAILURE() << c.key;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1(c.message));
        }
        RollbackTransaction();
    }
}

// A product's accounts must exist in the chart and be postable (the demo chart: 210101 is a postable
// savings account, 2101 the accumulating account above it).
TEST_F(cProductoPTest, AccountsAreCheckedAgainstTheChart)
{
    cProductoP p;
    p.SetProductoID("CT");
    p.SetDescripcion("CON CUENTAS");
    p.SetCuentaMovimiento("210101");
    p.Insert();
    EXPECT_EQ(p.NotFound, 0);
    struct
    {
        const char *account, *message;
    } cases[] = {
        {"999999", "La cuenta 999999 no existe en el catálogo"},
        {"2101", "La cuenta 2101 no es afectable"},
    };
    for (const auto& c : cases) {
        p.SetCuentaISR(c.account);
        try {
            p.Update();
            ADD_FAILURE() << c.account;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1(c.message));
        }
        RollbackTransaction();
    }

    // An account a product uses stays in the chart.
    AdminExec("INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo) "
              "VALUES ('219901', '2101', 'PRUEBA', 1, 1, 1)");
    p.SetCuentaISR("219901");
    p.Update();
    try {
        RunCommand("select dcatalogoc('219901');");
        ADD_FAILURE() << "an account in use was deleted";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), Latin1("La cuenta 219901 pertenece al producto de ahorro CT, no puede borrarse"));
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM catalogo WHERE cuenta = '219901'"), "1");
}
