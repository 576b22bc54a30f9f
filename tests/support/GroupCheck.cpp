// The membership invariant, read as the superuser so that it sees every table.
#include "support/GroupCheck.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

const char* const kQuery = R"SQL(
SELECT 'sin cliente o grupo', i.grupoid || '/' || i.clienteid FROM integrante i
  WHERE coalesce(i.clienteid, 0) IN (0, 1) OR coalesce(i.grupoid, 0) IN (0, 1)
UNION ALL
SELECT 'cliente repetido', i.grupoid || '/' || i.clienteid FROM integrante i
  GROUP BY i.grupoid, i.clienteid HAVING count(*) > 1
)SQL";

} // namespace

std::vector<std::string> MembershipProblems(const std::string& dbName)
{
    std::vector<std::string> problems;
    PGconn* c = PQconnectdb(TestConnInfo(dbName, true).c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        problems.push_back(std::string("sin conexión: ") + PQerrorMessage(c));
        PQfinish(c);
        return problems;
    }
    PGresult* r = PQexec(c, kQuery);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        problems.push_back(std::string("integrantes: ") + PQresultErrorMessage(r));
    } else {
        for (int i = 0; i < PQntuples(r); ++i)
            problems.push_back(std::string(PQgetvalue(r, i, 0)) + ": " + PQgetvalue(r, i, 1));
    }
    PQclear(r);
    PQfinish(c);
    return problems;
}

void ExpectMembershipsConsistent(const std::string& dbName)
{
    if (dbName.empty())
        return;
    std::vector<std::string> problems = MembershipProblems(dbName);
    std::string all;
    for (const auto& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "membership rules broken:" << all;
}
