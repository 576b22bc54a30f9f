// Authorisation codes: issued by the database, used once, also when two workstations try at the same moment.
#include <gtest/gtest.h>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/cAutorizacion.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

namespace {

// Takes authorisation codes through their whole life against a test database: a record is filled,
// checked and inserted, read back with the code the database generated, then marked as used with
// two references. The fixture's helper does the issuing, so each database test starts from a
// stored code. The contention tests bypass the record and send the same SQL over separate
// connections, because overlapping uses need a transaction each. An already used code and an
// unknown id are both refused with the one text below, whose accented letter is a single Latin-1
// byte.
const char* const kRefused = "No existe clave de autorizaci\xF3n o ya fue utilizada, Verifique !!!";
} // namespace

class AutorizacionTest : public DbTest
{
protected:
    // Returns a record that already holds its database id and code. Insert supplies the id that
    // Load needs, so their order matters.
    cAutorizacion Issue(const char* motivo = "BONIFICACION MORA")
    {
        cAutorizacion a;
        a.Clear();
        a.SetFecha(cFecha().Set(2026, 12, 14));
        a.SetSerie("ADM");
        a.BonificacionNormal = 120.5;
        a.BonificacionMoratorio = 35.25;
        a.SetMotivo(motivo);
        // The code goes out empty, which leaves the database to choose it.
        a.ClearClave();
        // Throws while the serie or the motivo is empty, so a bad argument stops here, before
        // anything is sent.
        a.Validate();
        a.Insert();
        a.Load(); // the code the database made up
        return a;
    }
};

// Needs no database: it checks the record alone, including which message wins when both texts are
// missing.
TEST(AutorizacionRecord, ClearValidateAndClearClave)
{
    cAutorizacion a;
    EXPECT_EQ(a.NotFound, 1); // a cleared record is issued by an insert
    EXPECT_STREQ(a.Fecha.Texto, "01/01/1900");
    EXPECT_EQ(RaisedText([&] { a.Validate(); }), "No ha especificado la serie"); // both empty: serie first
    a.SetSerie("ADM");
    EXPECT_EQ(RaisedText([&] { a.Validate(); }), "No ha especificado el motivo");
    // Zeroed so that the next check shows whether ClearClave itself raises the flag.
    a.Modified = 0;
    a.ClearClave(); // already empty: nothing changes
    EXPECT_EQ(a.Modified, 0);
    // Writes straight into the buffer, so the 1 expected in Modified below can come only from
    // ClearClave.
    CopyBounded(a.Clave, "ABC");
    a.ClearClave();
    EXPECT_STREQ(a.Clave, "");
    EXPECT_EQ(a.Modified, 1);
}

TEST_F(AutorizacionTest, IssuedWithAnUnguessableCodeAndUsedOnce)
{
    EchoCapture echo;
    cAutorizacion a = Issue();
    ASSERT_GT(a.AutorizacionID, 0);
    std::vector<std::string> commands = echo.Commands();
    // Stops the test here if a command is missing, since the next lines index the first two.
    ASSERT_GE(commands.size(), 2u);
    // The date travels as dd/mm/yyyy although it was set as year, month, day, and amounts carry
    // six decimals: 120.5 becomes 120.500000.
    EXPECT_EQ(commands[0], "select * from iautorizacion(0, 'ADM', '14/12/2026', 120.500000, 35.250000, 0, "
                           "'BONIFICACION MORA', 0, 0);");
    EXPECT_EQ(commands[1], "SELECT * FROM sautorizacion(" + std::to_string(a.AutorizacionID) + ");");
    std::string code = a.Clave;
    EXPECT_EQ(code.size(), 10u);
    EXPECT_EQ(code.find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ"), std::string::npos) << code;
    EXPECT_EQ(a.Utilizada, 0);
    EXPECT_DOUBLE_EQ(a.BonificacionNormal, 120.50);
    EXPECT_DOUBLE_EQ(a.BonificacionMoratorio, 35.25);
    EXPECT_STREQ(a.Fecha.TextoSQL, "2026-12-14");

    // The prompt finds the code as the teller types it, and uses it once.
    RunQuery("SELECT * from sautorizacion('%s');", (" " + code + " ").c_str());
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(ResultInt(0, 0), a.AutorizacionID);
    // A fresh record with just the id and the two references is enough; the code itself is not
    // sent again.
    cAutorizacion use;
    use.AutorizacionID = a.AutorizacionID;
    use.Referencia2 = 5;
    use.Referencia = 880;
    use.UpdateEstatus(); // sent although nothing was modified
    EXPECT_EQ(echo.Commands().back(), "select * from uautorizacionestatus(" + std::to_string(a.AutorizacionID) + ", 5, 880);");
    cAutorizacion used;
    used.AutorizacionID = a.AutorizacionID;
    used.Load();
    EXPECT_EQ(used.Utilizada, 1);
    EXPECT_EQ(used.Referencia2, 5);
    EXPECT_EQ(used.Referencia, 880);

    // The same record is sent a second time. Each refusal is rolled back before the next command,
    // because PostgreSQL rejects further commands in a failed transaction.
    EXPECT_EQ(RaisedText([&] { use.UpdateEstatus(); }), kRefused);
    RollbackTransaction();
    cAutorizacion unknown;
    // An id that was not issued gets the same text as a used code, so a caller cannot tell the two
    // cases apart.
    unknown.AutorizacionID = 999999;
    EXPECT_EQ(RaisedText([&] { unknown.UpdateEstatus(); }), kRefused);
    RollbackTransaction();
}

// Shows that the second use waits for the first and is then refused, instead of overwriting its
// references.
TEST_F(AutorizacionTest, TwoWorkstationsUsingOneCodeAtTheSameMoment)
{
    cAutorizacion a = Issue();
    std::string use = "select * from uautorizacionestatus(" + std::to_string(a.AutorizacionID) + ", ";
    PGconn* first = OpenConnection();
    PGconn* second = OpenConnection();
    ASSERT_TRUE(RunOn(first, "BEGIN").ok);
    ASSERT_TRUE(RunOn(first, use + "11, 1)").ok); // not committed yet
    // Written by the thread and read only after join, so it needs no lock of its own.
    SqlOutcome other;
    std::thread t([&] { other = RunOn(second, use + "22, 2)"); });
    // Checked before the commit: without it the second use might start late, and the test would
    // cover only one use after another.
    EXPECT_TRUE(WaitsOnLock(second)); // the second use is under way at the same time
    // Ends the first transaction and releases its lock; the waiting use then finds the code taken.
    ASSERT_TRUE(RunOn(first, "COMMIT").ok);
    t.join();
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.text, kRefused);
    cAutorizacion back;
    back.AutorizacionID = a.AutorizacionID;
    back.Load();
    EXPECT_EQ(back.Referencia2, 11); // the first use stands
    PQfinish(first);
    PQfinish(second);

    // Many workstations at once: exactly one of them uses the code.
    cAutorizacion b = Issue("RETIRO SIN FONDO");
    std::string useB = "select * from uautorizacionestatus(" + std::to_string(b.AutorizacionID) + ", ";
    std::vector<PGconn*> conns;
    // One connection per thread, since libpq does not allow two threads to use the same connection
    // at once.
    for (int i = 0; i < 8; ++i) conns.push_back(OpenConnection());
    // Sized before the threads start, so each writes its own element and the vector never
    // reallocates under them.
    std::vector<SqlOutcome> outcomes(conns.size());
    std::vector<std::thread> threads;
    // The index is captured by value; by reference, a thread could read it after the loop had
    // moved on.
    for (size_t i = 0; i < conns.size(); ++i)
        threads.emplace_back([&, i] { outcomes[i] = RunOn(conns[i], useB + std::to_string(i) + ", 0)"); });
    for (auto& th : threads) th.join();
    int used = 0;
    for (const SqlOutcome& o : outcomes) used += o.ok ? 1 : 0;
    EXPECT_EQ(used, 1);
    for (PGconn* c : conns) PQfinish(c);
}

TEST_F(AutorizacionTest, CodesAreUniqueAndDatesParsedDayFirst)
{
    std::set<std::string> codes;
    // The set drops duplicates, so a single repeated code would leave fewer than 200 entries.
    for (int i = 0; i < 200; ++i) codes.insert(Issue().Clave);
    EXPECT_EQ(codes.size(), 200u);

    // A date of 00/00/0000 goes as one blank and is stored as no date; the day comes first.
    EchoCapture echo;
    cAutorizacion a;
    a.Fecha.Parse("");
    a.SetSerie("ADM");
    a.SetMotivo("SIN FECHA");
    a.Insert();
    EXPECT_NE(echo.Commands().back().find("'ADM', ' ', "), std::string::npos);
    a.Load();
    EXPECT_STREQ(a.Fecha.Texto, "00/00/0000");
    cAutorizacion b;
    // The date a cleared record holds is still sent as a real date; only the empty one goes as a
    // blank.
    b.SetFecha(cFecha().Set(1900, 1, 1));
    b.SetSerie("ADM");
    b.SetMotivo("FECHA INICIAL");
    b.Insert();
    EXPECT_NE(echo.Commands().back().find("'01/01/1900'"), std::string::npos);
    // Sent as 14/03/2026, where 14 cannot be a month, so reading it back as 14 March confirms
    // day-first parsing.
    b.SetFecha(cFecha().Set(2026, 3, 14));
    b.Modified = 1;
    // The same record is inserted again. Load then returns the new date, so the id now points to
    // the second row.
    b.Insert();
    b.Load();
    EXPECT_STREQ(b.Fecha.TextoSQL, "2026-03-14");

    // The database refuses what the record would not send.
    EXPECT_EQ(RaisedText([] { RunQuery("select * from iautorizacion(0, '%s', '%s', 0, 0, 0, '%s', 0, 0);", "", " ", "X"); }),
              "No ha especificado la serie");
    // The eighth argument is the used flag; serie and motivo are filled so that this check is the
    // one that answers.
    EXPECT_EQ(RaisedText([] { RunQuery("select * from iautorizacion(0, '%s', '%s', 0, 0, 0, '%s', 1, 0);", "ADM", " ", "X"); }),
              Latin1("Una autorización nueva no puede estar utilizada"));
}
