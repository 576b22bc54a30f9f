// A process's set of lines reads its entry and the entry's period in the insert that writes them; what that
// insert cannot write is refused by the entry's own message, and nothing stays.
#include <gtest/gtest.h>
#include <string>
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"

namespace {

class LineasProcesoTest : public DbTest
{
protected:
    // Runs a DO body as the owner in one transaction on a superuser connection; "" when it committed.
    std::string RunAsProcess(const std::string& body)
    {
        PGconn* c = OpenConnection(true);
        PGresult* r = PQexec(c, ("BEGIN; SET LOCAL ROLE zelvo_owner; DO $$ DECLARE p integer; BEGIN " + body +
                                 " END $$; COMMIT;")
                                    .c_str());
        std::string error = PQresultStatus(r) == PGRES_COMMAND_OK ? "" : PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        PQclear(r);
        PQfinish(c);
        return error;
    }
};

TEST_F(LineasProcesoTest, ASoundSetIntoAMissingEntryOrAClosedPeriodIsRefusedByTheEntry)
{
    const std::string lineas = AdminScalar("SELECT count(*) FROM movipoliza");
    const std::string entradas = AdminScalar("SELECT count(*) FROM poliza");
    const std::string juego = "ARRAY['110101', '210101'], ARRAY[500, 0], ARRAY[0, 500], ARRAY['F', 'F'], "
                              "ARRAY['EFECTIVO', 'AHORRO']);";
    struct Case
    {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"p := -7; PERFORM zmovimientosproceso(p, ", "La poliza -7 no existe"},
        // The period closed after the entry was written (an administrator's close, waited for).
        {"p := zpolizaproceso(1, 'ADM', '2026-12-14', 'D', 'PRUEBA', 'CAJA'); "
         "UPDATE periodo SET abierto = false WHERE periodoid = (SELECT periodoid FROM poliza WHERE polizaid = p); "
         "PERFORM zmovimientosproceso(p, ",
         "cerrado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string error = RunAsProcess(std::string(c.body) + juego);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM movipoliza"), lineas);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM poliza"), entradas);
    // The same set into an open period's entry is written, marked as a process's lines.
    EXPECT_EQ(RunAsProcess("p := zpolizaproceso(1, 'ADM', '2026-12-14', 'D', 'PRUEBA', 'CAJA'); "
                           "PERFORM zmovimientosproceso(p, " + juego),
              "");
    EXPECT_EQ(AdminScalar("SELECT string_agg(rtrim(cuenta) || ' ' || proceso, ', ' ORDER BY movipolizaid) FROM movipoliza "
                          "WHERE polizaid = (SELECT max(polizaid) FROM poliza)"),
              "110101 true, 210101 true");
    ExpectLedgerConsistent(m_dbName);
}

} // namespace
