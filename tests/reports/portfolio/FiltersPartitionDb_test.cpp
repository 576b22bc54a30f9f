// A report taken once per value of one of its filters gives, all parts together, the report with the filter on
// "all": no row lost, none twice, the same figures. A range (days, client keys) cut in two adjacent parts gives
// the whole, its boundary in one part only; "all" spelled as each window sends it gives the same. On the demo's
// 2026 history with the second branch and a loan of its own, paid there.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/SecondBranch.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A report with one filter: the call with "{}" where the filter goes, the spellings of "all" the windows send
// (the first is the whole), and the values the window's list offers, as it sends them, from the catalogue it
// reads.
struct Partition
{
    std::string name;
    std::string sql;
    std::vector<std::string> all;
    const char* values;
};

// A report with one range: the call with "{lo}" and "{hi}", the whole range and where it is cut.
struct Split
{
    PastDateReport report;
    std::string lo, hi;
    // A query of three values in a row, the middle one with rows of its own: the range is cut before it and
    // after it.
    const char* boundary;
};

std::string Fill(std::string sql, const std::string& mark, const std::string& value)
{
    for (size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + value.size()))
        sql.replace(at, mark.size(), value);
    return sql;
}

// The windows' lists: branches (0 the consolidated view), promoters and collectors by their serie, loan
// products by their code, companies by id, a catalogue by its position after <TODOS>.
const char* const kBranches = "SELECT sucursalid::text FROM ssucursal(NULL)";
const char* const kSeries = "SELECT quote_literal(btrim(serie)) FROM susuario(NULL)";
const char* const kProducts = "SELECT quote_literal(producto) FROM sproductoa(NULL)";
const char* const kCompanies = "SELECT empresaid::text FROM sempresa(NULL)";
const char* const kClassifications =
    "SELECT generate_series(1, count(*)::integer)::text FROM sclasificacioncredito(NULL)";
const char* const kBalanceStatus = "SELECT unnest(ARRAY['1', '2'])"; // VIGENTE, VENCIDO
// (The listing's last status, current and paid together, overlaps two others: it is no part.)
const char* const kLoanStatus = "SELECT generate_series(1, count(*)::integer)::text FROM sestatusprestamo(NULL)";
const std::vector<std::string> kAllText = {"''", "'<TODOS>'"};
const std::vector<std::string> kAllId = {"0", "-1"};

const char* const kSaldos = "select * from rsaldoprestamos({b}, '', '', '2026-09-30', {c}, {p}, {g}, 0, {e});";
const char* const kVencida = "select * from rcarteravencida({b}, '2026-09-30', '', '', {c}, {p}, {g});";
const char* const kCobranza =
    "select * from rcobranzaesperada({b}, '', '', '2026-09-01', '2026-12-31', {c}, {p}, {g}, 0, {e});";
const char* const kRecuperacion =
    "select * from rrecuperacionfecha({b}, '2026-01-01', '2026-12-31', '', '', {g}, 0, {e});";
const char* const kPrestamos = "select * from rprestamos({b}, '2026-01-01', '2026-09-30', '', '', {p}, {s}, {g});";
const char* const kGestion = "select * from rgestion({b}, '2026-01-01', '2026-12-31', '', '', {g});";
const char* const kBonificaciones = "select * from rbonificaciones({b}, '2026-01-01', '2026-12-31', '', '', {g}, 0);";
const char* const kTablon = "select * from rtablonavisos({b}, '2026-01-01', '2026-12-31', '', '', {g});";

// The report with one filter left as "{}" and the others on "all".
std::string With(const char* call, const char* filter)
{
    std::string sql = call;
    for (const char* other : {"{b}", "{c}", "{e}", "{s}"})
        sql = Fill(sql, other, std::string(other) == filter ? "{}" : "0");
    for (const char* other : {"{p}", "{g}"}) sql = Fill(sql, other, std::string(other) == filter ? "{}" : "''");
    return sql;
}

// Rows are named by every column: the parts together must be the whole, figure for figure.
std::set<size_t> Columns(size_t n)
{
    std::set<size_t> all;
    for (size_t c = 0; c < n; ++c) all.insert(c);
    return all;
}

const std::vector<std::pair<const char*, const char*>> kReports = {
    {"saldos", kSaldos},       {"cartera vencida", kVencida}, {"cobranza esperada", kCobranza},
    {"recuperacion", kRecuperacion}, {"prestamos", kPrestamos}, {"gestion", kGestion},
    {"bonificaciones", kBonificaciones}, {"tablon", kTablon},
};

std::vector<Partition> Partitions()
{
    const struct
    {
        const char* filter;
        const char* name;
        std::vector<std::string> all;
        const char* values;
    } filters[] = {
        {"{b}", "branch", {"0"}, kBranches},
        {"{c}", "classification", kAllId, kClassifications},
        {"{p}", "product", kAllText, kProducts},
        {"{g}", "promoter or collector", kAllText, kSeries},
        {"{e}", "company", {"0"}, kCompanies},
        {"{s}", "status", kAllId, nullptr},
    };
    std::vector<Partition> out;
    for (const auto& [report, call] : kReports)
        for (const auto& f : filters)
            if (std::string(call).find(f.filter) != std::string::npos)
                out.push_back({std::string(report) + " by " + f.name, With(call, f.filter), f.all,
                               f.values ? f.values : kLoanStatus});
    // The balances by status (current, overdue).
    out.push_back(
        {"saldos 2 by branch", "select * from rsaldosprestamos2({}, '2026-09-30', '', 0);", {"0"}, kBranches});
    out.push_back(
        {"saldos 2 by product", "select * from rsaldosprestamos2(0, '2026-09-30', {}, 0);", kAllText, kProducts});
    out.push_back({"saldos 2 by status", "select * from rsaldosprestamos2(0, '2026-09-30', '', {});", kAllId,
                   kBalanceStatus});
    return out;
}

// Three client keys in a row in the middle of the demo's (in capitals, byte order, as the reports compare them).
const char* const kKeyCut =
    "SELECT quote_literal(c[n / 2 - 1]), quote_literal(c[n / 2]), quote_literal(c[n / 2 + 1]) FROM (SELECT "
    "array_agg(upper(btrim(clave)) ORDER BY upper(btrim(clave)) COLLATE \"C\") c, count(*)::integer n FROM cliente) x";
// A day with payments, and the days beside it.
const char* const kPaymentDayCut = "SELECT quote_literal(d - 1), quote_literal(d), quote_literal(d + 1) FROM (SELECT "
                                   "min(fecha) d FROM abonoprestamo WHERE fecha >= '2026-06-15' AND cancelado = 0) x";

const std::vector<Split> kSplits = {
    // Client keys: cut around a key in the middle of the demo's.
    {{"saldos by key", "select * from rsaldoprestamos(0, {lo}, {hi}, '2026-09-30', 0, '', '', 0, 0);", {}, {}},
     "''", "''", kKeyCut},
    {{"cartera vencida by key", "select * from rcarteravencida(0, '2026-09-30', {lo}, {hi}, 0, '', '');", {}, {}},
     "''", "''", kKeyCut},
    {{"recuperacion by key", "select * from rrecuperacionfecha(0, '2026-01-01', '2026-12-31', {lo}, {hi}, '', 0, 0);",
      {}, {}},
     "''", "''", kKeyCut},
    // Days: cut around a day that has rows of its own.
    {{"cobranza by day", "select * from rcobranzaesperada(0, '', '', {lo}, {hi}, 0, '', '', 0, 0);", {}, {}},
     "'2026-09-01'", "'2026-12-31'", "SELECT quote_literal(d - 1), quote_literal(d), "
     "quote_literal(d + 1) FROM (SELECT min(fechavencimiento) d FROM amortizacion "
     "WHERE fechavencimiento >= '2026-10-15') x"},
    {{"recuperacion by day", "select * from rrecuperacionfecha(0, {lo}, {hi}, '', '', '', 0, 0);", {}, {}},
     "'2026-01-01'", "'2026-12-31'", kPaymentDayCut},
    {{"recuperacion grouped by day", "select * from rrecuperacionfecha(0, {lo}, {hi}, '', '', '', 1, 0);", {}, {}},
     "'2026-01-01'", "'2026-12-31'", kPaymentDayCut},
    {{"gestion by day", "select * from rgestion(0, {lo}, {hi}, '', '', '');", {}, {}}, "'2026-01-01'", "'2026-12-31'",
     "SELECT quote_literal(d - 1), quote_literal(d), quote_literal(d + 1) FROM (SELECT "
     "coalesce(min(fechagestion), '2026-06-30') d FROM gestion WHERE fechagestion >= '2026-03-01') x"},
    {{"bonificaciones by day", "select * from rbonificaciones(0, {lo}, {hi}, '', '', '', 0);", {}, {}}, "'2026-01-01'",
     "'2026-12-31'", "SELECT quote_literal(d - 1), quote_literal(d), "
     "quote_literal(d + 1) FROM (SELECT coalesce(min(fecha), '2026-06-30') d FROM abonoprestamo "
     "WHERE bonificacioninteres + bonificacionmoratorio > 0) x"},
    {{"tablon by day", "select * from rtablonavisos(0, {lo}, {hi}, '', '', '');", {}, {}}, "'2026-01-01'",
     "'2026-12-31'",
     "SELECT quote_literal(d - 1), quote_literal(d), quote_literal(d + 1) FROM (SELECT min(fecha) d FROM tablon "
     "WHERE fecha >= '2026-03-01') x"},
};

class FiltersPartitionTest : public PastDateReportsFixture
{
protected:
    void SetUp() override
    {
        PastDateReportsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The second branch's applicant gets a loan there, paid out and paid at its own till.
        AddSecondBranch(m_dbName);
        const std::string cliente = AdminScalar("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2");
        const std::string ahorro = AdminScalar("SELECT icontrato(2, 'TH1', 'AA', 0, " + cliente + ", 'TH1', 0, 0, "
                                               "'2026-05-25', '2026-05-25', 0, 0, 0, '', 0, 0, 0, 1)");
        AdminExec("SELECT fdispersacredito(0, " + cliente + ", 0, " + ahorro + ", 'TH1', '2026-06-01', 'AA', 0, 0, "
                  "iprestamo('PI', 'TH1', 'TH1', 1, 0, " + cliente + ", 2, 1, 4, 1, '', 6, 36, 72, '2026-06-01', '', "
                  "'2026-07-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'TH1', 5000, '2026-05-25', 0, 4, "
                  "'', '', '', '', 'TELAS', '', 1), 5000)");
        AdminExec("SELECT fabonoprestamo(ztransaccionsiguiente(2), s.clienteid, 0, 0, s.prestamoid, 'TH1', "
                  "'2026-07-01', s.capital, s.interes, s.moratorio, s.iva, s.subtotal, s.pago, 0, 0, 0, 0, s.otros, "
                  "'ABONO', s.nopago) FROM prestamo p JOIN cliente c USING (clienteid) CROSS JOIN LATERAL "
                  "scalculopagoindividual(p.clienteid, p.noprestamo, '2026-07-01') s WHERE p.sucursalid = 2 "
                  "AND s.referencia = 1");
        ASSERT_EQ(AdminScalar("SELECT count(*) FROM abonoprestamo b JOIN prestamo p USING (prestamoid) "
                              "WHERE p.sucursalid = 2"),
                  "1");
    }

    Rows Take(const std::string& sql) const { return AdminRows(sql); }
};

// The parts' rows, together, against the whole's.
void ExpectPartsMakeTheWhole(const char* what, const Rows& whole, const Rows& parts)
{
    const size_t n = whole.empty() ? 0 : whole[0].size();
    PastDateReport r{what, "", Columns(n), {}};
    const auto w = KeyedRows(whole, r.key), p = KeyedRows(parts, r.key);
    for (const auto& [key, row] : w)
        if (!p.count(key)) ADD_FAILURE() << what << ": no part has " << key;
    for (const auto& [key, row] : p)
        if (!w.count(key)) ADD_FAILURE() << what << ": not in the whole, or twice: " << key;
}

TEST_F(FiltersPartitionTest, EachValueOfAFilterTakenTogetherIsTheWholeReport)
{
    for (const Partition& c : Partitions()) {
        SCOPED_TRACE(c.sql);
        const Rows whole = Take(Fill(c.sql, "{}", c.all.front()));
        ASSERT_FALSE(whole.empty()) << c.name;
        for (const std::string& all : c.all) EXPECT_EQ(Take(Fill(c.sql, "{}", all)), whole) << c.name << " " << all;
        Rows parts;
        for (const std::vector<std::string>& v : AdminRows(c.values))
            for (const std::vector<std::string>& row : Take(Fill(c.sql, "{}", v.at(0)))) parts.push_back(row);
        ExpectPartsMakeTheWhole(c.name.c_str(), whole, parts);
    }
}

TEST_F(FiltersPartitionTest, ARangeCutInTwoIsTheWholeRange)
{
    for (const Split& c : kSplits) {
        SCOPED_TRACE(c.report.name);
        const std::vector<std::string> cut = AdminRows(c.boundary).at(0);
        const auto take = [&](const std::string& lo, const std::string& hi) {
            return Take(Fill(Fill(c.report.sql, "{lo}", lo), "{hi}", hi));
        };
        const Rows whole = take(c.lo, c.hi);
        ASSERT_FALSE(whole.empty());
        for (size_t at : {0, 1}) {
            Rows parts = take(c.lo, cut.at(at));
            const Rows second = take(cut.at(at + 1), c.hi);
            parts.insert(parts.end(), second.begin(), second.end());
            ExpectPartsMakeTheWhole(c.report.name, whole, parts);
        }
    }
    // What the reports were taken on holds together.
    ExpectLoanPaymentsConsistent(m_dbName);
    EXPECT_EQ(PortfolioProblems(m_dbName, "2026-09-30"), std::vector<std::string>());
}

} // namespace
