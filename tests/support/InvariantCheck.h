// The common steps of the invariant checks (tests/support/*Check): a consistency query read as the superuser,
// so that it sees every table, each row a problem; and the test failure that lists them.
#pragma once
#include <string>
#include <vector>

// The rows of a two-column query as "first: second" texts; a failure to connect or to run the query is one
// text ("sin conexión: ...", or what and the server's message). params are the query's $1, $2...
std::vector<std::string> InvariantProblems(const std::string& dbName, const char* what, const char* sql,
                                           const std::vector<std::string>& params = {});

// Adds a test failure headed by heading that lists every problem; none when there is none.
void ExpectNoProblems(const std::vector<std::string>& problems, const char* heading);
