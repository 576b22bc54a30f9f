// Posting of a cash transaction against the database: balances, folios, the journal entry, cash shares,
// the cash-deposit tax, the cash count and the refusals.
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include "common/Result.h"
#include "cTransaccionSupport.h"
#include "support/Capture.h"

namespace {

std::string Str(int32_t v) { return std::to_string(v); }

// Counts of everything a posting writes, to prove a failed one left nothing.
std::string Snapshot(const DbTest& t, const std::function<std::string(const std::string&)>& scalar)
{
    (void)t;
    return scalar("SELECT concat_ws('|', (SELECT count(*) FROM transaccion), (SELECT count(*) FROM movimientocontrato),"
                  " (SELECT count(*) FROM folio), (SELECT count(*) FROM tabulacion), (SELECT count(*) FROM poliza),"
                  " (SELECT count(*) FROM movipoliza), (SELECT transaccionid FROM sucursal WHERE sucursalid = 1),"
                  " (SELECT folio FROM usuario WHERE serie = 'ADM'), (SELECT sum(saldo) FROM contrato),"
                  " (SELECT string_agg(estatuscontratoid::text, ',' ORDER BY contratoid) FROM contrato))");
}

} // namespace

TEST_F(CashTest, MixedTransactionPostsAsOneAndEverythingAgrees)
{
    ContratoDemo aa1 = Contrato("AA", 0), aa2 = Contrato("AA", 1), pf = Contrato("PF", 0, 4);
    // The demo's own cash history stays as it is.
    const int cajaAntes = static_cast<int>(Number("SELECT count(DISTINCT polizaid) FROM poliza WHERE origen = 'CAJA'"));
    ASSERT_GT(aa1.contratoID, 0);
    ASSERT_GT(aa2.contratoID, 0);
    ASSERT_GT(pf.contratoID, 0);
    ASSERT_GE(pf.monto, 1000);
    Fund(aa2, "AA", 1000);
    double saldo1 = Saldo(aa1.contratoID), saldo2 = Saldo(aa2.contratoID);
    int folioAntes = static_cast<int>(Number("SELECT folio FROM usuario WHERE serie = 'ADM'"));
    int32_t instrumento = static_cast<int32_t>(Number("SELECT max(instrumentoid) FROM instrumento WHERE instrumentoid < 15"));
    double valor = Number("SELECT valor FROM instrumento WHERE instrumentoid = " + Str(instrumento));

    cTransaccion t;
    t.SetFecha(Today());
    AddDeposit(aa1, "AA", 700);
    AddDeposit(aa2, "AA", 300);
    AddWithdrawal(aa2, "AA", 250);
    AddInvestment(pf, "PF", pf.monto);
    AddCount(instrumento, 3, valor);
    AddCount(instrumento, -1, valor);
    t.Efectivo = 750 + pf.monto;
    BeginTransaction();
    t.Post();
    EXPECT_EQ(TransactionDepth, 1); // the register command's level is still open
    CommitTransaction();

    ASSERT_GT(t.TransaccionID, 0);
    EXPECT_EQ(t.Factura, 0);
    EXPECT_EQ(Number("SELECT ztransaccionproxima(1)"), t.TransaccionID + 1);
    EXPECT_DOUBLE_EQ(Saldo(aa1.contratoID), saldo1 + 700);
    EXPECT_DOUBLE_EQ(Saldo(aa2.contratoID), saldo2 + 300 - 250);
    EXPECT_DOUBLE_EQ(Saldo(pf.contratoID), pf.monto);
    std::string inv = " FROM contrato WHERE contratoid = " + Str(pf.contratoID);
    EXPECT_EQ(AdminScalar("SELECT estatuscontratoid" + inv), "1");
    EXPECT_EQ(AdminScalar("SELECT fechacontrato = current_date AND fechavencimiento > current_date" + inv), "t");

    // Cash spread in key order: deposits first, the investment takes what is left.
    std::string tx = " FROM movimientocontrato WHERE transaccionid = " + Str(t.TransaccionID);
    EXPECT_EQ(AdminScalar("SELECT string_agg(tipo || ':' || importe || ':' || efectivo, ' ' ORDER BY movimientocontratoid)" + tx),
              "DEP:700.00:700.00 DEP:300.00:300.00 RET:-250.00:0.00 INV:" + AdminScalar("SELECT monto" + inv) + ":" +
                  AdminScalar("SELECT (monto - 250)::numeric(18,2)" + inv));

    // One ordinary folio, the next of the teller's counter, shared by every line.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM folio WHERE transaccionid = " + Str(t.TransaccionID)), "1");
    EXPECT_EQ(AdminScalar("SELECT count(DISTINCT folioid)" + tx), "1");
    EXPECT_EQ(t.LoadFolioInicial(t.TransaccionID), folioAntes + 1);
    EXPECT_STREQ(t.LoadFolio(t.TransaccionID), ("ADM-" + Str(folioAntes + 1)).c_str());

    // The count lines carry the number; the entry balances and moves the teller's cash by the net.
    EXPECT_EQ(AdminScalar("SELECT count(*) || ':' || sum(importe) FROM tabulacion WHERE transaccionid = " +
                          Str(t.TransaccionID)),
              "2:" + AdminScalar("SELECT (2 * valor)::numeric(18,2) FROM instrumento WHERE instrumentoid = " +
                                 Str(instrumento)));
    std::string entry = " FROM movipoliza m JOIN transaccion x ON x.polizaid = m.polizaid WHERE x.transaccionid = " +
                        Str(t.TransaccionID);
    EXPECT_EQ(AdminScalar("SELECT sum(cargo) = sum(abono)" + entry), "t");
    EXPECT_DOUBLE_EQ(Number("SELECT sum(cargo - abono)" + entry + " AND btrim(m.cuenta) = '110101'"), 750 + pf.monto);
    EXPECT_EQ(AdminScalar("SELECT count(DISTINCT polizaid) FROM poliza WHERE origen = 'CAJA'"), Str(cajaAntes + 2));

    // Posting leaves the captured lines as they were.
    EXPECT_EQ(PendingDeposits.size(), 2u);
    EXPECT_EQ(PendingDeposits[1].Efectivo, 0);
    EXPECT_EQ(PendingDeposits[1].TransaccionID, 0);
    EXPECT_EQ(PendingInvestmentDeposits[1].Efectivo, 0);
}

TEST_F(CashTest, FailureInTheLastLineLeavesNothing)
{
    ContratoDemo aa1 = Contrato("AA", 0), pf = Contrato("PF", 0, 4);
    ASSERT_GT(pf.contratoID, 0);
    Fund(aa1, "AA", 500);
    auto scalar = [this](const std::string& sql) { return AdminScalar(sql); };
    std::string before = Snapshot(*this, scalar);

    cTransaccion t;
    t.SetFecha(Today());
    AddDeposit(aa1, "AA", 200);
    AddWithdrawal(aa1, "AA", 100);
    AddCount(static_cast<int32_t>(Number("SELECT max(instrumentoid) FROM instrumento WHERE instrumentoid < 15")), 1,
             Number("SELECT valor FROM instrumento WHERE instrumentoid = (SELECT max(instrumentoid) FROM instrumento "
                    "WHERE instrumentoid < 15)"));
    AddInvestment(pf, "PF", pf.monto + 1); // refused: an investment is funded with exactly its amount
    t.Efectivo = 1000;
    BeginTransaction();
    try {
        t.Post();
        FAIL() << "the investment deposit should have been refused";
    } catch (const ZelvoError& e) {
        EXPECT_NE(e.Text().find("debe ser de"), std::string::npos) << e.Text();
    }
    RollbackTransaction();
    EXPECT_EQ(Snapshot(*this, scalar), before);

    // The lines are still pending: corrected, they post under a fresh number.
    ASSERT_EQ(PendingInvestmentDeposits.size(), 1u);
    PendingInvestmentDeposits[1].Importe = pf.monto;
    BeginTransaction();
    t.Post();
    CommitTransaction();
    EXPECT_GT(t.TransaccionID, 0);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato WHERE transaccionid = " + Str(t.TransaccionID)), "3");
}

TEST_F(CashTest, CashIsSharedOutInKeyOrder)
{
    ContratoDemo a = Contrato("AA", 0), b = Contrato("AA", 1);
    struct Case
    {
        double efectivo;
        const char* shares;
    };
    const std::vector<Case> cases = {
        {150, "100.00 50.00"}, {100, "100.00 0.00"}, {1000, "100.00 80.00"}, {0, "0.00 0.00"}, {-20, "0.00 0.00"},
        {150.75, "100.00 50.75"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.efectivo);
        cTransaccion t;
        t.Clear();
        t.SetFecha(Today());
        AddDeposit(a, "AA", 100);
        AddDeposit(b, "AA", 80);
        t.Efectivo = c.efectivo;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        EXPECT_EQ(AdminScalar("SELECT string_agg(efectivo::text, ' ' ORDER BY movimientocontratoid) FROM "
                              "movimientocontrato WHERE tipo = 'DEP' AND transaccionid = " + Str(t.TransaccionID)),
                  c.shares);
        t.Clear();
    }
}

TEST_F(CashTest, EmptyTransactionDrawsANumberAndWritesNothing)
{
    const std::string antes = AdminScalar("SELECT count(*) FROM transaccion");
    EchoCapture echo;
    cTransaccion t;
    t.SetFecha(Today());
    t.Post();
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_GT(t.TransaccionID, 0);
    EXPECT_EQ(AdminScalar("SELECT ztransaccionproxima(1)"), Str(t.TransaccionID + 1));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM transaccion"), antes);
    // Only the registration's key is written with the number.
    EXPECT_EQ(echo.Commands(), (std::vector<std::string>{"SELECT * FROM utransaccionid(1);",
                                                         "select iregistrocaja('" + std::string(t.ClaveRegistro) +
                                                             "', 1, " + Str(t.TransaccionID) + ");"}));
    EXPECT_EQ(AdminScalar("SELECT transaccionid FROM registrocaja WHERE clave = '" + std::string(t.ClaveRegistro) + "'"),
              Str(t.TransaccionID));
}

TEST_F(CashTest, WithoutATransactionNumberNothingIsPosted)
{
    ContratoDemo a = Contrato("AA", 0);
    const std::string movimientos = AdminScalar("SELECT count(*) FROM movimientocontrato");
    const std::string sinNumero = Latin1("No se pudo obtener el número de transacción");
    struct Case
    {
        int32_t sucursal;
        std::function<void()> arrange;
        std::string message;
    } cases[] = {
        {0, [] {}, sinNumero}, // no branch: nothing is drawn
        // The server's refusal reaches the user as it wrote it.
        {999, [] {}, "No puede operar en la sucursal 999; su sucursal es 1"},
        // A draw that answers no number.
        {1,
         [this] {
             FailFunction("utransaccionid", "integer", "SETOF integer", "sin numero");
             AdminExec("CREATE OR REPLACE FUNCTION zt_stub.utransaccionid(integer) RETURNS SETOF integer "
                       "LANGUAGE sql AS 'SELECT 1 WHERE false'");
         },
         sinNumero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sucursal);
        c.arrange();
        gSucursalID = c.sucursal;
        cTransaccion t;
        t.TransaccionID = 5;
        t.SetFecha(Today());
        AddDeposit(a, "AA", 100);
        BeginTransaction();
        try {
            t.Post();
            FAIL() << "posted without a number";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), c.message);
        }
        // (A refused draw raises before Post stores a number at all.)
        if (c.message == sinNumero) {
            EXPECT_EQ(t.TransaccionID, 0);
        }
        RollbackTransaction();
        t.Clear();
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato"), movimientos);

    // The database refuses number 0 too, whoever calls it.
    gSucursalID = 1;
    EXPECT_THROW(RunCommand(FormatCommand("select * from fdeposito(0, %i, 0, %i, 'ADM', '%s', 'AA', 100.0, 0.0, '', 0.0);",
                                          a.clienteID, a.contratoID, Today().TextoSQL)),
                 ZelvoError);
}

TEST_F(CashTest, RefusedLinesRaiseTheirMessage)
{
    ContratoDemo a = Contrato("AA", 0), b = Contrato("AA", 1);
    // Investments, running and awaiting their funding: only their own funding, maturity and cancellation move them.
    ContratoDemo inversion = Contrato("PF", 0, 1), porDepositar = Contrato("PF", 0, 4);
    ASSERT_GT(inversion.contratoID, 0);
    ASSERT_GT(porDepositar.contratoID, 0);
    Fund(a, "AA", 300);
    struct Case
    {
        const char* name;
        std::string setup; // run as superuser before posting
        std::function<void()> capture;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"overdraft", "", [&] { AddWithdrawal(a, "AA", 300.01); }, "Saldo insuficiente"},
        {"deposit then overdraft on the same account", "",
         [&] { AddDeposit(a, "AA", 50); AddWithdrawal(a, "AA", 351); }, "Saldo insuficiente"},
        {"blocked account", "UPDATE contrato SET estatuscontratoid = 2 WHERE contratoid = " + Str(a.contratoID),
         [&] { AddWithdrawal(a, "AA", 10); }, "no está activo"},
        {"another client's account", "",
         [&] { ContratoDemo x = b; x.clienteID = a.clienteID; AddDeposit(x, "AA", 10); }, "no es del cliente"},
        {"withdrawal from another client's account", "",
         [&] { ContratoDemo x = b; x.clienteID = a.clienteID; AddWithdrawal(x, "AA", 10); }, "no es del cliente"},
        {"deposit naming another product", "", [&] { AddDeposit(a, "PF", 10); }, "no es del producto PF"},
        {"withdrawal naming another product", "", [&] { AddWithdrawal(a, "PF", 10); }, "no es del producto PF"},
        {"deposit to an account that does not exist", "",
         [&] { ContratoDemo x = a; x.contratoID = 987654; AddDeposit(x, "AA", 10); }, "El contrato 987654 no existe"},
        {"withdrawal from an account that does not exist", "",
         [&] { ContratoDemo x = a; x.contratoID = 987654; AddWithdrawal(x, "AA", 10); }, "El contrato 987654 no existe"},
        {"ordinary deposit into a running investment", "", [&] { AddDeposit(inversion, "PF", 10); },
         "es una inversión: no admite depósitos ordinarios"},
        {"ordinary deposit into an investment awaiting its funding", "",
         [&] { AddDeposit(porDepositar, "PF", porDepositar.monto); },
         "es una inversión: no admite depósitos ordinarios"},
        {"withdrawal from a running investment", "", [&] { AddWithdrawal(inversion, "PF", 10); },
         "es una inversión: no admite retiros ordinarios"},
        {"no amount", "", [&] { AddDeposit(a, "AA", 0); }, "mayor que cero"},
        {"product refuses deposits", "UPDATE productop SET aceptadepositos = false WHERE productopid = 'AA'",
         [&] { AddDeposit(a, "AA", 10); }, "no acepta depósitos"},
        {"authorisation missing", "UPDATE productop SET autorizacionretiro = true WHERE productopid = 'AA'",
         [&] { AddWithdrawal(a, "AA", 10); }, "requiere autorización"},
        {"authorisation not yet used",
         "UPDATE productop SET autorizacionretiro = true WHERE productopid = 'AA';"
         "INSERT INTO autorizacion (autorizacionid, serie, motivo, clave, utilizada) VALUES (9001, 'ADM', 'RETIRO', 'K1', 0)",
         [&] { AddWithdrawal(a, "AA", 10).AutorizacionID = 9001; }, "requiere autorización"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string saldos = AdminScalar("SELECT string_agg(saldo::text, ',' ORDER BY contratoid) FROM contrato");
        if (!c.setup.empty()) AdminExec("BEGIN;" + c.setup + ";COMMIT;");
        cTransaccion t;
        t.SetFecha(Today());
        c.capture();
        BeginTransaction();
        try {
            t.Post();
            ADD_FAILURE() << "posted";
        } catch (const ZelvoError& e) {
            EXPECT_NE(e.Text().find(Latin1(c.message)), std::string::npos) << e.Text();
        }
        RollbackTransaction();
        t.Clear();
        EXPECT_EQ(AdminScalar("SELECT string_agg(saldo::text, ',' ORDER BY contratoid) FROM contrato"), saldos);
        AdminExec("UPDATE contrato SET estatuscontratoid = 1 WHERE contratoid = " + Str(a.contratoID) +
                  "; UPDATE productop SET aceptadepositos = true, autorizacionretiro = false WHERE productopid = 'AA'");
    }

    // An authorisation used for the withdrawal's client lets the withdrawal through, once.
    AdminExec("UPDATE productop SET autorizacionretiro = true WHERE productopid = 'AA';"
              "INSERT INTO autorizacion (autorizacionid, serie, motivo, clave, utilizada, referencia2) "
              "VALUES (9002, 'ADM', 'RETIRO', 'K2', 1, " + Str(a.clienteID) + ")");
    cTransaccion t;
    t.SetFecha(Today());
    AddWithdrawal(a, "AA", 10).AutorizacionID = 9002;
    BeginTransaction();
    t.Post();
    CommitTransaction();
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), 290);
    BeginTransaction();
    EXPECT_THROW(t.Post(), ZelvoError);
    RollbackTransaction();

    // The cash share of a deposit stays between 0 and its amount.
    for (const char* efectivo : {"100.01", "-1"}) {
        SCOPED_TRACE(efectivo);
        BeginTransaction();
        RunCommand("SELECT * FROM utransaccionid(1);");
        int32_t n = ResultInt(0, 0);
        try {
            RunCommand(FormatCommand("select * from fdeposito(%i, %i, 0, %i, 'ADM', '%s', 'AA', 100.0, %s, '', 0.0);", n,
                                     a.clienteID, a.contratoID, Today().TextoSQL, efectivo));
            ADD_FAILURE() << "accepted";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1("El efectivo del depósito debe estar entre cero y su importe"));
        }
        RollbackTransaction();
    }
}

// A withdrawal dated back (the teller who may move the cash date) takes the money out of every day since its
// date, not only today: it is refused when any of those days would close below zero, naming the day whose
// balance is least and what that day held. Today's comparison stays first, with its own message. The account:
// 10,000.00 in 20 days ago, all of it out 10 days ago, 10,000.00 in again 5 days ago.
TEST_F(CashTest, ABackdatedWithdrawalMustBeCoveredOnEveryDaySince)
{
    const std::string where = " FROM contrato c WHERE c.productopid = 'AA' AND c.estatuscontratoid = 1 AND "
                              "zsaldocomprometido(c) = 0 AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE "
                              "m.contratoid = c.contratoid) ORDER BY c.contratoid LIMIT 1";
    ContratoDemo a;
    a.contratoID = static_cast<int32_t>(Number("SELECT c.contratoid" + where));
    a.clienteID = static_cast<int32_t>(Number("SELECT c.clienteid" + where));
    ASSERT_GT(a.contratoID, 0) << "the demo data has no account without movements";
    const std::string numero = AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + Str(a.contratoID));
    const cFecha hoy = Today();
    auto atras = [&](int dias) { return hoy.SubtractDays(dias); };
    AddDeposit(a, "AA", 10000);
    PostOn(atras(20));
    AddWithdrawal(a, "AA", 10000); // dated back too, covered from its day on
    PostOn(atras(10));
    AddDeposit(a, "AA", 10000);
    PostOn(atras(5));
    ASSERT_DOUBLE_EQ(Saldo(a.contratoID), 10000);

    auto alDia = [&](int dias, const char* disponible) {
        return "Saldo insuficiente al " + std::string(atras(dias).Texto) + " en el contrato " + numero +
               ": disponible " + disponible;
    };
    const std::string hoyNoAlcanza = "Saldo insuficiente en el contrato " + numero + ": disponible 10000.00";
    struct Case
    {
        const char* name;
        int dias; // back from today
        double importe;
        std::string refusal; // empty: accepted
    };
    const Case cases[] = {
        {"dated before the deposit that funds it", 25, 10000, alDia(25, "0.00")},
        {"a cent dated before that deposit", 25, 0.01, alDia(25, "0.00")},
        {"dated after that deposit, before the day the account was emptied", 15, 10000, alDia(10, "0.00")},
        {"dated on the day the account was emptied", 10, 1, alDia(10, "0.00")},
        {"dated on the day of the deposit that funds it", 5, 10000, ""},
        {"dated after that deposit", 3, 10000, ""},
        {"dated after that deposit, more than today's balance", 3, 10000.01, hoyNoAlcanza},
        {"today", 0, 10000, ""},
        {"today, more than the balance", 0, 10000.01, hoyNoAlcanza},
    };
    const std::string saldos = AdminScalar("SELECT string_agg(saldo::text, ',' ORDER BY contratoid) FROM contrato");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cTransaccion t;
        t.SetFecha(atras(k.dias));
        AddWithdrawal(a, "AA", k.importe);
        BeginTransaction();
        try {
            t.Post();
            EXPECT_TRUE(k.refusal.empty()) << "posted";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), k.refusal);
        }
        // Accepted or not, the next case starts from the same account.
        RollbackTransaction();
        t.Clear();
        EXPECT_EQ(AdminScalar("SELECT string_agg(saldo::text, ',' ORDER BY contratoid) FROM contrato"), saldos);
    }

    // Posted for good, the account closes no day below zero; the fixture checks the ledger and the balances.
    AddWithdrawal(a, "AA", 10000);
    PostOn(atras(3));
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), 0);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM generate_series(current_date - 30, current_date, interval '1 day') d "
                          "WHERE (SELECT coalesce(sum(m.importe), 0) FROM movimientocontrato m WHERE m.contratoid = " +
                          Str(a.contratoID) + " AND m.fecha <= d) < 0"),
              "0");
}

TEST_F(CashTest, CashDepositTaxAboveTheMonthsExemptPart)
{
    // The demo branch: 3 % on the month's cash deposits above 15,000.
    ContratoDemo a = Contrato("AA", 0);
    auto post = [&](double importe, double efectivo) {
        cTransaccion t;
        t.SetFecha(Today());
        AddDeposit(a, "AA", importe);
        t.Efectivo = efectivo;
        BeginTransaction();
        t.Post();
        CommitTransaction();
        int32_t id = t.TransaccionID;
        t.Clear();
        return id;
    };
    post(14000, 14000);
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), 14000);
    int32_t n = post(6000, 6000); // 20,000 in the month: 3 % of 5,000
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), 19850);
    EXPECT_DOUBLE_EQ(Number("SELECT sum(abono) FROM movipoliza m JOIN transaccion x ON x.polizaid = m.polizaid "
                            "WHERE btrim(m.cuenta) = '230102' AND x.transaccionid = " + Str(n)),
                     150);
    post(1000, 0); // not in cash: no tax
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), 20850);
    post(1000, 1000);
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), 21820);
    RunCommand(FormatCommand("SELECT * from fdepositomensualefectivo(%li);", a.clienteID));
    EXPECT_STREQ(ResultValue(0, 0), "21000.00");
    EXPECT_STREQ(ResultValue(0, 1), "180.00");
    SetSessionResult(nullptr);

    AdminExec("UPDATE sucursal SET tasaide = 0 WHERE sucursalid = 1");
    post(1000, 1000);
    EXPECT_DOUBLE_EQ(Saldo(a.contratoID), 22820);
}

// A cancelled folio's deposit no longer counts towards the month's cash deposits, nor its returned tax as
// charged: the same deposit made again owes what it owed the first time. The cancellation is made today, in
// the deposit's month or the month after it.
TEST_F(CashTest, CashDepositTaxLeavesOutCancelledFolios)
{
    const cFecha hoy = Today();
    const cFecha antes = cFecha().Set(hoy.Mes == 1 ? hoy.Anio - 1 : hoy.Anio, hoy.Mes == 1 ? 12 : hoy.Mes - 1, 15);
    struct Case
    {
        const char* name;
        bool firstLastMonth; // the cancelled deposit
        double firstCash;    // of its 20,000
        double firstTax;
        bool againLastMonth; // the same deposit made again, all in cash
        const char* monthCash, *monthTax; // fdepositomensualefectivo afterwards
    };
    const Case cases[] = {
        {"this month", false, 20000, 150, false, "20000.00", "150.00"},
        {"part of it in cash", false, 18000, 90, false, "20000.00", "150.00"},
        {"last month, made again last month", true, 20000, 150, true, "0.00", "0.00"},
        {"last month, made again this month", true, 20000, 150, false, "20000.00", "150.00"},
    };
    // A client of its own per case, with no cash deposit since last month.
    const std::vector<std::vector<std::string>> accounts = AdminRows(
        "SELECT min(c.contratoid), c.clienteid FROM contrato c WHERE c.productopid = 'AA' AND c.estatuscontratoid = 1 "
        "AND zsaldocomprometido(c) = 0 AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.clienteid = "
        "c.clienteid AND m.tipo = 'DEP' AND m.efectivo > 0 AND m.fecha >= date_trunc('month', current_date) - "
        "interval '1 month') GROUP BY c.clienteid ORDER BY 1 LIMIT 4");
    ASSERT_EQ(accounts.size(), std::size(cases));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.name);
        ContratoDemo a;
        a.contratoID = std::stoi(accounts[i][0]);
        a.clienteID = std::stoi(accounts[i][1]);
        const double saldo = Saldo(a.contratoID);
        auto post = [&](const cFecha& day, double efectivo) {
            cTransaccion t;
            t.SetFecha(day);
            AddDeposit(a, "AA", 20000);
            t.Efectivo = efectivo;
            BeginTransaction();
            t.Post();
            CommitTransaction();
            const std::string n = Str(t.TransaccionID);
            t.Clear();
            return n;
        };
        auto tax = [&](const std::string& n) {
            return Number("SELECT -sum(importe) FROM movimientocontrato WHERE tipo = 'IDE' AND sucursalid = 1 "
                          "AND transaccionid = " + n);
        };

        const std::string first = post(k.firstLastMonth ? antes : hoy, k.firstCash);
        ASSERT_DOUBLE_EQ(tax(first), k.firstTax);
        const long folio = std::stol(
            AdminScalar("SELECT folio FROM folio WHERE tipo = 2 AND sucursalid = 1 AND transaccionid = " + first));
        RunCommand(FormatCommand("select * from fcancelafolio( '%s', '%s', %li, '%s', '%s');", hoy.TextoSQL, "ADM",
                                 folio, "CAPTURA ERRONEA", "ADM"));
        SetSessionResult(nullptr);
        ASSERT_DOUBLE_EQ(Number("SELECT sum(importe) FROM movimientocontrato WHERE tipo = 'CID' AND clienteid = " +
                                Str(a.clienteID)),
                         k.firstTax);

        const std::string again = post(k.againLastMonth ? antes : hoy, 20000);
        EXPECT_DOUBLE_EQ(tax(again), 150);
        RunCommand(FormatCommand("SELECT * from fdepositomensualefectivo(%li);", a.clienteID));
        EXPECT_STREQ(ResultValue(0, 0), k.monthCash);
        EXPECT_STREQ(ResultValue(0, 1), k.monthTax);
        SetSessionResult(nullptr);
        EXPECT_DOUBLE_EQ(Saldo(a.contratoID), saldo + 19850);
    }
    // The fixture checks the ledger and the balances; the cancellations' movements carry their process.
    ExpectInvestmentsConsistent(m_dbName);
}

// The month's cash the deposit tax is reckoned on is the cash paid into products that apply it: cash into the
// share capital (PS, outside the tax) neither taxes a deposit into the savings account (AA) nor makes the tax
// depend on their order, in two transactions or in one. And a deposit pays at most what its own cash adds to
// the month's tax: what the month's earlier deposits were charged short, under an exempt part or a product
// changed since, is not loaded onto it; yet the month's rounding still comes out whole.
TEST_F(CashTest, CashDepositTaxCountsOnlyCashIntoProductsThatApplyIt)
{
    struct Deposit
    {
        const char* producto;
        double importe; // all in cash
    };
    struct Case
    {
        const char* name;
        std::vector<std::vector<Deposit>> before; // transactions of the month, each all in cash
        const char* change;                       // run before the last transaction
        std::vector<Deposit> last;                // the last transaction
        double lastTax;
        const char *monthCash, *monthTax; // fdepositomensualefectivo afterwards
    };
    const Case cases[] = {
        {"share capital, then savings", {{{"PS", 20000}}}, nullptr, {{"AA", 1000}}, 0, "1000.00", "0.00"},
        {"savings, then share capital", {{{"AA", 1000}}}, nullptr, {{"PS", 20000}}, 0, "1000.00", "0.00"},
        {"share capital and savings in one transaction", {}, nullptr, {{"PS", 20000}, {"AA", 1000}}, 0, "1000.00",
         "0.00"},
        {"much share capital, then a little savings", {{{"PS", 100000}}}, nullptr, {{"AA", 100}}, 0, "100.00", "0.00"},
        {"the exempt part lowered since", {{{"AA", 14000}}},
         "UPDATE sucursal SET parteexentaide = 5000 WHERE sucursalid = 1", {{"AA", 100}}, 3, "14100.00", "3.00"},
        {"the share capital taxed since", {{{"PS", 100000}}},
         "UPDATE productop SET aplicaide = true WHERE productopid = 'PS'", {{"AA", 100}}, 3, "100100.00", "3.00"},
        // 1.25 % of 1 and of 2 above the exempt part: 0.01, then 0.03 in the month.
        {"a rate whose cents round up over two deposits", {}, "UPDATE sucursal SET tasaide = 1.25 WHERE sucursalid = 1",
         {{"AA", 15001}, {"AA", 1}}, 0.03, "15002.00", "0.03"},
    };
    const char* demo = "UPDATE sucursal SET tasaide = 3, parteexentaide = 15000 WHERE sucursalid = 1; "
                       "UPDATE productop SET aplicaide = false WHERE productopid = 'PS'";
    // A client of its own per case, with both accounts and no cash deposit this month.
    const std::vector<std::vector<std::string>> clients = AdminRows(
        "SELECT a.clienteid, a.contratoid, s.contratoid FROM contrato a JOIN contrato s ON s.clienteid = a.clienteid "
        "AND s.productopid = 'PS' AND s.estatuscontratoid = 1 WHERE a.productopid = 'AA' AND a.estatuscontratoid = 1 "
        "AND zsaldocomprometido(a) = 0 AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.clienteid = "
        "a.clienteid AND m.tipo = 'DEP' AND m.efectivo > 0 AND m.fecha >= date_trunc('month', current_date)) "
        "ORDER BY a.clienteid LIMIT 7");
    ASSERT_EQ(clients.size(), std::size(cases));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.name);
        ContratoDemo aa, ps;
        aa.clienteID = ps.clienteID = std::stoi(clients[i][0]);
        aa.contratoID = std::stoi(clients[i][1]);
        ps.contratoID = std::stoi(clients[i][2]);
        auto post = [&](const std::vector<Deposit>& deposits) {
            cTransaccion t;
            t.SetFecha(Today());
            double efectivo = 0;
            for (const Deposit& d : deposits) {
                AddDeposit(std::string(d.producto) == "AA" ? aa : ps, d.producto, d.importe);
                efectivo += d.importe;
            }
            t.Efectivo = efectivo;
            BeginTransaction();
            t.Post();
            CommitTransaction();
            const std::string n = Str(t.TransaccionID);
            t.Clear();
            return n;
        };
        for (const auto& deposits : k.before)
            post(deposits);
        if (k.change) AdminExec(k.change);
        const std::string n = post(k.last);
        EXPECT_DOUBLE_EQ(Number("SELECT -sum(importe) FROM movimientocontrato WHERE tipo = 'IDE' AND sucursalid = 1 "
                                "AND transaccionid = " + n),
                         k.lastTax);
        RunCommand(FormatCommand("SELECT * from fdepositomensualefectivo(%li);", aa.clienteID));
        EXPECT_STREQ(ResultValue(0, 0), k.monthCash);
        EXPECT_STREQ(ResultValue(0, 1), k.monthTax);
        SetSessionResult(nullptr);
        AdminExec(demo);
    }
}

TEST_F(CashTest, CashCountLines)
{
    int32_t instrumento = static_cast<int32_t>(Number("SELECT min(instrumentoid) FROM instrumento"));
    // The demo's own count lines stay as they are.
    const std::string lineas = AdminScalar("SELECT count(*) FROM tabulacion");
    cTransaccion t;
    t.SetFecha(Today());
    AddCount(instrumento, 0.004, 100);
    BeginTransaction();
    try {
        t.Post();
        ADD_FAILURE() << "posted";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), "No ha especificado la cantidad");
    }
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM tabulacion"), lineas);

    PendingTabulation.clear();
    AddCount(instrumento, -2, 100);
    PendingTabulation[1].MovimientoID = 1;
    BeginTransaction();
    t.Post();
    CommitTransaction();
    EXPECT_EQ(AdminScalar("SELECT cantidad || ' ' || importe || ' ' || transaccionid FROM tabulacion WHERE "
                          "sucursalid = 1 AND transaccionid = " + Str(t.TransaccionID)),
              "-2.00 -200.00 " + Str(t.TransaccionID));

    cTabulacion sin;
    sin.InstrumentoID = instrumento;
    sin.Cantidad = 1;
    sin.Modified = 1;
    EXPECT_THROW(sin.Insert(), ZelvoError); // no movement

    // Sent as they are, the server names a missing instrument before a missing quantity or value.
    const std::string antes = AdminScalar("SELECT count(*) FROM tabulacion");
    struct Case
    {
        int32_t instrumento;
        const char* cantidad;
        const char* valor;
        const char* message;
    };
    const std::vector<Case> cases = {{987654, "0", "100", "No ha especificado el instrumento"},
                                     {987654, "1", "100", "No ha especificado el instrumento"},
                                     {instrumento, "0", "100", "No ha especificado la cantidad"},
                                     {instrumento, "1", "0", "No ha especificado el valor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        BeginTransaction();
        try {
            RunCommand(FormatCommand("select itabulacion(1, %i, %s, %s, 0,  '', '', '',%i);", c.instrumento,
                                     c.cantidad, c.valor, 1));
            ADD_FAILURE() << "inserted";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), c.message);
        }
        RollbackTransaction();
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM tabulacion"), antes);
}

TEST_F(CashTest, FolioLoadersClearFirstAndRefuseAMissingTransaction)
{
    cTransaccion t;
    t.Folio = "ADM-41";
    t.FolioInicial = 41;
    EXPECT_THROW(t.LoadFolio(424242), ZelvoError);
    EXPECT_EQ(t.Folio, "");
    EXPECT_THROW(t.LoadFolioInicial(424242), ZelvoError);
    EXPECT_EQ(t.FolioInicial, 0);
}

TEST_F(CashTest, ClearEmptiesTheMapsAndKeepsDateAndCash)
{
    cTransaccion t;
    t.TransaccionID = 3;
    t.Factura = 4;
    t.Efectivo = 120;
    t.SetFecha(cFecha().Set(2026, 12, 14));
    AddDeposit(ContratoDemo{1, 2, 0}, "AA", 10);
    AddWithdrawal(ContratoDemo{1, 2, 0}, "AA", 10);
    PendingLoanPayments[1] = cAbonoPrestamo();
    PendingDisbursements[1] = cDispersaCredito();
    AddInvestment(ContratoDemo{1, 2, 0}, "PF", 10);
    AddCount(1, 1, 1);
    t.Clear();
    EXPECT_EQ(t.TransaccionID, 0);
    EXPECT_EQ(t.Factura, 0);
    EXPECT_EQ(t.Efectivo, 120);
    EXPECT_STREQ(t.Fecha.TextoSQL, "2026-12-14");
    EXPECT_TRUE(PendingDeposits.empty() && PendingWithdrawals.empty() && PendingLoanPayments.empty() &&
                PendingDisbursements.empty() && PendingInvestmentDeposits.empty() && PendingTabulation.empty());
}

TEST(cTransaccionLines, CommandTexts)
{
    EchoCapture echo;
    cDeposito d;
    d.TransaccionID = 7;
    d.ClienteID = 2;
    d.ContratoID = 11;
    CopyBounded(d.Serie, "ADM");
    d.SetFecha(cFecha().Set(2026, 12, 14));
    CopyBounded(d.Producto, "AA");
    d.Importe = 100;
    d.Efectivo = 50;
    CopyBounded(d.Concepto, "O'BRIEN");
    cRetiro r;
    static_cast<cLineaCaja&>(r) = d;
    CopyBounded(r.Concepto, "RETIRO");
    r.AutorizacionID = 3;
    cDispersaCredito s;
    static_cast<cLineaCaja&>(s) = d;
    s.PrestamoID = 9;
    s.ImporteDispersado = 5000;
    cDepositoInversion i;
    static_cast<cLineaCaja&>(i) = d;
    EXPECT_THROW(d.Apply(), ZelvoError); // no database here: formatted and echoed, then refused
    EXPECT_THROW(r.Apply(), ZelvoError);
    EXPECT_THROW(s.Apply(), ZelvoError);
    EXPECT_THROW(i.Apply(), ZelvoError);
    std::vector<std::string> expected = {
        "select * from fdeposito(7, 2, 0, 11, 'ADM', '2026-12-14', 'AA', 100.000000, 50.000000, 'O''BRIEN', 0.000000);",
        "select * from fretiro(7, 2, 0, 11, 'ADM', '2026-12-14', 'AA', 100.000000, 50.000000, 'RETIRO', 3);",
        "select * from fdispersacredito(7, 2, 0, 11, 'ADM', '2026-12-14', 'AA', 0.000000, 0.000000, 9, 5000.000000);",
        "select * from fdeposito(7, 2, 0, 11, 'ADM', '2026-12-14', 'AA', 100.000000, 50.000000, '');"};
    EXPECT_EQ(echo.Commands(), expected);
    EXPECT_EQ(s.Importe, 0);
    std::string log = echo.Text();
    EXPECT_NE(log.find("deposito\n"), std::string::npos);
    EXPECT_NE(log.find("dispersaprestamo\n"), std::string::npos);
}

TEST_F(CashTest, PledgedSavingsAndReciprocityStayOutOfReach)
{
    // A demo client whose live loan holds part of its ordinary account.
    std::string where = " FROM contrato WHERE productopid = 'AA' AND estatuscontratoid = 1 AND "
                        "zsaldocomprometido(contrato) > 0 ORDER BY contratoid LIMIT 1";
    ContratoDemo c;
    c.contratoID = static_cast<int32_t>(Number("SELECT contratoid" + where));
    c.clienteID = static_cast<int32_t>(Number("SELECT clienteid" + where));
    ASSERT_GT(c.contratoID, 0) << "the demo data has no loan holding savings";
    double comprometido = Number("SELECT zsaldocomprometido(contrato)" + where);
    Fund(c, "AA", comprometido + 100);
    double saldo = Saldo(c.contratoID);

    cTransaccion t;
    t.SetFecha(Today());
    AddWithdrawal(c, "AA", saldo - comprometido + 0.01);
    BeginTransaction();
    EXPECT_THROW(t.Post(), ZelvoError);
    RollbackTransaction();
    t.Clear();

    AddWithdrawal(c, "AA", saldo - comprometido);
    BeginTransaction();
    t.Post();
    CommitTransaction();
    EXPECT_DOUBLE_EQ(Saldo(c.contratoID), comprometido);
}

TEST_F(CashTest, LoanPaymentsNeedAnInvoiceNumber)
{
    // Without loan payments no invoice is drawn.
    {
        EchoCapture echo;
        cTransaccion t;
        t.SetFecha(Today());
        AddDeposit(Contrato("AA", 0), "AA", 10);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        EXPECT_EQ(t.Factura, 0);
        EXPECT_EQ(echo.Text().find("ffacturasiguiente"), std::string::npos);
        t.Clear();
    }
    // A teller whose serie has no invoice counter posts nothing.
    std::string before = AdminScalar("SELECT count(*) FROM movimientocontrato");
    gSerie = "ZZZ";
    cTransaccion t;
    t.SetFecha(Today());
    AddDeposit(Contrato("AA", 0), "AA", 10);
    PendingLoanPayments[1] = cAbonoPrestamo();
    BeginTransaction();
    try {
        t.Post();
        ADD_FAILURE() << "posted without an invoice number";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), Latin1("No se pudo obtener el número de factura"));
    }
    EXPECT_EQ(t.Factura, 0);
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato"), before);
}

TEST_F(CashTest, PostingDateMustBeTodayOrEarlierInAnOpenPeriod)
{
    ContratoDemo a = Contrato("AA", 0);
    const std::string movimientos = AdminScalar("SELECT count(*) FROM movimientocontrato");
    AdminExec("UPDATE periodo SET abierto = false WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 1");
    struct Case
    {
        cFecha fecha;
        const char* message;
    };
    const std::vector<Case> cases = {{Today().AddDays(1), "posterior a hoy"},
                                     {cFecha().Set(2026, 1, 15), "periodo"},
                                     {cFecha().Set(2019, 5, 15), "No existe el periodo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fecha.TextoSQL);
        cTransaccion t;
        t.SetFecha(c.fecha);
        AddDeposit(a, "AA", 10);
        BeginTransaction();
        try {
            t.Post();
            ADD_FAILURE() << "posted";
        } catch (const ZelvoError& e) {
            EXPECT_NE(e.Text().find(c.message), std::string::npos) << e.Text();
        }
        RollbackTransaction();
        t.Clear();
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movimientocontrato"), movimientos);
}

// A teller paying two loans, the higher id entered first, while another writer locks loans in ascending id (a
// holiday's move, a loan's save with its tranche loans): the posting waits for the lower one before holding the
// higher, so neither side is aborted as a deadlock.
TEST_F(CashTest, LoanPaymentsInDescendingIdDoNotDeadlockWithAscendingLockers)
{
    if (AdminScalar("SELECT to_regproc('fabonoprestamo') IS NOT NULL AND to_regproc('fdispersacredito') IS NOT NULL") !=
        "t")
        GTEST_SKIP() << "the loan engine is not installed";
    // Two authorised loans of the branch paid out whole, each into its client's ordinary account.
    const std::string where = " FROM prestamo p JOIN LATERAL (SELECT c.contratoid, c.clienteid FROM contrato c WHERE "
                              "c.clienteid = p.clienteid AND c.productopid = 'AA' AND c.estatuscontratoid = 1 ORDER BY "
                              "c.contratoid LIMIT 1) c ON true WHERE p.sucursalid = 1 AND p.estatusprestamoid = 2 AND "
                              "p.prestamopadreid IS NULL AND coalesce(p.noministraciones, 0) <= 1 AND NOT EXISTS "
                              "(SELECT 1 FROM ministracion m WHERE m.prestamopadreid = p.prestamoid) ORDER BY "
                              "p.prestamoid LIMIT 2";
    const std::vector<std::vector<std::string>> loans =
        AdminRows("SELECT p.prestamoid, c.contratoid, c.clienteid, p.monto" + where);
    ASSERT_EQ(loans.size(), 2u) << "the demo data has no two authorised loans";
    const int32_t bajo = std::stoi(loans[0][0]), alto = std::stoi(loans[1][0]);
    AdminExec("UPDATE prestamo SET fechaprimerpago = NULL WHERE prestamoid IN (" + Str(bajo) + ", " + Str(alto) + ")");
    for (const auto& l : loans) {
        ContratoDemo cuenta;
        cuenta.contratoID = std::stoi(l[1]);
        cuenta.clienteID = std::stoi(l[2]);
        AddDisbursement(std::stoi(l[0]), cuenta, std::stod(l[3]));
    }
    PostOn(Today());
    const std::string pagados = "SELECT string_agg(prestamoid || ':' || estatus, ',' ORDER BY prestamoid) FROM "
                                "amortizacion WHERE noamortizacion = 1 AND prestamoid IN (" +
                                Str(bajo) + ", " + Str(alto) + ")";
    ASSERT_EQ(AdminScalar(pagados), Str(bajo) + ":0," + Str(alto) + ":0");

    PGconn* other = OpenConnection(true);
    ASSERT_EQ(ExecOn(other, "BEGIN"), "");
    ASSERT_EQ(ExecOn(other, "SELECT 1 FROM prestamo WHERE prestamoid = " + Str(bajo) + " FOR UPDATE"), "1");
    AddPayment(alto, std::stoi(loans[1][2]), 1);
    AddPayment(bajo, std::stoi(loans[0][2]), 1);
    cTransaccion t;
    t.SetFecha(Today());
    BeginTransaction();
    std::string refused;
    std::thread teller([&] { refused = RaisedText([&] { t.Post(); }); });
    const bool waited = WaitsOnLock(SessionConnection);
    const SqlOutcome second = RunOn(other, "SELECT 1 FROM prestamo WHERE prestamoid = " + Str(alto) + " FOR UPDATE");
    const std::string committed = ExecOn(other, "COMMIT");
    teller.join();
    PQfinish(other);
    if (refused.empty())
        CommitTransaction();
    else
        RollbackTransaction();

    EXPECT_TRUE(waited);
    EXPECT_TRUE(second.ok) << second.text;
    EXPECT_EQ(committed, "");
    EXPECT_EQ(refused, "");
    EXPECT_EQ(AdminScalar(pagados), Str(bajo) + ":2," + Str(alto) + ":2");
}

// A share product closed to withdrawals gives a member his social share back once he has left (BAJA), all of it,
// at the till or through the bank. While he applies or is a member the product's flag refuses it as ever, and an
// ordinary product closed to withdrawals stays closed to a member who has left.
TEST_F(CashTest, ASocialShareClosedToWithdrawalsIsPaidBackOnlyToAMemberWhoLeft)
{
    // The demo's member 15: his loan settled, money in his share and in his ordinary account.
    const auto contrato = [&](const std::string& producto) {
        ContratoDemo c;
        c.clienteID = 15;
        c.contratoID = static_cast<int32_t>(
            Number("SELECT contratoid FROM contrato WHERE clienteid = 15 AND productopid = '" + producto + "'"));
        return c;
    };
    const ContratoDemo ps = contrato("PS"), aa = contrato("AA");
    ASSERT_GT(Saldo(ps.contratoID), 0);
    ASSERT_GT(Saldo(aa.contratoID), 0);
    ASSERT_EQ(AdminScalar("SELECT concat_ws('/', aceptaretiros, autorizacionretiro, clasificacionproductoid) "
                          "FROM productop WHERE productopid = 'PS'"),
              "f/t/3");
    AdminExec("UPDATE productop SET aceptaretiros = false WHERE productopid = 'AA'");
    PGconn* tesoreria = OpenConnection(true);
    struct Case
    {
        const char* what;
        int estatus;
        std::string producto;
        bool pagado;
    };
    const Case cases[] = {
        {"an applicant's share", 1, "PS", false},
        {"a member's share", 2, "PS", false},
        {"the closed ordinary account of a member who left", 3, "AA", false},
        {"the share of a member who left", 3, "PS", true},
    };
    int32_t autorizacion = 9100;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AdminExec("UPDATE cliente SET estatusclienteid = " + Str(k.estatus) + " WHERE clienteid = 15");
        const ContratoDemo& c = k.producto == "PS" ? ps : aa;
        const double saldo = Saldo(c.contratoID);
        const std::string numero =
            AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + Str(c.contratoID));

        // Through the bank: authorised for payment, or refused.
        ASSERT_EQ(ExecOn(tesoreria, "BEGIN"), "");
        const std::string banco = ExecOn(tesoreria, "SELECT zautorizaretirobanco(" + Str(c.contratoID) + ", " +
                                                        std::to_string(saldo) + ", 'ADM', current_date)");
        EXPECT_EQ(ExecOn(tesoreria, "ROLLBACK"), "");
        if (k.pagado)
            EXPECT_EQ(banco.find("ERROR"), std::string::npos) << banco;
        else
            EXPECT_NE(banco.find("El contrato " + numero + " no acepta retiros"), std::string::npos) << banco;

        // At the till, the whole balance, with the code the share asks for.
        ++autorizacion;
        AdminExec("INSERT INTO autorizacion (autorizacionid, serie, motivo, clave, utilizada, referencia2) VALUES (" +
                  Str(autorizacion) + ", 'ADM', 'RETIRO', 'K" + Str(autorizacion) + "', 1, 15)");
        cTransaccion t;
        t.SetFecha(Today());
        AddWithdrawal(c, k.producto.c_str(), saldo).AutorizacionID = autorizacion;
        BeginTransaction();
        const std::string refused = RaisedText([&] { t.Post(); });
        if (refused.empty())
            CommitTransaction();
        else
            RollbackTransaction();
        t.Clear();
        EXPECT_EQ(refused, k.pagado ? "" : Latin1(("El producto " + k.producto + " no acepta retiros").c_str()));
        EXPECT_DOUBLE_EQ(Saldo(c.contratoID), k.pagado ? 0 : saldo);
    }
    PQfinish(tesoreria);
}

// A loan's reciprocity holds the borrower's account of the savings product its loan product names for it, the
// ordinary account only when it names none; the other account is free to its last cent.
TEST_F(CashTest, TheReciprocityIsHeldOnTheAccountOfTheProductTheLoanProductNames)
{
    // The demo's PI00003 of client 10, in force, with a reciprocity of 1,000.00; his ordinary account.
    const std::string producto = AdminScalar("SELECT producto FROM prestamo WHERE noprestamo = 'PI00003'");
    ASSERT_EQ(AdminScalar("SELECT clienteid || '/' || reciprocidad || '/' || estatusprestamoid FROM prestamo "
                          "WHERE noprestamo = 'PI00003'"),
              "10/1000.00/3");
    ContratoDemo aa, ao;
    aa.clienteID = ao.clienteID = 10;
    aa.contratoID = static_cast<int32_t>(Number("SELECT contratoid FROM contrato WHERE clienteid = 10 AND "
                                                "productopid = 'AA'"));
    // An obligatory savings product, as the ordinary one, and an account of it for him with 1,500.00.
    AdminExec("INSERT INTO productop SELECT (jsonb_populate_record(NULL::productop, to_jsonb(p) || "
              "'{\"productopid\": \"AO\", \"descripcion\": \"AHORRO OBLIGATORIO\"}')).* FROM productop p "
              "WHERE productopid = 'AA'");
    ao.contratoID = std::stoi(AdminScalar("SELECT icontrato(1, 'ADM', 'AO', 0, 10, 'ADM', 0, 0, "
                                          "to_char(current_date, 'YYYY-MM-DD'), to_char(current_date, 'YYYY-MM-DD'), "
                                          "0, 0, 0, '', 0, 0, 0, 1)"));
    Fund(ao, "AO", 1500);
    Fund(aa, "AA", 200);

    const auto held = [&](const ContratoDemo& c) {
        return AdminScalar("SELECT zsaldocomprometido(c)::numeric(18,2) FROM contrato c WHERE c.contratoid = " +
                           Str(c.contratoID));
    };
    struct Case
    {
        const char* what;
        const char* cuenta; // the loan product's reciprocity account
        const char* enAA;
        const char* enAO;
    };
    const Case cases[] = {
        {"none named", "NULL", "1000.00", "0.00"},
        {"the ordinary account named", "'AA'", "1000.00", "0.00"},
        {"the obligatory savings named", "'AO'", "0.00", "1000.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AdminExec(std::string("UPDATE productoa SET cuentareciprocidad = ") + k.cuenta + " WHERE producto = '" +
                  producto + "'");
        EXPECT_EQ(held(aa), k.enAA);
        EXPECT_EQ(held(ao), k.enAO);
    }

    // Named AO: the ordinary account pays out all it has, the obligatory savings all but the reciprocity.
    const std::string numero = AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + Str(ao.contratoID));
    const double ahorro = Saldo(aa.contratoID);
    struct Retiro
    {
        const ContratoDemo* contrato;
        const char* producto;
        double importe;
        std::string refused;
    };
    const Retiro retiros[] = {
        {&ao, "AO", 500.01, "Saldo insuficiente en el contrato " + numero + ": disponible 500.00"},
        {&ao, "AO", 500, ""},
        {&aa, "AA", ahorro, ""},
    };
    for (const Retiro& r : retiros) {
        SCOPED_TRACE(std::string(r.producto) + " " + std::to_string(r.importe));
        const double antes = Saldo(r.contrato->contratoID);
        cTransaccion t;
        t.SetFecha(Today());
        AddWithdrawal(*r.contrato, r.producto, r.importe);
        BeginTransaction();
        const std::string refused = RaisedText([&] { t.Post(); });
        if (refused.empty())
            CommitTransaction();
        else
            RollbackTransaction();
        t.Clear();
        EXPECT_EQ(refused, Latin1(r.refused.c_str()));
        EXPECT_DOUBLE_EQ(Saldo(r.contrato->contratoID), r.refused.empty() ? antes - r.importe : antes);
    }
    EXPECT_EQ(held(ao), "1000.00");
}
