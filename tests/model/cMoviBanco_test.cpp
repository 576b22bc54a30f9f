// Checkbooks and bank movements against the database: deposits and withdrawals with their journal entries,
// balances derived from the entries' bank lines, race-free cheque numbers, cancellation and reconciliation.
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "common/Text.h"
#include "model/LedgerFixture.h"
#include "model/cChequera.h"
#include "model/cMoviBanco.h"
#include "support/Capture.h"

namespace {

// Fixture that loads checkbook 1 into the shared member chequera before each test. Deposit and
// Cheque build a two-line entry in the global MovimientosPoliza, always with the bank line at
// index 0, and return the stored movement with its ids. Saldo refreshes chequera from the
// database, so the member's other fields are only as recent as the last Saldo or Load call.
class BancoTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here; otherwise the load below would run after a setup that did not complete.
        if (IsSkipped() || HasFatalFailure()) return;
        chequera.ChequeraID = 1;
        chequera.Load();
        ASSERT_EQ(chequera.NotFound, 0);
    }

    // Reloads the whole record, not just the current balance. Tests also call it for that effect
    // alone, before they read SaldoConciliado or NoCheque.
    double Saldo() { chequera.Load(); return chequera.SaldoActual; }

    // The deposit dialog's save: entry (bank line first) and movement in one transaction.
    cMoviBanco Deposit(int y, int m, int d, double amount, const char* contra = "210101", double importe = -1,
                       bool cashDesk = false)
    {
        // The lines live in a global that outlasts each call, so lines left by an earlier entry
        // must go before this one is built.
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line(chequera.Cuenta, amount, 0, "TRANSFERENCIA");
        MovimientosPoliza[1] = Line(contra, 0, amount);
        cPoliza p = Header("I", y, m, d, "DEPOSITO BANCARIO");
        cMoviBanco b;
        b.SetSerie("ADM");
        b.SetFecha(cFecha().Set(y, m, d));
        b.ChequeraID = chequera.ChequeraID;
        b.SetTipoMovimiento("DE");
        b.SetNoDocumento("DEP");
        b.SetBeneficiario("ENTIDAD");
        // The balance does not come from this field but from the entry's bank line. The deposit of
        // 800 in the cancellation test passes the default -1 here and still raises the balance by
        // 800.
        b.Importe = importe;
        // Callers read MoviBancoID, PolizaID and MoviPolizaCargoID from the returned record, so b
        // must hold the stored ids after this call.
        StoreDeposit(p, b, cashDesk);
        return b;
    }

    // The withdrawal dialog's save of a cheque.
    cMoviBancoR Cheque(int y, int m, int d, double amount, const char* beneficiario)
    {
        MovimientosPoliza.clear();
        // A cheque takes money out, so the bank account is credited and the expense account
        // debited, the reverse of the deposit above.
        MovimientosPoliza[0] = Line(chequera.Cuenta, 0, amount);
        MovimientosPoliza[1] = Line("540103", amount, 0);
        cPoliza p = Header("E", y, m, d, "PAGO CON CHEQUE");
        cMoviBancoR r;
        r.SetSerie("ADM");
        r.SetFecha(cFecha().Set(y, m, d));
        r.ChequeraID = chequera.ChequeraID;
        r.SetTipoMovimiento("CH");
        // This only shows the number that would come next; nothing is reserved. The number that
        // counts is given when the movement is inserted.
        r.SetNextCheque(chequera.ChequeraID);
        r.SetNoDocumento(r.NoDocumento);
        r.SetBeneficiario(beneficiario);
        BeginTransaction();
        // The entry goes in first because the movement needs its period, its id and the id of its
        // bank line, which exist only after this insert. The shared transaction keeps an entry
        // from being stored without its movement.
        p.Insert();
        r.PeriodoID = p.PeriodoID;
        r.PolizaID = p.PolizaID;
        r.MoviPolizaAbonoID = MovimientosPoliza[0].MoviPolizaID;
        r.Modified = 1;
        r.Insert();
        CommitTransaction();
        return r;
    }

    cChequera chequera;
};


// A movement on checkbook 1 as another workstation saves it, its transaction left open: "DE" a deposit (the
// entry debits the bank), "CH" a cheque and "TR" a transfer out (it credits the bank). Returns the first
// error, or "".
std::string OpenMovement(PGconn* c, const std::string& periodo, const std::string& tipo, double amount)
{
    std::string err;
    // Runs one statement and hands back its value, remembering only the first error. Once a
    // statement fails, PostgreSQL rejects the rest of the transaction with a general message,
    // which would otherwise hide the real cause.
    auto step = [&](const std::string& sql) {
        std::string v = ExecOn(c, sql);
        if (v.rfind("ERROR", 0) == 0 && err.empty()) err = v;
        return v;
    };
    const bool deposit = tipo == "DE";
    // The date is fixed, so the caller has to pass the period of August 2026; a movement whose
    // date lies outside its period is refused. The amount is written with six decimals, 100
    // becoming 100.000000.
    const std::string importe = std::to_string(amount), fecha = "cast('2026-08-14' as date)";
    step("BEGIN");
    const std::string id = step("SELECT ipoliza(1, 'ADM', " + periodo + ", '2026-08-14', '" + (deposit ? "I" : "E") +
                                "', 1, 1, 'P', 'MOVIMIENTO " + tipo + "')");
    // The id of this line is kept because the movement must name the bank line that books it.
    const std::string bank = step("SELECT imovipoliza(1, 0, " + id + ", '110201', " + (deposit ? importe : "0") +
                                  ", " + (deposit ? "0" : importe) + ", '', '', 0)");
    step("SELECT imovipoliza(1, 0, " + id + ", '" + (deposit ? "210101" : "540103") + "', " +
         (deposit ? "0" : importe) + ", " + (deposit ? importe : "0") + ", '', '', 0)");
    // The two functions take the bank line in different places: a deposit passes it as the debit
    // line with 0 for the credit line, a withdrawal passes 0 first and then the bank line as the
    // credit. The deposit also carries an amount and a cost at the end, the withdrawal only an
    // amount.
    if (deposit)
        step("SELECT imovibanco(0,0,0,'ADM',0," + fecha + "," + periodo + "," + id + ",1," + bank +
             ",0,'','DEP','ENTIDAD','DE',-1,0)");
    else
        step("SELECT imovibancor(0,0,0,'ADM',0," + fecha + "," + periodo + "," + id + ",1,0," + bank +
             ",'','','PROVEEDOR','" + tipo + "',0)");
    // No COMMIT or ROLLBACK is sent on either outcome, so the caller must end the transaction and
    // until then holds its locks.
    return err;
}
} // namespace

TEST(cChequeraRecord, ValidateMessagesInOrder)
{
    // One record is used for all the steps. Each step fills just the field the previous message
    // asked for, so the next message proves both that the field was accepted and which check
    // follows it.
    cChequera c;
    struct { std::function<void(cChequera&)> fill; const char* message; } steps[] = {
        {[](cChequera&) {}, "No ha especificado la sucursal"},
        {[](cChequera& x) { x.SucursalID = 1; }, "No ha especificado la cuenta"},
        {[](cChequera& x) { x.SetCuenta("110202"); }, "No ha especificado la NoCuenta"},
        {[](cChequera& x) { x.SetNoCuenta("0198765432"); }, "No ha especificado el nombre del banco"},
    };
    for (const auto& s : steps) {
        s.fill(c);
        EXPECT_EQ(RaisedText([&] { c.Validate(); }), s.message);
    }
    c.SetBanco("BBVA");
    EXPECT_TRUE(c.Validate());
}

TEST_F(BancoTest, CheckbookBalancesAreTheDatabasesOwn)
{
    EchoCapture echo;
    cChequera c;
    c.SucursalID = 1;
    c.SetCuenta("110202");
    c.SetNoCuenta("0198765432");
    c.SetBanco("BBVA");
    c.SetFechaInicio(cFecha().Set(2026, 2, 15));
    c.SaldoInicial = 1250.5;
    c.SaldoActual = 999999; // ignored: a new checkbook starts at its opening balance
    c.NoCheque = 100;
    c.Modified = 1;
    c.Insert();
    // Id 1 belongs to the fixture's checkbook, so a new one must come out higher.
    ASSERT_GT(c.ChequeraID, 1);
    // The typed 999999 is sent to the server as it stands. It is the database that discards it,
    // which the reload below shows with a current balance of 1250.5.
    EXPECT_EQ(echo.Commands()[0],
              "select ichequera(1, '110202', '0198765432', 'BBVA', '2026-02-15', 1250.500000, 999999.000000, 100, 0.000000);");
    cChequera back;
    back.ChequeraID = c.ChequeraID;
    back.Load();
    EXPECT_STREQ(back.FechaInicio.Texto, "15/02/2026");
    EXPECT_DOUBLE_EQ(back.SaldoActual, 1250.5);
    EXPECT_DOUBLE_EQ(back.SaldoConciliado, 1250.5);
    EXPECT_EQ(back.NoCheque, 100);
    // An update may move the opening balance; the current balance follows it, the typed one does not count.
    back.SaldoInicial = 2000;
    // Neither this value nor the cheque number 5 may survive the update. With no movements the
    // current balance equals the new opening balance, 2000, and the cheque counter stays at 100.
    back.SaldoActual = 1;
    back.NoCheque = 5;
    back.Modified = 1;
    back.Update();
    back.Load();
    EXPECT_DOUBLE_EQ(back.SaldoActual, 2000);
    EXPECT_EQ(back.NoCheque, 100);
    // The ledger account must be postable.
    back.SetCuenta("1102");
    EXPECT_EQ(RaisedText([&] { back.Update(); }),
              "La cuenta 1102 no es afectable.\nDebe seleccionar una cuenta afectable.");
    RollbackTransaction();
}

// Each write sends the movement's columns in its own command's order: the id first in an update, the cost last
// in a deposit's insert and update. The values are made up, so the server refuses them; the texts are what count.
TEST_F(BancoTest, EachWriteSendsTheColumnsInItsCommandsOrder)
{
    // Nearly every field gets a value of its own, such as 11, 12, 13 or 20 and 21, so two columns
    // swapped in a command show up in its text. Taking the base type lets the same values fill
    // deposits and withdrawals.
    auto fill = [](cMoviBancoBase& m) {
        m.MoviBancoID = 7;
        m.ClienteID = 11;
        m.ContratoID = 12;
        m.Dato3 = 13;
        m.SetSerie("ADM");
        m.Dato5 = 15;
        m.SetFecha(cFecha().Set(2026, 6, 15));
        m.PeriodoID = 17;
        m.PolizaID = 18;
        m.ChequeraID = 19;
        m.MoviPolizaCargoID = 20;
        m.MoviPolizaAbonoID = 21;
        CopyBounded(m.Referencia, "REF");
        m.SetNoDocumento("DOC");
        m.SetBeneficiario("BEN");
        m.SetTipoMovimiento("DE");
        m.Importe = 1.5;
        m.Modified = 1;
    };
    cMoviBanco deposito;
    cMoviBancoR retiro;
    // The run of columns shared by all five commands. The texts are compared exactly, so the
    // differing spaces after commas in the expected strings matter as well.
    const std::string fields = "12,13,'ADM',15,cast('2026-06-15' as date),17,18";
    const struct
    {
        std::function<void()> write;
        std::string command;
    } cases[] = {
        {[&] { deposito.Insert(); },
         "select * from imovibanco(11," + fields + ", 19, 20,21,'REF','DOC','BEN','DE', 1.500000, 2.250000);"},
        {[&] { deposito.InsertAbono(); },
         "select * from imovibancoabono(11," + fields + ", 19, 20,21,'REF','DOC','BEN','DE', 1.500000);"},
        {[&] { deposito.Update(); },
         "select * from umovibanco(7,11," + fields + ",19,20,21,'REF','DOC','BEN','DE', 1.500000, 2.250000);"},
        {[&] { retiro.Insert(); },
         "select * from imovibancor(11," + fields + ",19,20,21,'REF','DOC','BEN','DE', 1.500000);"},
        {[&] { retiro.Update(); },
         "select * from umovibancor(7,11," + fields + ",19,20,21,'REF','DOC','BEN','DE', 1.500000);"},
    };
    for (const auto& c : cases) {
        // Both records are filled again for each case, so that no case depends on what the
        // previous write left in them.
        fill(deposito);
        deposito.Costo = 2.25;
        fill(retiro);
        BeginTransaction();
        // The capture starts after the transaction is opened, so the first command it holds is the
        // one sent by the write itself.
        EchoCapture echo;
        RaisedText(c.write);
        // The commands are copied before the rollback, and the error expected from the server is
        // swallowed by RaisedText because only the text sent is being checked.
        const std::vector<std::string> sent = echo.Commands();
        RollbackTransaction();
        // Must be a fatal check: reading sent[0] from an empty vector would be undefined
        // behaviour.
        ASSERT_FALSE(sent.empty()) << c.command;
        EXPECT_EQ(sent[0], c.command);
    }
}

TEST_F(BancoTest, DepositWithItsEntryMovesTheBalance)
{
    EchoCapture echo;
    // Balances are compared with this starting value, so the test does not depend on the
    // checkbook's opening amount.
    double before = Saldo();
    cMoviBanco b = Deposit(2026, 6, 15, 2000, "210101", 2000);
    ASSERT_GT(b.MoviBancoID, 0);
    EXPECT_NE(echo.Text().find("AddNew movibanco\nquery select * from imovibanco(0,0,0,'ADM',0,cast('2026-06-15' as date),"),
              std::string::npos);
    EXPECT_NE(echo.Text().find("MovimientoID === " + std::to_string(b.MoviBancoID) + "\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(Saldo(), before + 2000);

    cMoviBanco back;
    back.MoviBancoID = b.MoviBancoID;
    back.Load();
    EXPECT_EQ(back.PolizaID, b.PolizaID);
    EXPECT_EQ(back.MoviPolizaCargoID, b.MoviPolizaCargoID);
    EXPECT_STREQ(back.TipoMovimiento, "DE");
    EXPECT_STREQ(back.Fecha.TextoSQL, "2026-06-15");
    EXPECT_DOUBLE_EQ(back.Importe, 2000);
    // The entry of the movement, with the bank line first.
    MovimientosPoliza.clear();
    cPoliza p;
    // Loading the entry also fills the global lines, which is why they were cleared just above.
    // The correction further down edits these loaded lines in place.
    p.LoadByMovimiento(b.MoviBancoID);
    EXPECT_EQ(p.PolizaID, b.PolizaID);
    ASSERT_EQ(MovimientosPoliza.size(), 2u);
    EXPECT_EQ(MovimientosPoliza[0].MoviPolizaID, b.MoviPolizaCargoID);

    // Correcting the deposit: movement first, then the entry with a new amount; the balance follows the lines.
    back.SetBeneficiario("BANCO");
    back.Modified = 1;
    BeginTransaction();
    back.Update();
    // Both sides change to 2500 so that the entry stays balanced, and each line carries its own
    // Modified mark beside the entry's. The movement's Importe is still 2000 when it is saved, yet
    // the balance ends at before + 2500, because it follows the bank line.
    MovimientosPoliza[0].Cargo = 2500;
    MovimientosPoliza[0].Modified = 1;
    MovimientosPoliza[1].Abono = 2500;
    MovimientosPoliza[1].Modified = 1;
    p.Modified = 1;
    p.Update();
    CommitTransaction();
    EXPECT_DOUBLE_EQ(Saldo(), before + 2500);

    // A movement with no entry, or whose entry does not touch the checkbook's account, is refused.
    cPoliza other = Post("I", 2026, 6, 16, "SIN BANCO", {Line("110101", 10, 0), Line("210101", 0, 10)});
    struct { std::function<void(cMoviBanco&)> change; const char* message; } refusals[] = {
        {[&](cMoviBanco& x) { x.PolizaID = 0; }, "No ha especificado la poliza del movimiento"},
        {[&](cMoviBanco& x) { x.PolizaID = other.PolizaID; },
         "La poliza del depósito no carga a la cuenta de la chequera (110201)"},
        {[&](cMoviBanco& x) { x.PolizaID = b.PolizaID; }, "La poliza I-1 ya pertenece a otro movimiento bancario"},
        {[&](cMoviBanco& x) { x.ChequeraID = 77; }, "La chequera 77 no existe"},
        {[&](cMoviBanco& x) { x.SetFecha(cFecha().Set(2025, 12, 31)); },
         "La fecha 31/12/2025 es anterior al inicio de la chequera (01/01/2026)"},
        {[&](cMoviBanco& x) { x.SetFecha(cFecha().Set(2026, 7, 1)); }, "La fecha 01/07/2026 no corresponde al periodo 06/2026"},
        {[&](cMoviBanco& x) { x.Importe = -5; }, "Importe de depósito inválido: -5.00"},
    };
    for (const auto& r : refusals) {
        cMoviBanco m;
        m.SetSerie("ADM");
        m.SetFecha(cFecha().Set(2026, 6, 16));
        m.ChequeraID = 1;
        m.PeriodoID = other.PeriodoID;
        m.PolizaID = other.PolizaID;
        r.change(m);
        m.Modified = 1;
        // The expected messages are written in this source with accented letters and converted to
        // Latin-1, the encoding in which the raised text arrives.
        EXPECT_EQ(RaisedText([&] { m.Insert(); }), Latin1(r.message));
        // The refused insert leaves its transaction failed, and PostgreSQL would reject the next
        // case's commands until it is rolled back.
        RollbackTransaction();
    }
    // Nothing is sent for an unmodified record, only the progress line.
    cMoviBanco idle;
    echo.Clear();
    idle.Insert();
    EXPECT_EQ(echo.Text(), "AddNew movibanco\n");
}

// A process set written into an entry that books a bank movement goes in as ordinary lines: the checkbook
// follows them, and a set that leaves the entry no longer booking its deposit is refused at commit.
TEST_F(BancoTest, AProcessSetInABankEntryMovesTheCheckbookAndKeepsTheMovementBooked)
{
    cMoviBanco b = Deposit(2026, 6, 15, 2000, "210101", 2000);
    const double before = Saldo();
    const std::string poliza = std::to_string(b.PolizaID);
    std::string banco = chequera.Cuenta;
    // The account comes padded with spaces. They are trimmed because the value goes into SQL
    // literals here and into the expected message below.
    banco.erase(banco.find_last_not_of(' ') + 1);
    auto writeSet = [&](const std::string& cuentas, const std::string& cargos, const std::string& abonos) {
        PGconn* c = OpenConnection(true);
        // All the statements go in one PQexec, which stops at the first error and returns the
        // result of the last command it ran. A refusal raised only by the COMMIT is therefore seen
        // too, and success shows as PGRES_COMMAND_OK. SET LOCAL limits the role to this
        // transaction.
        PGresult* r = PQexec(c, ("BEGIN; SET LOCAL ROLE zelvo_owner; SELECT zmovimientosproceso(" + poliza + ", ARRAY[" +
                                 cuentas + "], ARRAY[" + cargos + "], ARRAY[" + abonos +
                                 "], ARRAY['P', 'P'], ARRAY['PROCESO', 'PROCESO']); COMMIT;")
                                    .c_str());
        std::string error = PQresultStatus(r) == PGRES_COMMAND_OK ? "" : PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        PQclear(r);
        PQfinish(c);
        return error;
    };
    EXPECT_EQ(writeSet("'" + banco + "', '210101'", "100, 0", "0, 100"), "");
    EXPECT_DOUBLE_EQ(Saldo(), before + 100);
    // The entry's own two lines plus the two of the set make 4, and none of them carries the
    // proceso flag.
    EXPECT_EQ(AdminScalar("SELECT count(*) || '/' || count(*) FILTER (WHERE proceso) FROM movipoliza WHERE polizaid = " +
                          poliza),
              "4/0");
    // This set credits the bank with 2100, exactly the 2000 of the deposit plus the 100 of the
    // first set. The bank's net in the entry would be 0, so it would no longer debit the
    // checkbook's account.
    EXPECT_EQ(writeSet("'" + banco + "', '540103'", "0, 2100", "2100, 0"),
              Latin1("La poliza del depósito no carga a la cuenta de la chequera (") + banco + ")");
    // The refused set leaves nothing behind, so only the first set's 100 counts.
    EXPECT_DOUBLE_EQ(Saldo(), before + 100);
}

TEST_F(BancoTest, ChequesTakeTheirNumberAtTheSave)
{
    EchoCapture echo;
    cMoviBancoR shown;
    shown.SetNextCheque(chequera.ChequeraID);
    EXPECT_STREQ(shown.NoDocumento, "CH-000001");
    // Showing a number must not mark the record as changed, or merely opening a cheque window
    // would leave something to save.
    EXPECT_EQ(shown.Modified, 0);
    EXPECT_EQ(echo.Commands().back(), "select * from fchequesiguiente(1);");
    shown.SetNextCheque(0); // nothing sent
    EXPECT_EQ(echo.Commands().size(), 1u);

    double before = Saldo();
    cMoviBancoR first = Cheque(2026, 7, 3, 1500, "ARRENDADORA DEL CENTRO SA");
    // The window showed CH-000001 again (peeked before the first save), the database gave it the next number.
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line(chequera.Cuenta, 0, 300);
    MovimientosPoliza[1] = Line("540104", 300, 0);
    cPoliza p = Header("E", 2026, 7, 4, "PAPELERIA");
    cMoviBancoR second;
    second.SetSerie("ADM");
    second.SetFecha(cFecha().Set(2026, 7, 4));
    second.ChequeraID = 1;
    second.SetTipoMovimiento("CH");
    // A number that is already taken by the first cheque, as a window opened earlier would still
    // show it.
    second.SetNoDocumento("CH-000001");
    BeginTransaction();
    p.Insert();
    second.PeriodoID = p.PeriodoID;
    second.PolizaID = p.PolizaID;
    second.MoviPolizaAbonoID = MovimientosPoliza[0].MoviPolizaID;
    // Modified is never assigned here. The insert is sent because the setters called above mark
    // the record, unlike the plain field assignments.
    second.Insert();
    CommitTransaction();

    cMoviBancoR back;
    back.MoviBancoID = first.MoviBancoID;
    back.Load();
    EXPECT_STREQ(back.NoDocumento, "CH-000001");
    // Cheque never sets Importe, so 0 is stored, while the balance still falls by 1500 through the
    // entry's credit to the bank.
    EXPECT_DOUBLE_EQ(back.Importe, 0);
    back.MoviBancoID = second.MoviBancoID;
    back.Load();
    EXPECT_STREQ(back.NoDocumento, "CH-000002");
    // 1500 of the first cheque plus 300 of the second.
    EXPECT_DOUBLE_EQ(Saldo(), before - 1800);
    // Re-saving a cheque keeps its number.
    back.SetBeneficiario("PAPELERIA LA ESCOLAR");
    back.Modified = 1;
    back.Update();
    back.Load();
    EXPECT_STREQ(back.NoDocumento, "CH-000002");
    EXPECT_STREQ(back.Beneficiario, "PAPELERIA LA ESCOLAR");

    // Seven-digit numbers are shown whole.
    AdminExec("UPDATE chequera SET nocheque = 1234566");
    shown.SetNextCheque(1);
    EXPECT_STREQ(shown.NoDocumento, "CH-1234567");

    // A withdrawal whose entry debits the bank is refused.
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line(chequera.Cuenta, 10, 0);
    MovimientosPoliza[1] = Line("210101", 0, 10);
    cPoliza wrong = Header("E", 2026, 7, 5, "AL REVES");
    cMoviBancoR r;
    r.SetSerie("ADM");
    r.SetFecha(cFecha().Set(2026, 7, 5));
    r.ChequeraID = 1;
    BeginTransaction();
    wrong.Insert();
    r.PeriodoID = wrong.PeriodoID;
    r.PolizaID = wrong.PolizaID;
    // The refusal happens inside the transaction opened above, so the rollback that follows also
    // removes the reversed entry.
    EXPECT_EQ(RaisedText([&] { r.Insert(); }),
              Latin1("La poliza del retiro no abona a la cuenta de la chequera (110201)"));
    RollbackTransaction();
}

TEST_F(BancoTest, TwoConnectionsIssuingChequesAtOnceNeverShareANumber)
{
    std::string periodo = Scalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 9");
    const int perConnection = 30;
    std::vector<std::string> errors;
    std::mutex m;
    // A starting gate: each thread counts itself in once connected and spins until both are there,
    // so that the two loops really overlap instead of running one after the other.
    std::atomic<int> ready{0};
    auto worker = [&](int w) {
        PGconn* c = OpenConnection(false);
        PQclear(PQexec(c, "SET client_encoding = 'UTF8'"));
        ++ready;
        while (ready < 2) std::this_thread::yield();
        for (int i = 0; i < perConnection; ++i) {
            auto exec = [&](const std::string& sql) {
                PGresult* r = PQexec(c, sql.c_str());
                std::string v;
                if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) v = PQgetvalue(r, 0, 0);
                else if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
                    // Both threads add to this list, so the lock is needed. The check after the
                    // joins reads it without a lock because no worker is left by then.
                    std::lock_guard<std::mutex> g(m);
                    errors.push_back(PQresultErrorMessage(r));
                }
                PQclear(r);
                return v;
            };
            // Read before BEGIN and without reserving anything, so both connections can see the
            // same number. It is still sent as the document number below, and the insert has to
            // replace it when it is taken.
            std::string shown = exec("SELECT fchequesiguiente(1)");
            exec("BEGIN");
            std::string id = exec("SELECT ipoliza(1, 'ADM', " + periodo + ", '2026-09-10', 'E', 1, 1, 'P', 'CHEQUE " +
                                  std::to_string(w) + "')");
            std::string bank = exec("SELECT imovipoliza(1, 0, " + id + ", '110201', 0, 25, '', '', 0)");
            exec("SELECT imovipoliza(1, 0, " + id + ", '540106', 25, 0, '', '', 0)");
            exec("SELECT imovibancor(0,0,0,'ADM',0,cast('2026-09-10' as date)," + periodo + "," + id + ",1,0," + bank +
                 ",'','CH-" + shown + "','PROVEEDOR','CH', 0)");
            exec("COMMIT");
        }
        PQfinish(c);
    };
    std::thread t0(worker, 0), t1(worker, 1);
    t0.join();
    t1.join();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    // Four figures in one string: 60 cheques, 60 different document numbers, and a range from 1 to
    // 60. Together they show that no number was repeated and none was skipped.
    EXPECT_EQ(Scalar("SELECT count(*) || ' ' || count(DISTINCT nodocumento) || ' ' || min(nocheque) || ' ' || "
                     "max(nocheque) FROM movibanco WHERE tipomovimiento = 'CH'"),
              "60 60 1 60");
    EXPECT_EQ(Scalar("SELECT nocheque FROM chequera WHERE chequeraid = 1"), "60");
    // 60 cheques of 25 take 1500 from the opening 250000, leaving 248500. A lost update between
    // the two connections would leave more.
    EXPECT_DOUBLE_EQ(Saldo(), 250000 - 60 * 25);
}

TEST_F(BancoTest, CancellationReversesAndReconciliationKeepsItsBalance)
{
    double before = Saldo();
    cMoviBanco dep = Deposit(2026, 10, 2, 800);
    cMoviBancoR chq = Cheque(2026, 10, 3, 300, "PROVEEDOR");
    // 800 in and 300 out. This call also reloads chequera, which the next line relies on for the
    // reconciled balance; neither movement is reconciled yet, so that one has not moved.
    EXPECT_DOUBLE_EQ(Saldo(), before + 500);
    EXPECT_DOUBLE_EQ(chequera.SaldoConciliado, before);

    EchoCapture echo;
    SetMoviBancoConciliado(dep.MoviBancoID, 1);
    EXPECT_EQ(echo.Commands().back(), "select * from uconciliado(" + std::to_string(dep.MoviBancoID) + ",1);");
    // Called only to reload chequera. Of the two movements just the deposit is marked, so the
    // reconciled balance rises by 800 and leaves the cheque's 300 out.
    Saldo();
    EXPECT_DOUBLE_EQ(chequera.SaldoConciliado, before + 800);
    // A reconciled movement is neither cancelled nor changed.
    EXPECT_EQ(RaisedText([&] { CancelMoviBanco(dep.MoviBancoID); }),
              Latin1(("El movimiento " + std::to_string(dep.MoviBancoID) + " está conciliado, no puede cancelarse").c_str()));
    RollbackTransaction();
    SetMoviBancoConciliado(dep.MoviBancoID, 0);
    Saldo();
    EXPECT_DOUBLE_EQ(chequera.SaldoConciliado, before);

    // Cancelling the cheque reverses its entry; the balance is back and the cheque number stays used.
    echo.Clear();
    CancelMoviBanco(chq.MoviBancoID);
    EXPECT_EQ(echo.Text(), "query select * from pcancelamovibanco(" + std::to_string(chq.MoviBancoID) +
                               ");\nMovimiento Cancelado\n");
    EXPECT_DOUBLE_EQ(Saldo(), before + 800);
    EXPECT_EQ(chequera.NoCheque, 1);
    cMoviBanco back;
    back.MoviBancoID = chq.MoviBancoID;
    back.Load();
    // After a cancellation Dato13 is 1 and Dato14 holds the id of the reversing entry, which the
    // next query uses beside the original entry's id.
    EXPECT_EQ(back.Dato13, 1);
    EXPECT_GT(back.Dato14, 0);
    // The cheque's entry credited the bank with 300 and its reversal has to undo exactly that, so
    // the bank lines of the two entries add up to zero.
    EXPECT_EQ(Scalar("SELECT sum(cargo) - sum(abono) FROM movipoliza WHERE cuenta = '110201' AND polizaid IN (" +
                     std::to_string(chq.PolizaID) + "," + std::to_string(back.Dato14) + ")"),
              "0.00");
    // Not twice; not reconciled; not through the plain entry cancellation; not in a closed period.
    struct { std::function<void()> act; std::string message; } refusals[] = {
        {[&] { CancelMoviBanco(chq.MoviBancoID); }, "El movimiento " + std::to_string(chq.MoviBancoID) + " ya está cancelado"},
        {[&] { SetMoviBancoConciliado(chq.MoviBancoID, 1); },
         "El movimiento " + std::to_string(chq.MoviBancoID) + " está cancelado, no puede conciliarse"},
        {[&] { CancelPoliza("ADM", dep.PolizaID); },
         "No se realizo la cancelación de la poliza !!!\nLa poliza pertenece a un movimiento bancario: cancele el movimiento"},
        {[&] { RunQuery("select * from pcierraperiodo(%i, %i, %i, '%s');", 1, 2026, 10, "ADM");
               CancelMoviBanco(dep.MoviBancoID); },
         "El periodo 10/2026 de la poliza del movimiento está cerrado, no puede cancelarse"},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(RaisedText(r.act), Latin1(r.message.c_str()));
        RollbackTransaction();
    }
    // Ids below 1 send nothing at all.
    echo.Clear();
    CancelMoviBanco(0);
    SetMoviBancoConciliado(0, 1);
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(TransactionDepth, 0);
}

// The entry of a reconciled movement is kept from the journal as the treasury window keeps the movement; once
// un-reconciled it can be changed again. A journal edit sent while a reconciliation is open waits for it.
TEST_F(BancoTest, AReconciledMovementsEntryIsKeptFromTheJournal)
{
    cMoviBanco dep = Deposit(2026, 6, 15, 1000, "210101", 1000);
    const std::string id = std::to_string(dep.MoviBancoID), poliza = std::to_string(dep.PolizaID);
    const std::string bank = std::to_string(dep.MoviPolizaCargoID);
    // The deposit's entry has just two lines, so the one that is not the bank line is the
    // counterpart.
    const std::string other =
        Scalar("SELECT movipolizaid FROM movipoliza WHERE polizaid = " + poliza + " AND movipolizaid <> " + bank);
    const std::string junio = Scalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 6");
    const std::string julio = Scalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 7");
    const std::string numero = Scalar("SELECT numero FROM poliza WHERE polizaid = " + poliza);
    std::string cuenta = chequera.Cuenta;
    cuenta.erase(cuenta.find_last_not_of(' ') + 1);
    const auto line = [&](const std::string& movi, const char* cargo, const char* abono, const std::string& c) {
        return "SELECT umovipoliza(" + movi + ", 1, " + junio + ", " + poliza + ", '" + c + "', " + cargo + ", " +
               abono + ", '', '', 0)";
    };
    const std::string refused =
        "ERROR: " + Latin1(("El movimiento " + id + " está conciliado, no puede modificarse").c_str());
    // Puts the entry's date, period and the amounts of all its lines, in id order, into one
    // string. A single comparison before and after then shows whether any of the refused edits
    // changed something.
    const std::string entry = "SELECT format('%s %s %s', z.fecha, z.periodoid, (SELECT string_agg(m.cargo || '/' || "
                              "m.abono, ' ' ORDER BY m.movipolizaid) FROM movipoliza m WHERE m.polizaid = z.polizaid)) "
                              "FROM poliza z WHERE z.polizaid = " + poliza;

    SetMoviBancoConciliado(dep.MoviBancoID, 1);
    Saldo();
    const double reconciled = chequera.SaldoConciliado;
    const std::string before = Scalar(entry);
    struct
    {
        const char* what;
        std::string sql;
    } edits[] = {
        {"the bank line's amount", line(bank, "100", "0", cuenta)},
        {"a line added", "SELECT imovipoliza(1, " + junio + ", " + poliza + ", '" + cuenta + "', 5, 0, '', '', 0)"},
        {"a line deleted", "SELECT dmovipoliza(" + other + ")"},
        {"the date, into another month", "SELECT upoliza(" + poliza + ", 1, 'ADM', " + julio + ", '15/07/2026', 'I', " +
                                              numero + ", " + numero + ", 'P', 'DEPOSITO BANCARIO', 'ADM')"},
    };
    PGconn* c = OpenConnection();
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        // BEGIN and the edit travel in one call, and the edit itself must fail, not a later
        // commit. The ROLLBACK then frees the connection for the next edit, since a failed
        // transaction accepts nothing else.
        EXPECT_EQ(ExecOn(c, "BEGIN; " + e.sql), refused);
        ExecOn(c, "ROLLBACK");
    }
    EXPECT_EQ(Scalar(entry), before);
    Saldo();
    EXPECT_DOUBLE_EQ(chequera.SaldoConciliado, reconciled);

    // Un-reconciled, the entry is the journal's again.
    SetMoviBancoConciliado(dep.MoviBancoID, 0);
    // Both lines go to 400 in one transaction, so the entry is balanced again when it is
    // committed. The value returned is that of the last statement, the id of the counterpart line.
    EXPECT_EQ(ExecOn(c, "BEGIN; " + line(bank, "400", "0", cuenta) + "; " + line(other, "0", "400", "210101")), other);
    EXPECT_EQ(ExecOn(c, "COMMIT"), "");
    // Its date is the movement's, whatever the journal sends: only the treasury window moves both.
    const std::string tipoNumero = Scalar("SELECT tipo || '-' || numero FROM poliza WHERE polizaid = " + poliza);
    const struct
    {
        const char* what;
        std::string periodo, fecha;
        bool refusedToo;
    } dates[] = {{"into another month", julio, "15/07/2026", true},
                 {"another day of its month", junio, "20/06/2026", true},
                 {"its own day, a new concept", junio, "15/06/2026", false}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.what);
        const std::string sent = "SELECT upoliza(" + poliza + ", 1, 'ADM', " + d.periodo + ", '" + d.fecha + "', 'I', " +
                                 numero + ", " + numero + ", 'P', 'DEPOSITO BANCARIO CORREGIDO', 'ADM')";
        // An accepted edit returns the entry's id, a refused one the error text. Both are rolled
        // back, so the new concept is not kept and each case starts from the same entry.
        EXPECT_EQ(ExecOn(c, "BEGIN; " + sent),
                  d.refusedToo ? "ERROR: " + Latin1(("La poliza " + tipoNumero +
                                                     " es de un movimiento bancario: su fecha se cambia en el "
                                                     "movimiento").c_str())
                               : poliza);
        ExecOn(c, "ROLLBACK");
    }
    EXPECT_EQ(Scalar("SELECT fecha FROM movibanco WHERE movibancoid = " + id), "2026-06-15");

    // A reconciliation held open: the edit waits for its lock on the movement, then sees the mark.
    PGconn* second = OpenConnection();
    // The mark is set but not committed, so the connection keeps its lock on the movement while
    // the other one tries its edit.
    ASSERT_EQ(ExecOn(c, "BEGIN; SELECT uconciliado(" + id + ", 1)"), id);
    std::string edited;
    // The edit blocks until the lock is released, so it needs a thread of its own; this thread has
    // to remain free to see the wait and then commit. The result is read only after the join.
    std::thread t([&] { edited = ExecOn(second, "BEGIN; " + line(bank, "300", "0", cuenta)); });
    EXPECT_TRUE(WaitsOnLock(second));
    EXPECT_EQ(ExecOn(c, "COMMIT"), "");
    t.join();
    EXPECT_EQ(edited, refused);
    ExecOn(second, "ROLLBACK");
    PQfinish(second);
    PQfinish(c);
    Saldo();
    // The reconciled figure was taken with the deposit at 1000. It was lowered to 400 while
    // un-reconciled and then marked again, so the balance is 600 less; the refused edit to 300
    // does not count.
    EXPECT_DOUBLE_EQ(chequera.SaldoConciliado, reconciled - 600);
}

TEST_F(BancoTest, TransactionStampNeedsTheModifiedByte)
{
    EchoCapture echo;
    // The last argument selects the cash desk's way of saving, which must send imovibancoabono
    // instead of imovibanco. The counterpart is account 110101 in place of the default.
    cMoviBanco dep = Deposit(2026, 11, 4, 120, "110101", 120, true); // the cash desk's deposit of its cash
    EXPECT_NE(echo.Text().find("query select * from imovibancoabono(0,0,0,'ADM',0,cast('2026-11-04' as date),"),
              std::string::npos);
    EXPECT_DOUBLE_EQ(Saldo(), 250120);
    echo.Clear();
    cMoviBanco stamp;
    stamp.MoviBancoID = dep.MoviBancoID;
    // A plain assignment does not set Modified, so the first call below has nothing to send.
    stamp.TransaccionID = 4711;
    stamp.UpdateTransaccionID(); // not modified: nothing sent
    EXPECT_EQ(echo.Text(), "");
    stamp.Modified = 1;
    stamp.UpdateTransaccionID();
    EXPECT_EQ(echo.Commands()[0], "select * from umovibancotransaccionid(" + std::to_string(dep.MoviBancoID) + ",4711);");
    cMoviBanco back;
    back.MoviBancoID = dep.MoviBancoID;
    back.Load();
    EXPECT_EQ(back.TransaccionID, 4711);
    // A withdrawal's select fills only its twenty columns.
    cMoviBancoR r;
    // The deposit's id is loaded on purpose through the withdrawal class: the columns both share,
    // such as the entry and the type, must still arrive.
    r.MoviBancoID = dep.MoviBancoID;
    r.Load();
    EXPECT_EQ(r.PolizaID, dep.PolizaID);
    EXPECT_STREQ(r.TipoMovimiento, "DE");
}

// Two workstations moving one checkbook at the same moment: the second waits for the first's lock on the
// checkbook, then its balances count both movements, whatever the first did (a cheque locks it early) and
// whatever the second does.
TEST_F(BancoTest, TwoMovementsOnOneCheckbookAtOnceBothStayInItsBalance)
{
    const std::string periodo = Scalar("SELECT periodoid FROM periodo WHERE ejercicio = 2026 AND periodo = 8");
    auto movement = [&](const char* tipo, double amount) {
        // The type and the amount are captured by value because they are parameters that end with
        // this call, while the period outlives the lambdas and can be held by reference. The id
        // argument is ignored, as these movements need no stored deposit.
        return [&periodo, tipo, amount](PGconn* c, int) { return OpenMovement(c, periodo, tipo, amount); };
    };
    struct Case
    {
        const char* what;
        const char* first; // the movement held open
        double firstAmount;
        double stored;     // a deposit stored before, for the second to work on (0: none)
        std::function<std::string(PGconn*, int)> second;
        double moves;      // what the second moves the current balance by
    } cases[] = {
        {"two deposits", "DE", 100, 0, movement("DE", 250), 250},
        {"a cheque, then a deposit", "CH", 40, 0, movement("DE", 250), 250},
        {"a deposit, then a transfer out", "DE", 100, 0, movement("TR", 60), -60},
        {"a deposit, then a reconciliation", "DE", 100, 75,
         [](PGconn* c, int id) { return ExecOn(c, "BEGIN; SELECT uconciliado(" + std::to_string(id) + ", 1)"); }, 0},
        {"a deposit, then a cancellation", "DE", 100, 30,
         [](PGconn* c, int id) { return ExecOn(c, "BEGIN; SELECT pcancelamovibanco(" + std::to_string(id) + ")"); },
         -30},
    };
    {
        // The month's first entries of each type stock its number pools, so that numbering makes nobody wait.
        PGconn* c = OpenConnection();
        for (const char* tipo : {"DE", "TR"}) {
            ASSERT_EQ(OpenMovement(c, periodo, tipo, 1), "");
            ASSERT_EQ(ExecOn(c, "COMMIT"), "");
        }
        PQfinish(c);
    }
    const std::string kept = "SELECT q.saldoactual || ' ' || q.saldoconciliado FROM chequera q WHERE q.chequeraid = 1";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The stored deposit is saved before the starting balance is read, so it is already part
        // of it. Cancelling the stored 30 therefore counts as -30 in its case, and reconciling the
        // stored 75 as 0.
        const int id = k.stored > 0 ? Deposit(2026, 8, 3, k.stored).MoviBancoID : 0;
        const double before = Saldo();
        PGconn* first = OpenConnection();
        PGconn* second = OpenConnection();
        ASSERT_EQ(OpenMovement(first, periodo, k.first, k.firstAmount), "");
        std::string secondError;
        std::thread t([&] { secondError = k.second(second, id); });
        // Shows that the second really is held up by the first. Without this check the case could
        // pass with the two simply running one after the other.
        EXPECT_TRUE(WaitsOnLock(second));
        EXPECT_EQ(ExecOn(first, "COMMIT"), "");
        t.join();
        // Success can be an empty string or the value of a SELECT, depending on the case, so only
        // the ERROR prefix is tested.
        EXPECT_EQ(secondError.rfind("ERROR", 0), std::string::npos) << secondError;
        EXPECT_EQ(ExecOn(second, "COMMIT"), "");
        PQfinish(first);
        PQfinish(second);
        // Only a deposit held by the first adds; a cheque subtracts. For the cheque of 40 followed
        // by the deposit of 250 the balance must end 210 higher. The conversion to std::string
        // makes this compare the text, not two pointers.
        EXPECT_DOUBLE_EQ(Saldo(), before + (k.first == std::string("DE") ? k.firstAmount : -k.firstAmount) + k.moves);
        // Compares the two balances kept on the checkbook with the ones zsaldoschequera returns.
        // This also covers the reconciled balance, which the current balance alone would not show
        // in the reconciliation case.
        EXPECT_EQ(Scalar(kept), Scalar("SELECT s.actual || ' ' || s.conciliado FROM zsaldoschequera(1) s"));
    }

    // Many at once: every movement counts and none of the two waits on the other for ever.
    const double before = Saldo();
    const int perConnection = 20;
    double moved = 0;
    std::vector<std::string> errors;
    std::mutex m;
    std::atomic<int> ready{0};
    auto worker = [&](int) {
        PGconn* c = OpenConnection();
        ++ready;
        while (ready < 2) std::this_thread::yield();
        for (int i = 0; i < perConnection; ++i) {
            // Every third movement is a transfer out: for i from 0 to 19 that is 2, 5, 8, 11, 14
            // and 17, so 6 transfers and 14 deposits for each connection.
            const bool out = i % 3 == 2;
            std::string e = OpenMovement(c, periodo, out ? "TR" : "DE", out ? 4 : 10);
            // With no error so far, e becomes the result of the COMMIT, which is empty on success.
            // Otherwise the comma expression rolls back, so the connection can go on, and keeps
            // the original error.
            e = e.empty() ? ExecOn(c, "COMMIT") : (ExecOn(c, "ROLLBACK"), e);
            std::lock_guard<std::mutex> g(m);
            // Only committed movements are added, under the lock because both threads share the
            // total. The balance can thus be checked against what was really stored.
            if (e.empty()) moved += out ? -4 : 10;
            else errors.push_back(e);
        }
        PQfinish(c);
    };
    std::thread t0(worker, 0), t1(worker, 1);
    t0.join();
    t1.join();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    EXPECT_DOUBLE_EQ(Saldo(), before + moved);
    // Each connection nets 14 * 10 - 6 * 4 = 116, so 232 for the two. The check before it would
    // also hold if some movements had failed; this one requires that all 40 were committed.
    EXPECT_DOUBLE_EQ(moved, 2 * (14 * 10 - 6 * 4));
}
