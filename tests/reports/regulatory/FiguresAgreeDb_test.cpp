// What the regulator receives is what the ledger and the records say: on the demo's 2026 history, with a
// second branch and deposits of its own, at every month end, for each branch and the whole company, each
// figure a regulatory report restates agrees with the report that holds it (the trial balance, the balance
// sheet, the portfolio at the day and the loan balances, the savings and investment balances), and the
// committee and product reports agree with the analytic ones.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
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

// The month ends of the history, and the branches each window offers (0: every branch). The month under way
// is left out: the demo books its bank movements from the install day, on the savings account.
const std::string kMeses =
    "(SELECT m FROM generate_series(1, 12) m WHERE make_date(2026, m, 1) + interval '1 month' <= current_date) meses";
const std::string kSucursales = "generate_series(0, 2) b";
const std::string kFin = "(make_date(2026, m, 1) + interval '1 month - 1 day')::date";
const std::string kFinTexto = "to_char(" + kFin + ", 'YYYY-MM-DD')";

// A form's figures as its window prints them, one row a branch, month and field, in pesos.
std::string Campos(const std::string& forma)
{
    return "(SELECT b, m, v[1] AS campo, replace(v[2], ',', '')::numeric AS valor FROM " + kSucursales + ", " +
           kMeses + ", LATERAL (SELECT regexp_matches(x.fdf, '/T \\(([^)]*)\\) /V \\(([^)]*)\\)', 'g') AS v FROM " +
           forma + "(b, 2026, m, 0) x) z WHERE v[2] ~ '^-?[0-9,]+[.][0-9]+$|^[0-9]+$')";
}

// Balance sheet lines of a branch, or of them all (b 0), at a month's end, by patterns of their names (an accented
// letter matched by any).
std::string Balance(const std::string& conceptos)
{
    return "(SELECT coalesce(sum(x.importe), 0) FROM rbalancexsuc(2026, m, 0) x WHERE (b = 0 OR x.sucursalid = b) "
           "AND x.concepto LIKE ANY (ARRAY[" + conceptos + "]))";
}

// The postable accounts that carry the deposits of the savings products (the clearing one is no deposit).
const std::string kCuentasCaptacion =
    "(SELECT p.cuentamovimiento FROM productop p WHERE p.clasificacionproductoid IN (1, 2) AND p.productopid <> 'RE')";

// A figure a report gives against the same figure of another: `printed` and `summed` each give rows of a key and
// figures, which must be the same rows.
struct SameFigures
{
    const char* name;
    std::string printed;
    std::string summed;
};

// The figures the ledger and the statements hold.
const SameFigures kLedger[] = {
    // Each leaf of the minimum catalogue carries the accounts of the chart that go into it.
    {"R01 A-0111 leaves against the trial balance",
     "SELECT b, m, left(r.nombre, 12), r.saldofinal FROM " + kSucursales + ", " + kMeses +
         ", r01a0111(b, 2026, m) r",
     "WITH s AS (SELECT b, m, z.clave, sum(s.saldofinal) AS saldo FROM " + kSucursales + ", " + kMeses +
         ", sbalanza(2026, m, '0', '99999', 0, b) s JOIN zcuentasminimo() z ON z.cuenta = s.cuenta GROUP BY 1, 2, 3) "
         "SELECT b.b, meses.m, h.clave, coalesce(s.saldo, 0) FROM " + kSucursales + " CROSS JOIN " + kMeses +
         " CROSS JOIN catalogominimo h LEFT JOIN s ON s.b = b.b AND s.m = meses.m AND s.clave = h.clave "
         "WHERE NOT EXISTS (SELECT 1 FROM catalogominimo k WHERE k.clavepadre = h.clave)"},
    // Up the tree: a heading of the regulator's first level is a first-level account of the chart.
    {"R01 A-0111 headings against the trial balance's first-level accounts",
     "SELECT b, m, left(r.nombre, 1), sum(r.saldofinal) FROM " + kSucursales + ", " + kMeses +
         ", r01a0111(b, 2026, m) r GROUP BY 1, 2, 3",
     "SELECT b, m, (SELECT left(min(z.clave), 1) FROM zcuentasminimo() z WHERE z.cuenta LIKE rtrim(s.cuenta) || '%'), "
     "s.saldofinal FROM " + kSucursales + ", " + kMeses + ", sbalanza(2026, m, '0', '99999', 0, b) s "
     "JOIN catalogo c ON c.cuenta = s.cuenta WHERE c.acumulaa IS NULL"},
    {"R04 B-0417 constituted estimate against R01 A-0111",
     "SELECT b, m, valor FROM " + Campos("r04b0417") + " f WHERE campo = 'estimacionconstituida'",
     "SELECT b, m, -sum(r.saldofinal) FROM " + kSucursales + ", " + kMeses +
         ", r01a0111(b, 2026, m) r WHERE r.nombre LIKE '139%' GROUP BY 1, 2"},
    {"R08 A-0811 deposits against the ledger's deposit accounts",
     "SELECT b, m, valor FROM " + Campos("r08a0811") + " f WHERE campo = 'captacion_6_2'",
     "SELECT b, m, -coalesce((SELECT sum(s.saldofinal) FROM sbalanza(2026, m, '0', '99999', 0, b) s "
     "WHERE s.cuenta IN " + kCuentasCaptacion + "), 0) FROM " + kSucursales + ", " + kMeses},
    {"R08 A-0815 deposits by term against R08 A-0811",
     "SELECT b, m, campo, valor FROM " + Campos("r08a0815") + " f WHERE campo IN ('plazo_2_8', 'plazo_3_8', "
     "'plazo_5_8')",
     "SELECT b, m, replace(replace(replace(campo, 'captacion_2_2', 'plazo_2_8'), 'captacion_5_2', 'plazo_3_8'), "
     "'captacion_7_2', 'plazo_5_8'), valor FROM " + Campos("r08a0811") + " f WHERE campo IN ('captacion_2_2', "
     "'captacion_5_2', 'captacion_7_2')"},
    // The accounts are counted by its own rule (every contract, R08 A-0811 those with a balance): the balances.
    {"R08 B-0821 deposits by account against the ledger",
     "SELECT b, m, r.clasificacioncontable, sum(r.monto) FROM " + kSucursales + ", " + kMeses +
         ", r08b0821(b, 2026, m) r GROUP BY 1, 2, 3 HAVING sum(r.monto) <> 0",
     "SELECT b, m, rtrim(s.cuenta), -s.saldofinal FROM " + kSucursales + ", " + kMeses +
         ", sbalanza(2026, m, '0', '99999', 0, b) s WHERE s.cuenta IN " + kCuentasCaptacion + " AND s.saldofinal <> 0"},
    // What the month's trial balance moved on the accounts each concept reports.
    {"R09 C-0922 expenses against the trial balance",
     "SELECT b, m, sum(r.dato) FROM " + kSucursales + ", " + kMeses + ", r09c0922(b, 2026, m) r GROUP BY 1, 2",
     "SELECT b, m, sum(s.cargos - s.abonos) FROM " + kSucursales + ", " + kMeses +
         ", sbalanza(2026, m, '0', '99999', 0, b) s WHERE s.cuenta IN (SELECT g.cuenta FROM gastoregulatorio g) "
         "GROUP BY 1, 2 HAVING sum(s.cargos - s.abonos) <> 0"},
    // Its securities are all held to maturity: their yield is the year's income of the leaf.
    {"R03 C-0331 interest against R01 A-0111",
     "SELECT b, m, valor FROM " + Campos("r03c0331") + " f WHERE campo = 'titulo_6_4'",
     "SELECT b, m, -sum(r.saldofinal) FROM " + kSucursales + ", " + kMeses +
         ", r01a0111(b, 2026, m) r WHERE r.nombre LIKE '510401%' GROUP BY 1, 2"},
    // The liquid assets and the borrowings; its deposits are those of R08 A-0811 (captacion_al), not the
    // ledger's, which holds the interest payable too.
    {"R20 A-2011 against the balance sheet",
     "SELECT b, m, campo, valor FROM " + Campos("r20a2011") + " f WHERE campo IN ('liquidez_4_1', 'liquidez_7_1')",
     "SELECT b, m, 'liquidez_4_1', " + Balance("'DISPONIBILIDADES', 'INVERSIONES EN VALORES'") + " FROM " +
         kSucursales + ", " + kMeses + " UNION ALL SELECT b, m, 'liquidez_7_1', " +
         Balance("'PR_STAMOS BANCARIOS Y DE OTROS ORGANISMOS'") + " FROM " + kSucursales + ", " + kMeses},
    {"R20 A-2011 demand deposits against R08 A-0811",
     "SELECT b, m, valor FROM " + Campos("r20a2011") + " f WHERE campo = 'liquidez_5_1'",
     "SELECT b, m, valor FROM " + Campos("r08a0811") + " f WHERE campo = 'captacion_2_2'"},
    // The loan portfolio net of its estimates and the net capital; the other assets weigh by its simplified
    // rule and are left out.
    {"R21 A-2111 against the balance sheet",
     "SELECT b, m, campo, valor FROM " + Campos("r21a2111") + " f WHERE campo IN ('requerimiento_2_1', 'capitalneto')",
     "SELECT b, m, 'requerimiento_2_1', " + Balance("'CARTERA DE CR_DITO (NETO)'") + " FROM " + kSucursales +
         ", " + kMeses + " UNION ALL SELECT b, m, 'capitalneto', " + Balance("'TOTAL CAPITAL CONTABLE'") +
         " FROM " + kSucursales + ", " + kMeses},
};

// The figures the loan and deposit records hold.
const SameFigures kRecords[] = {
    {"R04 A-0411 totals against the portfolio by status",
     "SELECT b, m, campo, valor FROM " + Campos("r04a0411") +
         " f WHERE campo IN ('cartera_11_1', 'cartera_11_2', 'cartera_11_3', 'cartera_11_4', 'numerocreditos', "
         "'numeroacreditados')",
     "SELECT b, m, x.campo, x.valor FROM " + kSucursales + ", " + kMeses + ", LATERAL (SELECT "
     "coalesce(sum(k.saldoinsoluto) FILTER (WHERE k.vencido = 0), 0) AS c1, "
     "coalesce(sum(k.interesdevengado) FILTER (WHERE k.vencido = 0), 0) AS c2, "
     "coalesce(sum(k.saldoinsoluto) FILTER (WHERE k.vencido = 1), 0) AS c3, "
     "coalesce(sum(k.interesdevengado) FILTER (WHERE k.vencido = 1), 0) AS c4, count(*) AS n, "
     "count(DISTINCT k.clienteid) AS na FROM cartera_al(" + kFin + ", b) k WHERE k.saldoinsoluto > 0) k "
     "CROSS JOIN LATERAL (VALUES ('cartera_11_1', k.c1), ('cartera_11_2', k.c2), ('cartera_11_3', k.c3), "
     "('cartera_11_4', k.c4), ('numerocreditos', k.n), ('numeroacreditados', k.na)) x (campo, valor)"},
    {"R04 A-0411 principal against the loan balances",
     "SELECT b, m, sum(valor) FROM " + Campos("r04a0411") + " f WHERE campo IN ('cartera_11_1', 'cartera_11_3') "
     "GROUP BY 1, 2",
     "SELECT b, m, (SELECT coalesce(sum(r.saldo), 0) FROM rsaldoprestamos(b, '', '', " + kFinTexto +
         ", -1, '', '', 0, 0) r) FROM " + kSucursales + ", " + kMeses},
    // The loans in force, each with its balance, state, days overdue and estimate.
    {"R04 C-0451 against the analytic loan report",
     "SELECT b, m, r.numerocredito, r.monto, r.responsabilidad, r.situacion, r.tasa, r.interesdevengado, "
     "r.interesdevengadoorden, r.estimaciontotal, r.diasmora, r.reciprocidad, r.fechadisposicion, "
     "r.fechavencimiento, r.reestructuras FROM " + kSucursales + ", " + kMeses + ", r04c0451(b, 2026, m) r",
     "SELECT b, m, a.noprestamo, a.monto, a.capitalvigente + a.capitalvencido, a.clasificacioncontable::integer, "
     "a.tasanormal, a.interesdevengado, a.interesorden, a.eprctotal, a.diasatraso, a.reciprocidad, a.fechaentrega, "
     "a.fechavencimiento, a.reestructuras FROM " + kSucursales + ", " + kMeses + ", ranaliticocreditos(b, 2026, m) a"},
    {"R04 C-0451 against the portfolio at the day",
     "SELECT b, m, r.numerocredito, r.responsabilidad, r.situacion, r.diasmora FROM " + kSucursales + ", " + kMeses +
         ", r04c0451(b, 2026, m) r",
     "SELECT b, m, k.noprestamo, k.saldoinsoluto, k.vencido + 1, k.diasatraso FROM " + kSucursales + ", " + kMeses +
         ", cartera_al(" + kFin + ", b) k WHERE k.estatus IN (3, 4)"},
    {"R04 C-0451 against the loan balances",
     "SELECT b, m, r.numerocredito, r.responsabilidad FROM " + kSucursales + ", " + kMeses +
         ", r04c0451(b, 2026, m) r",
     "SELECT b, m, r.noprestamo, r.saldo FROM " + kSucursales + ", " + kMeses + ", rsaldoprestamos(b, '', '', " +
         kFinTexto + ", -1, '', '', 0, 0) r"},
    // The estimate a grade requires is reckoned on the grade's principal: it meets the loans' to the cent.
    {"R04 B-0417 principal and required estimate against R04 C-0451",
     "SELECT b, m, campo, valor FROM " + Campos("r04b0417") +
         " f WHERE campo IN ('calificacion_10_4', 'calificacion_10_5')",
     "SELECT b, m, x.campo, x.valor FROM " + kSucursales + ", " + kMeses + ", LATERAL (SELECT "
     "coalesce(sum(r.responsabilidad), 0) AS capital, coalesce(sum(r.estimaciontotal), 0) AS estimacion "
     "FROM r04c0451(b, 2026, m) r) r CROSS JOIN LATERAL (VALUES ('calificacion_10_4', r.capital), "
     "('calificacion_10_5', r.estimacion)) x (campo, valor)"},
    // Savings (row 2) and term deposits (row 5): their balance is the savings and investment balances' and the
    // ledger's; the interest the accrual rule reckons is posted by nothing (captacion_al), so it is left out.
    {"R08 A-0811 balances against the savings balances",
     "SELECT b, m, campo, valor FROM " + Campos("r08a0811") + " f WHERE campo IN ('captacion_2_2', 'captacion_5_2')",
     "SELECT b, m, x.campo, (SELECT coalesce(sum(r.saldofinal), 0) FROM rsaldomovimientos(b, '', '', -1, 2026, m, "
     "-999999999999.99, 999999999999.99, '') r JOIN productop p ON p.productopid = r.producto "
     "WHERE p.clasificacionproductoid = x.clasificacion) FROM " + kSucursales + ", " + kMeses +
         " CROSS JOIN (VALUES ('captacion_2_2', 1), ('captacion_5_2', 2)) x (campo, clasificacion)"},
    {"R08 A-0811 term deposits against the investment balances",
     "SELECT b, m, campo, valor FROM " + Campos("r08a0811") + " f WHERE campo IN ('captacion_5_1', 'captacion_5_2')",
     "SELECT b, m, x.campo, x.valor FROM " + kSucursales + ", " + kMeses + ", LATERAL (SELECT count(*) AS n, "
     "coalesce(sum(r.monto), 0) AS s FROM rsaldosinversiones(b, " + kFinTexto +
         ", '', '', '<TODOS>', '<TODOS>') r) r CROSS JOIN LATERAL (VALUES ('captacion_5_1', r.n::numeric), "
         "('captacion_5_2', r.s)) x (campo, valor)"},
    // The committee splits the interest of a past-due loan by its own rule (its due part apart): the rest.
    {"committee portfolio against the analytic loan report",
     "SELECT b, m, r.noprestamo, r.sucursal, r.monto, r.diasatraso, r.capitalvigente, r.capitalvencido, "
     "r.interesvigente, r.eprccubierta + r.eprcexpuesta, r.liquidas FROM " + kSucursales + ", " + kMeses +
         ", rcarteracomite(b, 2026, m) r",
     "SELECT b, m, a.noprestamo, a.sucursal, a.monto, a.diasatraso, a.capitalvigente, a.capitalvencido, "
     "a.interesvigente, a.eprctotal, a.liquidas FROM " + kSucursales + ", " + kMeses +
         ", ranaliticocreditos(b, 2026, m) a"},
    {"second committee portfolio against the analytic loan report",
     "SELECT b, m, r.noprestamo, r.capitalvigente, r.capitalvencido, r.eprc FROM " + kSucursales + ", " + kMeses +
         ", rcarteracomite2(b, 2026, m) r",
     "SELECT b, m, a.noprestamo, a.capitalvigente, a.capitalvencido, a.eprctotal FROM " + kSucursales + ", " +
         kMeses + ", ranaliticocreditos(b, 2026, m) a"},
    {"committee deposits against the analytic deposit report",
     "SELECT b, m, r.clave, r.nocontrato, r.sucursal, r.capital, r.interesdevengado, r.interesmes, r.tasa FROM " +
         kSucursales + ", " + kMeses + ", rcaptacioncomite(b, 2026, m) r",
     "SELECT b, m, a.clave, a.nocontrato, a.sucursal, a.capital, a.interesdevengado, a.interesmes, a.tasa FROM " +
         kSucursales + ", " + kMeses + ", ranaliticocaptacion(b, 2026, m) a WHERE a.tipodeposito IN ('1', '2')"},
    {"second committee deposits against the analytic deposit report",
     "SELECT b, m, r.clave, r.nocontrato, r.capital, r.saldototal FROM " + kSucursales + ", " + kMeses +
         ", rcaptacioncomite2(b, 2026, m) r",
     "SELECT b, m, a.clave, a.nocontrato, a.capital, a.saldototal FROM " + kSucursales + ", " + kMeses +
         ", ranaliticocaptacion(b, 2026, m) a WHERE a.tipodeposito IN ('1', '2')"},
    // The social share report lists the contributions that hold money.
    {"social share against the analytic deposit report",
     "SELECT b, m, r.clave, r.fechaingreso, r.monto FROM " + kSucursales + ", " + kMeses +
         ", rcaptacionsocial(b, 2026, m) r",
     "SELECT b, m, a.clave, a.fechaapertura, a.capital FROM " + kSucursales + ", " + kMeses +
         ", ranaliticocaptacion(b, 2026, m) a WHERE a.tipodeposito = '3' AND a.capital <> 0"},
    // Each product a deposit or a loan is reported under is in its schedule, with the same deposit type.
    {"deposit products against the analytic deposit report",
     "SELECT DISTINCT b, p.producto, p.tipodeposito FROM " + kSucursales + ", rproductoscaptacion(b) p "
     "WHERE (b, p.producto) IN (SELECT b, a.producto FROM " + kSucursales + ", " + kMeses +
         ", ranaliticocaptacion(b, 2026, m) a)",
     "SELECT DISTINCT b, a.producto, a.tipodeposito FROM " + kSucursales + ", " + kMeses +
         ", ranaliticocaptacion(b, 2026, m) a WHERE a.tipodeposito IN ('1', '2')"},
    {"loan products against the analytic loan report",
     "SELECT DISTINCT b, p.producto, p.tipoamortizacion FROM " + kSucursales + ", rproductoscolocacion(b) p "
     "WHERE (b, p.producto) IN (SELECT b, a.producto FROM " + kSucursales + ", " + kMeses +
         ", ranaliticocreditos(b, 2026, m) a)",
     "SELECT DISTINCT b, a.producto, a.formaamortizacion FROM " + kSucursales + ", " + kMeses +
         ", ranaliticocreditos(b, 2026, m) a"},
};

// An amount as a report gives it, in cents; any other value as it is.
std::string Normal(const std::string& v)
{
    const bool figure = !v.empty() && v.find_first_not_of("-0123456789.") == std::string::npos &&
                        v.find('.') != std::string::npos;
    return figure ? std::to_string(std::llround(std::stod(v) * 100)) : v;
}

class FiguresAgreeTest : public PastDateReportsFixture
{
protected:
    void SetUp() override
    {
        PastDateReportsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSecondBranch(m_dbName);
        // The second branch's own savings: its applicant's account, two deposits and a withdrawal through the
        // functions the till calls.
        const std::string cliente = AdminScalar("SELECT min(clienteid) FROM cliente WHERE sucursalid = 2");
        const std::string contrato = AdminScalar("SELECT icontrato(2, 'TH1', 'AA', 0, " + cliente +
                                                 ", 'TH1', 0, 0, '2026-03-02', '2026-03-02', 0, 0, 0, '', 0, 0, 0, 1)");
        const auto caja = [&](const char* f, const char* fecha, const char* importe, const char* concepto) {
            return AdminScalar(std::string("SELECT ") + f + "(ztransaccionsiguiente(2), " + cliente + ", 0, " +
                               contrato + ", 'TH1', '" + fecha + "', 'AA', " + importe + ", 0, '" + concepto +
                               "', 0)");
        };
        caja("fdeposito", "2026-03-02", "1500", "DEPOSITO");
        caja("fretiro", "2026-05-04", "400", "RETIRO");
        caja("fdeposito", "2026-09-15", "250", "DEPOSITO");
        ASSERT_EQ(AdminScalar("SELECT sum(importe) FROM movimientocontrato WHERE contratoid = " + contrato), "1350.00");
    }

    std::multiset<std::string> Lines(const std::string& sql) const
    {
        std::multiset<std::string> out;
        for (const std::vector<std::string>& r : AdminRows(sql)) {
            std::string line;
            for (const std::string& v : r) line += (line.empty() ? "" : "|") + Normal(v);
            out.insert(line);
        }
        return out;
    }

    void ExpectSame(const SameFigures& c) const
    {
        const std::multiset<std::string> printed = Lines(c.printed), summed = Lines(c.summed);
        EXPECT_FALSE(printed.empty()) << c.name << ": gives nothing to check";
        int shown = 0;
        for (const std::string& p : printed)
            if (!summed.count(p) && ++shown <= 10) ADD_FAILURE() << c.name << " gives " << p;
        for (const std::string& s : summed)
            if (!printed.count(s) && ++shown <= 20) ADD_FAILURE() << c.name << " should give " << s;
    }
};

} // namespace

TEST_F(FiguresAgreeTest, WhatTheLedgerHoldsIsWhatTheFormsSay)
{
    for (const SameFigures& c : kLedger) ExpectSame(c);
}

TEST_F(FiguresAgreeTest, WhatTheRecordsHoldIsWhatTheReportsSay)
{
    for (const SameFigures& c : kRecords) ExpectSame(c);
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectInvestmentsConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectNoProblems(CountLineProblems(m_dbName), "count lines");
    ExpectNoProblems(PortfolioProblems(m_dbName, "2026-11-30"), "portfolio");
}
