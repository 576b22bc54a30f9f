// The consistency queries of the invariant checks and their report.
#include "support/InvariantCheck.h"
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include "support/DbFixture.h"

// Runs a check's query on a superuser connection and returns its rows as texts, which
// ExpectNoProblems joins into a single test failure. Connection and query errors come back as
// problems too, so a check that could not run fails the test instead of looking consistent.
std::vector<std::string> InvariantProblems(const std::string& dbName, const char* what, const char* sql,
                                           const std::vector<std::string>& params)
{
    std::vector<std::string> problems;
    AdminConnectionFor admin(dbName);
    PGconn* c = admin.get();
    if (PQstatus(c) != CONNECTION_OK) {
        problems.push_back(std::string("sin conexión: ") + PQerrorMessage(c));
        return problems;
    }
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    // No parameter types are given, so the server infers them and a query casts where it matters,
    // as in $1::integer. The last 0 asks for text results, which the strings below are built from.
    PGresult* r = PQexecParams(c, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        problems.push_back(std::string(what) + ": " + PQresultErrorMessage(r));
    } else {
        for (int i = 0; i < PQntuples(r); ++i)
            problems.push_back(std::string(PQgetvalue(r, i, 0)) + ": " + PQgetvalue(r, i, 1));
    }
    // Freed last: the error message and the cell texts belong to r until they are copied into
    // problems.
    PQclear(r);
    return problems;
}

void ExpectNoProblems(const std::vector<std::string>& problems, const char* heading)
{
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << heading << all;
}
