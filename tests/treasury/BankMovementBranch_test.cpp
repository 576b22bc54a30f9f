// Bank movements for a loan or an investment of the second branch: the payout that disburses the loan and the
// deposit that funds the investment are booked by the movement's entry, while the loan's accruals and payments
// and the investment's maturity book in the record's own branch. They go through only with an entry of that
// branch (the administrator may write one there) and are refused with one of the head office.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "support/LoanCheck.h"
#include "support/SecondBranch.h"
#include "treasury/TesoreriaTest.h"

namespace {

// The fixture resets the global branch and any open transaction, then reconciles contract,
// investment and loan balances over whatever the test left behind, so a movement that went through
// but unbalanced a record still fails here.
class BankBranchTest : public TesoreriaTest
{
protected:
    void TearDown() override
    {
        // gSucursalID is a global that the loop sets to 2; a failure that leaves the loop early
        // would otherwise hand that branch to whatever runs next.
        gSucursalID = 1;
        // Only ZelvoError is caught in the loop, so another exception can leave its transaction
        // open; it is undone before the consistency checks run.
        if (TransactionDepth > 0) RollbackTransaction();
        // A skipped test, or one whose setup never got a database name, has nothing to check.
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectContractBalancesConsistent(m_dbName);
            ExpectInvestmentsConsistent(m_dbName);
            ExpectLoanDisbursementsConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        TesoreriaTest::TearDown();
    }
};

} // namespace

// The four cases share one loan and one investment and run in order: the two refusals come first
// and must leave both records pending, or the two accepted cases after them would have nothing to
// pay out or fund.
TEST_F(BankBranchTest, AnotherBranchsLoanOrInvestmentMovesOnlyThroughAnEntryOfItsBranch)
{
    AddSecondBranch(m_dbName);
    const std::string hoy = Q("SELECT current_date");
    // The date arrives as YYYY-MM-DD, so 2026-11-16 is cut at offsets 0, 5 and 8 into 2026, 11 and
    // 16.
    const int y = std::stoi(hoy.substr(0, 4)), m = std::stoi(hoy.substr(5, 2)), d = std::stoi(hoy.substr(8, 2));
    const std::string cliente = Q("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2");
    // The second branch's applicant: an authorised loan and an investment waiting for its funding, both of that
    // branch; and that branch's own bank account.
    const std::string prestamo =
        Q("SELECT iprestamo('PI', 'TH1', 'TH1', 1, 0, " + cliente + ", 2, 1, 4, 1, '', 6, 36, 72, '" + hoy +
          "', '', '', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'TH1', 5000, '" + hoy +
          "', 0, 4, '', '', '', '', 'TELAS', '', 1)");
    const std::string inversion = Q("SELECT icontrato(2, 'TH1', 'PF', 0, " + cliente + ", 'TH1', 0, 0, '" + hoy +
                                    "', (date '" + hoy + "' + 180)::text, 10000, 6.50, 1, '', 0, 0, 0, 4)");
    // Checks the starting point the cases rely on: loan in branch 2, investment in branch 2 with
    // status 4, which the funding later turns into 1.
    ASSERT_EQ(Q("SELECT (SELECT sucursalid FROM prestamo WHERE prestamoid = " + prestamo +
                ") || ' ' || (SELECT sucursalid || ' ' || estatuscontratoid FROM contrato WHERE contratoid = " +
                inversion + ")"),
              "2 2 4");
    Q("SELECT ichequera(2, '110202', '0198765432', 'BBVA', '2026-01-01', 0, 0, 0, 0)");
    // Loaded after the insert, so that ChequeraOf finds the new account in the loop.
    LoadCatalogChequeras();
    const std::string cartera = Q("SELECT rtrim(cuentaactivovigente) FROM productoa WHERE producto = 'PI'");
    const std::string captacion = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
    const std::string prestamoAjeno = "El préstamo " +
                                      Q("SELECT noprestamo FROM prestamo WHERE prestamoid = " + prestamo) +
                                      " pertenece a otra sucursal, no puede entregarse";
    const std::string contratoAjeno = "El contrato " +
                                      Q("SELECT nocontrato FROM contrato WHERE contratoid = " + inversion) +
                                      " pertenece a otra sucursal, no puede depositarse";

    struct Case
    {
        const char* name;
        bool pago;          // a transfer paying the loan out, or a deposit "01" funding the investment
        int32_t sucursal;   // the branch of the entry (gSucursalID of the window)
        const char* cuenta; // the checkbook
        std::string error;  // "" goes through
    };
    const std::vector<Case> cases = {
        {"the loan paid out by the head office", true, 1, "0123456789", prestamoAjeno},
        {"the investment funded at the head office", false, 1, "0123456789", contratoAjeno},
        {"the loan paid out by its branch", true, 2, "0198765432", ""},
        {"the investment funded at its branch", false, 2, "0198765432", ""},
    };
    // Row counts of the four tables joined as one text, such as 12|30|6|2; a refused case must
    // give the same text before and after. It sees added or removed rows, not changed values.
    const std::string written =
        "SELECT concat_ws('|', (SELECT count(*) FROM movibanco), (SELECT count(*) FROM poliza), "
        "(SELECT count(*) FROM amortizacion), (SELECT count(*) FROM movimientocontrato))";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cChequera& chequera = ChequeraOf(c.cuenta);
        const std::string before = Q(written);
        gSucursalID = c.sucursal;
        // The entry's lines travel in a shared map, so the previous case's lines are dropped
        // first.
        MovimientosPoliza.clear();
        cPoliza p;
        // Points at whichever of the two locals the case uses, so the common fields are filled
        // once below.
        cMoviBancoBase* movimiento = nullptr;
        cMoviBancoR pago;
        cMoviBanco deposito;
        if (c.pago) {
            MovimientosPoliza[0] = Line(chequera.Cuenta, 0, 5000);
            MovimientosPoliza[1] = Line(cartera.c_str(), 5000, 0);
            p = Header("E", y, m, d, "ENTREGA DE CREDITO POR BANCO");
            pago.Dato3 = std::stoi(prestamo);
            pago.SetTipoMovimiento("TR");
            movimiento = &pago;
        } else {
            MovimientosPoliza[0] = Line(chequera.Cuenta, 10000, 0, "TRANSFERENCIA");
            MovimientosPoliza[1] = Line(captacion.c_str(), 0, 10000, "TRANSFERENCIA");
            p = Header("I", y, m, d, "DEPOSITO DE INVERSION");
            deposito.ContratoID = std::stoi(inversion);
            deposito.SetTipoMovimiento("01");
            deposito.Importe = -1;
            movimiento = &deposito;
        }
        movimiento->ClienteID = std::stoi(cliente);
        movimiento->SetSerie("ADM");
        movimiento->SetFecha(cFecha().Set(y, m, d));
        movimiento->ChequeraID = chequera.ChequeraID;
        movimiento->SetNoDocumento("TRF-1");
        movimiento->SetBeneficiario("MARIA DEL CARMEN HERNANDEZ LOPEZ");
        movimiento->Modified = 1;
        std::string error;
        BeginTransaction();
        try {
            // The entry goes in first: the movement needs its period, its id and the id of its
            // bank line.
            p.Insert();
            movimiento->PeriodoID = p.PeriodoID;
            movimiento->PolizaID = p.PolizaID;
            if (c.pago) {
                pago.MoviPolizaAbonoID = MovimientosPoliza[0].MoviPolizaID;
                pago.Insert();
            } else {
                deposito.MoviPolizaCargoID = MovimientosPoliza[0].MoviPolizaID;
                deposito.Insert();
            }
            CommitTransaction();
        } catch (const ZelvoError& e) {
            error = e.Text();
            // Also takes back the entry, which was already inserted when the movement was refused.
            RollbackTransaction();
        }
        gSucursalID = 1;
        // An accepted case expects the empty text, so an unexpected refusal shows its message
        // here.
        EXPECT_EQ(error, Latin1(c.error.c_str()));
        if (!c.error.empty()) {
            EXPECT_EQ(Q(written), before);
            continue;
        }
        // The accepted movement must hang from an entry of branch 2, not merely have been stored.
        EXPECT_EQ(Q("SELECT z.sucursalid FROM movibanco b JOIN poliza z USING (polizaid) WHERE b.movibancoid = " +
                    std::to_string(movimiento->MoviBancoID)),
                  "2");
    }
    // Read after the loop, these show each amount applied exactly once: the loan owes 5000.00 and
    // the investment holds 10000.00, both dated today.
    EXPECT_EQ(
        Q("SELECT estatusprestamoid || ' ' || saldoinsoluto || ' ' || fechaentrega FROM prestamo WHERE prestamoid = " +
          prestamo),
        "3 5000.00 " + hoy);
    EXPECT_EQ(Q("SELECT estatuscontratoid || ' ' || saldo || ' ' || fechacontrato FROM contrato WHERE contratoid = " +
                inversion),
              "1 10000.00 " + hoy);
}
