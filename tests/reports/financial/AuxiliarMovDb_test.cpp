// The auxiliary movement reports and the catalogue annexes on the ledger of the trial balance tests: each
// invariant is a query that must return no rows, checked for every branch (0 all) and several ranges.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/Text.h"
#include "reports/financial/BalanzaTestSupport.h"

namespace {

// Branches 0 to 2 with date ranges: a month, a straddling range, two years, one day without entries.
const char* const kRanges =
    "(SELECT b, d1::date, d2::date FROM generate_series(0, 2) b, (VALUES ('2026-03-01', '2026-03-31'), "
    "('2025-06-10', '2026-04-05'), ('2025-01-01', '2026-12-31'), ('2026-03-06', '2026-03-06')) r(d1, d2)) k";

class AuxiliarMovDbTest : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildLedger();
    }
};

TEST_F(AuxiliarMovDbTest, EachAccountEndsInOneTotalsRowAndReachesTheTrialBalanceClosing)
{
    // Under the window's ORDER BY the totals row is the last of its account, and the only one.
    EXPECT_EQ(AdminLines("SELECT k.b, k.d1, a.cuentaid FROM " + std::string(kRanges) +
                   " CROSS JOIN LATERAL (SELECT x.*, row_number() OVER (PARTITION BY x.cuentaid ORDER BY "
                   "x.fechapoliza, x.serieid, x.nopoliza) AS n, count(*) OVER (PARTITION BY x.cuentaid) AS t "
                   "FROM rauxiliarmovi(k.b, '', '', k.d1, k.d2) x) a "
                   "GROUP BY k.b, k.d1, a.cuentaid HAVING count(*) FILTER (WHERE a.concepto LIKE 'TOTALES ...%') <> 1 "
                   "OR bool_or(a.concepto LIKE 'TOTALES ...%' AND (a.n <> a.t OR a.fechapoliza IS NOT NULL))"),
              std::vector<std::string>());
    // Opening plus movements gives sbalanza's closing by dates; the totals row carries the movements' sums;
    // an account left out has nothing in the trial balance.
    EXPECT_EQ(AdminLines("WITH a AS (SELECT k.b, k.d1, k.d2, x.* FROM " + std::string(kRanges) +
                   " CROSS JOIN LATERAL rauxiliarmovi(k.b, '', '', k.d1, k.d2) x), "
                   "m AS (SELECT b, d1, d2, cuentaid, max(saldoinicial) AS ini, min(saldoinicial) AS ini2, "
                   "sum(cargo) FILTER (WHERE fechapoliza IS NOT NULL) AS c, sum(abono) FILTER (WHERE fechapoliza IS "
                   "NOT NULL) AS h, sum(cargo) FILTER (WHERE fechapoliza IS NULL) AS tc, "
                   "sum(abono) FILTER (WHERE fechapoliza IS NULL) AS th FROM a GROUP BY 1, 2, 3, 4) "
                   "SELECT k.b, k.d1, s.cuenta, s.saldoinicial, s.saldofinal, m.ini, m.c, m.h FROM " +
                   std::string(kRanges) +
                   " CROSS JOIN LATERAL sbalanza(k.d1, k.d2, '', '', 0, k.b) s "
                   "LEFT JOIN m ON m.b = k.b AND m.d1 = k.d1 AND m.cuentaid = s.cuenta WHERE s.tipo = 1 AND ("
                   "CASE WHEN m.cuentaid IS NULL THEN s.saldoinicial <> 0 OR s.cargos <> 0 OR s.abonos <> 0 "
                   "ELSE m.ini <> m.ini2 OR m.ini <> s.saldoinicial OR coalesce(m.c, 0) <> s.cargos "
                   "OR coalesce(m.h, 0) <> s.abonos OR m.tc <> s.cargos OR m.th <> s.abonos "
                   "OR m.ini + coalesce(m.c, 0) - coalesce(m.h, 0) <> s.saldofinal END)"),
              std::vector<std::string>());
    // All branches through rauxiliarmovx, whatever branch it is sent.
    EXPECT_EQ(Scalar("SELECT count(*) FROM (SELECT * FROM rauxiliarmovx(2, '', '', '2025-01-01', '2026-12-31') "
                     "EXCEPT ALL SELECT * FROM rauxiliarmovi(0, '', '', '2025-01-01', '2026-12-31')) d"),
              "0");
}

TEST_F(AuxiliarMovDbTest, MovementsShowTheirEntriesAndLeaveTheCancelledOneOut)
{
    EXPECT_EQ(AdminLines("SELECT rtrim(cuentaid), fechapoliza, serieid, tipo, concepto, saldoinicial, cargo, abono "
                   "FROM rauxiliarmovi(2, '110101  ', '110101', '2026-03-01', '2026-04-30') "
                   "ORDER BY cuentaid, fechapoliza, serieid, nopoliza"),
              (std::vector<std::string>{"110101|2026-03-16|TH1|D|FONDO DE CAJA|200.00|250.00|0.00",
                                        "110101|2026-03-20|ADM|D|COMISIONES TEHUACAN|200.00|120.00|0.00",
                                        "110101|2026-04-02|ADM|D|SUELDOS TEHUACAN|200.00|0.00|90.00",
                                        "110101||||TOTALES ...|200.00|370.00|90.00"}));
    // An account whose only lines were cancelled, and no opening, does not show.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rauxiliarmovi(2, '540103', '540103', '2026-04-01', '2026-04-30')"), "0");
    EXPECT_EQ(Refusal("select * from rauxiliarmovx(0,'','','2026-03-31','2026-03-01');"),
              "La fecha inicial no puede ser mayor que la final");
}

TEST_F(AuxiliarMovDbTest, AuditLinesBalanceInEveryRangeAndNameTheirBranch)
{
    EXPECT_EQ(AdminLines("SELECT k.b, k.d1, sum(a.cargo), sum(a.abono) FROM " + std::string(kRanges) +
                   " CROSS JOIN LATERAL rauxiliarmovaudi(k.b, '', '', k.d1, k.d2) a GROUP BY 1, 2 "
                   "HAVING sum(a.cargo) <> sum(a.abono)"),
              std::vector<std::string>());
    // Branch 0 is every branch's lines together.
    EXPECT_EQ(Scalar("SELECT count(*) FROM (SELECT * FROM rauxiliarmovaudi(0, '', '', '2025-01-01', '2026-12-31') "
                     "EXCEPT ALL SELECT a.* FROM generate_series(1, 2) s, "
                     "rauxiliarmovaudi(s, '', '', '2025-01-01', '2026-12-31') a) d"),
              "0");
    // The second branch's expenses of March and April: its salaries; its rent was cancelled.
    EXPECT_EQ(AdminLines("SELECT rtrim(cuenta), fecha, tipo, concepto, sucursal, cargo, abono "
                   "FROM rauxiliarmovaudi(2, '54', '54', '2026-03-01', '2026-04-30')"),
              (std::vector<std::string>{Latin1(u8"540101|2026-04-02|D|SUELDOS TEHUACAN|TEHUACÁN|90.00|0.00")}));
}

TEST_F(AuxiliarMovDbTest, AnnexesAreTheTrialBalanceOfThePeriod)
{
    // Both ways, so that no account is missing from either.
    for (const char* const order : {"s EXCEPT SELECT * FROM a", "a EXCEPT SELECT * FROM s"})
        EXPECT_EQ(AdminLines("SELECT k.b, k.y, k.p, d.* FROM generate_series(0, 2) b, generate_series(2025, 2026) y, "
                       "generate_series(1, 13) p, LATERAL (SELECT b, y, p) k CROSS JOIN LATERAL ("
                       "WITH s AS (SELECT cuenta, nombre::varchar, tipo, cargos - abonos, saldofinal "
                       "FROM sbalanza(k.y, k.p, '', '', 0, k.b)), "
                       "a AS (SELECT * FROM ranexosdelcatalogo(k.b, '', '', k.y, k.p)) "
                       "SELECT * FROM " + std::string(order) + ") d"),
                  std::vector<std::string>())
            << order;
    // The second branch's April: its salaries, its rent entry cancelled.
    EXPECT_EQ(AdminLines("SELECT rtrim(cuenta), tipo, mensual, acumulado FROM ranexosdelcatalogo(2, '5401', '5401 ', 2026, 4) "
                   "WHERE cuenta IN ('5401', '540101', '540103')"),
              (std::vector<std::string>{"5401|0|90.00|90.00", "540101|1|90.00|90.00", "540103|1|0.00|0.00"}));
    for (const auto& [sql, message] : std::vector<std::pair<std::string, std::string>>{
             {"select * from ranexosdelcatalogo(1,'','',2026,14);", u8"Periodo inválido: 14"},
             {"select * from ranexosdelcatalogo(0,'','',0,3);", u8"Ejercicio inválido: 0"}})
        EXPECT_EQ(Refusal(sql), Latin1(message.c_str())) << sql;
}

} // namespace
