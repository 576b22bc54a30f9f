// The ledger consistency check, read as the superuser so that it sees every table.
#include "support/LedgerCheck.h"
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include "support/DbFixture.h"

std::vector<std::string> LedgerProblems(const std::string& dbName)
{
    std::vector<std::string> problems;
    PGconn* c = PQconnectdb(TestConnInfo(dbName, true).c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        problems.push_back(std::string("sin conexión: ") + PQerrorMessage(c));
        PQfinish(c);
        return problems;
    }
    PGresult* r = PQexec(c, "SELECT problema, detalle FROM zverificacontabilidad()");
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        problems.push_back(std::string("zverificacontabilidad: ") + PQresultErrorMessage(r));
    } else {
        for (int i = 0; i < PQntuples(r); ++i)
            problems.push_back(std::string(PQgetvalue(r, i, 0)) + ": " + PQgetvalue(r, i, 1));
    }
    PQclear(r);
    PQfinish(c);
    return problems;
}

void ExpectLedgerConsistent(const std::string& dbName)
{
    if (dbName.empty()) return;
    std::vector<std::string> problems = LedgerProblems(dbName);
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "ledger rules broken:" << all;
}
