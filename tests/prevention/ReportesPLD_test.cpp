// The authority reports' rules on the real posting functions: which operations are relevant, unusual or
// worrying, the cash part of each operation, and the format of every one of the 36 fields.
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include "prevention/PldTestSupport.h"
#include "support/LoanCheck.h"

namespace {

// Field k (from 1) of every row.
std::vector<std::string> Field(const std::vector<std::string>& rows, int k)
{
    std::vector<std::string> out;
    for (const std::string& row : rows) out.push_back(PldTest::Fields(row).at(static_cast<size_t>(k - 1)));
    return out;
}

using Strings = std::vector<std::string>;

class ReportesPLDTest : public PldTest
{
protected:
    // The operations of March 2016 (or from March 1st to hasta) with their cash part and instrument, as
    // "kind importe efectivo instrument".
    Strings Operations(const std::string& hasta = "2016-03-31") const
    {
        std::string all = AdminScalar(
            "SELECT string_agg(tipo || ' ' || importe || ' ' || efectivo || ' ' || instrumento, ',' "
            "ORDER BY fecha, transaccionid, operacionid % 10, operacionid) "
            "FROM zoperacionespld(0, '2016-03-01', '" + hasta + "')");
        Strings out;
        size_t start = 0;
        while (start <= all.size() && !all.empty()) {
            size_t comma = all.find(',', start);
            out.push_back(all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return out;
    }
};

} // namespace

TEST_F(ReportesPLDTest, RelevantFromTheDollarAmountAtTheRateOfItsOwnDay)
{
    Parameters("montousd = 7500");
    Rate("2016-03-14", "18.6543"); // 139,907.25 pesos
    Rate("2016-03-15", "18.7000"); // 140,250.00
    Rate("2016-03-18", "18.8000"); // 141,000.00, also for the weekend after it
    RecordedDeposit(2016, 3, 14, 2, 139907.25, 139907.25); // at the threshold
    RecordedDeposit(2016, 3, 14, 3, 139907.24, 139907.24); // a cent below
    RecordedDeposit(2016, 3, 15, 4, 140249.99, 140249.99); // above the 14th's threshold, below its own day's
    RecordedDeposit(2016, 3, 19, 5, 141000.00, 141000.00); // Saturday: Friday's rate
    RecordedDeposit(2016, 3, 15, 6, 300000.00, 0);         // not in cash

    const Strings rows = Report("ropr", 0, "2016-03-01", "2016-03-31");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Field(rows, 13), (Strings{"20160314", "20160319"}));
    EXPECT_EQ(Field(rows, 11), (Strings{"139907.25", "141000.00"}));
    EXPECT_EQ(Field(rows, 36)[0], "OPERACION EN EFECTIVO DE 139907.25 PESOS, IGUAL O SUPERIOR A 7500.00 DOLARES AL "
                                  "TIPO DE CAMBIO DE 18.6543 DEL 14/03/2016");
    EXPECT_NE(Field(rows, 36)[1].find("18.8000"), std::string::npos);
    EXPECT_EQ(Report("ropr", 1, "2016-03-01", "2016-03-31").size(), 2u) << "the head office holds them";
    EXPECT_TRUE(Report("ropr", 2, "2016-03-01", "2016-03-31").empty()) << "another branch holds none";
    EXPECT_TRUE(Report("ropr", 0, "2016-03-15", "2016-03-18").empty());

    // A cash operation on a day that no rate of the six days before covers stops the report with the day;
    // a day without cash needs none.
    RecordedDeposit(2016, 3, 28, 7, 500, 0);
    EXPECT_EQ(Report("ropr", 0, "2016-03-01", "2016-03-31").size(), 2u);
    RecordedDeposit(2016, 3, 28, 8, 500, 500);
    try {
        Report("ropr", 0, "2016-03-01", "2016-03-31");
        ADD_FAILURE() << "a cash operation without a rate was converted";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), Latin1("No hay tipo de cambio del dólar registrado para el 28/03/2016"));
    }
    Rate("2016-03-22", "18.9000");
    EXPECT_EQ(Report("ropr", 0, "2016-03-01", "2016-03-31").size(), 2u);
}

TEST_F(ReportesPLDTest, CashPartOfEachOperationComesFromItsTransactionsCount)
{
    Parameters("montousd = 7500");
    MarchRates("20.0000");
    // Deposits share the counted cash in posting order; a cheque is not cash.
    Post(2016, 3, 1, {{'D', 2, 90000}, {'D', 3, 80000}}, 150000, 20000);
    // A withdrawal paid out in cash: the change given.
    Post(2016, 3, 2, {{'R', 2, 50000}}, -50000);
    // A deposit funded by a withdrawal: no cash crosses the till.
    Post(2016, 3, 3, {{'R', 3, 5000}, {'D', 4, 5000}}, 0);
    // Received by transfer.
    Post(2016, 3, 4, {{'D', 5, 3000}}, 0, 0, 3000);
    // A loan: its credit to savings, then its settlement in cash.
    const int32_t prestamo = Loan(6, "2016-03-07", "2016-04-06", 10000);
    Disburse(prestamo, 6, 2016, 3, 7);
    Settle(prestamo, 6, 2016, 3, 8);
    const std::string pago = AdminScalar("SELECT importe FROM abonoprestamo WHERE prestamoid = " + Str(prestamo));

    EXPECT_EQ(Operations(), (Strings{"DEP 90000.00 90000.00 01", "DEP 80000.00 60000.00 01", "RET 50000.00 50000.00 01",
                                     "DEP 5000.00 0.00 04", "RET 5000.00 0.00 04", "DEP 3000.00 0.00 03",
                                     "DIS 10000.00 0.00 04",
                                     "ABO " + pago + " " + pago + " 01"}));
    // Only the cash decides: 150,000 counted are 90,000 and 60,000; the withdrawal's 50,000 neither.
    EXPECT_TRUE(Report("ropr", 0, "2016-03-01", "2016-03-31").empty());
    Post(2016, 3, 9, {{'D', 7, 150000}}, 150000);
    EXPECT_EQ(Field(Report("ropr", 0, "2016-03-01", "2016-03-31"), 9), Strings{"01"});
}

// A cancelled folio undid its operations: neither the deposit nor the loan payment it held is one, in the
// operations list nor in the count of a month's deposits.
TEST_F(ReportesPLDTest, ACancelledFolioHoldsNoOperation)
{
    Post(2016, 3, 1, {{'D', 2, 9000}}, 9000);
    const int32_t deposito = Post(2016, 3, 2, {{'D', 2, 8000}}, 8000);
    const int32_t prestamo = Loan(6, "2016-03-07", "2016-04-06", 10000);
    Disburse(prestamo, 6, 2016, 3, 7);
    Settle(prestamo, 6, 2016, 3, 8, 4000);
    const std::string pago = AdminScalar("SELECT importe FROM abonoprestamo WHERE prestamoid = " + Str(prestamo));
    const Strings before{"DEP 9000.00 9000.00 01", "DEP 8000.00 8000.00 01", "DIS 10000.00 0.00 04",
                         "ABO " + pago + " " + pago + " 01"};
    EXPECT_EQ(Operations(), before);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM zabonosexcedentes('2016-03-01', '2016-03-31', 0)"), "2");

    const std::string folioDeposito = AdminScalar(
        "SELECT f.folio FROM folio f JOIN movimientocontrato m ON m.folioid = f.folioid WHERE m.tipo = 'DEP' "
        "AND m.fecha = '2016-03-02' AND m.transaccionid = " + Str(deposito));
    const std::string folioPago = AdminScalar(
        "SELECT f.folio FROM folio f JOIN abonoprestamo a ON a.folioid = f.folioid WHERE a.prestamoid = " +
        Str(prestamo));
    for (const std::string& folio : {folioPago, folioDeposito}) {
        BeginTransaction();
        RunCommand("select * from fcancelafolio('2016-03-10', 'ADM', " + folio + ", 'CAPTURA ERRONEA', 'ADM');",
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }
    EXPECT_EQ(Operations(), (Strings{"DEP 9000.00 9000.00 01", "DIS 10000.00 0.00 04"}));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM zabonosexcedentes('2016-03-01', '2016-03-31', 0)"), "1");
}

// A folio cancelled after the period stood in it: a past period's reports keep its deposit and its loan
// payment, while a period that runs to the cancellation leaves them out.
TEST_F(ReportesPLDTest, AFolioCancelledAfterThePeriodStillCountsInIt)
{
    Parameters("montousd = 5000");
    MarchRates("20.0000"); // 100,000.00 pesos
    Rate("2016-04-01", "20.0000");
    const int32_t antes = Post(2016, 3, 1, {{'D', 2, 100000}}, 100000);
    const int32_t despues = Post(2016, 3, 2, {{'D', 3, 100000}}, 100000);
    const int32_t prestamo = Loan(6, "2016-03-07", "2016-04-06", 10000);
    Disburse(prestamo, 6, 2016, 3, 7);
    Settle(prestamo, 6, 2016, 3, 8, 4000);
    const std::string pago = AdminScalar("SELECT importe FROM abonoprestamo WHERE prestamoid = " + Str(prestamo));
    const auto folioDe = [this](int32_t transaccion) {
        return AdminScalar("SELECT f.folio FROM folio f JOIN movimientocontrato m ON m.folioid = f.folioid "
                           "WHERE m.tipo = 'DEP' AND m.fecha >= '2016-03-01' AND m.transaccionid = " +
                           Str(transaccion));
    };
    const std::string folioPago = AdminScalar(
        "SELECT f.folio FROM folio f JOIN abonoprestamo a ON a.folioid = f.folioid WHERE a.prestamoid = " +
        Str(prestamo));
    for (const auto& [folio, fecha] : std::vector<std::pair<std::string, std::string>>{
             {folioDe(antes), "2016-03-31"}, {folioPago, "2016-04-01"}, {folioDe(despues), "2016-04-01"}}) {
        BeginTransaction();
        RunCommand("select * from fcancelafolio('" + fecha + "', 'ADM', " + folio + ", 'CAPTURA ERRONEA', 'ADM');",
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }

    struct Case
    {
        std::string hasta;
        Strings operations;
        Strings relevantes; // their dates
        std::string depositos;
    };
    const std::vector<Case> cases{
        {"2016-03-31",
         {"DEP 100000.00 100000.00 01", "DIS 10000.00 0.00 04", "ABO " + pago + " " + pago + " 01"},
         {"20160302"}, "1"},
        {"2016-04-01", {"DIS 10000.00 0.00 04"}, {}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hasta);
        EXPECT_EQ(Operations(c.hasta), c.operations);
        EXPECT_EQ(Field(Report("ropr", 0, "2016-03-01", c.hasta), 13), c.relevantes);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM zabonosexcedentes('2016-03-01', '" + c.hasta + "', 0)"),
                  c.depositos);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM smonitoreooperaciones(0, '2016-03-01', '" + c.hasta +
                              "') WHERE monto = 100000"),
                  Str(static_cast<long long>(c.relevantes.size())));
    }
}

// A transaction of several folios shares its counted cash among the operations of all of them; a cancelled
// folio gave its share back, so the operations left keep theirs and no more.
TEST_F(ReportesPLDTest, ACancelledFoliosCashIsNotHandedToTheRestOfItsTransaction)
{
    Parameters("montousd = 5000");
    MarchRates("20.0000"); // 100,000.00 pesos
    const int32_t prestamo = Loan(6, "2016-03-07", "2016-04-06", 150000);
    Disburse(prestamo, 6, 2016, 3, 7);
    // A deposit in cash and a payment by cheque; the next day a deposit and part of a payment in cash.
    const double pago = Settle(prestamo, 6, 2016, 3, 8, 120000, {{'D', 6, 100000}}, 100000);
    Settle(prestamo, 6, 2016, 3, 9, 1000, {{'D', 6, 1000}}, 1500);
    const std::string pagos = "SELECT importe FROM abonoprestamo WHERE prestamoid = " + Str(prestamo) +
                              " ORDER BY abonoprestamoid ";
    const std::string pago1 = AdminScalar(pagos + "LIMIT 1"), pago2 = AdminScalar(pagos + "OFFSET 1");
    ASSERT_GT(pago, 100000);
    const Strings siguiente{"DEP 1000.00 1000.00 01", "ABO " + pago2 + " 500.00 01"};
    Strings antes{"DIS 150000.00 0.00 04", "DEP 100000.00 100000.00 01", "ABO " + pago1 + " 0.00 02"};
    antes.insert(antes.end(), siguiente.begin(), siguiente.end());
    EXPECT_EQ(Operations(), antes);
    EXPECT_EQ(Field(Report("ropr", 0, "2016-03-01", "2016-03-31"), 11), Strings{"100000.00"});

    const std::string folioDeposito = AdminScalar(
        "SELECT f.folio FROM folio f JOIN movimientocontrato m ON m.folioid = f.folioid WHERE m.tipo = 'DEP' "
        "AND m.fecha = '2016-03-08' AND m.clienteid = 6");
    BeginTransaction();
    RunCommand("select * from fcancelafolio('2016-03-10', 'ADM', " + folioDeposito + ", 'CONTRATO ERRONEO', 'ADM');",
               Echo::None);
    SetSessionResult(nullptr);
    CommitTransaction();

    Strings despues{"DIS 150000.00 0.00 04", "ABO " + pago1 + " 0.00 02"};
    despues.insert(despues.end(), siguiente.begin(), siguiente.end());
    EXPECT_EQ(Operations(), despues);
    EXPECT_TRUE(Report("ropr", 0, "2016-03-01", "2016-03-31").empty());
    // The same when only the transactions holding a large operation are worked out (the monitoring's cash rule).
    EXPECT_EQ(AdminScalar("SELECT string_agg(tipo || ' ' || efectivo || ' ' || instrumento, ',') "
                          "FROM zoperacionespld(0, '2016-03-01', '2016-03-31', 75000) WHERE fecha = '2016-03-08'"),
              "ABO 0.00 02");
    ExpectContractBalancesConsistent(m_dbName);
    ExpectCountLinesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName, prestamo);
}

TEST_F(ReportesPLDTest, EachUnusualRuleAndItsNearMiss)
{
    Parameters("montousd = 7500, abonosperiodo = 3, liquidacionperiodoentrega = 1, considerarnivelriesgo = 1");
    MarchRates("20.0000");

    // Marked alerts: the mark 1 counts, its date is the detection date; a mark 0 does not.
    Post(2016, 3, 10, {{'D', 2, 1200}}, 1200);
    const std::string marcada = LastOperation(2);
    Post(2016, 3, 10, {{'D', 9, 1300}}, 1300);
    const std::string desmarcada = LastOperation(9);
    AdminExec("INSERT INTO alertapld (operacionid, alerta, serie, fecha) VALUES (" + marcada +
              ", 1, 'ADM', '2016-03-21 10:00'), (" + desmarcada + ", 0, 'ADM', '2016-03-21 10:00')");

    // Deposits of a month beyond three: the fourth of client 4 (the first one falls before the report's
    // period and still counts); client 5 makes exactly three; February's do not count for March.
    Post(2016, 2, 26, {{'D', 5, 100}}, 100);
    Post(2016, 3, 1, {{'D', 4, 100}}, 100);
    for (int dia : {10, 11}) Post(2016, 3, dia, {{'D', 4, 100}, {'D', 5, 100}}, 200);
    Post(2016, 3, 12, {{'D', 4, 400}}, 400);
    Post(2016, 3, 12, {{'D', 5, 100}}, 100);

    // Loans: one settled before its first instalment falls due, one settled on that day.
    const int32_t rapido = Loan(6, "2016-03-02", "2016-04-01", 10000);
    Disburse(rapido, 6, 2016, 3, 2);
    Settle(rapido, 6, 2016, 3, 20);
    const int32_t puntual = Loan(7, "2016-03-02", "2016-03-25", 10000);
    Disburse(puntual, 7, 2016, 3, 2);
    Settle(puntual, 7, 2016, 3, 25);

    // Highest risk: from half the dollar amount in cash (75,000.00 pesos). The level is raised on the morning
    // of the first operation: it is the level at the end of that day that counts.
    AdminExec("DELETE FROM clientepld WHERE clienteid = 8;"
              "INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado) VALUES (8, 2, '2016-03-01 09:00');"
              "UPDATE clientepld SET nivelriesgoid = 3, actualizado = '2016-03-15 09:00' WHERE clienteid = 8");
    Post(2016, 3, 15, {{'D', 8, 75000}}, 75000);
    Post(2016, 3, 16, {{'D', 8, 74999.9}}, 74999.9);
    Post(2016, 3, 16, {{'D', 3, 100000}}, 100000); // no risk profile

    const Strings rows = Report("ropi", 0, "2016-03-10", "2016-03-31");
    std::vector<std::pair<std::string, std::string>> seen; // (operation date and amount, reasons)
    for (const std::string& row : rows) {
        const Strings f = Fields(row);
        seen.push_back({f[12] + " " + f[10], f[35]});
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"20160310 1200.00", "MARCADA COMO ALERTA EN EL MONITOREO DE OPERACIONES"},
        {"20160312 400.00", "DEPOSITO 4 DEL CLIENTE EN EL MES, MAS DE 3 ABONOS EN EL PERIODO"},
        {"20160315 75000.00", "CLIENTE DE NIVEL DE RIESGO ALTO CON OPERACION EN EFECTIVO DE 75000.00 PESOS, IGUAL O "
                              "SUPERIOR A 3750.00 DOLARES AL TIPO DE CAMBIO DE 20.0000"},
        {"20160320 10348.00",
         "PRESTAMO " + AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + Str(rapido)) +
             " ENTREGADO EL 02/03/2016 Y LIQUIDADO EL 20/03/2016, DENTRO DE SU PERIODO DE ENTREGA"},
    };
    EXPECT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Fields(rows[0])[13], "20160321") << "detected when it was marked";

    // Several reasons: one row carrying them all.
    AdminExec("INSERT INTO alertapld (operacionid, alerta, serie) VALUES (" + LastOperation(4) + ", 1, 'ADM')");
    const Strings again = Report("ropi", 0, "2016-03-12", "2016-03-12");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(Fields(again[0])[35], "MARCADA COMO ALERTA EN EL MONITOREO DE OPERACIONES. DEPOSITO 4 DEL CLIENTE EN EL "
                                   "MES, MAS DE 3 ABONOS EN EL PERIODO");

    // Every switch off: only the marks are left.
    Parameters("abonosperiodo = 0, liquidacionperiodoentrega = 0, considerarnivelriesgo = 0");
    EXPECT_EQ(Field(Report("ropi", 0, "2016-03-01", "2016-03-31"), 13), (Strings{"20160310", "20160312"}));
}

// The highest level counts as it was at the end of the operation's day: changing a client's level later
// changes neither a past period's report nor its agreement with that period's monitoring.
TEST_F(ReportesPLDTest, RiskLevelIsTheOneOfTheOperationsDay)
{
    Parameters("montousd = 7500, abonosperiodo = 0, liquidacionperiodoentrega = 0, considerarnivelriesgo = 1");
    MarchRates("20.0000");
    struct Case
    {
        int32_t cliente;
        int nivelMarzo;
        int nivelDespues;
        const char* cambio; // when the level changed from nivelMarzo to nivelDespues
        double importe;     // in cash on 15/03/2016: above half the dollar amount, below the monitoring's 3/4
        const char* monto;  // as the report writes it
        bool reportada;
    };
    const Case cases[] = {
        {4, 3, 1, "2016-04-05 10:00", 80000, "80000.00", true},  // lowered after the period
        {9, 1, 3, "2016-04-05 10:00", 90000, "90000.00", false}, // raised after the period
        {3, 1, 3, "2016-03-16 08:00", 85000, "85000.00", false}, // raised the day after the operation
    };
    for (const Case& c : cases) {
        AdminExec("DELETE FROM clientepld WHERE clienteid = " + Str(c.cliente) +
                  "; INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado) VALUES (" + Str(c.cliente) +
                  ", " + Str(c.nivelMarzo) + ", '2016-01-04 09:00')");
        Post(2016, 3, 15, {{'D', c.cliente, c.importe}}, c.importe);
    }
    for (const Case& c : cases)
        AdminExec("UPDATE clientepld SET nivelriesgoid = " + Str(c.nivelDespues) + ", actualizado = '" + c.cambio +
                  "' WHERE clienteid = " + Str(c.cliente));

    std::set<std::string> expected;
    for (const Case& c : cases)
        if (c.reportada) expected.insert(c.monto);
    std::set<std::string> reported;
    for (const std::string& row : Report("ropi", 0, "2016-03-01", "2016-03-31")) reported.insert(Fields(row)[10]);
    EXPECT_EQ(reported, expected);

    // The same operations as the period's monitoring lists for the highest level.
    std::set<std::string> monitored;
    for (const std::string& row : Rows("select * from smonitoreooperaciones(0,'2016-03-01', '2016-03-31');"))
        monitored.insert(Fields(row)[4]);
    EXPECT_EQ(monitored, expected);
}

TEST_F(ReportesPLDTest, EachWorryingRuleAndItsNearMiss)
{
    Parameters("validarusuarios = 1");
    // A teller who is client 4, and a former user who is client 5.
    AddTeller("CJP", 4, "ANA ISABEL MARTINEZ SANCHEZ");
    AdminExec("INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, activo) "
              "VALUES ('EXU', 1, 5, 9, '110101', 'exusuario_prueba', 'PATRICK O''BRIEN GARCIA', 0)");
    Post(2016, 3, 3, {{'D', 4, 500}}, 500);        // the client is a user
    Post(2016, 3, 4, {{'D', 4, 600}}, 600, 0, 0, "CJP"); // and registered on her own account
    Post(2016, 3, 4, {{'D', 2, 700}}, 700, 0, 0, "CJP"); // for another client: not worrying
    Post(2016, 3, 5, {{'D', 5, 800}}, 800);        // a user no longer active

    const Strings rows = Report("ropp", 0, "2016-03-01", "2016-03-31");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Field(rows, 11), (Strings{"500.00", "600.00"}));
    EXPECT_EQ(Field(rows, 36), (Strings{"EL CLIENTE ES USUARIO DE LA INSTITUCION CON SERIE CJP",
                                        "EL CLIENTE ES USUARIO DE LA INSTITUCION CON SERIE CJP. REGISTRADA POR EL "
                                        "USUARIO CJP EN SU PROPIA CUENTA"}));
    EXPECT_EQ(Field(rows, 1), (Strings{"3", "3"}));

    Parameters("validarusuarios = 0");
    EXPECT_TRUE(Report("ropp", 0, "2016-03-01", "2016-03-31").empty());
}

TEST_F(ReportesPLDTest, EveryFieldInItsDocumentedFormat)
{
    Parameters("montousd = 100, abonosperiodo = 1, validarusuarios = 1, liquidacionperiodoentrega = 1");
    MarchRates("20.0000");
    AddTeller("CJP", 3, "JOSE LUIS PENA RAMIREZ");
    // Texts that would break a line or a field: separators and line ends inside.
    AdminExec("UPDATE cliente SET calle = E'CALLE 1;2|3\\r\\n4', nointerior = '' WHERE clienteid = 3");
    // A natural person, a company, a client without locality, occupation or birth date, a loan.
    AdminExec("UPDATE cliente SET localidadid = NULL, ocupacionid = NULL, fechanacimiento = NULL, telefonocasa = '', "
              "celular = '(222) 555-1234' WHERE clienteid = 9");
    Post(2016, 3, 1, {{'D', 3, 5000}, {'D', 8, 6000.5}, {'D', 9, 7000}}, 18000.5);
    Post(2016, 3, 2, {{'D', 3, 2000}}, 0, 2000);
    const int32_t prestamo = Loan(3, "2016-03-02", "2016-04-01", 10000);
    Disburse(prestamo, 3, 2016, 3, 2);
    Settle(prestamo, 3, 2016, 3, 3);

    // What each field may hold.
    const std::vector<std::pair<int, std::string>> formats = {
        {2, "[0-9]{6}|[0-9]{8}"},
        {3, "[0-9]{6}"},
        {4, "SP001"},
        {5, "K7"},
        {6, "[0-9]{9}"},
        {7, "[0-9]{5}"},
        {8, "0[1-5]"},
        {9, "0[1-4]"},
        {10, "[0-9A-Z-]+"},
        {11, "[0-9]+\\.[0-9]{2}"},
        {12, "1"},
        {13, "2016030[1-3]"},
        {14, "[0-9]{8}"},
        {15, "[12]"},
        {16, "[12]"},
        {21, "[A-Z0-9&]*"},
        {22, "[A-Z0-9]*"},
        {23, "|[0-9]{8}"},
        {26, "|[0-9]{9}"},
        {27, "[0-9]*"},
        {28, "|[0-9]{7}"},
        {29, "00"},
        {30, ""},
        {31, ""},
        {32, ""},
        {33, ""},
        {34, ""},
    };
    std::set<std::string> tipos, personas;
    for (const char* function : {"ropr", "ropi", "ropp"}) {
        SCOPED_TRACE(function);
        RunCommand(std::string("select * from ") + function + "(0,'2016-03-01', '2016-03-31');", Echo::None);
        ASSERT_EQ(ResultColumns(), 36);
        const int n = ResultRows();
        EXPECT_GT(n, 0);
        for (int r = 0; r < n; ++r) {
            EXPECT_EQ(ResultValue(r, 0), std::string(function == std::string("ropr") ? "1"
                                                     : function == std::string("ropi") ? "2"
                                                                                         : "3"));
            char folio[16];
            std::snprintf(folio, sizeof folio, "%06d", r + 1);
            EXPECT_STREQ(ResultValue(r, 2), folio);
            for (int c = 0; c < 36; ++c) {
                const std::string v = ResultValue(r, c);
                EXPECT_EQ(v.find_first_of(";|\r\n"), std::string::npos) << "field " << c + 1 << ": " << v;
            }
            for (const auto& [k, pattern] : formats)
                EXPECT_TRUE(std::regex_match(std::string(ResultValue(r, k - 1)), std::regex(pattern)))
                    << "field " << k << ": '" << ResultValue(r, k - 1) << "'";
            tipos.insert(ResultValue(r, 7));
            personas.insert(ResultValue(r, 15));
            if (std::string(ResultValue(r, 15)) == "2") {
                EXPECT_STREQ(ResultValue(r, 16), "ABARROTES LA GUADALUPANA, S.A. DE C.V.");
                EXPECT_STREQ(ResultValue(r, 17), "");
                EXPECT_STREQ(ResultValue(r, 21), "");
            } else {
                EXPECT_STREQ(ResultValue(r, 16), "");
                EXPECT_STRNE(ResultValue(r, 17), "");
            }
        }
        SetSessionResult(nullptr);
    }
    EXPECT_EQ(tipos, (std::set<std::string>{"01", "04", "05"})) << "deposits, loan payments, loan credits";
    EXPECT_EQ(personas, (std::set<std::string>{"1", "2"}));

    // The period: relevant operations by month, the others by day of the final date.
    EXPECT_EQ(Field(Report("ropr", 0, "2016-03-01", "2016-03-31"), 2)[0], "201603");
    EXPECT_EQ(Field(Report("ropp", 0, "2016-03-01", "2016-03-31"), 2)[0], "20160331");
    // The separators inside the client's street are gone, the rest of it kept.
    const Strings calle = Field(Report("ropp", 0, "2016-03-01", "2016-03-01"), 24);
    ASSERT_FALSE(calle.empty());
    EXPECT_EQ(calle[0], "CALLE 1 2 3 4 4507");
    // Digits only of a phone with punctuation; empty fields where the file has no data.
    const Strings ropr = Report("ropr", 0, "2016-03-01", "2016-03-01");
    ASSERT_EQ(ropr.size(), 3u);
    const Strings sinDatos = Fields(ropr[2]);
    EXPECT_EQ(sinDatos[17], "CARMEN");
    EXPECT_EQ(sinDatos[26], "2225551234");
    EXPECT_EQ(sinDatos[22], "");
    EXPECT_EQ(sinDatos[25], "");
    EXPECT_EQ(sinDatos[27], "");
    EXPECT_EQ(Fields(ropr[1])[10], "6000.50");
}

TEST_F(ReportesPLDTest, ReportsNeedTheParameters)
{
    Parameters("montousd = 0");
    EXPECT_THROW(Report("ropr", 0, "2016-03-01", "2016-03-31"), ZelvoError);
    EXPECT_TRUE(Report("ropi", 0, "2016-03-01", "2016-03-31").empty()) << "unusual operations need no amount";
    AdminExec("DELETE FROM parametropld");
    for (const char* function : {"ropr", "ropi", "ropp"}) {
        try {
            Report(function, 0, "2016-03-01", "2016-03-31");
            ADD_FAILURE() << function;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1("No se han registrado los parámetros de prevención")) << function;
        }
    }
}

// A loan payment is named by the receipt the client holds, not by the loan's own count of payments, in the
// unusual operations report and in the alert analysis.
TEST_F(ReportesPLDTest, ALoanPaymentIsNamedByItsReceiptsFolio)
{
    Parameters("abonosperiodo = 0, liquidacionperiodoentrega = 1, considerarnivelriesgo = 0");
    AdminExec("UPDATE usuario SET folio = 7000 WHERE serie = 'ADM'");
    const int32_t prestamo = Loan(6, "2016-03-02", "2016-04-01", 10000);
    Disburse(prestamo, 6, 2016, 3, 2);
    Settle(prestamo, 6, 2016, 3, 20);
    const std::string pago = " FROM abonoprestamo a JOIN folio f ON f.folioid = a.folioid WHERE a.prestamoid = " +
                             Str(prestamo);
    const std::string recibo = AdminScalar("SELECT f.folio" + pago);
    ASSERT_EQ(recibo, "7002");
    ASSERT_NE(AdminScalar("SELECT a.folio" + pago), recibo);

    const Strings rows = Report("ropi", 0, "2016-03-20", "2016-03-20");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(Fields(rows[0])[34].find(", FOLIO ADM-" + recibo + ", "), std::string::npos) << Fields(rows[0])[34];

    AdminExec("INSERT INTO alertapld (operacionid, alerta, serie) VALUES (" + LastOperation(6, 2) + ", 1, 'ADM')");
    EXPECT_EQ(Field(Rows("select * from sanalisisalertas(0,'2016-03-20', '2016-03-20');"), 5),
              (Strings{recibo}));
}

TEST_F(ReportesPLDTest, AlertMarksNameAPostedOperationAndKeepTheirDetectionDate)
{
    Post(2016, 3, 2, {{'D', 2, 1200}}, 1200);
    const std::string id = LastOperation(2);
    AdminExec("INSERT INTO alertapld (operacionid, alerta, serie, fecha) VALUES (" + id +
              ", 1, 'ADM', '2016-03-21 10:00')");
    // The same mark saved again keeps its date; a changed mark takes the new one.
    AdminExec("UPDATE alertapld SET alerta = 1, fecha = '2016-04-01' WHERE operacionid = " + id);
    EXPECT_EQ(AdminScalar("SELECT fecha FROM alertapld WHERE operacionid = " + id), "2016-03-21 10:00:00");
    AdminExec("UPDATE alertapld SET alerta = 0, fecha = '2016-04-01' WHERE operacionid = " + id);
    EXPECT_EQ(AdminScalar("SELECT fecha FROM alertapld WHERE operacionid = " + id), "2016-04-01 00:00:00");
    // An id that names no movement nor payment is refused.
    PGconn* c = OpenConnection(true);
    for (const std::string& bad : {id.substr(0, id.size() - 1) + "2", std::string("99991"), std::string("13")}) {
        PGresult* r = PQexec(c, ("INSERT INTO alertapld (operacionid, alerta) VALUES (" + bad + ", 1)").c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR) << bad;
        PQclear(r);
    }
    PQfinish(c);
}

TEST_F(ReportesPLDTest, TheDemosMarchOf2026FallsInEachReport)
{
    const Strings relevantes = Report("ropr", 0, "2026-03-01", "2026-03-31");
    ASSERT_EQ(relevantes.size(), 1u);
    EXPECT_EQ(Fields(relevantes[0])[16], "PANIFICADORA LA ESPIGA, S.A. DE C.V.");
    EXPECT_EQ(Fields(relevantes[0])[10], "145000.00");

    // Each rule of the unusual operations once: a marked alert, the eleventh deposit of the month, a loan
    // settled before its first instalment, and a client of high risk.
    const Strings inusuales = Report("ropi", 0, "2026-03-01", "2026-03-31");
    ASSERT_EQ(inusuales.size(), 4u);
    const Strings razones = Field(inusuales, 36);
    EXPECT_EQ(razones[0], "MARCADA COMO ALERTA EN EL MONITOREO DE OPERACIONES");
    EXPECT_EQ(razones[1], "DEPOSITO 11 DEL CLIENTE EN EL MES, MAS DE 10 ABONOS EN EL PERIODO");
    EXPECT_EQ(razones[2].substr(0, 32), "CLIENTE DE NIVEL DE RIESGO ALTO ");
    EXPECT_NE(razones[3].find("DENTRO DE SU PERIODO DE ENTREGA"), std::string::npos);
    EXPECT_EQ(Fields(inusuales[2])[18], Latin1("NÚÑEZ"));

    // The teller who is a client: every deposit of his, half of them registered by himself, once the
    // parameters validate users.
    EXPECT_TRUE(Report("ropp", 0, "2026-03-01", "2026-03-31").empty());
    Parameters("validarusuarios = 1");
    const Strings preocupantes = Report("ropp", 0, "2026-03-01", "2026-03-31");
    EXPECT_EQ(preocupantes.size(), 11u);
    int propias = 0;
    for (const std::string& r : Field(preocupantes, 36))
        if (r.find("EN SU PROPIA CUENTA") != std::string::npos) ++propias;
    EXPECT_EQ(propias, 5);
}
