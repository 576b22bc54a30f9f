// The state a test reads before something is done and again after it is taken back, as named queries in the
// shape of PastDateReports.h: a row per thing with its key first. The journal's lines and the contracts'
// movements only grow, a cancellation being a reversing entry and a cancelling movement: read are their nets.
#pragma once
#include <string>
#include <vector>
#include "support/PastDateReports.h"

// The checkbooks, the bank's reports and the ledger of the months of `meses`, a FROM item "m" of rows (y, mo).
// The cheque a checkbook will give next is not read: a cancelled cheque keeps its number.
inline std::vector<PastDateReport> BankAndLedgerState(const std::string& meses)
{
    return {
        {"chequera",
         "SELECT q.chequeraid, q.saldoinicial, q.saldoactual, q.saldoconciliado, s.actual, s.conciliado "
         "FROM chequera q, zsaldoschequera(q.chequeraid) s ORDER BY q.chequeraid",
         {0}, {}},
        {"movimientos de chequera",
         "SELECT b.chequeraid, b.clase, b.tipomovimiento, count(*), sum(zimportemovibanco(b.polizaid, q.cuenta)) "
         "FROM movibanco b JOIN chequera q USING (chequeraid) WHERE NOT b.cancelado GROUP BY 1, 2, 3",
         {0, 1, 2}, {}},
        {"sconciliacionbancaria",
         "SELECT m.y, m.mo, q.nocuenta, r.* FROM " + meses +
             ", chequera q, sconciliacionbancaria(0, m.y, m.mo, '', q.nocuenta, 0) r",
         {0, 1, 2, 3}, {}},
        {"smovibanco", "SELECT m.y, m.mo, r.* FROM " + meses + ", smovibanco(0, m.y, m.mo, '', '') r", {0, 1, 2}, {}},
        {"rmovstesoreria",
         "SELECT m.y, m.mo, q.cuenta, r.* FROM " + meses + ", chequera q, rmovstesoreria(m.y, m.mo, q.cuenta, 0, 0) r",
         {0, 1, 2, 3, 4, 5}, {}},
        // A reversal books in its entry's month both sides again: what moves is each account's balance.
        {"sbalanza", "SELECT m.y, m.mo, r.* FROM " + meses + ", sbalanza(m.y, m.mo, '0', '99999', 0, 1) r", {0, 1, 2},
         {7, 8}},
        {"saldo por cuenta",
         "SELECT p.ejercicio, p.periodo, m.cuenta, sum(m.cargo - m.abono) FROM movipoliza m "
         "JOIN periodo p ON p.periodoid = m.periodoid GROUP BY 1, 2, 3 HAVING sum(m.cargo - m.abono) <> 0",
         {0, 1, 2}, {}},
        {"comprometido", "SELECT c.contratoid, x.* FROM contrato c, zcompromisoscontrato(c) x", {0}, {}},
        // Every column of every instalment.
        {"amortizacion",
         "SELECT a.prestamoid, a.noamortizacion, j.key, j.value FROM amortizacion a, "
         "jsonb_each_text(to_jsonb(a) - 'amortizacionid') j",
         {0, 1, 2}, {}},
    };
}

// Every column of every loan but its last change's stamp and the columns named in `sin` (" - 'column'" each).
inline PastDateReport LoanColumns(const std::string& sin = "")
{
    return {"prestamo",
            "SELECT p.prestamoid, j.key, j.value FROM prestamo p, "
            "jsonb_each_text(to_jsonb(p) - 'fechamodifico' - 'usuariomodifico'" + sin + ") j",
            {0, 1}, {}};
}

// The list of a test's own queries after the shared ones.
inline std::vector<PastDateReport> WithState(std::vector<PastDateReport> shared, std::vector<PastDateReport> own)
{
    shared.insert(shared.end(), own.begin(), own.end());
    return shared;
}
