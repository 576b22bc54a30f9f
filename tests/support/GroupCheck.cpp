// The membership invariant, read as the superuser so that it sees every table.
#include "support/GroupCheck.h"
#include "support/InvariantCheck.h"

namespace {

// Reads broken memberships as rows of rule and group/client, a null id counting as 0, which
// InvariantProblems turns into texts and ExpectNoProblems into one test failure.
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
    return InvariantProblems(dbName, "integrantes", kQuery);
}

void ExpectMembershipsConsistent(const std::string& dbName)
{
    // An empty dbName ends the check without a failure, before a connection is tried.
    if (dbName.empty())
        return;
    ExpectNoProblems(MembershipProblems(dbName), "membership rules broken:");
}
