// Entries written by processes: numbered in the period of their date, balanced at commit, lines on postable
// accounts only.
#include <gtest/gtest.h>
#include "common/Result.h"
#include "common/Session.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"

class ProcessEntryTest : public DbTest
{
protected:
    // Runs SQL as the owner would inside one transaction on a superuser connection; "" when it committed.
    std::string RunAsProcess(const std::string& body)
    {
        PGconn* c = OpenConnection(true);
        PGresult* r = PQexec(c, ("BEGIN; SET LOCAL ROLE zelvo_owner; " + body + " COMMIT;").c_str());
        std::string error = PQresultStatus(r) == PGRES_COMMAND_OK ? "" : PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        PQclear(r);
        PQfinish(c);
        return error;
    }
};

TEST_F(ProcessEntryTest, BalancedEntryIsNumberedAndPosted)
{
    // The demo's own cash history stays as it is.
    const int entries = std::stoi(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA' AND tipo = 'I'"));
    const int lines =
        std::stoi(AdminScalar("SELECT count(*) FROM movipoliza m JOIN poliza p USING (polizaid) WHERE p.origen = 'CAJA'"));
    EXPECT_EQ(RunAsProcess("DO $$ DECLARE p integer; BEGIN "
                           "p := zpolizaproceso(1, 'ADM', '2026-12-14', 'I', 'DEPOSITO FOLIO 1', 'CAJA'); "
                           "PERFORM zmovimientoproceso(p, '110101', 500, 0, 'F1', 'EFECTIVO'); "
                           "PERFORM zmovimientoproceso(p, '210101', 0, 500, 'F1', 'AHORRO'); "
                           "PERFORM zmovimientoproceso(p, '210101', 0, 0, 'F1', 'NADA'); END $$;"),
              "");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA' AND tipo = 'I'"), std::to_string(entries + 1));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movipoliza m JOIN poliza p USING (polizaid) WHERE p.origen = 'CAJA'"),
              std::to_string(lines + 2));
    ExpectLedgerConsistent(m_dbName);
}

TEST_F(ProcessEntryTest, RefusalsLeaveNothing)
{
    const std::string entries = AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA'");
    struct { const char* lines; const char* message; } cases[] = {
        {"PERFORM zmovimientoproceso(p, '110101', 500, 0, 'F', 'X');", "descuadrada"},
        {"PERFORM zmovimientoproceso(p, '1101', 500, 0, 'F', 'X'); PERFORM zmovimientoproceso(p, '210101', 0, 500, 'F', 'X');", "1101"},
        {"PERFORM zmovimientoproceso(p, '', 500, 0, 'F', 'EFECTIVO');", "EFECTIVO"},
    };
    for (const auto& c : cases) {
        std::string error = RunAsProcess(std::string("DO $$ DECLARE p integer; BEGIN "
                                                     "p := zpolizaproceso(1, 'ADM', '2026-12-14', 'D', 'PRUEBA', 'CAJA'); ") +
                                         c.lines + " END $$;");
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA'"), entries);
    EXPECT_NE(RunAsProcess("DO $$ BEGIN PERFORM zpolizaproceso(1, 'ADM', '2019-01-10', 'D', 'X', 'CAJA'); END $$;"), "");
}

// A process writes the lines that balance among themselves in one go: zero lines are left out, a negative
// amount goes to the other side, and the entry takes its number only when the transaction commits.
TEST_F(ProcessEntryTest, ABalancedSetOfLinesIsWrittenAtOnceAndTheEntryNumberedAtCommit)
{
    const std::string siguiente = AdminScalar("SELECT fnopolizasiguiente(1, 'I', 2026, 12)");
    PGconn* c = OpenConnection(true);
    PQclear(PQexec(c, "BEGIN; SET LOCAL ROLE zelvo_owner;"));
    PGresult* r = PQexec(c, "SELECT zpolizaproceso(1, 'ADM', '2026-12-14', 'I', 'DEPOSITO FOLIO 2', 'CAJA')");
    const std::string poliza = PQgetvalue(r, 0, 0);
    PQclear(r);
    r = PQexec(c, ("SELECT zmovimientosproceso(" + poliza +
                   ", ARRAY['110101', '210101', '230102', '210101', '230102'], ARRAY[500, 0, 0, -20, 20],"
                   " ARRAY[0, 500, 0, 0, 0], ARRAY['F2', 'F2', 'F2', 'F2', 'F2'],"
                   " ARRAY['EFECTIVO', 'AHORRO', 'NADA', 'IDE', 'IDE'])").c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    PQclear(r);
    r = PQexec(c, ("SELECT coalesce(numero, 0) FROM poliza WHERE polizaid = " + poliza).c_str());
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "0"); // no number while the transaction is open
    PQclear(r);
    PQclear(PQexec(c, "COMMIT"));
    PQfinish(c);
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(cuenta) || ' ' || cargo || '/' || abono || ' ' || proceso, ', ' "
                          "ORDER BY movipolizaid) FROM movipoliza WHERE polizaid = " + poliza),
              "110101 500.00/0.00 true, 210101 0.00/500.00 true, 210101 0.00/20.00 true, 230102 20.00/0.00 true");
    EXPECT_EQ(AdminScalar("SELECT numero || '/' || numerointerno FROM poliza WHERE polizaid = " + poliza),
              siguiente + "/" + siguiente);
    ExpectLedgerConsistent(m_dbName);
}

// A set that does not balance, or names a blank, missing or not postable account, is refused whole; a single
// unbalanced line next to a set is still caught at commit; a rolled-back entry gives its number back.
TEST_F(ProcessEntryTest, SetRefusalsLeaveNothingAndNoNumberIsLost)
{
    const std::string entries = AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA'");
    const std::string siguiente = AdminScalar("SELECT fnopolizasiguiente(1, 'D', 2026, 12)");
    struct { const char* lines; const char* message; } cases[] = {
        {"ARRAY['110101', '210101'], ARRAY[500, 0], ARRAY[0, 499]", "no cuadran"},
        {"ARRAY['110101', '1101'], ARRAY[500, 0], ARRAY[0, 500]", "no es afectable"},
        {"ARRAY['110101', '999999'], ARRAY[500, 0], ARRAY[0, 500]", "999999 no existe"},
        {"ARRAY['110101', ''], ARRAY[500, 0], ARRAY[0, 500]", "AHORRO"},
    };
    for (const auto& c : cases) {
        std::string error = RunAsProcess(
            std::string("DO $$ DECLARE p integer; BEGIN p := zpolizaproceso(1, 'ADM', '2026-12-14', 'D', 'PRUEBA', "
                        "'CAJA'); PERFORM zmovimientosproceso(p, ") +
            c.lines + ", ARRAY['F', 'F'], ARRAY['EFECTIVO', 'AHORRO']); END $$;");
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_NE(RunAsProcess("DO $$ DECLARE p integer; BEGIN p := zpolizaproceso(1, 'ADM', '2026-12-14', 'D', 'PRUEBA', "
                           "'CAJA'); PERFORM zmovimientosproceso(p, ARRAY['110101', '210101'], ARRAY[500, 0], "
                           "ARRAY[0, 500], ARRAY['F', 'F'], ARRAY['X', 'X']); "
                           "PERFORM zmovimientoproceso(p, '110101', 1, 0, 'F', 'X'); END $$;")
                  .find("descuadrada"),
              std::string::npos);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza WHERE origen = 'CAJA'"), entries);
    EXPECT_EQ(AdminScalar("SELECT fnopolizasiguiente(1, 'D', 2026, 12)"), siguiente);
    ExpectLedgerConsistent(m_dbName);
}

// Entry numbers come from a pool topped up a block at a time, ahead of time or when it runs dry: across more
// than a block of entries, some rolled back, the committed ones still take every number once and in turn.
TEST_F(ProcessEntryTest, EntryNumbersStayGaplessAcrossPoolTopUpsAndRollbacks)
{
    const int siguiente = std::stoi(AdminScalar("SELECT fnopolizasiguiente(1, 'I', 2026, 12)"));
    const int kEntries = 260;
    PGconn* c = OpenConnection(true);
    PQclear(PQexec(c, "SET ROLE zelvo_owner"));
    PGresult* r = PQexec(c, ("DO $$ DECLARE p integer; BEGIN FOR i IN 1.." + std::to_string(kEntries) +
                             " LOOP p := zpolizaproceso(1, 'ADM', '2026-12-14', 'I', 'PRUEBA ' || i, 'CAJA'); "
                             "PERFORM zmovimientosproceso(p, ARRAY['110101', '210101'], ARRAY[i, 0], ARRAY[0, i], "
                             "ARRAY['F', 'F'], ARRAY['X', 'X']); "
                             "IF i % 7 = 0 THEN ROLLBACK; ELSE COMMIT; END IF; END LOOP; END $$;")
                                .c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    const int committed = kEntries - kEntries / 7;
    EXPECT_EQ(AdminScalar("SELECT count(*) || '/' || count(DISTINCT z.numero) || '/' || min(z.numero) || '/' || "
                          "max(z.numero) || '/' || count(*) FILTER (WHERE z.numerointerno <> z.numero) FROM poliza z "
                          "JOIN periodo p USING (periodoid) WHERE p.sucursalid = 1 AND p.ejercicio = 2026 AND "
                          "p.periodo = 12 AND z.tipo = 'I' AND z.numero >= " + std::to_string(siguiente)),
              std::to_string(committed) + "/" + std::to_string(committed) + "/" + std::to_string(siguiente) + "/" +
                  std::to_string(siguiente + committed - 1) + "/0");
    EXPECT_EQ(AdminScalar("SELECT fnopolizasiguiente(1, 'I', 2026, 12)"), std::to_string(siguiente + committed));
    ExpectLedgerConsistent(m_dbName);
}
