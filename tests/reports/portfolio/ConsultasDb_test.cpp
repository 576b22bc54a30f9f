// The enquiry windows' functions on movements posted as the cash desk posts them (cTransaccion::Post): each
// movement's balance follows from the one before, the last is the account's or the loan's, a group loan
// gathers its members' payments, and the balances at a day are the engine's and the movements' own.
#include "model/cTransaccionSupport.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "servicing/AbonoTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Id(int64_t v)
{
    return std::to_string(v);
}

class ConsultasDbTest : public CashTest
{
protected:
    int64_t Cents(const std::string& sql) const { return CentsOf(AdminScalar(sql)); }
    // The message a command is refused with, "" when it runs.
    static std::string Refusal(const std::string& sql)
    {
        try {
            Rows(sql);
        } catch (const ZelvoError& e) {
            return e.Text();
        }
        return "";
    }
    // Each row's balance is the one before it less the capital paid (the first: the amount lent), and the parts
    // add up to the amount; returns the last balance in cents.
    static int64_t ExpectLoanRunningBalance(const std::vector<Strings>& rows, int64_t lent)
    {
        int64_t saldo = lent;
        for (const Strings& r : rows) {
            EXPECT_EQ(r.size(), 10u);
            saldo -= CentsOf(r[3]);
            EXPECT_EQ(CentsOf(r[9]), saldo) << r[0];
            EXPECT_EQ(CentsOf(r[8]), CentsOf(r[3]) + CentsOf(r[4]) + CentsOf(r[5]) + CentsOf(r[6]) + CentsOf(r[7]));
        }
        return saldo;
    }
};

} // namespace

// A savings account's movements over three days: deposit plus, withdrawal minus, in date order, the last balance
// the account's; the folio of each receipt; a concept never carries the file's separator or a line end.
TEST_F(ConsultasDbTest, SavingsMovementsCarryTheirRunningBalance)
{
    const ContratoDemo c = Contrato("AA", 0);
    ASSERT_GT(c.contratoID, 0);
    const cFecha hoy = Today();
    AddDeposit(c, "AA", 1000);
    PostOn(hoy.SubtractDays(20));
    AddWithdrawal(c, "AA", 300.25);
    CopyBounded(AddDeposit(c, "AA", 50).Concepto, "PAGO|DE\r\nLUZ");
    PostOn(hoy.SubtractDays(10));
    AddDeposit(c, "AA", 20.5);
    PostOn(hoy);

    const std::string call = "select * from sconsultasaldod(" + Id(c.clienteID) + ",'AA', " + Id(c.contratoID) + ");";
    const std::vector<Strings> rows = Rows(call);
    ASSERT_EQ(
        static_cast<int64_t>(rows.size()),
        static_cast<int64_t>(Number("SELECT count(*) FROM movimientocontrato WHERE contratoid = " + Id(c.contratoID))));
    ASSERT_GE(rows.size(), 4u);
    int64_t saldo = 0;
    std::string previous;
    for (const Strings& r : rows) {
        ASSERT_EQ(r.size(), 7u);
        EXPECT_GE(r[0], previous) << "in date order";
        previous = r[0];
        EXPECT_TRUE(CentsOf(r[3]) == 0 || CentsOf(r[4]) == 0);
        saldo += CentsOf(r[3]) - CentsOf(r[4]);
        EXPECT_EQ(CentsOf(r[5]), saldo) << r[0] << " " << r[6];
        EXPECT_EQ(r[6].find_first_of("|\r\n"), std::string::npos) << r[6];
    }
    EXPECT_EQ(saldo, CentsOf(AdminScalar("SELECT saldo FROM contrato WHERE contratoid = " + Id(c.contratoID))));
    // The second day: its deposits, then its withdrawal, as the day's transaction posted them.
    const Strings& luz = rows[rows.size() - 3];
    EXPECT_EQ(luz[6], "PAGO DE  LUZ");
    EXPECT_EQ(luz[3], "50.00");
    EXPECT_EQ(rows[rows.size() - 2][4], "300.25");
    EXPECT_EQ(rows[rows.size() - 2][3], "0.00");
    EXPECT_EQ(luz[2], AdminScalar("SELECT f.folio FROM movimientocontrato m JOIN folio f ON f.folioid = m.folioid "
                                  "WHERE m.contratoid = " +
                                  Id(c.contratoID) + " AND m.importe = 50"));
    EXPECT_EQ(luz[1], "ADM");

    // Another product, another client or no contract: no rows.
    for (const std::string& other :
         {"select * from sconsultasaldod(" + Id(c.clienteID) + ",'PS', " + Id(c.contratoID) + ");",
          "select * from sconsultasaldod(" + Id(c.clienteID + 1) + ",'AA', " + Id(c.contratoID) + ");",
          "select * from sconsultasaldod(" + Id(c.clienteID) + ",'', 0);"})
        EXPECT_TRUE(Rows(other).empty()) << other;
}

// A loan's payments posted at the till, in date order, split as recorded, each leaving the capital still owed;
// for every loan with payments the last balance is the loan's.
TEST_F(ConsultasDbTest, LoanPaymentsCarryTheCapitalOwedAfterEach)
{
    const int32_t loan = static_cast<int32_t>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 10 AND noamortizaciones = 12"));
    AddPayment(loan, 10, 1);
    PostOn(Today());
    AddPayment(loan, 10, 2);
    PostOn(Today());

    const std::vector<Strings> rows = Rows("select * from sconsultasaldoprestamosd(" + Id(loan) + ");");
    ASSERT_EQ(rows.size(), 2u);
    const int64_t last =
        ExpectLoanRunningBalance(rows, Cents("SELECT monto FROM prestamo WHERE prestamoid = " + Id(loan)));
    EXPECT_EQ(last, Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan)));
    const std::string first =
        " FROM abonoprestamo b LEFT JOIN folio f ON f.folioid = b.folioid WHERE b.prestamoid = " + Id(loan) +
        " ORDER BY b.abonoprestamoid LIMIT 1";
    EXPECT_EQ(rows[0][1], "ADM");
    EXPECT_EQ(rows[0][2], AdminScalar("SELECT f.folio" + first));
    EXPECT_EQ(rows[0][3], AdminScalar("SELECT b.capital" + first));
    EXPECT_EQ(CentsOf(rows[0][6]), Cents("SELECT b.iva + b.ivaotros" + first));
    EXPECT_EQ(rows[0][8], AdminScalar("SELECT b.importe" + first));

    EXPECT_EQ(
        AdminScalar("SELECT count(*) FROM prestamo p WHERE EXISTS (SELECT 1 FROM abonoprestamo b WHERE b.prestamoid"
                    " = p.prestamoid AND b.cancelado = 0) AND p.saldoinsoluto IS DISTINCT FROM (SELECT d.saldo FROM"
                    " sconsultasaldoprestamosd(p.prestamoid) WITH ORDINALITY d ORDER BY d.ordinality DESC LIMIT 1)"),
        "0");
    EXPECT_GE(Number("SELECT count(DISTINCT prestamoid) FROM abonoprestamo"), 3);
    EXPECT_TRUE(Rows("select * from sconsultasaldoprestamosd(999999);").empty());
}

// The group loan of the demo's first group, disbursed and paid at the till: either member's id lists both
// members' payments, and the balance is the group's.
TEST_F(ConsultasDbTest, AGroupLoanGathersItsMembersPayments)
{
    const std::string members = " FROM prestamo WHERE grupoid = 2 AND estatusprestamoid = 2 ORDER BY prestamoid";
    std::vector<int32_t> ids;
    for (int i = 0; i < 2; ++i)
        ids.push_back(static_cast<int32_t>(Number("SELECT prestamoid" + members + " OFFSET " + Id(i) + " LIMIT 1")));
    ASSERT_GT(ids[0], 0);
    ASSERT_GT(ids[1], 0);
    for (int32_t id : ids) {
        ContratoDemo c;
        c.clienteID = static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE prestamoid = " + Id(id)));
        c.contratoID = static_cast<int32_t>(
            Number("SELECT contratoid FROM contrato WHERE productopid = 'AA' AND clienteid = " + Id(c.clienteID)));
        AddDisbursement(id, c, Number("SELECT monto FROM prestamo WHERE prestamoid = " + Id(id)));
    }
    PostOn(Today());
    for (int32_t id : ids)
        AddPayment(id, static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE prestamoid = " + Id(id))), 1);
    PostOn(Today());

    const std::vector<Strings> first = Rows("select * from sconsultasaldoprestamosdgrupales(" + Id(ids[0]) + ");");
    EXPECT_EQ(Rows("select * from sconsultasaldoprestamosdgrupales(" + Id(ids[1]) + ");"), first);
    ASSERT_EQ(first.size(), 2u);
    const std::string both = " FROM prestamo WHERE prestamoid IN (" + Id(ids[0]) + ", " + Id(ids[1]) + ")";
    EXPECT_EQ(ExpectLoanRunningBalance(first, Cents("SELECT sum(monto)" + both)),
              Cents("SELECT sum(saldoinsoluto)" + both));
    // One member's own payments are only its own.
    EXPECT_EQ(Rows("select * from sconsultasaldoprestamosd(" + Id(ids[0]) + ");").size(), 1u);
}

// The loans a client owes on at a day are the engine's sums at that day, whatever the day (day first, above
// twelve included); the accounts' balances at a day are the movements up to it; a day that is not dd/mm/yyyy
// is refused.
TEST_F(ConsultasDbTest, BalancesAtADay)
{
    for (const std::string& dia : {std::string("25/12/2026"), std::string("13/02/2027"), std::string("")}) {
        SCOPED_TRACE(dia);
        for (int32_t cliente : {9, 10}) {
            const std::vector<Strings> rows =
                Rows("select * from sconsultasaldoprestamos(" + Id(cliente) + ",'" + dia + "');");
            EXPECT_EQ(static_cast<int64_t>(rows.size()),
                      static_cast<int64_t>(Number("SELECT count(*) FROM prestamo WHERE estatusprestamoid IN (3, 4) AND "
                                                  "clienteid = " +
                                                  Id(cliente))));
            const std::string fecha =
                dia.empty() ? "current_date"
                            : "date '" + dia.substr(6, 4) + "-" + dia.substr(3, 2) + "-" + dia.substr(0, 2) + "'";
            for (const Strings& r : rows) {
                ASSERT_EQ(r.size(), 11u);
                const std::string z = " FROM zadeudo(" + r[0] + ", " + fecha + ")";
                EXPECT_EQ(CentsOf(r[6]), Cents("SELECT coalesce(sum(capital), 0)" + z)) << "loan " << r[0];
                EXPECT_EQ(CentsOf(r[7]), Cents("SELECT coalesce(sum(interes), 0)" + z));
                EXPECT_EQ(CentsOf(r[8]), Cents("SELECT coalesce(sum(moratorio), 0)" + z));
                EXPECT_EQ(CentsOf(r[9]), Cents("SELECT coalesce(sum(iva), 0)" + z));
                EXPECT_EQ(CentsOf(r[10]),
                          Cents("SELECT coalesce(sum(capital + interes + moratorio + iva + otros), 0) + "
                                "round(coalesce(sum(otros), 0) * 16 / 100, 2)" +
                                z));
                EXPECT_EQ(r[4], "PI");
                EXPECT_EQ(r[5], "CREDITO INDIVIDUAL");
            }
        }
        if (dia.empty()) continue;
        const std::vector<Strings> cuentas = Rows("select * from sconsultasaldo(10,'" + dia + "');");
        EXPECT_EQ(cuentas, Rows("select * from sconsultasaldod(10, date '" + dia.substr(6, 4) + "-" + dia.substr(3, 2) +
                                "-" + dia.substr(0, 2) + "');"));
        EXPECT_EQ(cuentas.size(), 2u);
    }
    for (const char* mala : {"2026-12-25", "31/02/2026", "mañana"}) {
        const std::string expected = Latin1(("Fecha inválida: " + std::string(mala)).c_str());
        EXPECT_EQ(Refusal(FormatCommand("select * from sconsultasaldoprestamos(10,'%s');", Latin1(mala))), expected);
        EXPECT_EQ(Refusal(FormatCommand("select * from sconsultasaldo(10,'%s');", Latin1(mala))), expected);
    }
}
