// Shared set-up of the treasury window tests: the ledger fixture with the catalogues the windows read (the
// branches, the checkbooks, the savings products), a private working folder for the files they write, a schema
// ahead of the search path for stand-in functions, and bank movements written as the deposit and withdrawal
// windows write them.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include "common/Seams.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "model/cChequera.h"
#include "model/cMoviBanco.h"

class TesoreriaTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gNombreSucursal = "Matriz";
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
        LoadCatalogSucursales();
        LoadCatalogChequeras();
        LoadCatalogProductosP();
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        CatalogoChequeras.clear();
        CatalogoProductosP.clear();
        CatalogoSucursales.clear();
        LedgerTest::TearDown();
    }
    std::string Q(const std::string& sql) const { return AdminScalar(sql); }

    static const cChequera& ChequeraOf(const char* noCuenta)
    {
        for (const auto& entry : CatalogoChequeras)
            if (std::string(entry.second.NoCuenta) == noCuenta) return entry.second;
        throw std::runtime_error(std::string("no checkbook ") + noCuenta);
    }
    // A transfer deposited on a day, against 210101, as the deposit window writes it.
    static cMoviBanco Deposit(const cChequera& chequera, int y, int m, int d, double amount, const char* documento,
                              const char* beneficiarioUtf8)
    {
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line(chequera.Cuenta, amount, 0, "TRANSFERENCIA");
        MovimientosPoliza[1] = Line("210101", 0, amount);
        cPoliza p = Header("I", y, m, d, "DEPOSITO BANCARIO");
        cMoviBanco b;
        b.SetSerie("ADM");
        b.SetFecha(cFecha().Set(y, m, d));
        b.ChequeraID = chequera.ChequeraID;
        b.SetTipoMovimiento("DE");
        b.SetNoDocumento(documento);
        b.SetBeneficiario(Latin1(beneficiarioUtf8).c_str());
        b.Importe = -1;
        StoreDeposit(p, b);
        return b;
    }
    // A transfer deposited on a day to a client's contract, against its product's account `cuenta`, as the
    // deposit window writes one that funds an investment.
    static cMoviBanco ContractDeposit(const cChequera& chequera, int y, int m, int d, double amount, const char* cuenta,
                                      int clienteId, int contratoId)
    {
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line(chequera.Cuenta, amount, 0, "TRANSFERENCIA");
        MovimientosPoliza[1] = Line(cuenta, 0, amount, "TRANSFERENCIA");
        cPoliza p = Header("I", y, m, d, "DEPOSITO A CONTRATO");
        cMoviBanco b;
        b.SetSerie("ADM");
        b.SetFecha(cFecha().Set(y, m, d));
        b.ChequeraID = chequera.ChequeraID;
        b.SetTipoMovimiento("01");
        b.ClienteID = clienteId;
        b.ContratoID = contratoId;
        b.SetNoDocumento("FICHA");
        b.SetBeneficiario("ENTIDAD");
        b.Importe = -1;
        StoreDeposit(p, b);
        return b;
    }
    // A commission the bank charged on a day, against 540103, as the withdrawal window writes it.
    static cMoviBancoR Commission(const cChequera& chequera, int y, int m, int d, double amount, const char* documento)
    {
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line(chequera.Cuenta, 0, amount);
        MovimientosPoliza[1] = Line("540103", amount, 0);
        return Withdrawal(chequera, y, m, d, "CO", documento, "BANCO", "COMISION BANCARIA");
    }
    // A withdrawal on a day booked by the lines of MovimientosPoliza (the bank line under key 0), as the
    // withdrawal window writes it. The beneficiary is Latin-1.
    static cMoviBancoR Withdrawal(const cChequera& chequera, int y, int m, int d, const char* tipo, const char* documento,
                                  const char* beneficiario, const char* concepto)
    {
        cPoliza p = Header("E", y, m, d, concepto);
        cMoviBancoR r;
        r.SetSerie("ADM");
        r.SetFecha(cFecha().Set(y, m, d));
        r.ChequeraID = chequera.ChequeraID;
        r.SetTipoMovimiento(tipo);
        r.SetNoDocumento(documento);
        r.SetBeneficiario(beneficiario);
        BeginTransaction();
        p.Insert();
        r.PeriodoID = p.PeriodoID;
        r.PolizaID = p.PolizaID;
        r.MoviPolizaAbonoID = MovimientosPoliza[0].MoviPolizaID;
        r.Modified = 1;
        r.Insert();
        CommitTransaction();
        return r;
    }

    std::unique_ptr<PrivateDirectory> m_dir;
};
