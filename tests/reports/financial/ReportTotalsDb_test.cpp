// Every total a report prints is the sum of the rows it shows: on the demo's 2026 history, with a second branch
// and postings of its own, each total or sub-total row adds up the detail rows it closes, a summary report adds up
// its detail report, a parent account its children, the whole company its branches, and a closing balance is
// the opening one plus what moved.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "support/InvariantCheck.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/SecondBranch.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// An amount as a report prints it ("1,234.50", "" for none), in cents.
long long Cents(std::string v)
{
    // std::stod stops reading at a comma, so "1,234.50" would come out as 1 if the separators
    // stayed in.
    v.erase(std::remove_if(v.begin(), v.end(), [](char c) { return c == ',' || c == ' '; }), v.end());
    // A value that is empty or only blanks counts as zero here; std::stod would throw on it.
    if (v.empty()) return 0;
    // Rounded, not cut: 0.29 * 100 is 28.999999999999996 as a double, and a plain cast would lose
    // a cent. Text that holds no number makes std::stod throw, so a wrong column index tends to
    // show up as an exception in the test.
    return std::llround(std::stod(v) * 100);
}

// The way back from Cents for the failure messages, without thousands separators: 123450 gives
// "1234.50".
std::string Texto(long long cents)
{
    // The sign comes off before dividing: -5 / 100 is 0, which drops the minus, and -5 % 100 is
    // -5. With a = 5 the pieces join to "-0.05".
    const long long a = cents < 0 ? -cents : cents;
    return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + (a % 100 < 10 ? "0" : "") +
           std::to_string(a % 100);
}

// A report whose total rows follow the detail rows they close: a row with `mark` in column `markCol` stands for
// the rows of its group (the `group` columns) since the previous such row, every row holding "TOTAL" in that
// column left out of the detail; the `sums` columns add up.
struct TotalRows
{
    // Opens each failure message, the only way to tell which entry of the table failed.
    const char* name;
    // The rows must come with each total after its details, since ExpectTotals reads them once
    // from top to bottom.
    std::string sql;
    // Counted from 0 over the query's whole result: a d::date or c.clienteid selected ahead of r.*
    // or h.* moves the function's own columns up by one.
    size_t markCol;
    // Compared with the whole cell, so "TOTAL" does not match a "SUB-TOTAL" row.
    std::string mark;
    // Columns whose values together name a group; each group keeps running sums of its own.
    std::set<size_t> group;
    // Columns read as amounts on the detail rows and on the total row alike, counted in the same
    // way as markCol.
    std::vector<size_t> sums;
};

// The day reports are taken for every day of 2026.
const std::string kDias = "generate_series(date '2026-01-01', date '2026-12-31', interval '1 day') d";

// The cash cut appears once per kind of total because a run checks a single mark. The SUB-TOTAL
// run starts again after each sub-total, while the TOTAL run passes over the sub-totals and adds
// the day's details through to the end. Column 0 is the group throughout: the day, the client or
// the account. These strings are built from kDias at start-up, in order of definition, so kDias
// has to stay above the table.
const TotalRows kTotalRows[] = {
    {"rcortecajadetalle SUB-TOTAL", "SELECT d::date, r.* FROM " + kDias + ", rcortecajadetalle(0, d::date::text, '') r",
     2, "SUB-TOTAL", {0}, {7, 8, 9, 10, 11, 12, 13, 14}},
    {"rcortecajadetalle TOTAL", "SELECT d::date, r.* FROM " + kDias + ", rcortecajadetalle(0, d::date::text, '') r",
     2, "TOTAL", {0}, {7, 8, 9, 10, 11, 12, 13, 14}},
    {"rcortecajadetalle TOTAL branch 2",
     "SELECT d::date, r.* FROM " + kDias + ", rcortecajadetalle(2, d::date::text, '') r", 2, "TOTAL", {0},
     {7, 8, 9, 10, 11, 12, 13, 14}},
    {"shistoricocliente TOTALES",
     "SELECT c.clienteid, h.* FROM cliente c, shistoricocliente(c.clienteid) WITH ORDINALITY h "
     "ORDER BY c.clienteid, h.ordinality",
     12, "TOTALES", {0}, {4, 5, 6, 7, 8, 9, 10, 11}},
    {"rauxiliarmovi TOTALES",
     "SELECT * FROM rauxiliarmovi(0, '0', '99999', '2026-01-01', '2026-12-31') ORDER BY cuentaid, fechapoliza "
     "NULLS LAST",
     5, "TOTALES ...", {0}, {7, 8}},
    {"rauxiliarmovi TOTALES branch 2",
     "SELECT * FROM rauxiliarmovi(2, '0', '99999', '2026-01-01', '2026-12-31') ORDER BY cuentaid, fechapoliza "
     "NULLS LAST",
     5, "TOTALES ...", {0}, {7, 8}},
    {"rauxiliarmovx TOTALES of October",
     "SELECT * FROM rauxiliarmovx(1, '0', '99999', '2026-10-01', '2026-10-31') ORDER BY cuentaid, fechapoliza "
     "NULLS LAST",
     5, "TOTALES ...", {0}, {7, 8}},
};

// A figure a report prints against the sum of what it stands for: `printed` and `summed` each give rows of a key
// and figures, which must be the same rows.
struct SameFigures
{
    // Names the entry in the failures of ExpectSame.
    const char* name;
    // Key columns and figures must stand in the same order as in `summed`, because rows are
    // compared as joined text.
    std::string printed;
    // Amounts need a decimal point on both sides: "5.00" turns into 500 cents while "5" stays as
    // it is, and the two would not match.
    std::string summed;
};

// The analytic movements and the cash cut of the year, a row's parts against its total.
const std::string kAnalitico = "ranaliticomovsdetalle(0, '2026-01-01', '2026-12-31', '')";
// Deposits, interest, late interest and iva add; withdrawals, isr and ide take away: a deposit of
// 100 with 10 of interest, 1.60 of iva and 2 of isr makes 109.60. Three reports share the
// expression, so each must have all seven columns under these names.
const std::string kPartes = "deposito - retiro + interes + moratorio + iva - isr - ide";
// A trial balance's parent accounts against their direct children, for a call of sbalanza.
std::string Padres(const std::string& balanza)
{
    // Children are grouped under the account in their acumulaa. Only the direct ones are added,
    // since a child that is itself a parent already carries its own children's figures and going
    // deeper would count them twice. Accounts with a blank acumulaa have no parent and drop out.
    return "WITH b AS (SELECT * FROM " + balanza + " b) SELECT c.acumulaa, sum(b.saldoinicial), sum(b.cargos), "
           "sum(b.abonos), sum(b.saldofinal) FROM b JOIN catalogo c ON c.cuenta = b.cuenta "
           "WHERE btrim(c.acumulaa) <> '' GROUP BY c.acumulaa";
}
// The other half of Padres: the same trial balance, with the figures the parent rows print
// themselves. Both must be given the same call, and their columns must stay in step.
std::string PadresImpresos(const std::string& balanza)
{
    // A parent is any account that another one names in its acumulaa. Accounts without children
    // are left out, as Padres has no sum to hold against them.
    return "SELECT b.cuenta, b.saldoinicial, b.cargos, b.abonos, b.saldofinal FROM " + balanza + " b "
           "WHERE b.cuenta IN (SELECT c.acumulaa FROM catalogo c WHERE btrim(c.acumulaa) <> '')";
}

// Entries pair a report with its own parts, with a finer report, or with the same report branch by
// branch. Where one side may list zero rows that the other omits, both are filtered, as with saldo
// <> 0 and the HAVING clause of restadistico_ctas. Like kTotalRows, the table needs the strings
// and helpers it uses defined above it.
const SameFigures kSameFigures[] = {
    {"ranaliticomovsdetalle row total", "SELECT tp, serie, folio, fecha, total FROM " + kAnalitico,
     "SELECT tp, serie, folio, fecha, " + kPartes + " FROM " + kAnalitico},
    {"ranaliticomovsresumen against its detail",
     "SELECT tp, deposito, retiro, saldo FROM ranaliticomovsresumen(0, '2026-01-01', '2026-12-31', '')",
     "SELECT tp, coalesce(sum(total) FILTER (WHERE total > 0), 0), coalesce(-sum(total) FILTER (WHERE total < 0), 0), "
     "sum(total) FROM " + kAnalitico + " GROUP BY tp"},
    {"ranaliticomovsresumen of the second branch against its detail",
     "SELECT tp, saldo FROM ranaliticomovsresumen(2, '2026-01-01', '2026-12-31', '')",
     "SELECT tp, sum(total) FROM ranaliticomovsdetalle(2, '2026-01-01', '2026-12-31', '') GROUP BY tp"},
    {"ranaliticomovsresumen of every branch against the branches'",
     "SELECT tp, deposito, retiro, saldo FROM ranaliticomovsresumen(0, '2026-01-01', '2026-12-31', '')",
     "SELECT tp, sum(deposito), sum(retiro), sum(saldo) FROM sucursal s, "
     "ranaliticomovsresumen(s.sucursalid, '2026-01-01', '2026-12-31', '') GROUP BY tp"},
    {"ranaliticomovstabulacion against the days' rtabulacion",
     "SELECT instrumento, cantidad, total FROM ranaliticomovstabulacion(0, '2026-01-01', '2026-12-31', '')",
     "SELECT r.instrumento, sum(r.cantidad), sum(r.total) FROM " + kDias +
         ", rtabulacion(0, d::date::text, '') r GROUP BY r.instrumento"},
    {"rcortecajadetalle row total",
     "SELECT d::date, tp, folio, total FROM " + kDias + ", rcortecajadetalle(0, d::date::text, '') r "
     "WHERE r.tp <> ''",
     "SELECT d::date, tp, folio, " + kPartes + " FROM " + kDias + ", rcortecajadetalle(0, d::date::text, '') r "
     "WHERE r.tp <> ''"},
    // The cut's summary is kept by movement type and its detail by folio: they meet in the day's balance.
    {"rcortecajaresumen against rcortecajadetalle",
     "SELECT d::date, sum(r.saldo) FROM " + kDias + ", rcortecajaresumen(0, d::date::text, '') r GROUP BY d",
     "SELECT d::date, r.total FROM " + kDias + ", rcortecajadetalle(0, d::date::text, '') r WHERE r.clave = 'TOTAL'"},
    {"shistoricocliente row total",
     "SELECT c.clienteid, h.fecha, h.folio, h.descripcion, h.total FROM cliente c, shistoricocliente(c.clienteid) h "
     "WHERE h.descripcion <> 'TOTALES'",
     "SELECT c.clienteid, h.fecha, h.folio, h.descripcion, " + kPartes +
         " FROM cliente c, shistoricocliente(c.clienteid) h WHERE h.descripcion <> 'TOTALES'"},
    {"rsaldomovimientos closing balance",
     "SELECT m, clave, producto, saldofinal FROM generate_series(1, 12) m, "
     "rsaldomovimientos(0, '', '', -1, 2026, m, -999999999999.99, 999999999999.99, '')",
     "SELECT m, clave, producto, saldoinicial + cargos - abonos FROM generate_series(1, 12) m, "
     "rsaldomovimientos(0, '', '', -1, 2026, m, -999999999999.99, 999999999999.99, '')"},
    {"rpartesocial closing balance",
     "SELECT m, clave, saldofinal FROM generate_series(1, 12) m, rpartesocial(0, 2026, m, -1, -1)",
     "SELECT m, clave, saldoinicial + cargos - abonos FROM generate_series(1, 12) m, rpartesocial(0, 2026, m, -1, -1)"},
    {"rpartesocial against rsaldomovimientos of the share products",
     "SELECT clave, saldoinicial, cargos, abonos, saldofinal FROM rpartesocial(0, 2026, 10, -1, -1)",
     "SELECT clave, sum(saldoinicial), sum(cargos), sum(abonos), sum(saldofinal) FROM "
     "rsaldomovimientos(0, '', '', -1, 2026, 10, -999999999999.99, 999999999999.99, '') "
     "WHERE producto IN (SELECT btrim(productopid) FROM productop WHERE clasificacionproductoid = 3) GROUP BY clave"},
    {"restadistico_ctas against rsaldomovimientos",
     "SELECT producto, saldo FROM restadistico_ctas(0, '2026-10-31') WHERE saldo <> 0",
     "SELECT producto, sum(saldofinal) FROM "
     "rsaldomovimientos(0, '', '', -1, 2026, 10, -999999999999.99, 999999999999.99, '') GROUP BY producto "
     "HAVING sum(saldofinal) <> 0"},
    {"rsaldosprestamos2 of every status against current and overdue",
     "SELECT count(*), sum(monto), sum(saldo) FROM rsaldosprestamos2(0, '2026-10-31', '', 0)",
     "SELECT sum(n), sum(m), sum(s) FROM (SELECT count(*) n, sum(monto) m, sum(saldo) s FROM "
     "rsaldosprestamos2(0, '2026-10-31', '', 1) UNION ALL SELECT count(*), sum(monto), sum(saldo) FROM "
     "rsaldosprestamos2(0, '2026-10-31', '', 2)) x"},
    {"rsaldosprestamos2 against rsaldoprestamos",
     "SELECT count(*), sum(saldo) FROM rsaldosprestamos2(0, '2026-10-31', '', 0)",
     "SELECT count(*), sum(saldo) FROM rsaldoprestamos(0, '', '', '2026-10-31', -1, '', '', 0, 0)"},
    {"rsaldoprestamos row totals",
     "SELECT noprestamo, totalamortizacion, totalvencido FROM rsaldoprestamos(0, '', '', '2026-10-31', -1, '', '', 0, 0)",
     "SELECT noprestamo, capitalamortizacion + interesamortizacion + ivaamortizacion + otrosamortizacion, "
     "capitalvencido + interesvencido + ivavencido + moratorio + otrosvencido "
     "FROM rsaldoprestamos(0, '', '', '2026-10-31', -1, '', '', 0, 0)"},
    {"sbalanza of October, parents", PadresImpresos("sbalanza(2026, 10, '0', '99999', 0, 0)"),
     Padres("sbalanza(2026, 10, '0', '99999', 0, 0)")},
    {"sbalanza of the year by dates, parents", PadresImpresos("sbalanza(date '2026-01-01', date '2026-12-31', '0', '99999', 0, 0)"),
     Padres("sbalanza(date '2026-01-01', date '2026-12-31', '0', '99999', 0, 0)")},
    {"sbalanza of the second branch, parents", PadresImpresos("sbalanza(2026, 3, '0', '99999', 0, 2)"),
     Padres("sbalanza(2026, 3, '0', '99999', 0, 2)")},
    {"sbalanza of every branch against the branches'",
     "SELECT cuenta, saldoinicial, cargos, abonos, saldofinal FROM sbalanza(2026, 3, '0', '99999', 0, 0)",
     "SELECT b.cuenta, sum(b.saldoinicial), sum(b.cargos), sum(b.abonos), sum(b.saldofinal) FROM sucursal s, "
     "sbalanza(2026, 3, '0', '99999', 0, s.sucursalid) b GROUP BY b.cuenta"},
    {"sbalanza closing balance",
     "SELECT cuenta, saldofinal FROM sbalanza(2026, 10, '0', '99999', 0, 0)",
     "SELECT cuenta, saldoinicial + cargos - abonos FROM sbalanza(2026, 10, '0', '99999', 0, 0)"},
    {"restadoentidad, parents",
     "SELECT e.cuenta, e.cargos, e.abonos, e.cargosacumulados, e.abonosacumulados FROM restadoentidad(0, 2026, 10) e "
     "WHERE e.cuenta IN (SELECT c.acumulaa FROM catalogo c WHERE btrim(c.acumulaa) <> '')",
     "SELECT c.acumulaa, sum(e.cargos), sum(e.abonos), sum(e.cargosacumulados), sum(e.abonosacumulados) "
     "FROM restadoentidad(0, 2026, 10) e JOIN catalogo c ON c.cuenta = e.cuenta WHERE btrim(c.acumulaa) <> '' "
     "GROUP BY c.acumulaa"},
    {"rauxiliarmovi TOTALES against sbalanza by dates",
     "SELECT cuentaid, saldoinicial, cargo, abono FROM rauxiliarmovi(0, '0', '99999', '2026-10-01', '2026-10-31') "
     "WHERE concepto = 'TOTALES ...'",
     "SELECT cuenta, saldoinicial, cargos, abonos FROM sbalanza(date '2026-10-01', date '2026-10-31', '0', '99999', 0, 0) "
     "WHERE tipo = 1 AND (saldoinicial <> 0 OR cargos <> 0 OR abonos <> 0)"},
    {"rauxiliarmovi of the second branch against sbalanza",
     "SELECT cuentaid, saldoinicial, cargo, abono FROM rauxiliarmovi(2, '0', '99999', '2026-01-01', '2026-12-31') "
     "WHERE concepto = 'TOTALES ...'",
     "SELECT cuenta, saldoinicial, cargos, abonos FROM sbalanza(date '2026-01-01', date '2026-12-31', '0', '99999', 0, 2) "
     "WHERE tipo = 1 AND (saldoinicial <> 0 OR cargos <> 0 OR abonos <> 0)"},
    {"rlibrodemayor against sbalanza",
     "SELECT split_part(cuenta, ' ', 1), replace(cargos, ',', '')::numeric, replace(abonos, ',', '')::numeric, "
     "replace(saldo, ',', '')::numeric FROM rlibrodemayor(0, '0', '99999', 2026, 10, 10)",
     "SELECT btrim(cuenta), cargos, abonos, saldofinal FROM sbalanza(2026, 10, '0', '99999', 0, 0) "
     "WHERE cargos <> 0 OR abonos <> 0 OR saldofinal <> 0 OR cuenta IN (SELECT cuenta FROM "
     "restadoentidad(0, 2026, 10))"},
    {"the balance sheet of every branch against the branches'",
     "SELECT o, importe FROM rbalance_sdoperiodo(0, 2026, 10, 0) WITH ORDINALITY AS b (importe, o) "
     "WHERE importe IS NOT NULL",
     "SELECT o, sum(importe) FROM (SELECT importe, row_number() OVER (PARTITION BY sucursalid) AS o "
     "FROM rbalancexsuc(2026, 10, 0)) x WHERE importe IS NOT NULL GROUP BY o"},
    {"the income statement of every branch against the branches'",
     "SELECT o, importe FROM (SELECT importe, row_number() OVER () AS o FROM redoresultados_ej(0, 2026, 0)) x "
     "WHERE o > 9 * (SELECT count(*) FROM estadolinea WHERE estado = 'R') "
     "AND o <= 10 * (SELECT count(*) FROM estadolinea WHERE estado = 'R') AND importe IS NOT NULL",
     "SELECT o + 9 * (SELECT count(*) FROM estadolinea WHERE estado = 'R'), sum(importe) FROM (SELECT importe, "
     "row_number() OVER (PARTITION BY sucursalid) AS o FROM redoresultados_suc(2026, 10, 0)) x "
     "WHERE importe IS NOT NULL GROUP BY o"},
    {"the balance sheet's assets against liabilities and capital",
     "SELECT importe FROM rbalancexejercicio(0, 2026, 0) WHERE concepto = 'TOTAL ACTIVO' UNION ALL "
     "SELECT importe FROM rbalancexsuc(2026, 10, 0) WHERE concepto = 'TOTAL ACTIVO'",
     "SELECT importe FROM rbalancexejercicio(0, 2026, 0) WHERE concepto = 'TOTAL PASIVO Y CAPITAL CONTABLE' UNION ALL "
     "SELECT importe FROM rbalancexsuc(2026, 10, 0) WHERE concepto = 'TOTAL PASIVO Y CAPITAL CONTABLE'"},
};

// Gives the tests a database with a second branch that has till movements of its own, so that
// calls for branch 2 and for all branches (0) have different rows to add. ExpectTotals checks
// totals inside one result, ExpectSame one query against another; both report every mismatch and
// carry on.
class ReportTotalsTest : public PastDateReportsFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below already query the database it prepares.
        PastDateReportsFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // looked at here before any data is written.
        if (IsSkipped() || HasFatalFailure()) return;
        // Must precede the lookup below, which needs a client whose sucursalid is 2.
        AddSecondBranch(m_dbName);
        // The second branch's own till: its applicant's account, deposits, a withdrawal and a deposit cancelled
        // the next day, through the functions the till calls.
        const std::string cliente = AdminScalar("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2");
        // The new contract's id stays as text, since it is only ever spliced into the SQL that
        // follows.
        const std::string contrato = AdminScalar("SELECT icontrato(2, 'TH1', 'AA', 0, " + cliente +
                                                 ", 'TH1', 0, 0, '2026-03-02', '2026-03-02', 0, 0, 0, '', 0, 0, 0, 1)");
        // One till movement on that contract, under a transaction number drawn afresh for branch
        // 2. Deposits and withdrawals take the same argument list, so the function's name is a
        // parameter too; importe goes in unquoted, as a number.
        const auto caja = [&](const char* f, const char* fecha, const char* importe, const char* concepto) {
            return AdminScalar(std::string("SELECT ") + f + "(ztransaccionsiguiente(2), " + cliente + ", 0, " +
                               contrato + ", 'TH1', '" + fecha + "', 'AA', " + importe + ", 0, '" + concepto +
                               "', 0)");
        };
        caja("fdeposito", "2026-03-02", "1500", "DEPOSITO");
        caja("fretiro", "2026-03-03", "400", "RETIRO");
        // Has to remain the last movement: the cancellation below finds its folio as the highest
        // one on the contract, and a call added after this line would be cancelled in its place.
        caja("fdeposito", "2026-03-03", "250", "DEPOSITO");
        AdminExec("SELECT fcancelafolio('2026-03-04', f.serie, f.folio, 'CAPTURA ERRONEA', 'TH1') FROM folio f "
                  "WHERE f.folioid = (SELECT max(m.folioid) FROM movimientocontrato m WHERE m.contratoid = " +
                  contrato + ")");
        // 1500 - 400 + 250 is 1350, and cancelling the 250 leaves 1100. Failing here is fatal, so
        // no report is checked on a ledger that was not built as intended.
        ASSERT_EQ(AdminScalar("SELECT sum(importe) FROM movimientocontrato WHERE contratoid = " + contrato), "1100.00");
    }

    // Each printed row against the summed ones, both as multisets of texts with the figures in cents.
    void ExpectSame(const SameFigures& c) const
    {
        // Turns a row into one comparable text: "110101" and "370.00" become "110101|37000".
        const auto norm = [](const Rows& rows) {
            std::multiset<std::string> out;
            for (const std::vector<std::string>& r : rows) {
                std::string line;
                for (const std::string& v : r) {
                    // A figure is made of digits, signs and points and has at least one point, so
                    // "1.5" and "1.50" both become 150. Account codes, counts and dates such as
                    // "2026-10-31" have no point and stay as text. An amount with commas is no
                    // figure either, which is why the rlibrodemayor entry strips them in its SQL.
                    const bool figure = !v.empty() && v.find_first_not_of("-0123456789.") == std::string::npos &&
                                        v.find('.') != std::string::npos;
                    line += (line.empty() ? "" : "|") + (figure ? std::to_string(Cents(v)) : v);
                }
                out.insert(line);
            }
            return out;
        };
        const std::multiset<std::string> printed = norm(AdminRows(c.printed)), summed = norm(AdminRows(c.summed));
        // Two empty results would agree with each other and pass without checking anything.
        EXPECT_FALSE(printed.empty()) << c.name << ": prints nothing to check";
        // Looked up in both directions: this loop finds printed rows that no sum supports, the
        // next one sums that the report never prints. A single wrong figure therefore shows twice,
        // once with each value.
        for (const std::string& p : printed)
            if (!summed.count(p)) ADD_FAILURE() << c.name << " printed " << p;
        for (const std::string& s : summed)
            if (!printed.count(s)) ADD_FAILURE() << c.name << " adds up to " << s;
    }

    // A single pass over the rows, adding details to their group's sums and comparing when the
    // marked row arrives.
    void ExpectTotals(const TotalRows& c) const
    {
        const Rows rows = AdminRows(c.sql);
        // Sums since the last marked row, by group key, so rows of different groups may alternate
        // without mixing.
        std::map<std::string, std::vector<long long>> open;
        int totals = 0;
        for (const std::vector<std::string>& r : rows) {
            std::string g;
            // at() throws when a column index is beyond the row, so a wrong index in the table
            // fails the test instead of reading stray memory.
            for (size_t k : c.group) g += r.at(k) + "|";
            std::vector<long long>& acc = open[g];
            // Fills with zeros the first time a group is seen and changes nothing afterwards.
            acc.resize(c.sums.size());
            if (r.at(c.markCol) == c.mark) {
                ++totals;
                for (size_t i = 0; i < c.sums.size(); ++i)
                    if (Cents(r.at(c.sums[i])) != acc[i])
                        ADD_FAILURE() << c.name << " " << g << " column " << c.sums[i] << ": prints "
                                      << r.at(c.sums[i]) << ", its rows add up to " << Texto(acc[i]);
                // Starts the next stretch of the group. With details 100 and 50, a sub-total, then
                // a detail of 30, the second sub-total is held against 30; without the reset it
                // would be 180.
                std::fill(acc.begin(), acc.end(), 0);
            } else if (r.at(c.markCol).find("TOTAL") == std::string::npos) {
                // Reached only by rows without "TOTAL" in the mark column. In a run for "TOTAL",
                // adding the sub-totals 150 and 30 on top of their details would give 360 instead
                // of 180.
                for (size_t i = 0; i < c.sums.size(); ++i) acc[i] += Cents(r.at(c.sums[i]));
            }
        }
        // A mark that matches no row would otherwise pass unnoticed, for instance after the
        // report's wording changes.
        EXPECT_GT(totals, 0) << c.name << ": no total row to check";
    }
};

} // namespace

TEST_F(ReportTotalsTest, EveryTotalRowAddsUpTheRowsItCloses)
{
    // Mismatches are non-fatal, so one run lists the wrong totals of all the entries.
    for (const TotalRows& c : kTotalRows) ExpectTotals(c);
}

TEST_F(ReportTotalsTest, EverySummaryAddsUpWhatItStandsFor)
{
    for (const SameFigures& c : kSameFigures) ExpectSame(c);
}

// The statement of every client with an account or a loan: each account's closing line adds up its movement
// lines and closes on the opening balance plus what came in less what went out.
TEST_F(ReportTotalsTest, EveryStatementClosesOnItsOpeningBalanceAndItsMovements)
{
    // Closing lines checked over all the months, for the minimum at the end.
    int cuentas = 0;
    // March takes in the movements SetUp posts for the second branch; October is the month whose
    // last day the portfolio check below uses.
    for (int mes : {3, 6, 10}) {
        // Column 0 is the client, so the statement's own columns start at 1. The ordinality keeps
        // its lines in the order the function gives them, which the loop depends on to know which
        // account a line belongs to.
        const Rows rows = AdminRows("SELECT c.clienteid, r.* FROM cliente c, sestadocuenta(0, c.clienteid, 2026, " +
                                    std::to_string(mes) + ") WITH ORDINALITY r WHERE c.clienteid <> 1 AND EXISTS (SELECT 1 FROM contrato k "
                                    "WHERE k.clienteid = c.clienteid UNION ALL SELECT 1 FROM prestamo p WHERE "
                                    "p.clienteid = c.clienteid) ORDER BY c.clienteid, r.ordinality");
        // Carried from line to line: the heading sets the account, the opening line resets the
        // figures, movements add to them and the closing line is compared. The account's name
        // serves only the messages.
        std::string cuenta;
        // `anterior` stays at the opening balance while `saldo` follows the balance printed on
        // each line.
        long long anterior = 0, saldo = 0;
        // Increases, decreases, interest, and tax with other charges, taken from columns 4, 5, 7
        // and 8.
        std::vector<long long> suma(4);
        for (const std::vector<std::string>& r : rows) {
            // rfind with position 0 asks whether the text starts with the mark: a comma opens an
            // account's heading, and further down a dash marks its closing line.
            if (r.at(1).rfind(",", 0) == 0) {
                cuenta = r.at(0) + " " + r.at(1) + r.at(2);
                continue;
            }
            // Both balances start equal, so an account without movements must close on exactly its
            // opening balance.
            if (r.at(2) == "SALDO ANTERIOR") {
                anterior = saldo = Cents(r.at(6));
                std::fill(suma.begin(), suma.end(), 0);
            } else if (r.at(1).rfind("-", 0) == 0) {
                // The closing line's figures come after its '-' mark.
                const auto Cents = [](const std::string& v) { return ::Cents(v.substr(1)); };
                ++cuentas;
                const std::string donde = cuenta + " month " + std::to_string(mes);
                EXPECT_EQ(Cents(r.at(4)), suma[0]) << donde << " increases";
                EXPECT_EQ(Cents(r.at(5)), suma[1]) << donde << " decreases";
                EXPECT_EQ(Cents(r.at(7)), suma[2]) << donde << " interest";
                EXPECT_EQ(Cents(r.at(8)), suma[3]) << donde << " tax and other charges";
                // An opening of 1000 with 300 in and 100 out must close at 1200. Interest and
                // charges are compared on their own above and do not enter this sum.
                EXPECT_EQ(Cents(r.at(6)), anterior + suma[0] - suma[1]) << donde << " closing balance";
                // Catches a wrong running balance on the last movement line even when the amounts
                // themselves add up.
                EXPECT_EQ(Cents(r.at(6)), saldo) << donde << " closing balance against the last line's";
            } else if (r.at(1) != "FECHA") {
                // Maps 0 to 3 onto columns 4, 5, 7 and 8, stepping over the balance in column 6.
                // The "FECHA" line of column titles is kept out of this branch because its words
                // are not amounts.
                for (size_t i = 0; i < 4; ++i) suma[i] += Cents(r.at(i < 2 ? 4 + i : 5 + i));
                saldo = Cents(r.at(6));
            }
        }
    }
    // With no accounts found, the loop would have compared nothing and still passed.
    EXPECT_GT(cuentas, 10);
    // The reports agreeing among themselves is not enough: the tables they read, second branch
    // included, must also pass the ledger, contract, investment and loan checks.
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectNoProblems(CountLineProblems(m_dbName), "count lines");
    ExpectNoProblems(PortfolioProblems(m_dbName, "2026-10-31"), "portfolio");
}
