// The invariant checks, read as the superuser so that they see every table.
#include "support/LedgerCheck.h"
#include "support/InvariantCheck.h"

// Holds four checks on posted data, each a pair of functions: one runs a query through
// InvariantProblems and returns its rows as texts, the other turns those texts into a test
// failure. The ledger rules are worked out by a database function, while the contract, investment
// and cash count rules are written here as SQL. The pairs share no state, so a test can call just
// those that fit what it posted.
std::vector<std::string> LedgerProblems(const std::string& dbName)
{
    // The second argument is only a label, seen when the query itself fails.
    return InvariantProblems(dbName, "zverificacontabilidad", "SELECT problema, detalle FROM zverificacontabilidad()");
}

void ExpectLedgerConsistent(const std::string& dbName)
{
    if (dbName.empty()) return;
    ExpectNoProblems(LedgerProblems(dbName), "ledger rules broken:");
}

std::vector<std::string> ContractBalanceProblems(const std::string& dbName)
{
    // The sum has no GROUP BY, so a contract without movements still gives one row, with suma 0,
    // and must have saldo 0. Movements of 600 and -150 sum to 450; a saldo of 500 is then reported
    // with both figures.
    return InvariantProblems(dbName, "saldos de contratos",
                    "SELECT 'contrato ' || k.contratoid, 'saldo ' || k.saldo || ', movimientos ' || m.suma "
                    "FROM contrato k CROSS JOIN LATERAL (SELECT coalesce(sum(x.importe), 0) AS suma "
                    "FROM movimientocontrato x WHERE x.contratoid = k.contratoid) m "
                    "WHERE k.saldo <> m.suma ORDER BY k.contratoid");
}

void ExpectContractBalancesConsistent(const std::string& dbName)
{
    if (dbName.empty()) return;
    ExpectNoProblems(ContractBalanceProblems(dbName), "contract balances differ from their movements:");
}

std::vector<std::string> InvestmentProblems(const std::string& dbName)
{
    // The first half looks at movements of every product, the second only at contracts whose
    // product has clasificacionproductoid 2. There a contract of status 2 with saldo 0 is still
    // reported when it has no vencimientoinversion row or two of them; statuses other than 1 and 2
    // are not examined.
    return InvariantProblems(dbName, "inversiones",
                    "SELECT 'movimiento ' || m.movimientocontratoid, 'tipo ' || m.tipo || ' de origen ' || t.origen "
                    "|| ' sin su referencia' FROM movimientocontrato m JOIN tipomovimientocontrato t USING (tipo) "
                    "WHERE (t.origen = 'T' AND m.transaccionid IS NULL) OR (t.origen = 'P' AND m.procesoid IS NULL) "
                    "OR (t.origen = 'B' AND m.movibancoid IS NULL) "
                    "UNION ALL "
                    "SELECT 'inversion ' || k.contratoid, 'estatus ' || k.estatuscontratoid || ', saldo ' || k.saldo "
                    "|| ', monto ' || k.monto || ', procesos ' || (SELECT count(*) FROM vencimientoinversion v "
                    "WHERE v.contratoid = k.contratoid) "
                    "FROM contrato k JOIN productop p ON p.productopid = k.productopid "
                    "WHERE p.clasificacionproductoid = 2 AND ((k.estatuscontratoid = 1 AND k.saldo <> k.monto) "
                    "OR (k.estatuscontratoid = 2 AND (k.saldo <> 0 OR (SELECT count(*) FROM vencimientoinversion v "
                    "WHERE v.contratoid = k.contratoid) <> 1)))");
}

void ExpectInvestmentsConsistent(const std::string& dbName)
{
    if (dbName.empty()) return;
    ExpectNoProblems(InvestmentProblems(dbName), "investments or contract movements inconsistent:");
}

std::vector<std::string> CountLineProblems(const std::string& dbName)
{
    // Stored amounts are added with their signs: a deposit of 500, a withdrawal of -200 and a till
    // payment of 100 net to 400, which the count lines must equal. LEFT JOIN keeps count lines
    // that have no transaction, with a null net, and IS DISTINCT FROM then reports them; a plain
    // <> would give null and drop them. A loan payment takes its branch from its loan.
    return InvariantProblems(dbName, "conteos de caja",
                    "SELECT 'transaccion ' || c.sucursalid || '/' || c.transaccionid, "
                    "'conteo ' || c.suma || ', neto ' || coalesce(n.suma::text, 'sin transaccion') "
                    "FROM (SELECT x.sucursalid, x.transaccionid, sum(x.importe) AS suma FROM tabulacion x "
                    "GROUP BY x.sucursalid, x.transaccionid) c "
                    "LEFT JOIN LATERAL (SELECT "
                    "coalesce((SELECT sum(m.importe) FROM movimientocontrato m JOIN contrato k USING (contratoid) "
                    "WHERE m.sucursalid = t.sucursalid AND m.transaccionid = t.transaccionid "
                    "AND m.tipo IN ('DEP', 'RET', 'INV') AND NOT (k.clienteid = 1 AND k.productopid = 'RE')), 0) "
                    "+ coalesce((SELECT sum(a.importe) FROM abonoprestamo a JOIN prestamo p USING (prestamoid) "
                    "WHERE a.transaccionid = t.transaccionid AND p.sucursalid = t.sucursalid AND a.tipo = 'C'), 0) "
                    "AS suma FROM transaccion t WHERE t.sucursalid = c.sucursalid "
                    "AND t.transaccionid = c.transaccionid) n ON true "
                    "WHERE n.suma IS DISTINCT FROM c.suma ORDER BY c.sucursalid, c.transaccionid");
}

void ExpectCountLinesConsistent(const std::string& dbName)
{
    if (dbName.empty()) return;
    ExpectNoProblems(CountLineProblems(dbName), "cash counts differ from their transactions:");
}
