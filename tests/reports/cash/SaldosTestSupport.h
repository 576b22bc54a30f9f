// Test support of the savings balance reports: the months of the statement's client posted at the till
// (EstadoCuentaTestSupport.h, invariants after each test), the reports' functions called on the session, and
// the balances the database holds, read apart from them.
#pragma once
#include <cmath>
#include <map>
#include <string>
#include <iterator>
#include <utility>
#include <vector>
#include "common/Command.h"
#include "reports/cash/EstadoCuentaTestSupport.h"

class SaldosTest : public EstadoCuentaTest
{
public:
    // A row of rsaldomovimientos or rpartesocial: its texts and its four amounts in cents.
    struct Saldo
    {
        std::string clave, nombre, producto;
        long long inicial = 0, cargos = 0, abonos = 0, final = 0;
    };
    static long long Cents(const std::string& amount) { return std::llround(std::stod(amount) * 100); }
    using Balances = std::map<std::pair<std::string, std::string>, long long>;

protected:

    // Every row of a month of every branch, client and product, whatever its final balance.
    std::vector<Saldo> Movimientos(int ejercicio, int periodo, const std::string& producto = "", int sucursal = 0) const
    {
        std::vector<Saldo> out;
        for (const Strings& r : Rows(FormatCommand("select * from rsaldomovimientos(%i, '', '', -1, %i, %i, "
                                                   "-999999999999.99, 999999999999.99, '%s');",
                                                   sucursal, ejercicio, periodo, producto)))
            out.push_back({r[0], r[1], r[2], Cents(r[3]), Cents(r[4]), Cents(r[5]), Cents(r[6])});
        return out;
    }
    std::vector<Saldo> ParteSocial(int ejercicio, int periodo, int estatus, int movimiento, int sucursal = 1) const
    {
        std::vector<Saldo> out;
        for (const Strings& r : Rows(FormatCommand("select * from rpartesocial(%i,%i, %i,%i,%i);", sucursal, ejercicio,
                                                   periodo, estatus, movimiento)))
            out.push_back({r[0], r[1], "", Cents(r[2]), Cents(r[3]), Cents(r[4]), Cents(r[5])});
        return out;
    }

    // The balance of every client's contracts of a product at the end of a day, in cents, keyed by client key
    // and product (the clients without a key added together), from the movements themselves; only the
    // non-zero ones. Client 1's clearing contract is no member's account.
    Balances BalancesAt(const std::string& day) const
    {
        return BalancesOf("SELECT btrim(c.clave), k.productopid, sum(m.importe) FROM movimientocontrato m JOIN contrato "
                          "k USING (contratoid) JOIN cliente c ON c.clienteid = k.clienteid WHERE m.fecha <= '" +
                          day + "' AND " + kNoPuente + " GROUP BY c.clienteid, k.productopid");
    }
    // The same from the contracts' balances today.
    Balances ContractBalances() const
    {
        return BalancesOf("SELECT btrim(c.clave), k.productopid, sum(k.saldo) FROM contrato k JOIN cliente c ON "
                          "c.clienteid = k.clienteid WHERE " + std::string(kNoPuente) +
                          " GROUP BY c.clienteid, k.productopid");
    }
    // A contract k other than the clearing contract.
    static constexpr const char* kNoPuente = "NOT (k.clienteid = 1 AND k.productopid = 'RE')";

    // A client's savings deposit registered to a bank account on a day, as the till's bank route posts it: in
    // one cash transaction with the offsetting withdrawal from client 1's "RE" clearing contract, whose
    // balance falls by the amount (the bank's own entry is left out: these reports read no ledger).
    void RegisterToBank(int32_t cliente, double importe, const cFecha& dia) const
    {
        const std::string puente =
            AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 1 AND productopid = 'RE'");
        cTransaccion t;
        t.Clear();
        t.SetFecha(dia);
        CashTest::AddDeposit(ContratoDemo{ContratoDe("AA", cliente), cliente, 0}, "AA", importe);
        CashTest::AddWithdrawal(ContratoDemo{std::stoi(puente), 1, 0}, "RE", importe);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
    }
    static Balances Finals(const std::vector<Saldo>& rows)
    {
        Balances out;
        for (const Saldo& s : rows)
            out[{s.clave, s.producto}] += s.final;
        return WithoutZeros(out);
    }

private:
    Balances BalancesOf(const std::string& sql) const
    {
        Balances out;
        for (const Strings& r : AdminRows(sql)) out[{r[0], r[1]}] += Cents(r[2]);
        return WithoutZeros(out);
    }
    static Balances WithoutZeros(Balances b)
    {
        for (auto i = b.begin(); i != b.end();) i = i->second == 0 ? b.erase(i) : std::next(i);
        return b;
    }
};
