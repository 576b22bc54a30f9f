// Test support of the account statement: the session of the report windows (reports/portfolio/
// ConsultaTestSupport.h, with the invariants after each test), a demo client's months posted at the till through
// cTransaccion::Post, and the balances the database holds for them.
#pragma once
#include <string>
#include <vector>
#include "model/cTransaccionSupport.h"
#include "reports/portfolio/ConsultaTestSupport.h"

class EstadoCuentaTest : public ConsultaTest
{
protected:
    // José Luis Peña Ramírez: ordinary savings (AA) and social share (PS) accounts with no movement of their
    // own in the demo, an investment waiting for its deposit (PF), a minors' account opened in July (SM) and
    // two loan applications never disbursed.
    static constexpr int32_t kCliente = 3;
    static constexpr const char* kClave = "MTZ000002";

    int32_t ContratoDe(const char* producto, int32_t cliente = kCliente) const
    {
        return std::stoi(AdminScalar("SELECT min(contratoid) FROM contrato WHERE clienteid = " +
                                     std::to_string(cliente) + " AND productopid = '" + producto + "'"));
    }

    // One cash transaction of a day: a deposit for a positive amount, a withdrawal for a negative one.
    struct Linea
    {
        const char* producto;
        double importe;
    };
    void Post(int y, int m, int d, const std::vector<Linea>& lineas, int32_t cliente = kCliente)
    {
        cTransaccion t;
        t.Clear();
        t.SetFecha(cFecha().Set(y, m, d));
        for (const Linea& l : lineas) {
            const ContratoDemo c{ContratoDe(l.producto, cliente), cliente, 0};
            if (l.importe > 0)
                CashTest::AddDeposit(c, l.producto, l.importe);
            else
                CashTest::AddWithdrawal(c, l.producto, -l.importe);
        }
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
    }

    // The months the statements show: February gives March its opening balance; March and April move.
    void PostHistory()
    {
        Post(2026, 2, 17, {{"AA", 1000}});
        Post(2026, 3, 16, {{"AA", 1500}, {"PS", 500}});
        Post(2026, 3, 25, {{"AA", -400}});
        Post(2026, 4, 14, {{"AA", 250.75}});
        Post(2026, 4, 20, {{"AA", -100}});
    }

    // A contract's balance at the end of a day ('yyyy-mm-dd'): the sum of its movements up to it, as
    // AmountToText shows it.
    std::string BalanceAt(int32_t contrato, const std::string& day) const
    {
        return AdminScalar("SELECT to_char(coalesce(sum(importe), 0), 'FM999,999,999,990.00') FROM movimientocontrato "
                           "WHERE contratoid = " +
                           std::to_string(contrato) + " AND fecha <= '" + day + "'");
    }
};
