// Reports on the portfolio or the deposits at a date, or on the ledger's lines, are planned for their own
// arguments on every call: a generic plan, which PostgreSQL may settle on after five calls in a session, runs the
// portfolio's for minutes and the ledger's twice as long. The install sets this on every such function the
// program calls, so one added later is covered the day it lands.
#include <gtest/gtest.h>
#include <string>
#include "support/DbFixture.h"

namespace {

class PlanesReportesTest : public DbTest
{
};

} // namespace

TEST_F(PlanesReportesTest, EveryFunctionOnThePortfolioTheDepositsOrTheLedgerLinesIsPlannedPerCall)
{
    // The functions the program calls that reach the portfolio or the deposits at a date, or the ledger's lines,
    // through any chain of helpers.
    const std::string lectores =
        "WITH RECURSIVE f(oid, proname, prosrc, proconfig) AS ("
        "  SELECT p.oid, p.proname, p.prosrc, p.proconfig FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        "  WHERE n.nspname = 'public' AND p.prokind = 'f'),"
        " alcance(proname) AS ("
        "  SELECT unnest(ARRAY['cartera_al', 'captacion_al', 'zsaldoslineas']::name[])"
        "  UNION SELECT f.proname FROM f JOIN alcance a ON f.prosrc ~ ('\\m' || a.proname || '\\s*\\('))"
        " SELECT f.proname, f.proconfig FROM f WHERE f.proname IN (SELECT proname FROM alcance)"
        "   AND f.proname NOT LIKE 'z%'";
    // Readers through a helper must be found, or the check below proves nothing.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM (" + lectores + ") l WHERE l.proname IN ('cartera_al',"
                          " 'rsaldoprestamos', 'rriesgocomun', 'rburocredito', 'rlibrodemayor', 'restadoentidad',"
                          " 'rauxiliarmovi')"),
              "7");
    EXPECT_EQ(AdminScalar("SELECT coalesce(string_agg(l.proname, ', ' ORDER BY l.proname), '') FROM (" + lectores +
                          ") l WHERE NOT 'plan_cache_mode=force_custom_plan' = ANY (coalesce(l.proconfig, '{}'))"),
              "");
}

// The same for the PL/pgSQL functions on the operations of a period (the monitoring and the authority reports):
// from a session's sixth monitoring refresh on, a generic plan took ten seconds over a month of 200,000
// operations instead of one. A SQL function plans with its caller, or on every call when it has settings of its
// own, so only the PL/pgSQL ones keep plans.
TEST_F(PlanesReportesTest, EveryPlpgsqlFunctionOnThePeriodsOperationsIsPlannedPerCall)
{
    const std::string lectores =
        "WITH RECURSIVE f(proname, prosrc, proconfig, lenguaje) AS ("
        "  SELECT p.proname, p.prosrc, p.proconfig, l.lanname FROM pg_proc p"
        "  JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang"
        "  WHERE n.nspname = 'public' AND p.prokind = 'f'),"
        " alcance(proname) AS ("
        "  SELECT 'zoperacionespld'::name"
        "  UNION SELECT f.proname FROM f JOIN alcance a ON f.prosrc ~ ('\\m' || a.proname || '\\s*\\('))"
        " SELECT f.proname, f.proconfig FROM f WHERE f.proname IN (SELECT proname FROM alcance)"
        "   AND f.lenguaje = 'plpgsql'";
    EXPECT_EQ(AdminScalar("SELECT string_agg(l.proname, ', ' ORDER BY l.proname) FROM (" + lectores +
                          ") l WHERE l.proname IN ('smonitoreooperaciones', 'zreportepld')"),
              "smonitoreooperaciones, zreportepld");
    EXPECT_EQ(AdminScalar("SELECT coalesce(string_agg(l.proname, ', ' ORDER BY l.proname), '') FROM (" + lectores +
                          ") l WHERE NOT 'plan_cache_mode=force_custom_plan' = ANY (coalesce(l.proconfig, '{}'))"),
              "");
}
