// The ledger's accounts that stand for a sub-ledger against the records they stand for, branch by branch: the
// savings, term and share products' accounts against their contracts, the loan portfolio against the loans
// outstanding, the taxes withheld against what the movements withheld, each checkbook's account against its
// movements. Taken at every month end of the demo's 2026 and today, and again after a round of work through the
// functions the windows call.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/Session.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/SecondBranch.h"

namespace {

// One sub-ledger's tie-out at the day :dia (a date): a row per branch and account whose ledger balance
// (debit-positive) is not what the records say, as "branch account" | ledger | records.
struct TieOut
{
    const char* name;
    std::string sql;
};

// Lines a person wrote on an entry of his own (the opening balances, a bank deposit booked by hand) move no
// record: only an entry that records a contract's or a loan's money stands for one.
const std::string kLibro =
    "WITH amano AS (SELECT z.polizaid FROM poliza z WHERE z.tipointerno = 'P' "
    "AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.polizaid = z.polizaid) "
    "AND NOT EXISTS (SELECT 1 FROM movibanco b WHERE b.polizaid = z.polizaid AND (b.contratoid <> 0 OR "
    "b.prestamoid <> 0))), "
    "libro AS (SELECT z.sucursalid, m.cuenta, sum(m.cargo - m.abono) AS saldo FROM movipoliza m JOIN poliza z "
    "USING (polizaid) WHERE z.fecha <= :dia AND z.polizaid NOT IN (SELECT polizaid FROM amano) GROUP BY 1, 2), ";

const TieOut kTieOuts[] = {
    // A savings account takes deposits and withdrawals at any branch's till: each movement is booked, and
    // recorded (its sucursalid), in the branch that took it.
    {"each product's movement account against its contracts",
     kLibro +
         "registro AS (SELECT m.sucursalid, p.cuentamovimiento AS cuenta, -sum(m.importe) AS saldo "
         "FROM movimientocontrato m JOIN contrato k USING (contratoid) JOIN productop p USING (productopid) "
         "WHERE m.fecha <= :dia GROUP BY 1, 2), "
         "cuentas AS (SELECT sucursalid, cuenta FROM registro UNION SELECT l.sucursalid, l.cuenta FROM libro l "
         "WHERE l.cuenta IN (SELECT cuentamovimiento FROM productop)) "
         "SELECT c.sucursalid || ' ' || rtrim(c.cuenta), coalesce(l.saldo, 0), coalesce(r.saldo, 0) FROM cuentas c "
         "LEFT JOIN libro l USING (sucursalid, cuenta) LEFT JOIN registro r USING (sucursalid, cuenta) "
         "WHERE coalesce(l.saldo, 0) <> coalesce(r.saldo, 0) ORDER BY 1"},
    // No process moves a loan to the overdue portfolio account (README): the current and overdue accounts of a
    // product are compared together, against all the capital its loans of the branch owe.
    {"the loan portfolio against the loans outstanding",
     kLibro +
         "registro AS (SELECT k.sucursalid, a.cuentaactivovigente AS cuenta, sum(k.saldoinsoluto) AS saldo "
         "FROM sucursal s CROSS JOIN LATERAL cartera_al(:dia, s.sucursalid) k "
         "JOIN productoa a ON a.producto = k.producto GROUP BY 1, 2), "
         "cartera AS (SELECT l.sucursalid, v.cuenta, sum(l.saldo) AS saldo FROM libro l JOIN (SELECT DISTINCT "
         "a.cuentaactivovigente AS cuenta, unnest(ARRAY[a.cuentaactivovigente, a.cuentaactivovencida]) AS linea "
         "FROM productoa a) v ON v.linea = l.cuenta GROUP BY 1, 2), "
         "cuentas AS (SELECT sucursalid, cuenta FROM registro UNION SELECT sucursalid, cuenta FROM cartera) "
         "SELECT c.sucursalid || ' ' || rtrim(c.cuenta), coalesce(l.saldo, 0), coalesce(r.saldo, 0) FROM cuentas c "
         "LEFT JOIN cartera l USING (sucursalid, cuenta) LEFT JOIN registro r USING (sucursalid, cuenta) "
         "WHERE coalesce(l.saldo, 0) <> coalesce(r.saldo, 0) ORDER BY 1"},
    // Nothing pays the taxes over yet: what is payable is all that was withheld.
    {"the income tax and the cash-deposit tax withheld",
     kLibro +
         "registro AS (SELECT m.sucursalid, CASE WHEN m.tipo = 'ISR' THEN p.cuentaisr ELSE p.cuentaide END AS cuenta, "
         "sum(m.importe) AS saldo FROM movimientocontrato m JOIN contrato k USING (contratoid) JOIN productop p "
         "USING (productopid) WHERE m.fecha <= :dia AND m.tipo IN ('ISR', 'IDE', 'CID') GROUP BY 1, 2), "
         "cuentas AS (SELECT sucursalid, cuenta FROM registro UNION SELECT l.sucursalid, l.cuenta FROM libro l "
         "WHERE l.cuenta IN (SELECT cuentaisr FROM productop UNION SELECT cuentaide FROM productop)) "
         "SELECT c.sucursalid || ' ' || rtrim(c.cuenta), coalesce(l.saldo, 0), coalesce(r.saldo, 0) FROM cuentas c "
         "LEFT JOIN libro l USING (sucursalid, cuenta) LEFT JOIN registro r USING (sucursalid, cuenta) "
         "WHERE coalesce(l.saldo, 0) <> coalesce(r.saldo, 0) ORDER BY 1"},
    // A checkbook's balance is kept as of now: it is compared with the whole ledger at today, opening included.
    {"each checkbook's account against its balance",
     "SELECT q.cuenta || ' ' || string_agg(q.chequeraid::text, ','), (SELECT coalesce(sum(m.cargo - m.abono), 0) "
     "FROM movipoliza m JOIN poliza z USING (polizaid) WHERE m.cuenta = q.cuenta), sum(s.actual) "
     "FROM chequera q CROSS JOIN LATERAL zsaldoschequera(q.chequeraid) s WHERE :dia = current_date "
     "GROUP BY q.cuenta HAVING (SELECT coalesce(sum(m.cargo - m.abono), 0) FROM movipoliza m JOIN poliza z "
     "USING (polizaid) WHERE m.cuenta = q.cuenta) <> sum(s.actual) ORDER BY 1"},
};

// Every month end of 2026 before today, and today.
const char* const kDias =
    "SELECT d::date::text FROM generate_series(date '2026-01-31', current_date, interval '1 day') d "
    "WHERE d::date = (date_trunc('month', d) + interval '1 month - 1 day')::date OR d::date = current_date ORDER BY 1";

// The work after the history, each through the function its window calls (the calls of the past-date report
// tests): November for the contracts and loans of the demo, the bank and the accrual today.
const PastDateEvent kWork[] = {
    {"a loan paid out into savings in October",
     "SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '2026-10-15', 'AA', 0, 0, "
     "iprestamo('PI', 'ADM', 'ADM', 1, 0, 22, 2, 1, 4, 1, '', 3, 36, 72, '2026-10-15', '', '2026-11-15', 1, 30, 0, "
     "0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '2026-10-10', 0, 4, '', '', '', '', 'HORNO', '', 1), "
     "3000)"},
    {"a deposit and a withdrawal",
     "SELECT fdeposito(utransaccionid(1), 22, 0, 43, 'ADM', '2026-11-10', 'AA', 500, 0, 'DEPOSITO', 0), "
     "fretiro(utransaccionid(1), 22, 0, 43, 'ADM', '2026-11-11', 'AA', 200, 0, 'RETIRO', 0)"},
    {"the deposit's folio cancelled",
     "SELECT fcancelafolio('2026-11-12', f.serie, f.folio, 'DUPLICADO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 43 AND m.fecha = '2026-11-10'"},
    {"a cash deposit over the tax's exemption",
     "SELECT fdeposito(utransaccionid(1), 22, 0, 43, 'ADM', '2026-11-18', 'AA', 30000, 30000, 'DEPOSITO', 0)"},
    {"and it cancelled later in the month",
     "SELECT fcancelafolio('2026-11-26', f.serie, f.folio, 'ERROR', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 43 AND m.fecha = '2026-11-18' AND m.tipo = 'DEP'"},
    {"the payout taken back",
     "SELECT fcanceladispercion('2026-11-13', 'ADM', f.folio, 'OTRO PLAZO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.tipo = 'DIS' AND m.clienteid = 22"},
    {"and paid out again on other terms", // the terms the windows cannot change yet, changed as its test does
     "UPDATE prestamo SET noamortizaciones = 6, periododias = 15, monto = 4000, tasanormal = 48 "
     "WHERE prestamoid = (SELECT max(prestamoid) FROM prestamo WHERE clienteid = 22); "
     "SELECT fdispersacredito(0, 22, 0, 0, 'ADM', '2026-11-16', 'AA', 0, 0, "
     "(SELECT max(prestamoid) FROM prestamo WHERE clienteid = 22), 4000)"},
    {"a cheque deposit of October cancelled",
     "SELECT fcancelafolio('2026-11-20', f.serie, f.folio, 'CHEQUE DEVUELTO', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 11 AND m.tipo = 'DEP' "
     "AND m.fecha BETWEEN '2026-10-01' AND '2026-10-31'"},
    {"a loan payment of October cancelled",
     "SELECT fcanceladispercion('2026-11-20', f.serie, f.folio, 'ERROR', 'ADM') FROM abonoprestamo b "
     "JOIN folio f USING (folioid) WHERE b.prestamoid = 24 AND b.fecha = '2026-10-02'"},
    {"an investment's funding cancelled",
     "SELECT fcancelafolio('2026-11-25', f.serie, f.folio, 'CANCELA INVERSION', 'ADM') FROM movimientocontrato m "
     "JOIN folio f USING (folioid) WHERE m.contratoid = 41 AND m.tipo = 'INV'"},
    {"an investment matured with its tax and reinvested",
     "SELECT * FROM fretiroinversion('MTZ000022', 45, 'ADM', '10/11/2026', 'PF', 0, 0, 0, 0, 1)"},
    {"an investment funded at the till",
     "SELECT fdeposito(utransaccionid(1), 21, 0, k.contratoid, 'ADM', '2026-11-23', 'PF', 5000, 0, 'INVERSION') "
     "FROM (SELECT icontrato(1, 'ADM', 'PF', 0, 21, 'ADM', 0, 0, '2026-11-23', '2027-02-21', 5000, 7.00, 1, '', 0, 0, "
     "0, 1) AS contratoid) k"},
    {"a loan payment", "SELECT fabonoprestamo(utransaccionid(1), 20, 0, 0, 32, 'ADM', '2026-11-16', x.capital, "
                       "x.interes, x.moratorio, x.iva, x.subtotal, x.pago, 0, 0, 0, 0, x.otros, 'ABONO', x.nopago) "
                       "FROM scalculopagoindividual(20, 'PI00024', '2026-11-16') x"},
    {"an overdue loan's instalments due paid",
     "SELECT fabonoprestamo(utransaccionid(1), 8, 0, 0, 25, 'ADM', '2026-11-27', x.capital, x.interes, x.moratorio, "
     "x.iva, x.subtotal, x.pago, 0, 0, 0, 0, x.otros, 'ABONO', x.nopago) "
     "FROM scalculopagoindividual(8, 'PI00017', '2026-11-27') x"},
    {"a loan settled early",
     "SELECT fabonoprestamo(utransaccionid(1), 20, 0, 0, 33, 'ADM', '2026-11-20', l.capital, l.interes, "
     "l.moratorio, l.iva, l.capital + l.interes + l.moratorio + l.iva + l.otros, "
     "l.capital + l.interes + l.moratorio + l.iva + l.otros, 0, 0, 0, 0, l.otros, 'LIQUIDACION', l.noamortizacion) "
     "FROM zadeudoliquidacion(33, '2026-11-20') l"},
    {"a deposit of the head office's member at the other branch's till",
     "SELECT fdeposito(ztransaccionsiguiente(2), 22, 0, 43, 'TH1', '2026-11-30', 'AA', 800, 800, 'DEPOSITO', 0)"},
    // A head office's loan paid at the other branch's till is not among these: the payment books in the till's
    // branch while the loan stays in its own, so the branches' portfolio accounts part from their loans (README).
    {"an investment funded by a bank deposit",
     "DO $$ DECLARE q chequera%ROWTYPE; k record; vperiodo integer; vpoliza integer; vlinea integer; "
     "vid integer := icontrato(1, 'ADM', 'PF', 0, 5, 'ADM', 0, 0, current_date::text, (current_date + 90)::text, "
     "12000, 7.25, 1, '', 0, 0, 0, 4); BEGIN "
     "SELECT * INTO q FROM chequera WHERE nocuenta = '0123456789'; "
     "SELECT c.contratoid, c.clienteid, c.monto, p.cuentamovimiento INTO k FROM contrato c JOIN productop p "
     "USING (productopid) WHERE c.contratoid = vid; "
     "SELECT f.periodoid INTO vperiodo FROM fperiodoid(1, extract(year FROM current_date)::integer, "
     "extract(month FROM current_date)::integer) f; "
     "vpoliza := ipoliza(1, 'ADM', vperiodo, current_date::text, 'I', 0, 0, 'P', 'DEPOSITO A INVERSION'); "
     "vlinea := imovipoliza(1, vperiodo, vpoliza, q.cuenta, k.monto, 0, 'FICHA 1', 'DEPOSITO', 0); "
     "PERFORM imovipoliza(1, vperiodo, vpoliza, k.cuentamovimiento, 0, k.monto, 'FICHA 1', 'DEPOSITO', 0); "
     "PERFORM imovibanco(k.clienteid, k.contratoid, 0, 'ADM', 0, current_date, vperiodo, vpoliza, "
     "q.chequeraid, vlinea, 0, '', 'FICHA 1', 'CLIENTE', '01', k.monto, 0); END $$"},
    {"and the deposit cancelled",
     "SELECT pcancelamovibanco(max(movibancoid)) FROM movibanco WHERE nodocumento = 'FICHA 1'"},
};

class SubledgersTieOutTest : public PastDateReportsFixture
{
protected:
    // The tie-outs at each day: one failure per account that does not tie.
    void ExpectTiedOut(const std::vector<std::vector<std::string>>& dias) const
    {
        ASSERT_FALSE(dias.empty());
        for (const TieOut& t : kTieOuts) {
            for (const auto& dia : dias) {
                std::string sql = t.sql;
                for (size_t at; (at = sql.find(":dia")) != std::string::npos;)
                    sql.replace(at, 4, "date '" + dia[0] + "'");
                for (const auto& fila : AdminRows(sql))
                    ADD_FAILURE() << t.name << " at " << dia[0] << ", " << fila[0] << ": ledger " << fila[1]
                                  << ", records " << fila[2];
            }
        }
    }
};

} // namespace

TEST_F(SubledgersTieOutTest, TheDemosMonthEndsTieOut)
{
    // The accounts compared hold money: a tie-out of empty accounts would guard nothing.
    ASSERT_EQ(AdminScalar("SELECT count(*) FILTER (WHERE saldo <> 0) FROM (SELECT sum(m.cargo - m.abono) AS saldo "
                          "FROM movipoliza m WHERE m.cuenta IN ('210101', '210201', '310101', '130201', '230102') "
                          "GROUP BY m.cuenta) x"),
              "5");
    ExpectTiedOut(AdminRows(kDias));
}

TEST_F(SubledgersTieOutTest, TheyStillTieOutAfterAMonthsWork)
{
    AddSecondBranch(m_dbName);
    Apply(kWork);
    ASSERT_FALSE(HasFailure());
    // The loan accrual as the session's user (the process books under one), on the loans in force.
    for (const auto& p : AdminRows("SELECT prestamoid FROM prestamo WHERE estatusprestamoid IN (3, 4) "
                                   "AND fechaentrega <= current_date ORDER BY prestamoid")) {
        ASSERT_TRUE(RunCommand("SELECT * FROM devengaprestamo(" + p[0] + ")", Echo::None));
        SetSessionResult(nullptr);
    }
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato WHERE tipo IN ('ISR', 'CID', 'CIB', 'CDI')"), "4");

    ExpectTiedOut(AdminRows(kDias));

    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectCountLinesConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, "2026-11-30");
}
