// cInhabil against the database, and the record conventions it shares with every entity.
#include <gtest/gtest.h>
#include <string>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cInhabil.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

class cInhabilTest : public DbTest
{
};

TEST(cInhabilRecord, ValidateMessagesInOrder)
{
    cInhabil d;
    try { d.Validate(); FAIL(); } catch (const ZelvoError& e) { EXPECT_EQ(e.Text(), "No ha especificado la Sucursal"); }
    d.SucursalID = 1;
    try { d.Validate(); FAIL(); } catch (const ZelvoError& e) { EXPECT_EQ(e.Text(), "No ha especificado el Concepto"); }
    d.SetConcepto("X");
    EXPECT_TRUE(d.Validate());
}

TEST(cInhabilRecord, SettersMarkModifiedOnlyOnChange)
{
    cInhabil d;
    EXPECT_EQ(d.Modified, 0);
    EXPECT_EQ(d.NotFound, 0);
    EXPECT_STREQ(d.Fecha.TextoSQL, "1900-01-01");
    d.SetConcepto("");
    EXPECT_EQ(d.Modified, 0);
    d.SetConcepto("NAVIDAD");
    EXPECT_EQ(d.Modified, 1);
    d.Modified = 0;
    d.SetConcepto("NAVIDAD");
    EXPECT_EQ(d.Modified, 0);
    d.SetFecha(cFecha().Set(1900, 1, 1));
    EXPECT_EQ(d.Modified, 0);
    d.SetFecha(cFecha().Set(2026, 12, 25));
    EXPECT_EQ(d.Modified, 1);
    // An invalid date always counts as a change, even when both are empty.
    cFecha empty;
    empty.Parse("");
    d.SetFecha(empty);
    d.Modified = 0;
    d.SetFecha(empty);
    EXPECT_EQ(d.Modified, 1);
    // A reason longer than the field is cut to 29 bytes, never overflowing.
    std::string longText(80, 'A');
    d.SetConcepto(longText.c_str());
    EXPECT_EQ(std::string(d.Concepto), std::string(29, 'A'));
    cInhabil copy;
    copy.CopyFrom(d);
    EXPECT_STREQ(copy.Concepto, d.Concepto);
    EXPECT_EQ(copy.Modified, 1);
}

TEST_F(cInhabilTest, InsertLoadUpdateDelete)
{
    EchoCapture echo;
    cInhabil d;
    d.SucursalID = 1;
    d.SetFecha(cFecha().Set(2030, 6, 15));
    d.SetConcepto("INVENTARIO ANUAL");
    d.Insert();
    ASSERT_GT(d.InhabilID, 0);
    EXPECT_EQ(d.Modified, 0);
    EXPECT_EQ(d.NotFound, 0);
    EXPECT_EQ(echo.Commands().back(), "select iinhabil(1,'2030-06-15','INVENTARIO ANUAL');");

    cInhabil back;
    back.InhabilID = d.InhabilID;
    back.Load();
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_EQ(back.SucursalID, 1);
    EXPECT_STREQ(back.Fecha.Texto, "15/06/2030");
    EXPECT_STREQ(back.Concepto, "INVENTARIO ANUAL");
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM sinhabil(" + std::to_string(d.InhabilID) + ");");

    back.SetConcepto("CIERRE");
    back.SetFecha(cFecha().Set(2030, 6, 16));
    back.Update();
    EXPECT_EQ(echo.Commands().back(),
              "select uinhabil(" + std::to_string(d.InhabilID) + ", 1, '2030-06-16', 'CIERRE');");
    cInhabil again;
    again.InhabilID = d.InhabilID;
    again.Load();
    EXPECT_STREQ(again.Concepto, "CIERRE");
    EXPECT_STREQ(again.Fecha.TextoSQL, "2030-06-16");

    again.Delete();
    EXPECT_EQ(echo.Commands().back(), "SELECT * from dinhabil(" + std::to_string(d.InhabilID) + ");");
    cInhabil gone;
    gone.InhabilID = d.InhabilID;
    gone.SetConcepto("SIGUE AQUI");
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);
    EXPECT_STREQ(gone.Concepto, "SIGUE AQUI"); // other fields keep their values
}

TEST_F(cInhabilTest, OperationsThatSendNothing)
{
    EchoCapture echo;
    cInhabil d;
    d.NotFound = 1;
    d.Insert(); // not modified: nothing sent, nothing validated
    EXPECT_EQ(d.NotFound, 1);
    d.Load(); // id 0
    d.Delete();
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(d.NotFound, 1);
}

TEST_F(cInhabilTest, NeverSetDateIsStoredAs1900)
{
    cInhabil d;
    d.SucursalID = 1;
    d.SetConcepto("SIN FECHA");
    d.Insert();
    cInhabil back;
    back.InhabilID = d.InhabilID;
    back.Load();
    EXPECT_STREQ(back.Fecha.TextoSQL, "1900-01-01");
}

TEST_F(cInhabilTest, DeleteInsideAnOpenTransactionOnlyLowersTheDepth)
{
    cInhabil d;
    d.SucursalID = 1;
    d.SetFecha(cFecha().Set(2030, 7, 15));
    d.SetConcepto("BORRAR");
    d.Insert();
    BeginTransaction();
    d.Delete();
    EXPECT_EQ(TransactionDepth, 1);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_INTRANS);
    RollbackTransaction();
    cInhabil back;
    back.InhabilID = d.InhabilID;
    back.Load();
    EXPECT_EQ(back.NotFound, 0); // the rollback undid the delete
}

TEST_F(cInhabilTest, AFailedSelectRaisesInsteadOfReadingAsNotFound)
{
    cInhabil d;
    d.InhabilID = 1;
    PQfinish(SessionConnection);
    SessionConnection = PQconnectStart("host=/nonexistent");
    EXPECT_THROW(d.Load(), ZelvoError);
    EXPECT_EQ(d.NotFound, 0);
}

TEST_F(cInhabilTest, TheDatabaseRefusesBadDays)
{
    struct { int branch; const char *date, *reason, *message; } cases[] = {
        {0, "2030-01-14", "X", "No ha especificado la Sucursal"},
        {1, "2030-01-14", " ", "No ha especificado el Concepto"},
        {1, "2030-02-30", "X", "Fecha inválida: 2030-02-30"},
        {1, "0000-00-00", "X", "No ha especificado la Fecha"},
        {1, "2026-12-25", "X", "El día 25/12/2026 ya está registrado como inhábil"},
    };
    for (const auto& c : cases) {
        try {
            RunQuery("select iinhabil(%i,'%s','%s');", c.branch, c.date, c.reason);
            ADD_FAILURE() << c.date;
        } catch (const ZelvoError& e) {
            EXPECT_EQ(e.Text(), Latin1(c.message)) << c.date;
        }
    }
}

// The catalogue's select: NULL and ids below 1 list every day of every branch in id order; an id lists its day.
TEST_F(cInhabilTest, TheSelectOfNullListsEveryDayInIdOrder)
{
    const std::string all = AdminScalar("SELECT string_agg(inhabilid::text, ',' ORDER BY inhabilid) FROM inhabil");
    ASSERT_FALSE(all.empty()) << "the demo has days";
    for (const char* argument : {"null", "0", "-1"}) {
        RunCommand(std::string("select * from sinhabil(") + argument + ");", Echo::None);
        std::string ids;
        for (int r = 0; r < ResultRows(); ++r) ids += (r ? "," : "") + std::string(ResultValue(r, 0));
        EXPECT_EQ(ids, all) << argument;
    }
    const std::string first = all.substr(0, all.find(','));
    RunCommand("select * from sinhabil(" + first + ");", Echo::None);
    ASSERT_EQ(ResultRows(), 1);
    EXPECT_EQ(std::string(ResultValue(0, 0)), first);
    EXPECT_EQ(ResultColumns(), 4);
    SetSessionResult(nullptr);
}

// A day stored through the record moves the due dates of a schedule the loan engine builds afterwards: a
// weekly instalment that falls on it is due the next working day, and the others keep their dates.
TEST_F(cInhabilTest, AScheduleBuiltAfterANewDayMovesTheInstalmentThatFallsOnIt)
{
    const std::string schedule =
        "select * from fsimuladorprestamo(1,'PI', 4000.000000, 3, 7,'2030-06-03', 0, '2030-06-10', 36.000000);";
    const auto dueDates = [&] {
        RunCommand(schedule, Echo::None);
        std::string dates;
        for (int r = 0; r < ResultRows(); ++r) dates += std::string(ResultValue(r, 1)) + " ";
        SetSessionResult(nullptr);
        return dates;
    };
    EXPECT_EQ(dueDates(), "2030-06-10 2030-06-17 2030-06-24 ");

    cInhabil d;
    d.SucursalID = 1;
    d.SetFecha(cFecha().Set(2030, 6, 17));
    d.SetConcepto("ASUETO");
    d.Insert();
    ASSERT_GT(d.InhabilID, 0);
    EXPECT_EQ(dueDates(), "2030-06-10 2030-06-18 2030-06-24 ");
}
