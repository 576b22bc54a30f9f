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
