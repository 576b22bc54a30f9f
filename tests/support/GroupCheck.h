// The membership invariant, checked on a test database after work that writes groups or their members: every
// membership names a real client and a real group (never 0 or the reserved 1), and no client is twice in one
// group.
#pragma once
#include <string>
#include <vector>

// One text per broken rule ("rule: group/client"); empty when every membership agrees.
std::vector<std::string> MembershipProblems(const std::string& dbName);

// Adds a test failure listing every broken rule. Call it after each test that writes groups or members.
void ExpectMembershipsConsistent(const std::string& dbName);
