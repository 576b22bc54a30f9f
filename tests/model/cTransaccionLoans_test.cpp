// A cash transaction with every kind of line, loans included: a disbursement into savings and a loan
// payment post with the deposits, withdrawals and investment funding in one database transaction. A loan or
// an investment of another branch is taken only at that branch's till.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "common/Result.h"
#include "common/ZelvoError.h"
#include "cTransaccionSupport.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"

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

// A loan or an investment of another branch belongs to that branch's ledger: its accruals, payments and
// restructuring, and an investment's maturity, book there. Paid out or funded at this till, its portfolio or
// deposit would be booked here for good, so it is refused whole, whether the teller queues it or a direct call
// leaves the transaction number to the server (which then took it from the loan's branch and stored it under
// the teller's). Its own branch's teller takes both, in that branch's transaction and entry.
TEST_F(CashLoansTest, ALoanOrInvestmentOfAnotherBranchIsTakenOnlyAtItsOwnTill)
{
    AddSecondBranch(m_dbName);
    const std::string hoy = Today().TextoSQL;
    const int32_t cliente = static_cast<int32_t>(Number("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2"));
    // Opened at the second branch: the applicant's savings account, an investment waiting for its funding and
    // an authorised loan.
    ContratoDemo ahorro{
        static_cast<int32_t>(Number("SELECT icontrato(2, 'TH1', 'AA', 0, " + Str(cliente) + ", 'TH1', 0, 0, '" + hoy +
                                    "', '" + hoy + "', 0, 0, 0, '', 0, 0, 0, 1)")),
        cliente, 0};
    ContratoDemo inversion{
        static_cast<int32_t>(Number("SELECT icontrato(2, 'TH1', 'PF', 0, " + Str(cliente) + ", 'TH1', 0, 0, '" + hoy +
                                    "', (date '" + hoy + "' + 180)::text, 10000, 6.50, 1, '', 0, 0, 0, 4)")),
        cliente, 10000};
    const int32_t prestamo = static_cast<int32_t>(
        Number("SELECT iprestamo('PI', 'TH1', 'TH1', 1, 0, " + Str(cliente) + ", 2, 1, 4, 1, '', 6, 36, 72, '" + hoy +
               "', '', '', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'TH1', 5000, '" + hoy +
               "', 0, 4, '', '', '', '', 'TELAS', '', 1)"));
    ASSERT_EQ(AdminScalar("SELECT string_agg(sucursalid::text, ' ') FROM (SELECT sucursalid FROM contrato WHERE "
                          "contratoid IN (" + Str(ahorro.contratoID) + ", " + Str(inversion.contratoID) +
                          ") UNION ALL SELECT sucursalid FROM prestamo WHERE prestamoid = " + Str(prestamo) + ") x"),
              "2 2 2");
    const std::string noPrestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + Str(prestamo));
    const std::string noContrato =
        AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + Str(inversion.contratoID));
    const std::string prestamoAjeno = "El préstamo " + noPrestamo + " pertenece a otra sucursal, no puede entregarse";
    const std::string contratoAjeno = "El contrato " + noContrato + " pertenece a otra sucursal, no puede depositarse";

    auto post = [this](double efectivo) {
        cTransaccion t;
        t.SetFecha(Today());
        t.Efectivo = efectivo;
        t.Post();
    };
    struct Case
    {
        const char* name;
        std::function<void()> send;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"the loan queued at this till",
         [&] {
             AddDisbursement(prestamo, ahorro, 5000);
             post(0);
         },
         prestamoAjeno},
        {"the investment queued at this till",
         [&] {
             AddInvestment(inversion, "PF", 10000);
             post(10000);
         },
         contratoAjeno},
        {"the loan by a direct call without a transaction number",
         [&] {
             RunCommand("select * from fdispersacredito(0, " + Str(cliente) + ", 0, " + Str(ahorro.contratoID) +
                        ", 'ADM', '" + hoy + "', 'AA', 0.0, 0.0, " + Str(prestamo) + ", 5000.0);");
         },
         prestamoAjeno},
    };
    const std::string written =
        "SELECT concat_ws('|', (SELECT count(*) FROM transaccion), (SELECT count(*) FROM poliza), (SELECT count(*) "
        "FROM movimientocontrato), (SELECT count(*) FROM amortizacion), (SELECT estatusprestamoid FROM prestamo "
        "WHERE prestamoid = " + Str(prestamo) + "), (SELECT string_agg(estatuscontratoid || ':' || saldo, ',' "
        "ORDER BY contratoid) FROM contrato WHERE clienteid = " + Str(cliente) + "))";
    const std::string before = AdminScalar(written);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginTransaction();
        try {
            c.send();
            ADD_FAILURE() << "taken at this till";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1(c.message.c_str()));
        }
        RollbackTransaction();
        cTransaccion().Clear();
        EXPECT_EQ(AdminScalar(written), before);
    }

    // At its own branch's till both go through, numbered and booked there.
    AdminScalar("SELECT fdispersacredito(0, " + Str(cliente) + ", 0, " + Str(ahorro.contratoID) + ", 'TH1', '" + hoy +
                "', 'AA', 0, 0, " + Str(prestamo) + ", 5000)");
    AdminScalar("SELECT fdeposito(ztransaccionsiguiente(2), " + Str(cliente) + ", 0, " + Str(inversion.contratoID) +
                ", 'TH1', '" + hoy + "', 'PF', 10000, 10000, 'DEPOSITO DE INVERSION')");
    EXPECT_EQ(
        AdminScalar("SELECT string_agg(y.tipo || ' ' || y.importe || ' ' || t.sucursalid || ' ' || t.serie || ' ' "
                    "|| z.sucursalid, ',' ORDER BY y.tipo) FROM movimientocontrato y JOIN folio f USING (folioid) "
                    "JOIN transaccion t ON t.sucursalid = f.sucursalid AND t.transaccionid = f.transaccionid "
                    "JOIN poliza z ON z.polizaid = t.polizaid WHERE y.contratoid IN (" +
                    Str(ahorro.contratoID) + ", " + Str(inversion.contratoID) + ")"),
        "DIS 5000.00 2 TH1 2,INV 10000.00 2 TH1 2");
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + Str(prestamo)), "3");
    ExpectLoanDisbursementsConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectCountLinesConsistent(m_dbName);
}

// A cash operation dated another day than today moves the operation date: module 315's, on the server as in the
// teller window, for every kind of line, and for a loan payment sent without a cash transaction (which no window
// sends), which besides may never be dated ahead of today. The demo teller holds every cash module but 315: it
// posts today, and yesterday only once it holds 315. A refusal writes nothing.
TEST_F(CashLoansTest, ADayOtherThanTodayNeedsTheRightToMoveTheOperationDate)
{
    int32_t prestamo = 0;
    ContratoDemo cuenta;
    double monto = 0;
    ASSERT_TRUE(AuthorisedLoan(prestamo, cuenta, monto));
    // Paid out ten days ago by the administrator, so that its instalments can be paid yesterday.
    cTransaccion entrega;
    entrega.SetFecha(Today().AddDays(-10));
    AddDisbursement(prestamo, cuenta, monto);
    BeginTransaction();
    entrega.Post();
    CommitTransaction();
    entrega.Clear();
    // Another authorised loan to pay out, and an investment waiting for its funding.
    int32_t otro = 0;
    ContratoDemo otraCuenta;
    double otroMonto = 0;
    ASSERT_TRUE(AuthorisedLoan(otro, otraCuenta, otroMonto));
    ASSERT_NE(otro, prestamo);
    ContratoDemo pf = Contrato("PF", 0, 4);
    ASSERT_GT(pf.contratoID, 0);

    ASSERT_NO_FATAL_FAILURE(ReopenSessionAs("cajera"));
    gSerie = "CAJ";
    const cFecha hoy = Today(), ayer = Today().AddDays(-1), manana = Today().AddDays(1);
    // The teller's lines: queued as the windows queue them, under its serie; each returns the cash it takes.
    auto comoCajera = [] {
        for (auto& l : PendingDeposits) CopyBounded(l.second.Serie, "CAJ");
        for (auto& l : PendingWithdrawals) CopyBounded(l.second.Serie, "CAJ");
        for (auto& l : PendingInvestmentDeposits) CopyBounded(l.second.Serie, "CAJ");
        for (auto& l : PendingDisbursements) CopyBounded(l.second.Serie, "CAJ");
        for (auto& l : PendingLoanPayments) CopyBounded(l.second.Serie, "CAJ");
    };
    struct Case
    {
        const char* name;
        std::function<double()> queue;
    };
    const std::vector<Case> cases = {
        {"a deposit", [&] { return AddDeposit(cuenta, "AA", 100).Importe; }},
        {"a withdrawal", [&] { return -AddWithdrawal(cuenta, "AA", 50).Importe; }},
        {"an investment funding", [&] { return AddInvestment(pf, "PF", pf.monto).Importe; }},
        {"a disbursement",
         [&] {
             AddDisbursement(otro, otraCuenta, otroMonto);
             return 0.0;
         }},
        {"a loan payment", [&] { return AddPayment(prestamo, cuenta.clienteID, 1); }},
    };
    auto registrar = [&](const Case& c, const cFecha& dia) {
        cTransaccion t;
        t.SetFecha(dia);
        t.Efectivo = c.queue();
        comoCajera();
        std::string refusal;
        BeginTransaction();
        try {
            t.Post();
            CommitTransaction();
        } catch (const ZelvoError& e) {
            refusal = e.Text();
            RollbackTransaction();
        }
        cTransaccion().Clear();
        return refusal;
    };
    // The second instalment paid without a cash transaction, as a direct call sends it.
    auto directo = [&](const cFecha& dia) {
        AddPayment(prestamo, cuenta.clienteID, 2);
        cAbonoPrestamo a = PendingLoanPayments.begin()->second;
        cTransaccion().Clear();
        a.TransaccionID = 0;
        CopyBounded(a.Serie, "CAJ");
        a.SetFecha(dia);
        std::string refusal;
        BeginTransaction();
        try {
            RunCommand(a.Command());
            SetSessionResult(nullptr);
            CommitTransaction();
        } catch (const ZelvoError& e) {
            refusal = e.Text();
            RollbackTransaction();
        }
        return refusal;
    };
    const std::string sinDerecho = Latin1("No tiene permiso para cambiar la fecha de operación");
    const std::string adelantado = Latin1("La fecha del abono no puede ser posterior a hoy");
    const std::string written =
        "SELECT concat_ws('|', (SELECT count(*) FROM transaccion), (SELECT count(*) FROM poliza), (SELECT count(*) "
        "FROM movimientocontrato), (SELECT count(*) FROM abonoprestamo), (SELECT count(*) FROM amortizacion), "
        "(SELECT string_agg(estatuscontratoid || ':' || saldo, ',' ORDER BY contratoid) FROM contrato))";
    const std::string before = AdminScalar(written);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registrar(c, ayer), sinDerecho);
        EXPECT_EQ(AdminScalar(written), before);
    }
    EXPECT_EQ(directo(ayer), sinDerecho);
    EXPECT_EQ(directo(manana), adelantado);
    EXPECT_EQ(AdminScalar(written), before);
    // Today needs no right.
    EXPECT_EQ(registrar(cases[0], hoy), "");

    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('CAJ', 315, 1)");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", with 315");
        EXPECT_EQ(registrar(c, ayer), "");
    }
    EXPECT_EQ(directo(manana), adelantado);
    EXPECT_EQ(directo(ayer), "");
    EXPECT_EQ(AdminScalar("SELECT string_agg(x.tipo || ':' || x.fecha, ',' ORDER BY x.tipo) FROM (SELECT y.tipo, "
                          "y.fecha FROM movimientocontrato y JOIN folio f USING (folioid) WHERE f.serie = 'CAJ' AND "
                          "y.tipo IN ('DEP', 'RET', 'INV', 'DIS') UNION ALL SELECT 'ABO', b.fecha FROM abonoprestamo b "
                          "WHERE b.prestamoid = " + Str(prestamo) + ") x WHERE x.fecha = '" + ayer.TextoSQL + "'"),
              std::string("ABO:") + ayer.TextoSQL + ",ABO:" + ayer.TextoSQL + ",DEP:" + ayer.TextoSQL +
                  ",DIS:" + ayer.TextoSQL + ",INV:" + ayer.TextoSQL + ",RET:" + ayer.TextoSQL);
    ExpectLoanDisbursementsConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
}
