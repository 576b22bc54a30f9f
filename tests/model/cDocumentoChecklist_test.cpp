// The client and loan checklists in the database: created once per type even when two workstations open one
// at the same moment, kept apart from each other, and a delivered mark refused, with nothing changed, for a
// date that does not exist or a user who is not the caller.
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
    // "rows/types" of a client file's checklist (loan 0) or of a loan's.
    std::string Rows(int cliente, long prestamo = 0) const
    {
        return AdminScalar("SELECT count(*) || '/' || count(DISTINCT tipodocumentoid) FROM documento WHERE " +
                           (prestamo == 0 ? "clienteid = " + std::to_string(cliente) + " AND prestamoid IS NULL"
                                          : "prestamoid = " + std::to_string(prestamo)));
    }
    long LoanOf(int cliente) const
    {
        return std::stol(
            AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE clienteid = " + std::to_string(cliente)));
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
    const long loan = LoanOf(9);
    struct Case
    {
        std::string function;
        long prestamo;
        const char* rows;
    } cases[] = {{"sdocumentoingreso(7)", 0, "7"}, {"sdocumentoprestamo(" + std::to_string(loan) + ")", loan, "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const int cliente = c.prestamo ? 9 : 7;
        ASSERT_EQ(Rows(cliente, c.prestamo), "0/0");
        PGconn* first = OpenConnection();
        PGconn* second = OpenConnection();
        Exec(first, "BEGIN");
        EXPECT_EQ(Exec(first, "SELECT count(*) FROM " + c.function), c.rows);

        // The second one waits on the first one's new rows, then adds none of its own.
        const std::string pid = std::to_string(PQbackendPID(second));
        ASSERT_EQ(PQsendQuery(second, ("SELECT count(*) FROM " + c.function).c_str()), 1);
        std::string waiting;
        for (int i = 0; i < 3000 && waiting != "1"; ++i)
            waiting = AdminScalar("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid +
                                  " AND wait_event_type = 'Lock'");
        ASSERT_EQ(waiting, "1") << "the second workstation never waited for the first";
        Exec(first, "COMMIT");
        PGresult* r = PQgetResult(second);
        ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        EXPECT_STREQ(PQgetvalue(r, 0, 0), c.rows);
        PQclear(r);
        while ((r = PQgetResult(second))) PQclear(r);
        PQfinish(first);
        PQfinish(second);
        const std::string once = std::string(c.rows) + "/" + c.rows;
        EXPECT_EQ(Rows(cliente, c.prestamo), once);

        // Again, and once more from the program's session: still one row per type.
        RunCommand("SELECT * from " + c.function + ";", Echo::None);
        EXPECT_EQ(ResultRows(), std::stoi(c.rows));
        SetSessionResult(nullptr);
        EXPECT_EQ(Rows(cliente, c.prestamo), once);
    }
}

TEST_F(DocumentoChecklist, AClientsChecklistAndItsLoansChecklistsStayApart)
{
    const std::string loan = std::to_string(LoanOf(2));
    const std::string group = AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2 AND grupoid = 2");
    const auto types = [this](const std::string& function) {
        return AdminScalar("SELECT string_agg(tipodocumentoid::text, ',' ORDER BY tipodocumentoid) FROM " + function);
    };
    // The file asks for the types of client files, a loan for those of loans (two types are asked for by both).
    EXPECT_EQ(types("sdocumentoingreso(2)"), "1,2,3,4,5,6,7");
    EXPECT_EQ(types("sdocumentoprestamo(" + loan + ")"), "2,3,8,9,10,11,12,13");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sdocumentoingreso(2) s JOIN tipodocumento t USING (tipodocumentoid) "
                          "WHERE t.indicador1 = 0 OR s.prestamoid <> 0"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sdocumentoprestamo(" + loan + ") s JOIN tipodocumento t USING "
                          "(tipodocumentoid) WHERE t.indicador2 = 0 OR s.prestamoid <> " + loan +
                          " OR s.clienteid <> 2"),
              "0");

    // The identification delivered for the loan is not delivered for the file, nor for her other loan.
    const std::string id =
        AdminScalar("SELECT documentoid FROM sdocumentoprestamo(" + loan + ") WHERE tipodocumentoid = 2");
    RunCommand("select udocumento(" + id + ", 'ADM', 2, 2, " + loan + ", 1, '14/12/2026');", Echo::None);
    SetSessionResult(nullptr);
    EXPECT_EQ(AdminScalar("SELECT entregado FROM sdocumentoingreso(2) WHERE tipodocumentoid = 2"), "0");
    EXPECT_EQ(AdminScalar("SELECT entregado FROM sdocumentoprestamo(" + group + ") WHERE tipodocumentoid = 2"), "0");
    EXPECT_EQ(AdminScalar("SELECT entregado || ' ' || fecha FROM sdocumentoprestamo(" + loan +
                          ") WHERE tipodocumentoid = 2"),
              "1 2026-12-14");
    // A row stays the document of its own file or loan.
    try {
        RunCommand("select udocumento(" + id + ", 'ADM', 2, 2, 0, 0, ' ');", Echo::None);
        ADD_FAILURE() << "a loan's document was marked as the client file's";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(),
                  Latin1(("El documento " + id + " no corresponde al cliente, préstamo y tipo indicados").c_str()));
    }
    // A scan stored for the loan is the loan's: the file's document of that type stays without one.
    AdminExec("SELECT udocprestamo(fimportaarchivo('x'::bytea), " + loan + ", 2)");
    EXPECT_EQ(AdminScalar("SELECT digitalizado > 0 FROM sdocumentoprestamo(" + loan + ") WHERE tipodocumentoid = 2"),
              "t");
    EXPECT_EQ(AdminScalar("SELECT digitalizado FROM sdocumentoingreso(2) WHERE tipodocumentoid = 2"), "0");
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
