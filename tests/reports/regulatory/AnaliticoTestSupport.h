// Test support of the federation analytic reports: the session of the loan report windows with the invariants
// after each test (reports/loans/ExchangeTestSupport.h, whose fixed history keeps only María de Lourdes Muñoz
// Ávila's loans of 2026 in the head office), the deposit fixtures, a report call's refusal and a file's lines.
#pragma once
#include "model/cMoviBanco.h"
#include "model/cPoliza.h"
#include "model/cTransaccionSupport.h"
#include "reports/loans/ExchangeTestSupport.h"
#include <string>
#include <vector>

class AnaliticoFederacionTest : public ExchangeTest
{
protected:
    // The fixed history with the contracts of the clients it moves out of the head office moved with them.
    void KeepFixedDeposits()
    {
        KeepFixedHistory();
        AdminExec("UPDATE contrato SET sucursalid = 2 WHERE clienteid IN (SELECT clienteid FROM cliente "
                  "WHERE sucursalid = 2);");
    }
    // The demo's deposit accounts moved only by contracts: the lines on a savings product's account that no
    // contract's movement stands behind (the opening entry's social share, the treasury's bank deposits) go to
    // the reserve fund instead, so every entry still balances.
    void DepositsOnlyFromContracts()
    {
        AdminExec(
            "UPDATE movipoliza m SET cuenta = '320101' WHERE m.cuenta IN (SELECT cuentamovimiento FROM productop) "
            "AND NOT EXISTS (SELECT 1 FROM movimientocontrato x WHERE x.polizaid = m.polizaid);");
    }
    // A client's contract of a product.
    ContratoDemo ContratoDe(int32_t cliente, const char *producto) const
    {
        return {std::stoi(AdminScalar("SELECT min(contratoid) FROM contrato WHERE clienteid = " +
                                      std::to_string(cliente) + " AND productopid = '" + producto + "'")),
                cliente, 0};
    }
    // One cash transaction of a day at the head office's till, no cash counted: a deposit for a positive
    // amount, a withdrawal for a negative one. Returns its ordinary folio.
    std::string PostAtTill(const cFecha &dia, const ContratoDemo &c, const char *producto, double importe)
    {
        cTransaccion t;
        t.Clear(); // before the lines: it drops what is pending
        t.SetFecha(dia);
        if (importe > 0)
            CashTest::AddDeposit(c, producto, importe);
        else
            CashTest::AddWithdrawal(c, producto, -importe);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        const std::string folio = AdminScalar("SELECT folio FROM folio WHERE sucursalid = 1 AND tipo = 2 AND "
                                              "transaccionid = " + std::to_string(t.TransaccionID));
        t.Clear();
        return folio;
    }
    // A client's savings deposit registered to the BANORTE account on a day, as the till's bank route registers
    // one: in one cash transaction with the clearing contract's offsetting withdrawal, and the bank's entry
    // (bank debited, clearing account credited) linked to it. The clearing contract's balance falls by the
    // amount while the ledger's clearing account nets to zero.
    void RegisterToBank(int32_t cliente, double importe, const cFecha &dia)
    {
        cTransaccion t;
        t.Clear(); // before the lines: it drops what is pending
        t.SetFecha(dia);
        CashTest::AddDeposit(ContratoDe(cliente, "AA"), "AA", importe);
        CashTest::AddWithdrawal(ContratoDe(1, "RE"), "RE", importe);
        MovimientosPoliza.clear();
        const struct
        {
            const char *cuenta;
            double cargo, abono;
        } lineas[] = {{"110201", importe, 0}, {"230203", 0, importe}};
        for (const auto &l : lineas) {
            cMoviPoliza m;
            m.Clear();
            m.SucursalID = 1;
            m.SetCuenta(l.cuenta);
            m.Cargo = l.cargo;
            m.Abono = l.abono;
            m.SetConcepto("DEPOSITO A BANCO");
            m.Modified = 1;
            MovimientosPoliza[static_cast<int>(MovimientosPoliza.size())] = m;
        }
        cPoliza poliza;
        poliza.Clear();
        poliza.SucursalID = 1;
        poliza.SetSerie("ADM");
        poliza.NextNumero("I", dia.Anio, dia.Mes);
        poliza.NumeroInterno = poliza.Numero;
        poliza.SetTipoInternoP();
        poliza.SetTipo("I");
        poliza.SetFecha(dia);
        poliza.LookupPeriodo(dia.Anio, dia.Mes);
        poliza.SetConcepto("PAGO A BANCO");
        cMoviBanco banco;
        banco.Clear();
        banco.SetSerie("ADM");
        banco.SetFecha(dia);
        banco.ChequeraID = 1;
        banco.SetBeneficiario("ENTIDAD");
        banco.SetTipoMovimiento("DE");
        banco.SetNoDocumento("DEP");
        banco.Importe = -1; // a transfer
        BeginTransaction();
        poliza.Insert();
        banco.PeriodoID = poliza.PeriodoID;
        banco.PolizaID = poliza.PolizaID;
        banco.MoviPolizaCargoID = MovimientosPoliza[0].MoviPolizaID;
        banco.InsertAbono();
        t.Post();
        cMoviBanco enlace;
        enlace.Clear();
        enlace.MoviBancoID = banco.MoviBancoID;
        enlace.TransaccionID = t.TransaccionID;
        enlace.Modified = 1;
        enlace.UpdateTransaccionID();
        CommitTransaction();
        MovimientosPoliza.clear();
        t.Clear();
    }
    // The rows of a call as the session reads them, or the server's message when it fails.
    static std::string Refusal(const std::string &sql)
    {
        try {
            RunCommand(sql, Echo::None);
        } catch (const ZelvoError &e) {
            SetSessionResult(nullptr);
            return e.Text();
        }
        SetSessionResult(nullptr);
        return "";
    }

public:
    // The data lines of a CSV file (the header left out), each checked to hold the fields given.
    static std::vector<std::string> DataLines(const std::string &bytes, size_t separators)
    {
        std::vector<std::string> lines = Lines(bytes);
        if (!lines.empty())
            lines.erase(lines.begin());
        for (const std::string &line : lines)
            EXPECT_EQ(Count(line, '|'), separators) << line;
        return lines;
    }
};
