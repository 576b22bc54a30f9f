// Shared set-up of the cash posting tests: the demo teller, today's date, demo contracts and line builders.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cTransaccion.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

// Gives the cash tests a contract to work with and a fixture that posts money to the database. A
// test looks up a contract, queues lines for it in the global Pending maps, then opens a
// transaction, calls Post and commits. Those maps, the branch and the serie are globals that
// outlive a test, so set-up and tear-down both empty the maps. Tear-down also checks the ledger,
// contract balances and loan payments, which covers what each test posted.
struct ContratoDemo
{
    // Stays 0 when the lookup finds no contract, which is why tests assert that it is above 0.
    int32_t contratoID = 0;
    int32_t clienteID = 0;
    double monto = 0;
};

class CashTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested for here.
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursalID = 1;
        gSerie = "ADM";
        cTransaccion().Clear();
    }
    void TearDown() override
    {
        // A test that stops between BeginTransaction and CommitTransaction leaves a level open; it
        // is rolled back before the checks below.
        if (TransactionDepth > 0) RollbackTransaction();
        cTransaccion().Clear();
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectContractBalancesConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        DbTest::TearDown();
    }

    cFecha Today() const
    {
        // The date comes from the database, so it agrees with the current_date used in the tests'
        // SQL.
        std::string t = AdminScalar("SELECT to_char(current_date, 'YYYY-MM-DD')");
        return cFecha().Set(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
    }
    // Posts what is pending as one cash transaction of the day given.
    void PostOn(const cFecha& fecha)
    {
        cTransaccion t;
        t.SetFecha(fecha);
        BeginTransaction();
        // If Post throws, neither the commit nor the clearing runs; TearDown then deals with both.
        t.Post();
        CommitTransaction();
        t.Clear();
    }
    double Number(const std::string& sql) const
    {
        std::string v = AdminScalar(sql);
        // An empty answer counts as 0, so callers cannot tell it from a real zero.
        return v.empty() ? 0 : std::stod(v);
    }
    // The n-th demo contract of a product (in id order) whose status is given, nothing of it pledged.
    ContratoDemo Contrato(const std::string& producto, int n = 0, int estatus = 1) const
    {
        // Three separate queries share this tail; ordering by id makes them land on the same row.
        // n counts from 0, so n = 1 skips one contract and takes the second.
        std::string where = " FROM contrato WHERE productopid = '" + producto +
                            "' AND estatuscontratoid = " + std::to_string(estatus) +
                            " AND zsaldocomprometido(contrato) = 0 ORDER BY contratoid OFFSET " +
                            std::to_string(n) + " LIMIT 1";
        ContratoDemo c;
        c.contratoID = static_cast<int32_t>(Number("SELECT contratoid" + where));
        c.clienteID = static_cast<int32_t>(Number("SELECT clienteid" + where));
        c.monto = Number("SELECT monto" + where);
        return c;
    }
    double Saldo(int32_t contratoID) const
    {
        return Number("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(contratoID));
    }
    // Gives a contract a balance through an earlier committed deposit.
    void Fund(const ContratoDemo& c, const char* producto, double importe)
    {
        cTransaccion t;
        t.SetFecha(Today());
        // Lines already pending would be posted along with this deposit and then cleared, so fund
        // a contract before capturing the lines under test.
        AddDeposit(c, producto, importe);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        t.Clear();
    }

public:
    // The line builders of a pending transaction, for the fixtures of other windows that post money too.
    static cDeposito& AddDeposit(const ContratoDemo& c, const char* producto, double importe)
    {
        cDeposito d;
        d.ClienteID = c.clienteID;
        d.ContratoID = c.contratoID;
        CopyBounded(d.Serie, "ADM");
        CopyBounded(d.Producto, producto);
        d.Importe = importe;
        CopyBounded(d.Concepto, "DEPOSITO");
        // Keys run 1, 2, 3 while nothing is erased. With key 1 of two erased, the size is 1 and
        // the next line would overwrite key 2.
        int key = static_cast<int>(PendingDeposits.size()) + 1;
        PendingDeposits[key] = d;
        return PendingDeposits[key];
    }
    static cRetiro& AddWithdrawal(const ContratoDemo& c, const char* producto, double importe)
    {
        cRetiro r;
        r.ClienteID = c.clienteID;
        r.ContratoID = c.contratoID;
        CopyBounded(r.Serie, "ADM");
        CopyBounded(r.Producto, producto);
        r.Importe = importe;
        CopyBounded(r.Concepto, "RETIRO");
        int key = static_cast<int>(PendingWithdrawals.size()) + 1;
        PendingWithdrawals[key] = r;
        // Refers to the stored line, not the local copy, so a caller can still set fields such as
        // AutorizacionID before posting.
        return PendingWithdrawals[key];
    }
    static cDepositoInversion& AddInvestment(const ContratoDemo& c, const char* producto, double importe)
    {
        cDepositoInversion i;
        i.ClienteID = c.clienteID;
        i.ContratoID = c.contratoID;
        CopyBounded(i.Serie, "ADM");
        CopyBounded(i.Producto, producto);
        // Posting accepts only the contract's exact amount: monto + 1 is refused.
        i.Importe = importe;
        int key = static_cast<int>(PendingInvestmentDeposits.size()) + 1;
        PendingInvestmentDeposits[key] = i;
        return PendingInvestmentDeposits[key];
    }
    // A loan's disbursement into the borrower's ordinary account.
    static void AddDisbursement(int32_t prestamo, const ContratoDemo& c, double importe)
    {
        cDispersaCredito d;
        d.ClienteID = c.clienteID;
        d.ContratoID = c.contratoID;
        CopyBounded(d.Serie, "ADM");
        // The product is fixed, so the contract passed in must be an AA one.
        CopyBounded(d.Producto, "AA");
        d.PrestamoID = prestamo;
        d.ImporteDispersado = importe;
        PendingDisbursements[static_cast<int>(PendingDisbursements.size()) + 1] = d;
    }
    // A payment of one instalment exactly as the schedule asks for it; returns its amount.
    double AddPayment(int32_t prestamo, int32_t clienteID, int instalment)
    {
        std::string row = " FROM amortizacion WHERE prestamoid = " + std::to_string(prestamo) +
                          " AND noamortizacion = " + std::to_string(instalment);
        cAbonoPrestamo a;
        a.ClienteID = clienteID;
        a.Numero = instalment;
        a.IdRenglon = prestamo;
        CopyBounded(a.Serie, "ADM");
        // Amounts are read when the line is queued, so the instalment must already be in the
        // schedule; otherwise they all come out as 0.
        a.Capital = Number("SELECT capital" + row);
        a.Interes = Number("SELECT interes" + row);
        a.IVA = Number("SELECT iva" + row);
        a.Otros = Number("SELECT otros + seguro" + row);
        // Insurance is already inside Otros: 800 capital, 150 interest, 24 IVA and 6 others give
        // 980.
        a.SubTotal = a.Capital + a.Interes + a.IVA + a.Otros;
        a.NoPago = instalment;
        a.Prestamo.PrestamoID = prestamo;
        PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
        return a.SubTotal;
    }
    static void AddCount(int32_t instrumento, double cantidad, double valor)
    {
        cTabulacion l;
        l.MovimientoID = gSucursalID;
        l.InstrumentoID = instrumento;
        l.Cantidad = cantidad;
        l.Valor = valor;
        // A negative quantity gives a negative amount: 3 and -1 pieces of 100 make 300 and -100, a
        // net count of 200.
        l.Importe = cantidad * valor;
        l.Modified = 1;
        int key = static_cast<int>(PendingTabulation.size()) + 1;
        PendingTabulation[key] = l;
    }
};
