// A cash transaction with every kind of line, loans included: a disbursement into savings and a loan
// payment post with the deposits, withdrawals and investment funding in one database transaction.
#include <gtest/gtest.h>
#include <string>
#include "common/Result.h"
#include "cTransaccionSupport.h"
#include "support/Capture.h"

namespace {

std::string Str(int32_t v) { return std::to_string(v); }

class CashLoansTest : public CashTest
{
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (AdminScalar("SELECT to_regproc('fabonoprestamo') IS NOT NULL AND to_regproc('fdispersacredito') IS NOT NULL") !=
            "t")
            GTEST_SKIP() << "the loan engine is not installed";
    }

    // An authorised loan, not yet disbursed, and its client's ordinary account.
    bool AuthorisedLoan(int32_t& prestamo, ContratoDemo& cuenta, double& monto)
    {
        std::string where = " FROM prestamo p JOIN contrato c ON c.clienteid = p.clienteid AND c.productopid = 'AA' "
                            "WHERE p.estatusprestamoid = 2 ORDER BY p.prestamoid LIMIT 1";
        prestamo = static_cast<int32_t>(Number("SELECT p.prestamoid" + where));
        cuenta.contratoID = static_cast<int32_t>(Number("SELECT c.contratoid" + where));
        cuenta.clienteID = static_cast<int32_t>(Number("SELECT c.clienteid" + where));
        monto = Number("SELECT p.monto" + where);
        // Disbursed today: the first payment follows from today's delivery, whatever the demo agreed.
        if (prestamo > 0) AdminExec("UPDATE prestamo SET fechaprimerpago = NULL WHERE prestamoid = " + Str(prestamo));
        return prestamo > 0;
    }

    std::string LoanState(int32_t prestamo) const
    {
        return AdminScalar("SELECT concat_ws('|', p.estatusprestamoid, p.saldoinsoluto, (SELECT string_agg(concat_ws(':', "
                           "a.noamortizacion, a.estatus, a.capitalpagado, a.interespagado), ',' ORDER BY a.noamortizacion) "
                           "FROM amortizacion a WHERE a.prestamoid = p.prestamoid)) FROM prestamo p WHERE p.prestamoid = " +
                           Str(prestamo));
    }
};

} // namespace

TEST_F(CashLoansTest, EveryKindOfLineInOneTransaction)
{
    int32_t prestamo = 0;
    ContratoDemo cuenta;
    double monto = 0;
    ASSERT_TRUE(AuthorisedLoan(prestamo, cuenta, monto)) << "the demo data has no authorised loan";
    ContratoDemo pf = Contrato("PF", 0, 4);
    ASSERT_GT(pf.contratoID, 0);

    // First the loan is disbursed on its own, so that its schedule exists for the payment window.
    // The account may already hold the demo's other loans of the same client.
    const double antes = Saldo(cuenta.contratoID);
    cTransaccion t;
    t.SetFecha(Today());
    AddDisbursement(prestamo, cuenta, monto);
    BeginTransaction();
    t.Post();
    CommitTransaction();
    t.Clear();
    ASSERT_GE(Number("SELECT count(*) FROM amortizacion WHERE prestamoid = " + Str(prestamo) + " AND estatus = 0"), 2);
    double saldoCuenta = Saldo(cuenta.contratoID);
    EXPECT_DOUBLE_EQ(saldoCuenta, antes + monto);

    // Then deposit, withdrawal, two instalments paid, and the investment funded, in one posting.
    EchoCapture echo;
    AddDeposit(cuenta, "AA", 400);
    AddWithdrawal(cuenta, "AA", 1000);
    AddPayment(prestamo, cuenta.clienteID, 1);
    AddPayment(prestamo, cuenta.clienteID, 2);
    double pagos = PendingLoanPayments[1].SubTotal + PendingLoanPayments[2].SubTotal;
    AddInvestment(pf, "PF", pf.monto);
    t.Efectivo = 400 + pf.monto + pagos - 1000;
    BeginTransaction();
    t.Post();
    CommitTransaction();

    // One invoice for both payments.
    ASSERT_GT(t.Factura, 0);
    int facturas = 0, pagosEnviados = 0;
    // The invoice number is echoed bare, the payments with "query ".
    for (const std::string& c : echo.Lines()) {
        if (c.find("ffacturasiguiente") != std::string::npos) ++facturas;
        if (c.find("fabonoprestamo(") != std::string::npos) {
            ++pagosEnviados;
            EXPECT_NE(c.find(", " + Str(t.Factura) + ", "), std::string::npos) << c;
        }
    }
    EXPECT_EQ(facturas, 1);
    EXPECT_EQ(pagosEnviados, 2);

    EXPECT_DOUBLE_EQ(Saldo(cuenta.contratoID), saldoCuenta + 400 - 1000);
    EXPECT_DOUBLE_EQ(Saldo(pf.contratoID), pf.monto);
    std::string a = " FROM amortizacion WHERE prestamoid = " + Str(prestamo);
    EXPECT_EQ(AdminScalar("SELECT count(*)" + a + " AND noamortizacion IN (1, 2) AND estatus = 2"), "2");
    EXPECT_EQ(AdminScalar("SELECT (SELECT monto FROM prestamo WHERE prestamoid = " + Str(prestamo) +
                          ") - sum(capitalpagado) = (SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " +
                          Str(prestamo) + ")" + a),
              "t");
    ExpectContractBalancesConsistent(m_dbName);
    EXPECT_EQ(AdminScalar("SELECT count(*) = count(DISTINCT (serie, folio)) FROM folio"), "t");
    EXPECT_GT(t.LoadFolioInicial(t.TransaccionID), 0);
    EXPECT_STRNE(t.LoadFolio(t.TransaccionID), "");
}

TEST_F(CashLoansTest, FailureInTheLastLineUndoesPaymentsAndDisbursement)
{
    int32_t prestamo = 0;
    ContratoDemo cuenta;
    double monto = 0;
    ASSERT_TRUE(AuthorisedLoan(prestamo, cuenta, monto));
    ContratoDemo pf = Contrato("PF", 0, 4);
    ASSERT_GT(pf.contratoID, 0);
    std::string before = LoanState(prestamo) + "/" +
                         AdminScalar("SELECT concat_ws('|', (SELECT count(*) FROM movimientocontrato), (SELECT count(*) "
                                     "FROM folio), (SELECT count(*) FROM poliza), (SELECT factura FROM usuario WHERE "
                                     "serie = 'ADM'), (SELECT sum(saldo) FROM contrato))");

    cTransaccion t;
    t.SetFecha(Today());
    AddDeposit(cuenta, "AA", 400);
    AddDisbursement(prestamo, cuenta, monto);
    AddInvestment(pf, "PF", pf.monto - 1); // refused, after everything else was written
    t.Efectivo = 400;
    BeginTransaction();
    EXPECT_THROW(t.Post(), ZelvoError);
    RollbackTransaction();
    EXPECT_EQ(LoanState(prestamo) + "/" +
                  AdminScalar("SELECT concat_ws('|', (SELECT count(*) FROM movimientocontrato), (SELECT count(*) "
                              "FROM folio), (SELECT count(*) FROM poliza), (SELECT factura FROM usuario WHERE "
                              "serie = 'ADM'), (SELECT sum(saldo) FROM contrato))"),
              before);
}
