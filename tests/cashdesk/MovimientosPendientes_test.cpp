// The list of the pending cash transaction, without display or database: which map gives which row, what
// counts in which total, and a product the catalogue does not know.
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include "cashdesk/MovimientosPendientes.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/cTransaccion.h"
#include "support/Capture.h"

namespace {

// Each test fills the global pending maps through Add, calls ListaMovimientosPendientes and checks
// the rows and totals it returns. The maps and the product catalogue outlive a test, so they are
// emptied both before and after each one; otherwise a leftover record would add rows to the next
// list.
class PendientesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called on a temporary, so what it clears is the shared pending state and not a member of
        // one transaction.
        cTransaccion().Clear();
        CatalogoProductosP.clear();
        // Only these two codes are known to the catalogue; the tests rely on "PF", "ZZ" and "A"
        // being absent.
        Producto("AA", "AHORRO ORDINARIO");
        Producto("PS", "PARTE SOCIAL");
    }
    void TearDown() override
    {
        cTransaccion().Clear();
        CatalogoProductosP.clear();
    }
    static void Producto(const char* codigo, const char* descripcion)
    {
        cProductoP p;
        CopyBounded(p.ProductoID, codigo);
        CopyBounded(p.Descripcion, descripcion);
        CatalogoProductosP[codigo] = p;
    }
    // Keys run 1, 2, 3 because the next one is the size plus one. This holds only while nothing is
    // erased: with keys 2 and 3 left, the next Add would overwrite 3.
    template <class M, class R> static void Add(M& map, const R& record) { map[static_cast<int>(map.size()) + 1] = record; }
    static cDeposito Deposito(const char* clave, const char* producto, double importe)
    {
        cDeposito d;
        CopyBounded(d.Clave, clave);
        CopyBounded(d.Producto, producto);
        d.Importe = importe;
        return d;
    }
    static cRetiro Retiro(const char* clave, const char* producto, double importe)
    {
        cRetiro r;
        CopyBounded(r.Clave, clave);
        CopyBounded(r.Producto, producto);
        r.Importe = importe;
        return r;
    }
};

// An expected row. An empty optional means the column has no value, which differs from 0.0 or an
// empty string.
struct Fila
{
    std::string clave, tm;
    std::optional<std::string> movimiento;
    std::optional<double> deposito, retiro;
};

void ExpectRows(const MovimientosPendientes& lista, const std::vector<Fila>& filas)
{
    // The sizes must match before the loop indexes lista.filas. A failure here leaves this
    // function only; the calling test goes on.
    ASSERT_EQ(lista.filas.size(), filas.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        const MovimientoPendiente& m = lista.filas[i];
        EXPECT_EQ(m.clave, filas[i].clave) << i;
        EXPECT_EQ(m.tm, filas[i].tm) << i;
        EXPECT_EQ(m.movimiento, filas[i].movimiento) << i;
        // Amounts are compared exactly, so the list must hold them already rounded to cents.
        EXPECT_EQ(m.deposito, filas[i].deposito) << i;
        EXPECT_EQ(m.retiro, filas[i].retiro) << i;
    }
}

} // namespace

TEST_F(PendientesTest, EachKindOfItemGivesItsRowAndTotals)
{
    // The third decimal is deliberate: 1250.504 must be listed, and totalled, as 1250.50.
    Add(PendingDeposits, Deposito("MTZ-000001", "AA", 1250.504));
    Add(PendingDeposits, Deposito("MTZ-000001", "PS", 500));
    Add(PendingWithdrawals, Retiro("MTZ-000001", "AA", 300.25));
    cDispersaCredito dispersion;
    CopyBounded(dispersion.Clave, "MTZ-000001");
    CopyBounded(dispersion.Producto, "AA");
    dispersion.ImporteDispersado = 8000;
    Add(PendingDisbursements, dispersion);
    cAbonoPrestamo abono;
    CopyBounded(abono.Clave, "PI-000007");
    abono.SubTotal = 712.35;
    abono.Capital = 600; // only the fifth amount is the payment's
    Add(PendingLoanPayments, abono);
    // The same payment twice gives two rows and counts twice, 1424.70 in all; equal records are
    // not merged.
    Add(PendingLoanPayments, abono);
    cDepositoInversion inversion;
    CopyBounded(inversion.Clave, "MTZ-000001");
    // The row shows "IN" and a fixed description instead of this product code.
    CopyBounded(inversion.Producto, "PF");
    inversion.Importe = 10000;
    Add(PendingInvestmentDeposits, inversion);

    EchoCapture echo;
    const MovimientosPendientes lista = ListaMovimientosPendientes();
    // Rows come grouped by map: deposits, withdrawals, disbursements, loan payments, then
    // investments.
    ExpectRows(lista, {
                          {"MTZ-000001", "AA", "AHORRO ORDINARIO", 1250.50, std::nullopt},
                          {"MTZ-000001", "PS", "PARTE SOCIAL", 500.00, std::nullopt},
                          {"MTZ-000001", "AA", "AHORRO ORDINARIO", std::nullopt, 300.25},
                          {"MTZ-000001", "AA", "Disperci\xF3n", 8000.00, std::nullopt},
                          {"PI-000007", "00", "Abono a Prestamo", 712.35, std::nullopt},
                          {"PI-000007", "00", "Abono a Prestamo", 712.35, std::nullopt},
                          {"MTZ-000001", "IN", "Inversi\xF3n ", 10000.00, std::nullopt},
                      });
    // Disbursements are listed but counted in no total.
    EXPECT_DOUBLE_EQ(lista.depositos, 1250.50 + 500 + 2 * 712.35 + 10000);
    EXPECT_DOUBLE_EQ(lista.retiros, 300.25);
    // 13175.20 in less 300.25 out leaves 12874.95; the 8000 disbursed is in neither figure.
    EXPECT_DOUBLE_EQ(lista.Total(), 1250.50 + 500 + 2 * 712.35 + 10000 - 300.25);
    const std::vector<std::string> lines = echo.Lines();
    // One catalogue hit for each of the two deposits and the withdrawal; the other kinds look up
    // no product.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Encontrado "), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Elementos 2"), 1);
}

TEST_F(PendientesTest, OnlyDisbursementsTotalNothing)
{
    cDispersaCredito dispersion;
    dispersion.ImporteDispersado = 5000;
    Add(PendingDisbursements, dispersion);
    const MovimientosPendientes lista = ListaMovimientosPendientes();
    // Asserted, since the next line reads the first row.
    ASSERT_EQ(lista.filas.size(), 1u);
    EXPECT_EQ(lista.filas[0].deposito, 5000.0);
    EXPECT_EQ(lista.Total(), 0.0);
}

TEST_F(PendientesTest, AProductMissingFromTheCatalogueHasNoDescription)
{
    Add(PendingDeposits, Deposito("MTZ-000002", "ZZ", 10));
    Add(PendingWithdrawals, Retiro("MTZ-000002", "A", 5)); // a prefix of a code is no match
    EchoCapture echo;
    const MovimientosPendientes lista = ListaMovimientosPendientes();
    ExpectRows(lista, {{"MTZ-000002", "ZZ", std::nullopt, 10.0, std::nullopt},
                       {"MTZ-000002", "A", std::nullopt, std::nullopt, 5.0}});
    EXPECT_EQ(echo.Text().find("Encontrado"), std::string::npos);
    // Unknown products still count: 10 in less 5 out.
    EXPECT_EQ(lista.Total(), 5.0);
}

TEST_F(PendientesTest, NothingPendingListsNothing)
{
    // With every map empty the totals are plain zeros.
    const MovimientosPendientes lista = ListaMovimientosPendientes();
    EXPECT_TRUE(lista.filas.empty());
    EXPECT_EQ(lista.depositos, 0.0);
    EXPECT_EQ(lista.retiros, 0.0);
}
