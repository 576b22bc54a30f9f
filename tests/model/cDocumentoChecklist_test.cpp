// The client checklist in the database: created once per type even when two workstations open it at the
// same moment, and a delivered mark refused, with nothing changed, for a date that does not exist or a
// user who is not the caller.
#include <gtest/gtest.h>
#include <string>
#include <libpq-fe.h>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "support/DbFixture.h"

namespace {

class DocumentoChecklist : public DbTest
{
protected:
    std::string Rows(int cliente) const
    {
        return AdminScalar("SELECT count(*) || '/' || count(DISTINCT tipodocumentoid) FROM documento WHERE clienteid = " +
                           std::to_string(cliente) + " AND prestamoid IS NULL");
    }
};

std::string Exec(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
    PQclear(r);
    return v;
}

} // namespace

TEST_F(DocumentoChecklist, TwoWorkstationsOpeningTheChecklistAtOnceLeaveOneRowPerType)
{
    ASSERT_EQ(Rows(7), "0/0");
    PGconn* first = OpenConnection();
    PGconn* second = OpenConnection();
    Exec(first, "BEGIN");
    EXPECT_EQ(Exec(first, "SELECT count(*) FROM sdocumentoingreso(7)"), "7");

    // The second one waits on the first one's new rows, then adds none of its own.
    const std::string pid = std::to_string(PQbackendPID(second));
    ASSERT_EQ(PQsendQuery(second, "SELECT count(*) FROM sdocumentoingreso(7)"), 1);
    std::string waiting;
    for (int i = 0; i < 3000 && waiting != "1"; ++i)
        waiting = AdminScalar("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid + " AND wait_event_type = 'Lock'");
    ASSERT_EQ(waiting, "1") << "the second workstation never waited for the first";
    Exec(first, "COMMIT");
    PGresult* r = PQgetResult(second);
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "7");
    PQclear(r);
    while ((r = PQgetResult(second))) PQclear(r);
    PQfinish(first);
    PQfinish(second);
    EXPECT_EQ(Rows(7), "7/7");

    // Again, and once more from the program's session: still one row per type.
    RunQuery("SELECT * from sdocumentoingreso(%li);", 7);
    EXPECT_EQ(ResultRows(), 7);
    SetSessionResult(nullptr);
    EXPECT_EQ(Rows(7), "7/7");
}

TEST_F(DocumentoChecklist, AMarkWithADateThatDoesNotExistOrAnotherUsersSerieIsRefused)
{
    RunQuery("SELECT * from sdocumentoingreso(%li);", 8);
    const std::string id = ResultValue(0, 0);
    SetSessionResult(nullptr);
    const std::string before = AdminScalar("SELECT usuario || '|' || entregado || '|' || coalesce(fecha::text, '') "
                                           "FROM documento WHERE documentoid = " + id);

    struct Case
    {
        const char* usuario;
        const char* fecha;
        const char* message; // UTF-8
    };
    const Case cases[] = {
        {"ADM", "31/02/2026", "Fecha inválida: 31/02/2026"},
        {"ADM", "29/02/2027", "Fecha inválida: 29/02/2027"},
        {"ADM", "15/13/2026", "Fecha inválida: 15/13/2026"},
        {"XYZ", "14/12/2026", "No puede operar con la serie XYZ de otro usuario; su serie es ADM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fecha);
        BeginTransaction();
        EXPECT_EQ(RaisedText([&] {
                      RunQuery("select udocumento(%s, '%s', 8, 1, 0, 1, '%s');", id.c_str(), c.usuario, c.fecha);
                  }),
                  Latin1(c.message));
        RollbackTransaction();
        EXPECT_EQ(AdminScalar("SELECT usuario || '|' || entregado || '|' || coalesce(fecha::text, '') FROM documento "
                              "WHERE documentoid = " + id),
                  before);
    }
    // 29 February of a leap year is a date.
    RunQuery("select udocumento(%s, 'ADM', 8, 1, 0, 1, '29/02/2028');", id.c_str());
    SetSessionResult(nullptr);
    EXPECT_EQ(AdminScalar("SELECT fecha FROM documento WHERE documentoid = " + id), "2028-02-29");
}
