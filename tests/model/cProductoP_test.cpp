// cProductoP against the database: savings products, their keys, flags and the server's refusals.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "common/Session.h"
#include "common/Text.h"
#include "model/cProductoP.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

class cProductoPTest : public DbTest
{
};

namespace {

// An account code without the chart's blank padding.
std::string Unpadded(const char* code)
{
    std::string s = code;
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Every stored field of two products, compared one by one so a failure names the field (account codes
// without their padding: the database keeps them blank-padded to 40).
void ExpectSameProduct(const cProductoP& a, const cProductoP& b)
{
    EXPECT_STREQ(a.ProductoID, b.ProductoID);
    EXPECT_EQ(Unpadded(a.CuentaMovimiento), Unpadded(b.CuentaMovimiento));
    EXPECT_EQ(Unpadded(a.CuentaISR), Unpadded(b.CuentaISR));
    EXPECT_EQ(Unpadded(a.CuentaIDE), Unpadded(b.CuentaIDE));
    EXPECT_EQ(Unpadded(a.CuentaIntPagado), Unpadded(b.CuentaIntPagado));
    EXPECT_EQ(Unpadded(a.CuentaOrdenDeudor), Unpadded(b.CuentaOrdenDeudor));
    EXPECT_EQ(Unpadded(a.CuentaOrdenAcreedor), Unpadded(b.CuentaOrdenAcreedor));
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
    EXPECT_EQ(Unpadded(a.CuentaIntDevengado), Unpadded(b.CuentaIntDevengado));
    EXPECT_EQ(Unpadded(a.CuentaIntDevNoPagado), Unpadded(b.CuentaIntDevNoPagado));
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
    p.SetCuentaMovimiento("210102");
    p.SetCuentaISR("230101");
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
              "select iproductopc('ah2 ', '210102', '230101', '', '', '', '', 1, 'AA', 'AHORRO INFANTIL', 1, 1, 0, 0, 1, 0, "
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
    // The 26 values after the key: a product the database accepts, then each case spoils one of them.
    const std::vector<std::string> good = {"'210101'", "''", "''", "''", "''", "''", "1", "''", "'X'", "1", "1", "1",
                                           "0", "0", "0", "1.0", "0", "0", "0.0", "0.0", "0", "0", "''", "''", "0",
                                           "1"};
    auto values = [&](std::vector<std::pair<int, const char*>> changes) {
        std::vector<std::string> v = good;
        for (const auto& c : changes) v[c.first - 2] = c.second; // by argument number, the key being 1
        std::string joined;
        for (const std::string& x : v) joined += ", " + x;
        return joined;
    };
    const std::string base = values({});
    struct
    {
        const char *function, *key;
        std::string values;
        const char* message;
    } cases[] = {
        {"iproductopc", "", base, "No ha especificado el Producto"},
        {"iproductopc", "aa", base, "El producto AA ya existe"},
        {"iproductopc", "LARGO", base, "La clave del producto LARGO no puede pasar de 4 caracteres"},
        {"uproductopc", "ZZ", base, "El producto ZZ no existe"},
        {"iproductopc", "N1", values({{9, "'QQ'"}}), "El producto de rendimiento QQ no existe"},
        {"iproductopc", "N2", values({{8, "2"}, {5, "'510102'"}, {18, "90"}, {19, "30"}}),
         "El plazo inicial no puede ser mayor que el plazo final"},
        {"iproductopc", "N3", values({{20, "500.0"}, {21, "100.0"}}),
         "El monto inicial no puede ser mayor que el monto final"},
        {"iproductopc", "N4", values({{17, "-0.5"}}), "La tasa no puede ser negativa"},
        // Each required field is named, on insert and on update alike.
        {"iproductopc", "N5", values({{10, "'  '"}}), u8"No ha especificado la Descripción"},
        {"uproductopc", "AA", values({{10, "''"}}), u8"No ha especificado la Descripción"},
        {"iproductopc", "N6", values({{8, "0"}}), u8"No ha especificado la Clasificación"},
        {"uproductopc", "AA", values({{8, "9"}}), u8"No ha especificado la Clasificación"},
        {"iproductopc", "N7", values({{2, "''"}}), "No ha especificado la Cuenta Movimiento"},
        {"uproductopc", "AA", values({{2, "'   '"}}), "No ha especificado la Cuenta Movimiento"},
        {"iproductopc", "N8", values({{15, "1"}}), "No ha especificado la Cuenta ISR (el producto Aplica ISR)"},
        {"uproductopc", "AA", values({{14, "1"}}), "No ha especificado la Cuenta IDE (el producto Aplica IDE)"},
        {"iproductopc", "N9", values({{8, "2"}}), u8"No ha especificado la Cuenta Int. Pagado (producto de inversión)"},
        {"uproductopc", "PF", values({{8, "2"}, {5, "''"}}),
         u8"No ha especificado la Cuenta Int. Pagado (producto de inversión)"},
    };
    for (const auto& c : cases) {
        try {
            RunCommand(std::string("select ") + c.function + "('" + c.key + "'" + c.values + ");");
            ADD_FAILURE() << c.message;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1(c.message));
        }
    }
    // With its account given, each of them is accepted.
    RunCommand("select iproductopc('N8'" + values({{15, "1"}, {3, "'230101'"}}) + ");");
    // PF's own movement account: its contracts hold money, so that account cannot change.
    RunCommand("select uproductopc('PF'" +
               values({{2, "'210201'"}, {8, "2"}, {5, "'510102'"}, {9, "'AA'"}, {14, "1"}, {4, "'230102'"}}) + ");");
    SetSessionResult(nullptr);
    EXPECT_EQ(AdminScalar("SELECT rtrim(cuentaide) || ' ' || rtrim(cuentaintpagado) FROM productop "
                          "WHERE productopid = 'PF'"),
              "230102 510102");

    // A product with contracts, or one that receives another product's yield, stays. The demo accounts are
    // opened under AA, so the yield rule is shown on a product of its own that holds no contract.
    RunCommand("select iproductopc('RX'" + base + ");");
    RunCommand("select iproductopc('RY'" + values({{9, "'RX'"}}) + ");");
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
    p.ClasificacionProductoID = 1;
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
