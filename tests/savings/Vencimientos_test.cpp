// The investments' interest model and their maturity in the database: the figures of the list, the balances
// report and the settlement; what a settlement pays, books and reinvests; what it refuses; how it waits for a
// teller on the same contracts and for nobody else; and the two reports' filters.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <libpq-fe.h>
#include "savings/InversionTestSupport.h"

namespace {

// Patrick O'Brien (client 5) and the legal person Abarrotes La Guadalupana (client 8) of the demo.
const int kCliente = 5;
const int kOtroCliente = 8;

class VencimientoTest : public InversionFondeadaTest
{
protected:
    // The settlement as the window sends it, with amounts and days the database must not believe.
    std::string Retiro(int contratoId, const std::string& fecha, int reinvierte = 0, const std::string& clave = "",
                       const char* tp = "PF") const
    {
        return FormatCommand("select * from fretiroinversion('%s',%li,'%s','%s','%s',%f,%f,%f,%i,%i);",
                             clave.empty() ? Clave(kCliente) : clave, static_cast<long>(contratoId), "ADM", fecha, tp,
                             1.0, 2.0, 3.0, 4, reinvierte);
    }
    // One row of a select on the session, its columns joined by '|'.
    static std::string Row(const std::string& select)
    {
        RunCommand(select, Echo::None);
        std::string row;
        for (int r = 0; r < ResultRows(); ++r) {
            if (r) row += "\n";
            for (int c = 0; c < ResultColumns(); ++c) row += (c ? "|" : "") + std::string(ResultValue(r, c));
        }
        SetSessionResult(nullptr);
        return Utf8Text(row);
    }
    std::string Today() const { return AdminScalar("SELECT to_char(current_date, 'DD/MM/YYYY')"); }
    std::string Movimientos(int contratoId) const
    {
        return AdminScalar("SELECT string_agg(tipo || ' ' || importe, ', ' ORDER BY movimientocontratoid) FROM "
                           "movimientocontrato WHERE contratoid = " + std::to_string(contratoId));
    }
    // The maturity runs (the demo's folio cancellations are processes of their own).
    std::string Procesos() const { return AdminScalar("SELECT count(*) FROM procesocontrato WHERE tipo = 'VEN'"); }
};

// Waits until a backend waits for a lock (its lock request not granted).
bool WaitsForLock(PGconn* admin, int pid)
{
    for (;;) {
        PGresult* r = PQexec(admin, ("SELECT count(*) FROM pg_locks WHERE NOT granted AND pid = " +
                                     std::to_string(pid)).c_str());
        const bool waiting = PQresultStatus(r) == PGRES_TUPLES_OK && std::string(PQgetvalue(r, 0, 0)) != "0";
        const bool failed = PQresultStatus(r) != PGRES_TUPLES_OK;
        PQclear(r);
        if (waiting) return true;
        if (failed) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The results of a command sent with PQsendQuery: "" when every statement succeeded, else the first error.
std::string Finish(PGconn* c)
{
    std::string error;
    while (PGresult* r = PQgetResult(c)) {
        const ExecStatusType st = PQresultStatus(r);
        if (error.empty() && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) error = PQresultErrorMessage(r);
        PQclear(r);
    }
    return error;
}

std::string Exec(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType st = PQresultStatus(r);
    std::string out = st == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) out = std::string("ERROR ") + PQresultErrorMessage(r);
    PQclear(r);
    return out;
}

} // namespace

TEST_F(VencimientoTest, InterestOfAnInvestmentToTheCentWithItsTax)
{
    const struct
    {
        const char* args; // monto, tasa, dias, aplicaisr, tasaisr, exenta
        const char* expected;
    } cases[] = {
        {"10000, 8, 90, true, 0.15, 0", "200.00|3.75|196.25"},
        {"10000, 8, 90, false, 0.15, 0", "200.00|0.00|200.00"},
        {"10000, 8, 90, true, 0.15, 4000", "200.00|2.25|197.75"},   // tax on the capital above the exempt part
        {"10000, 8, 90, true, 0.15, 20000", "200.00|0.00|200.00"},  // all of it exempt
        {"1000, 7.25, 31, true, 0, 0", "6.24|0.00|6.24"},
        {"90, 1, 2, true, 0, 0", "0.01|0.00|0.01"},                // 0.005 rounds away from zero
        {"1000, 1, 360, true, 5, 0", "10.00|10.00|0.00"},          // never more tax than interest
        {"10000, 8, 0, true, 0.15, 0", "0.00|0.00|0.00"},
        {"10000, 8, -5, true, 0.15, 0", "0.00|0.00|0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Row(std::string("select * from zrendimientoinversion(") + c.args + ");"), c.expected) << c.args;

    // Interest days: from the last payment (the start when none) to the date, never past the maturity.
    const struct
    {
        const char* args; // inicio, ultimo pago, vencimiento, fecha
        const char* dias;
    } days[] = {
        {"'2026-03-02', '2026-03-02', '2026-05-31', '2026-04-01'", "30"},
        {"'2026-03-02', NULL, '2026-05-31', '2026-04-01'", "30"},
        {"'2026-03-02', '2026-04-15', '2026-05-31', '2026-06-30'", "46"},
        {"'2026-03-02', '2026-03-02', '2026-05-31', '2026-02-01'", "0"},
    };
    for (const auto& d : days)
        EXPECT_EQ(Row(std::string("select zdiasinteres(") + d.args + ");"), d.dias) << d.args;
}

// 10,000.00 at 8.00 % for 90 days: the list of matured investments and the balances report at the maturity show
// one set of figures, the settlement pays exactly them whatever amounts it is sent, and books them.
TEST_F(VencimientoTest, TheListTheReportAndTheSettlementShareOneSetOfFigures)
{
    const int id = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
    const std::string yield = ContratoDe(kCliente, "AA");
    const std::string yieldBefore = AdminScalar("SELECT saldo FROM contrato WHERE contratoid = " + yield);
    const std::string clave = Clave(kCliente);

    EXPECT_EQ(Row("select * from sprocesarvencimientos(0) where contratoid = " + std::to_string(id) + ";"),
              std::to_string(id) + "|" + clave + "|" + Of(id, "nocontrato") +
                  "|PF|2026-03-02|2026-05-31|2026-03-02|8.00|10000.00|90|90|200.00|3.75|196.25|ADM|1");
    EXPECT_EQ(Row("select * from rsaldosinversiones(1, '2026-05-31', '" + clave + "', '" + clave + "', 'PF', 'ADM');"),
              clave + "|O'BRIEN GARCÍA PATRICK|" + Of(id, "nocontrato") +
                  "|PF|2026-03-02|2026-05-31|2026-03-02|8.00|10000.00|90|90|200.00|3.75|196.25|ADM");

    ASSERT_EQ(Refusal(Retiro(id, "15/06/2026")), "");
    EXPECT_EQ(Of(id, "estatuscontratoid"), "2");
    EXPECT_EQ(Movimientos(id), "INV 10000.00, INT 200.00, ISR -3.75, VEN -10196.25");
    EXPECT_EQ(AdminScalar("SELECT saldo - " + yieldBefore + " FROM contrato WHERE contratoid = " + yield), "10196.25");
    EXPECT_EQ(AdminScalar("SELECT string_agg(tipo || ' ' || importe, ', ') FROM movimientocontrato WHERE contratoid = " +
                          yield + " AND procesoid IS NOT NULL"),
              "PAG 10196.25");
    // One entry of the run: the interest as an expense, the tax withheld, the capital back to the savings.
    EXPECT_EQ(AdminScalar("SELECT z.tipo || ' ' || z.origen || ' ' || z.fecha || ': ' || string_agg(rtrim(m.cuenta) || "
                          "' ' || m.cargo || '/' || m.abono, ', ' ORDER BY m.cuenta) FROM procesocontrato p "
                          "JOIN poliza z ON z.polizaid = p.polizaid JOIN movipoliza m ON m.polizaid = z.polizaid "
                          "WHERE p.tipo = 'VEN' GROUP BY z.tipo, z.origen, z.fecha"),
              "E INVERSION 2026-06-15: 210101 0.00/10196.25, 210201 10000.00/0.00, 230101 0.00/3.75, "
              "510102 200.00/0.00");
    EXPECT_EQ(AdminScalar("SELECT dias || ' ' || capital || ' ' || interesbruto || ' ' || isr || ' ' || interesneto "
                          "|| ' ' || pagado || ' ' || reinvertido FROM vencimientoinversion WHERE contratoid = " +
                          std::to_string(id)),
              "90 10000.00 200.00 3.75 196.25 10196.25 0.00");

    // Settled once: a second run, and an earlier row resent, are refused and change nothing.
    EXPECT_EQ(Refusal(Retiro(id, "15/06/2026")), "La inversión " + Of(id, "nocontrato") + " ya fue procesada");
    EXPECT_EQ(Procesos(), "1");
    EXPECT_EQ(Row("select count(*) from sprocesarvencimientos(0) where contratoid = " + std::to_string(id) + ";"), "0");
}

TEST_F(VencimientoTest, RefusesWhatCannotBeSettledAndWritesNothing)
{
    const int id = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
    const int later = Fondeada(kCliente, "5000", "7.00", 1, "2026-03-02", 200);
    const std::string waiting = AdminScalar("SELECT min(contratoid) FROM contrato WHERE estatuscontratoid = 4");
    const std::string waitingNo = Of(std::stoi(waiting), "nocontrato");
    const std::string aa = ContratoDe(kCliente, "AA");
    const std::string no = Of(id, "nocontrato");
    const std::string tomorrow = AdminScalar("SELECT to_char(current_date + 1, 'DD/MM/YYYY')");
    const struct
    {
        std::string command, message;
    } cases[] = {
        {Retiro(999999, "15/06/2026"), "La inversión 999999 no existe"},
        {Retiro(std::stoi(aa), "15/06/2026", 0, "", "AA"), "El contrato " + Of(std::stoi(aa), "nocontrato") +
                                                              " no es una inversión"},
        {Retiro(std::stoi(waiting), "15/06/2026", 0, AdminScalar("SELECT btrim(c.clave) FROM cliente c JOIN contrato k "
                                                                 "USING (clienteid) WHERE k.contratoid = " + waiting)),
         "La inversión " + waitingNo + " no ha sido depositada"},
        {Retiro(later, "15/06/2026"), "La inversión " + Of(later, "nocontrato") +
                                          " vence el 18/09/2026; todavía no puede procesarse"},
        {Retiro(id, "30/05/2026"), "La inversión " + no + " vence el 31/05/2026; todavía no puede procesarse"},
        {Retiro(id, tomorrow), "La fecha del proceso no puede ser posterior a hoy"},
        {Retiro(id, "31/02/2026"), "Fecha inválida: 31/02/2026"},
        {Retiro(id, "2026-06-15"), "Fecha inválida: 2026-06-15"},
        {Retiro(id, "15/06/2026", 0, Clave(kOtroCliente)), "La inversión " + no + " no es del cliente " +
                                                               Clave(kOtroCliente)},
        {Retiro(id, "15/06/2026", 0, "", "AA"), "La inversión " + no + " no es del producto AA"},
        {Retiro(id, "15/06/2026", 2), "La reinversión se indica con 0 o 1, no con 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.command), c.message) << c.command;
    EXPECT_EQ(Procesos(), "0");
    EXPECT_EQ(Of(id, "estatuscontratoid"), "1");

    // Another user's serie is not the caller's own.
    EXPECT_EQ(Refusal(FormatCommand("select * from fretiroinversion('%s',%i,'CAJ','15/06/2026','PF',0,0,0,0,0);",
                                    Clave(kCliente), id)),
              "No puede operar con la serie CAJ de otro usuario; su serie es ADM");
    // A user without the module of the window.
    AdminExec("UPDATE permisomodulo SET permiso = 0 WHERE serie = 'ADM' AND moduloid = 700");
    EXPECT_NE(Refusal(Retiro(id, "15/06/2026")).find("requiere el módulo 700"), std::string::npos);
    EXPECT_EQ(Procesos(), "0");
}

// With reinvestment the new investment runs the same term from the maturity at the product's rate, with the
// beneficiaries: capital and net interest for action 3, the capital for any other action (the net interest
// then goes to the yield contract).
TEST_F(VencimientoTest, ReinvestmentStartsANewFundedInvestmentAtMaturity)
{
    const std::string yield = ContratoDe(kCliente, "AA");
    const std::string yieldBefore = AdminScalar("SELECT saldo FROM contrato WHERE contratoid = " + yield);
    const struct
    {
        int accion;
        const char* reinvertido;
        const char* pagado; // into the yield contract
    } cases[] = {{3, "10196.25", "0.00"}, {4, "10000.00", "196.25"}, {1, "10000.00", "196.25"}};
    double paid = 0;
    for (const auto& c : cases) {
        const int id = Fondeada(kCliente, "10000", "8.00", c.accion, "2026-03-02", 90);
        AdminExec("SELECT ibeneficiario(" + std::to_string(id) + ", 'SIOBHAN', 'O''BRIEN', '', 100, 'HIJA', 1, "
                  "'CALLE 25 SUR', '908', '3', '', '', 72160, '', 1, 1, 21)");
        ASSERT_EQ(Refusal(Retiro(id, "15/06/2026", 1)), "") << c.accion;
        const std::string nueva =
            AdminScalar("SELECT reinversionid FROM vencimientoinversion WHERE contratoid = " + std::to_string(id));
        ASSERT_FALSE(nueva.empty());
        EXPECT_EQ(AdminScalar("SELECT productopid || ' ' || estatuscontratoid || ' ' || fechacontrato || ' ' || "
                              "fechavencimiento || ' ' || fechaultimopagointeres || ' ' || monto || ' ' || saldo || ' ' "
                              "|| tasa || ' ' || accionvencimiento || ' ' || promotor FROM contrato WHERE contratoid = " +
                              nueva),
                  std::string("PF 1 2026-05-31 2026-08-29 2026-05-31 ") + c.reinvertido + " " + c.reinvertido +
                      " 6.5000 " + std::to_string(c.accion) + " ADM")
            << c.accion;
        EXPECT_EQ(AdminScalar("SELECT string_agg(nombre || ' ' || paterno || ' ' || porcentaje, ', ') FROM beneficiario "
                              "WHERE contratoid = " + nueva),
                  "SIOBHAN O'BRIEN 100.00");
        EXPECT_EQ(Movimientos(std::stoi(nueva)), std::string("REI ") + c.reinvertido);
        EXPECT_EQ(AdminScalar("SELECT pagado FROM vencimientoinversion WHERE contratoid = " + std::to_string(id)),
                  c.pagado);
        paid += std::stod(c.pagado);
    }
    EXPECT_DOUBLE_EQ(std::stod(AdminScalar("SELECT saldo - " + yieldBefore + " FROM contrato WHERE contratoid = " +
                                           yield)),
                     paid);

    // A reinvestment outside the product's terms is refused whole: the user may settle it without.
    const int id = Fondeada(kCliente, "10000", "8.00", 3, "2026-03-02", 90);
    AdminExec("UPDATE productop SET montofinal = 10100 WHERE productopid = 'PF'");
    EXPECT_EQ(Refusal(Retiro(id, "15/06/2026", 1)), "El monto de la inversión debe estar entre 1,000.00 y 10,100.00");
    EXPECT_EQ(Of(id, "estatuscontratoid"), "1");
    EXPECT_EQ(Refusal(Retiro(id, "15/06/2026", 0)), "");
}

// No investment is funded on its maturity or after it, whichever way the money comes: the reinvestment of a run
// dated on or after the new term's end, and a deposit at the till or at the bank of an investment of no term
// (its maturity the funding's day) are refused and write nothing. One funded after its maturity by a run made
// before this was refused is not paid out at a date before its funding.
TEST_F(VencimientoTest, AnInvestmentIsNotFundedOnOrAfterItsMaturityNorPaidOutBeforeItsFunding)
{
    // Matured on 01/04/2026: reinvested, it would run to 01/05/2026.
    const int id = Fondeada(kCliente, "10000", "8.00", 3, "2026-03-02", 30);
    AdminExec("UPDATE productop SET plazoinicial = 0 WHERE productopid = 'PF'");
    const std::string sinPlazo = AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + std::to_string(kCliente) +
                                             ", 'ADM', 0, 0, '2026-03-02', '2026-03-02', 10000, 8, 1, '', 0, 0, 0, 4)");
    ASSERT_FALSE(sinPlazo.empty());
    const std::string periodo =
        AdminScalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 3");
    const std::string cuenta = AdminScalar("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PF'");
    PGconn* workstation = OpenConnection();
    // The server's message of a refused statement, "" when it goes through.
    const auto refusal = [&](const std::string& sql) {
        const SqlOutcome o = RunOn(workstation, sql);
        return o.ok ? std::string() : Utf8Text(o.text);
    };
    // The till's funding as it posts it: the transaction's number drawn first.
    const auto caja = [&] {
        const std::string n = ExecOn(workstation, "SELECT utransaccionid(1)");
        return refusal("SELECT * FROM fdeposito(" + n + ", " + std::to_string(kCliente) + ", 0, " + sinPlazo +
                       ", 'ADM', '2026-03-02', 'PF', 10000, 10000, 'DEPOSITO DE INVERSION')");
    };
    // A deposit "01" into a bank account naming the investment, with its entry, in one transaction.
    const auto banco = [&] {
        ExecOn(workstation, "BEGIN");
        const std::string poliza = ExecOn(workstation, "SELECT ipoliza(1, 'ADM', " + periodo +
                                                           ", '2026-03-02', 'I', 1, 1, 'P', 'DEPOSITO DE INVERSION')");
        const std::string cargo =
            ExecOn(workstation, "SELECT imovipoliza(1, 0, " + poliza + ", '110201', 10000, 0, '', '', 0)");
        ExecOn(workstation, "SELECT imovipoliza(1, 0, " + poliza + ", '" + cuenta + "', 0, 10000, '', '', 0)");
        const std::string out = refusal("SELECT imovibanco(" + std::to_string(kCliente) + ", " + sinPlazo +
                                        ", 0, 'ADM', 0, cast('2026-03-02' as date), " + periodo + ", " + poliza +
                                        ", 1, " + cargo + ", 0, '', 'DEP', 'CLIENTE', '01', 10000, 0)");
        ExecOn(workstation, out.empty() ? "COMMIT" : "ROLLBACK");
        return out;
    };
    const std::string written = "SELECT (SELECT count(*) FROM movimientocontrato) || ' ' || (SELECT count(*) FROM "
                                "contrato) || ' ' || (SELECT count(*) FROM procesocontrato) || ' ' || (SELECT count(*) "
                                "FROM movibanco) || ' ' || (SELECT count(*) FROM poliza) || ' ' || (SELECT "
                                "string_agg(estatuscontratoid::text, ' ' ORDER BY contratoid) FROM contrato)";
    const std::string reinversion = "La reinversión de la inversión " + Of(id, "nocontrato") + " vence el 01/05/2026: ";
    const std::string hint = "; procese la inversión con una fecha anterior o sin reinvertir";
    const std::string deposito =
        "La inversión " + Of(std::stoi(sinPlazo), "nocontrato") +
        " vence el 02/03/2026: no puede depositarse el 02/03/2026, en su vencimiento o después";
    const struct
    {
        const char* what;
        std::function<std::string()> fund;
        std::string message;
    } cases[] = {
        {"reinvested after the new term",
         [&] { return Refusal(Retiro(id, "15/05/2026", 1)); },
         reinversion + "no puede depositarse el 15/05/2026, en su vencimiento o después" + hint},
        {"reinvested on its maturity",
         [&] { return Refusal(Retiro(id, "01/05/2026", 1)); },
         reinversion + "no puede depositarse el 01/05/2026, en su vencimiento o después" + hint},
        {"no term, at the till", caja, deposito},
        {"no term, at the bank", banco, deposito},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = AdminScalar(written);
        EXPECT_EQ(c.fund(), c.message);
        EXPECT_EQ(AdminScalar(written), before) << "nothing written";
    }
    // A day before the new term's end the reinvestment goes through.
    EXPECT_EQ(Refusal(Retiro(id, "30/04/2026", 1)), "");

    // Such a run as it went before the rule (the check switched off): the new investment, due on 01/05/2026, is
    // funded on 15/05/2026.
    const int tarde = Fondeada(kCliente, "10000", "8.00", 3, "2026-03-02", 30);
    AdminExec("ALTER FUNCTION zexigefondeoantesdevencer(text, date, date, text) RENAME TO zfondeoapartado");
    AdminExec("CREATE FUNCTION zexigefondeoantesdevencer(text, date, date, text) RETURNS void LANGUAGE plpgsql AS "
              "'BEGIN END'");
    ASSERT_EQ(Refusal(Retiro(tarde, "15/05/2026", 1)), "");
    AdminExec("DROP FUNCTION zexigefondeoantesdevencer(text, date, date, text)");
    AdminExec("ALTER FUNCTION zfondeoapartado(text, date, date, text) RENAME TO zexigefondeoantesdevencer");
    const int nueva = std::stoi(
        AdminScalar("SELECT reinversionid FROM vencimientoinversion WHERE contratoid = " + std::to_string(tarde)));
    ASSERT_EQ(Of(nueva, "fechavencimiento"), "2026-05-01");
    const std::string before = AdminScalar(written);
    EXPECT_EQ(Refusal(Retiro(nueva, "02/05/2026")),
              "La inversión " + Of(nueva, "nocontrato") +
                  " se depositó el 15/05/2026: el proceso no puede tener una fecha anterior");
    EXPECT_EQ(AdminScalar(written), before) << "nothing written";
    EXPECT_EQ(Refusal(Retiro(nueva, "15/05/2026")), "") << "paid out on its funding's day";
    PQfinish(workstation);
    // The fixture checks the ledger, the contract balances and the investments afterwards.
}

// A client without a contract of the yield product gets one, active, holding what the maturity paid.
TEST_F(VencimientoTest, TheYieldContractIsOpenedWhenTheClientHasNone)
{
    AdminExec("UPDATE productop SET productorendimiento = 'SM' WHERE productopid = 'PF'");
    ASSERT_EQ(ContratoDe(kCliente, "SM"), "");
    const int id = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
    const std::string next = AdminScalar("SELECT siguiente FROM contadorcontrato");
    ASSERT_EQ(Refusal(Retiro(id, "15/06/2026")), "");
    const std::string sm = ContratoDe(kCliente, "SM");
    ASSERT_FALSE(sm.empty());
    EXPECT_EQ(AdminScalar("SELECT estatuscontratoid || ' ' || saldo || ' ' || nocontrato || ' ' || fechacontrato FROM "
                          "contrato WHERE contratoid = " + sm),
              "1 10196.25 " + next + " 2026-06-15");
    // The minors' savings account's own ledger account receives it.
    EXPECT_EQ(AdminScalar("SELECT m.abono FROM movipoliza m JOIN procesocontrato p ON p.polizaid = m.polizaid "
                          "WHERE m.cuenta = '210102'"),
              "10196.25");
    // Without a yield product nothing can be paid out.
    AdminExec("UPDATE productop SET productorendimiento = NULL WHERE productopid = 'PF'");
    const int other = Fondeada(kCliente, "2000", "8.00", 1, "2026-03-02", 90);
    EXPECT_EQ(Refusal(Retiro(other, "15/06/2026")), "El producto PF no tiene producto de rendimiento");
}

// A product saved before its yield product had to be a savings product may still name an investment product or
// social shares: its maturity is refused rather than paid where the client could never withdraw it (the investment
// itself, another running investment, the social shares), and nothing is written.
TEST_F(VencimientoTest, AMaturityIsNeverPaidIntoAContractTheClientCannotWithdrawFrom)
{
    const struct
    {
        const char* rendimiento;
        bool otraInversion; // the client holds an older running investment of the product
    } cases[] = {{"PF", false}, {"PF", true}, {"PS", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rendimiento) + (c.otraInversion ? " with another investment" : ""));
        const int otra = c.otraInversion ? Fondeada(kCliente, "3000", "8.00", 1, "2026-03-02", 200) : 0;
        const int id = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
        AdminExec(std::string("UPDATE productop SET productorendimiento = '") + c.rendimiento +
                  "' WHERE productopid = 'PF'");
        const std::string contratos = "SELECT count(*) FROM contrato WHERE clienteid = " + std::to_string(kCliente);
        const std::string before = AdminScalar(contratos), procesos = Procesos();
        EXPECT_EQ(Refusal(Retiro(id, "15/06/2026")),
                  std::string("El producto de rendimiento ") + c.rendimiento +
                      u8" del producto PF no es un producto de ahorro: corríjalo antes de procesar la inversión " +
                      Of(id, "nocontrato"));
        EXPECT_EQ(Procesos(), procesos);
        EXPECT_EQ(Of(id, "estatuscontratoid"), "1");
        EXPECT_EQ(Movimientos(id), "INV 10000.00");
        if (otra) {
            EXPECT_EQ(Movimientos(otra), "INV 3000.00");
        }
        EXPECT_EQ(AdminScalar(contratos), before) << "no yield contract opened";
        AdminExec("UPDATE productop SET productorendimiento = 'AA' WHERE productopid = 'PF'");
        // Paid into a savings account once the product is mended.
        EXPECT_EQ(Refusal(Retiro(id, "15/06/2026")), "");
        if (otra) {
            EXPECT_EQ(Refusal(Retiro(otra, "15/10/2026")), "");
        }
    }
}

// A settlement and a teller's deposit into the client's yield contract, from two connections, wait for each
// other in either order and both count; a deposit of another client goes through while a settlement is open.
TEST_F(VencimientoTest, ASettlementWaitsForATellerOnTheSameContractsAndForNobodyElse)
{
    const int primera = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
    const int segunda = Fondeada(kCliente, "20000", "8.00", 1, "2026-03-02", 90);
    const std::string aa = ContratoDe(kCliente, "AA");
    const std::string otra = ContratoDe(kOtroCliente, "AA");
    const std::string saldo = Of(std::stoi(aa), "saldo");
    const std::string hoy = Today();
    const std::string iso = AdminScalar("SELECT current_date::text");
    // A deposit as the till posts it: its number drawn first, on its own, then the line in the transaction.
    auto deposito = [&](PGconn* c, int cliente, const std::string& contrato) {
        const std::string n = Exec(c, "SELECT utransaccionid(1)");
        return "select * from fdeposito(" + n + ", " + std::to_string(cliente) + ", 0, " + contrato + ", 'ADM', '" +
               iso + "', 'AA', 100, 100, 'DEPOSITO', 0);";
    };
    PGconn* admin = OpenConnection(true);
    PGconn* teller = OpenConnection();
    PGconn* other = OpenConnection();
    ASSERT_EQ(PQstatus(teller), CONNECTION_OK);
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    const int session = PQbackendPID(SessionConnection);
    const int tellerPid = PQbackendPID(teller);

    // The teller first: the settlement waits for the teller's commit.
    std::string line = deposito(teller, kCliente, aa);
    ASSERT_EQ(Exec(teller, "BEGIN"), "");
    ASSERT_EQ(Exec(teller, line).rfind("ERROR", 0), std::string::npos);
    ASSERT_EQ(PQsendQuery(SessionConnection, ("BEGIN; " + Retiro(primera, hoy) + " COMMIT;").c_str()), 1);
    ASSERT_TRUE(WaitsForLock(admin, session));
    ASSERT_EQ(Exec(teller, "COMMIT"), "");
    EXPECT_EQ(Finish(SessionConnection), "");

    // The settlement first. Another client's deposit posts and commits meanwhile without waiting (were it to
    // wait, its lock timeout would fail it); the teller on the same client waits for the settlement's commit.
    ASSERT_EQ(Refusal("BEGIN;"), "");
    ASSERT_EQ(Refusal(Retiro(segunda, hoy)), "");
    ASSERT_EQ(Exec(other, "SET lock_timeout = '60s'"), "");
    line = deposito(other, kOtroCliente, otra);
    ASSERT_EQ(Exec(other, "BEGIN"), "");
    EXPECT_EQ(Exec(other, line).rfind("ERROR", 0), std::string::npos);
    EXPECT_EQ(Exec(other, "COMMIT"), "");
    line = deposito(teller, kCliente, aa);
    ASSERT_EQ(Exec(teller, "BEGIN"), "");
    ASSERT_EQ(PQsendQuery(teller, line.c_str()), 1);
    ASSERT_TRUE(WaitsForLock(admin, tellerPid));
    ASSERT_EQ(Refusal("COMMIT;"), "");
    EXPECT_EQ(Finish(teller), "");
    ASSERT_EQ(Exec(teller, "COMMIT"), "");

    EXPECT_EQ(AdminScalar("SELECT saldo - " + saldo + " FROM contrato WHERE contratoid = " + aa), "30788.75")
        << "two deposits of 100.00 and both maturities, 10,196.25 and 20,392.50";
    EXPECT_EQ(Of(primera, "estatuscontratoid") + Of(segunda, "estatuscontratoid"), "22");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato WHERE contratoid = " + otra + " AND tipo = 'DEP' "
                          "AND fecha = current_date"),
              "1");
    PQfinish(other);
    PQfinish(teller);
    PQfinish(admin);
}

// An administrator names another yield product while a settlement waits for a teller on the client's yield
// contract: the settlement pays into the client's contract of the product whose account its entry credits.
TEST_F(VencimientoTest, ASettlementThatWaitedPaysIntoTheYieldProductItBooksTo)
{
    const int id = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
    const std::string cliente = std::to_string(kCliente);
    const std::string aa = ContratoDe(kCliente, "AA");
    const std::string sm = AdminScalar("SELECT icontrato(1, 'ADM', 'SM', 0, " + cliente +
                                       ", 'ADM', 0, 0, '2026-03-02', '', 0, 0, 0, '', 0, 0, 0, 1)");
    ASSERT_FALSE(sm.empty());
    const std::string saldo = Of(std::stoi(aa), "saldo");
    PGconn* teller = OpenConnection();
    ASSERT_EQ(PQstatus(teller), CONNECTION_OK);

    // The teller's deposit into the AA contract holds it; the settlement waits for it.
    const std::string n = Exec(teller, "SELECT utransaccionid(1)");
    ASSERT_EQ(Exec(teller, "BEGIN"), "");
    ASSERT_EQ(Exec(teller, "select * from fdeposito(" + n + ", " + cliente + ", 0, " + aa + ", 'ADM', '" +
                               AdminScalar("SELECT current_date::text") + "', 'AA', 100, 100, 'DEPOSITO', 0);")
                  .rfind("ERROR", 0),
              std::string::npos);
    ASSERT_EQ(PQsendQuery(SessionConnection, ("BEGIN; " + Retiro(id, Today()) + " COMMIT;").c_str()), 1);
    ASSERT_TRUE(WaitsOnLock(SessionConnection));
    AdminExec("UPDATE productop SET productorendimiento = 'SM' WHERE productopid = 'PF'");
    ASSERT_EQ(Exec(teller, "COMMIT"), "");
    EXPECT_EQ(Finish(SessionConnection), "");

    EXPECT_EQ(Movimientos(std::stoi(sm)), "PAG 10196.25");
    EXPECT_EQ(AdminScalar("SELECT saldo - " + saldo + " FROM contrato WHERE contratoid = " + aa), "100.00")
        << "the deposit alone";
    EXPECT_EQ(AdminScalar("SELECT rendimientoid FROM vencimientoinversion WHERE contratoid = " + std::to_string(id)),
              sm);
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(m.cuenta) || ' ' || m.abono, ', ') FROM movipoliza m "
                          "JOIN procesocontrato p ON p.polizaid = m.polizaid JOIN vencimientoinversion v "
                          "ON v.procesoid = p.procesoid WHERE v.contratoid = " + std::to_string(id) +
                          " AND m.referencia = '" + Of(std::stoi(sm), "nocontrato") + "'"),
              "210102 10196.25") << "SM's own account";
    PQfinish(teller);
}

// The balances report lists an investment while money is in it at the cut-off, with the interest owed then;
// the investments report lists those started in the period by status position; both take the filters.
TEST_F(VencimientoTest, TheReportsFollowTheCutOffThePeriodAndTheFilters)
{
    const int id = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
    const std::string clave = Clave(kCliente);
    auto saldos = [&](const std::string& fecha, const std::string& filtros = "'', '', '', ''") {
        return Row("select clave, diasp, interesbruto, isr from rsaldosinversiones(0, '" + fecha + "', " + filtros +
                   ") where nocontrato = " + Of(id, "nocontrato") + ";");
    };
    EXPECT_EQ(saldos("2026-03-01"), "") << "not funded yet";
    EXPECT_EQ(saldos("2026-03-02"), clave + "|0|0.00|0.00");
    EXPECT_EQ(saldos("2026-04-01"), clave + "|30|66.67|1.25");
    EXPECT_EQ(saldos("2026-06-10"), clave + "|90|200.00|3.75") << "matured, not yet settled";
    ASSERT_EQ(Refusal(Retiro(id, "15/06/2026")), "");
    EXPECT_EQ(saldos("2026-06-15"), "") << "paid out";
    EXPECT_EQ(saldos("2026-06-14"), clave + "|90|200.00|3.75") << "as it stood before the settlement";

    const struct
    {
        std::string filtros;
        bool listed;
    } filters[] = {
        {"'" + clave + "', '" + clave + "', 'PF', 'ADM'", true},
        {"'', '', '<TODOS>', '<TODOS>'", true},
        {"'MTZ', 'O''BRIEN', '', ''", true}, // a key range with a quote in it
        {"'" + Clave(kOtroCliente) + "', '', '', ''", false},
        {"'', '', 'AA', ''", false},
        {"'', '', '', 'CAJ'", false},
    };
    for (const auto& f : filters)
        EXPECT_EQ(!saldos("2026-04-01", f.filtros).empty(), f.listed) << f.filtros;
    EXPECT_EQ(Row("select count(*) from rsaldosinversiones(2, '2026-04-01', '', '', '', '') where nocontrato = " +
                  Of(id, "nocontrato") + ";"),
              "0");
    EXPECT_EQ(Refusal("select * from rsaldosinversiones(0, '', '', '', '', '');"),
              "No ha especificado la fecha de corte");

    // The investments report: the status by its position among the statuses in ascending id.
    auto inversiones = [&](int estatus, const std::string& desde = "2026-03-01",
                           const std::string& hasta = "2026-03-31") {
        return Row("select clave, monto, tasa, estatus from rinversiones(0, '" + desde + "', '" + hasta +
                   "', '', '', '', " + std::to_string(estatus) + ", '') where nocontrato = " + Of(id, "nocontrato") +
                   ";");
    };
    EXPECT_EQ(inversiones(-1), clave + "|10000.00|8.00|VENCIDO");
    EXPECT_EQ(inversiones(0), clave + "|10000.00|8.00|VENCIDO");
    EXPECT_EQ(inversiones(2), clave + "|10000.00|8.00|VENCIDO");
    EXPECT_EQ(inversiones(1), "");
    EXPECT_EQ(inversiones(9), "") << "past the statuses: nothing";
    EXPECT_EQ(inversiones(0, "2026-03-03", "2026-12-31"), "") << "started before the period";
    EXPECT_EQ(Row("select count(*) from rinversiones(0, '2026-01-01', '2026-12-31', 'MTZ', 'O''BRIEN', 'PF', 0, 'ADM') "
                  "where nocontrato = " + Of(id, "nocontrato") + ";"),
              "1");
}

// Pledges on client 5's investments: PI00020 is in force, PG00013 authorised, PI00021 repaid.
class VencimientoGarantiaTest : public VencimientoTest
{
protected:
    std::string Loan(const char* numero) const
    {
        return AdminScalar(std::string("SELECT prestamoid FROM prestamo WHERE noprestamo = '") + numero + "'");
    }
    // A "LÍQUIDA: INVERSIÓN A PLAZO" guarantee of a loan on a contract; its id.
    std::string Pledge(const std::string& prestamo, int contrato, const std::string& valor) const
    {
        return AdminScalar("SELECT igarantia(" + prestamo + ", 5, " + std::to_string(contrato) +
                           ", 0, '', '', '', '', " + valor + ", 0, '', 0, 0, 0, '', '', '', '', '')");
    }
    // The same guarantee moved to another contract, as a loan's save sends it.
    std::string Move(const std::string& garantia, const std::string& prestamo, int contrato,
                     const std::string& valor) const
    {
        return Refusal("select ugarantia(" + garantia + ", " + prestamo + ", 5, " + std::to_string(contrato) +
                       ", 0, '', '', '', '', " + valor + ", 0, '', 0, 0, 0, '', '', '', '', '');");
    }
    std::string Held(int contrato) const
    {
        return AdminScalar("SELECT zsaldocomprometido(c) FROM contrato c WHERE contratoid = " +
                           std::to_string(contrato));
    }
    // What a settlement writes, and where every guarantee points.
    std::string Written() const
    {
        return AdminScalar("SELECT (SELECT count(*) FROM movimientocontrato) || ' ' || (SELECT count(*) FROM contrato) "
                           "|| ' ' || (SELECT count(*) FROM procesocontrato) || ' ' || (SELECT count(*) FROM poliza) "
                           "|| ' ' || (SELECT string_agg(garantiaid || ':' || coalesce(contratoid, 0), ',' ORDER BY "
                           "garantiaid) FROM garantia)");
    }
};

// While a loan it guarantees is owed (in force, or authorised and still to be paid out), a matured investment is
// not paid out, nor reinvested for less than its pledges hold: refused, nothing written, the investment still
// funded. A pledge of a repaid loan holds nothing.
TEST_F(VencimientoGarantiaTest, APledgedInvestmentIsNotPaidOutWhileItsLoanIsOwed)
{
    const std::string vigente = Loan("PI00020"), autorizado = Loan("PG00013"), liquidado = Loan("PI00021");
    const std::string reinvertible = " garantiza préstamos sin liquidar: no puede pagarse mientras no se liquiden";
    const struct
    {
        const char* what;
        std::string prestamo;
        const char* valor;
        int reinvierte;
        std::string refusal; // after "La inversión <number>"; empty: settled
    } cases[] = {
        {"paid out, a loan in force", vigente, "5000", 0, reinvertible + "; puede reinvertirse"},
        {"paid out, an authorised loan", autorizado, "5000", 0, reinvertible + "; puede reinvertirse"},
        {"paid out, pledged beyond its capital", vigente, "10000.01", 0, reinvertible},
        {"its capital reinvested, short of the pledge", vigente, "10000.01", 1,
         " garantiza préstamos sin liquidar por 10,000.01: su reinversión de 10,000.00 no lo cubre"},
        {"paid out, a repaid loan", liquidado, "5000", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
        Pledge(c.prestamo, id, c.valor);
        const std::string before = Written();
        if (c.refusal.empty()) {
            EXPECT_EQ(Refusal(Retiro(id, "15/06/2026", c.reinvierte)), "");
            EXPECT_EQ(Of(id, "estatuscontratoid"), "2");
            continue;
        }
        EXPECT_EQ(Refusal(Retiro(id, "15/06/2026", c.reinvierte)), "La inversión " + Of(id, "nocontrato") + c.refusal);
        EXPECT_EQ(Written(), before) << "nothing written";
        EXPECT_EQ(Movimientos(id), "INV 10000.00");
        EXPECT_EQ(Of(id, "estatuscontratoid"), "1");
    }
}

// Reinvested for what its pledges hold, the money goes and the pledges of the loans still owed go with it: the
// new investment holds them and is refused a payout in its turn; the repaid loan's pledge stays where it was. The
// move is the maturity's only: a pledge of a loan in force cannot be moved back, nor from another investment to
// the reinvestment.
TEST_F(VencimientoGarantiaTest, AReinvestmentThatCoversThePledgesTakesThem)
{
    const std::string vigente = Loan("PI00020"), autorizado = Loan("PG00013"), liquidado = Loan("PI00021");
    const int id = Fondeada(kCliente, "10000", "8.00", 4, "2026-03-02", 90); // its capital reinvested
    const int otra = Fondeada(kCliente, "3000", "8.00", 1, "2026-03-02", 200);
    const std::string g1 = Pledge(vigente, id, "6000"), g2 = Pledge(autorizado, id, "4000"),
                      g3 = Pledge(liquidado, id, "9000"), g4 = Pledge(vigente, otra, "3000");
    ASSERT_EQ(Held(id), "10000.00");
    const std::string aa = ContratoDe(kCliente, "AA");
    const std::string saldo = Of(std::stoi(aa), "saldo");

    ASSERT_EQ(Refusal(Retiro(id, "15/06/2026", 1)), "");
    const int nueva = std::stoi(
        AdminScalar("SELECT reinversionid FROM vencimientoinversion WHERE contratoid = " + std::to_string(id)));
    EXPECT_EQ(Of(nueva, "saldo"), "10000.00");
    EXPECT_EQ(AdminScalar("SELECT saldo - " + saldo + " FROM contrato WHERE contratoid = " + aa), "196.25")
        << "the interest paid out";
    const std::string n = std::to_string(nueva);
    EXPECT_EQ(AdminScalar("SELECT string_agg(garantiaid || ':' || contratoid || ':' || valorcomercial, ',' ORDER BY "
                          "garantiaid) FROM garantia WHERE garantiaid IN (" + g1 + ", " + g2 + ", " + g3 + ")"),
              g1 + ":" + n + ":6000.00," + g2 + ":" + n + ":4000.00," + g3 + ":" + std::to_string(id) + ":9000.00");
    EXPECT_EQ(Held(nueva), "10000.00");
    EXPECT_EQ(Held(id), "0");

    const auto entregado = [&](int desde) {
        return "El préstamo PI00020 ya fue entregado: la garantía sobre el contrato " + Of(desde, "nocontrato") +
               " no puede retirarse ni reducirse mientras no se liquide";
    };
    const struct
    {
        const char* what;
        std::string garantia;
        int hacia;
        const char* valor;
        std::string refused;
    } moves[] = {
        // A matured contract is no pledge at all.
        {"back to the matured investment", g1, id, "6000",
         "El contrato " + std::to_string(id) + " está vencido: solo un contrato activo puede darse en garantía"},
        {"from another investment to the reinvestment", g4, nueva, "3000", entregado(otra)},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        EXPECT_EQ(Move(m.garantia, vigente, m.hacia, m.valor), m.refused);
    }

    // Brought forward to mature now, the reinvestment is held in its turn.
    AdminExec("UPDATE contrato SET fechavencimiento = '2026-06-15' WHERE contratoid = " + n);
    EXPECT_EQ(Refusal(Retiro(nueva, "15/06/2026")),
              "La inversión " + Of(nueva, "nocontrato") +
                  " garantiza préstamos sin liquidar: no puede pagarse mientras no se liquiden; puede reinvertirse");
    EXPECT_EQ(Of(nueva, "estatuscontratoid"), "1");
}
