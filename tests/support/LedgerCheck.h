// The ledger's consistency rules (zverificacontabilidad), checked on a test database after work that posts.
#pragma once
#include <string>
#include <vector>

// One text per broken rule ("PROBLEM: detail"); empty when every entry balances, every trial balance has
// equal debits and credits, and the other ledger rules hold.
std::vector<std::string> LedgerProblems(const std::string& dbName);

// Adds a test failure that lists every broken rule. Call it after each test that posts (for instance from
// the fixture's TearDown, before DbTest::TearDown drops the database).
void ExpectLedgerConsistent(const std::string& dbName);
