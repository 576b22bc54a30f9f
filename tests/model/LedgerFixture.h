// Shared set-up of the ledger tests: the demo branch and user, the chart loaded into CatalogoCuentas, entry
// builders, and the ledger invariants checked after every test.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/cCuentaContable.h"
#include "model/cMoviBanco.h"
#include "model/cPoliza.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"

class LedgerTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursalID = 1;
        gSerie = "ADM";
        MovimientosPoliza.clear();
        LoadChart();
    }
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) ExpectLedgerConsistent(m_dbName);
        CatalogoCuentas.clear();
        MovimientosPoliza.clear();
        DbTest::TearDown();
    }

    static void LoadChart()
    {
        CatalogoCuentas.clear();
        RunCommand("SELECT * from scatalogo(NULL);", Echo::None);
        for (int i = 0; i < ResultRows(); ++i) {
            cCuentaContable c;
            c.ReadRow(i);
            CatalogoCuentas[c.Cuenta] = c;
        }
        SetSessionResult(nullptr);
    }

    // A new line as the line editor leaves it.
    static cMoviPoliza Line(const char* cuenta, double cargo, double abono, const char* referencia = "",
                            const char* concepto = "")
    {
        cMoviPoliza l;
        l.SucursalID = gSucursalID;
        l.SetCuenta(cuenta);
        l.Cargo = cargo;
        l.Abono = abono;
        l.SetReferencia(referencia);
        l.SetConcepto(concepto);
        l.Modified = 1;
        return l;
    }

    // A new header filled as the journal dialog fills it.
    static cPoliza Header(const char* tipo, int y, int m, int d, const char* concepto)
    {
        cPoliza p;
        p.SucursalID = gSucursalID;
        p.SetSerie("ADM");
        p.NextNumero(tipo, y, m);
        p.NumeroInterno = p.Numero;
        p.SetTipoInternoP();
        p.SetTipo(tipo);
        p.SetFecha(cFecha().Set(y, m, d));
        p.LookupPeriodo(y, m);
        p.SetConcepto(concepto);
        return p;
    }

    // Saves a new entry with the given lines through the records; returns the header.
    static cPoliza Post(const char* tipo, int y, int m, int d, const char* concepto,
                        std::initializer_list<cMoviPoliza> lines)
    {
        MovimientosPoliza.clear();
        int k = 0;
        for (const auto& l : lines) MovimientosPoliza[k++] = l;
        cPoliza p = Header(tipo, y, m, d, concepto);
        p.Insert();
        return p;
    }

    // Saves a new entry and the bank deposit it books in one transaction, as the deposit windows save them: the
    // deposit's debit line is the entry's first, read back right after the entry's save. cashDesk stores it as
    // the cash desk's bank route does.
    static void StoreDeposit(cPoliza& p, cMoviBanco& b, bool cashDesk = false)
    {
        BeginTransaction();
        p.Insert();
        b.PeriodoID = p.PeriodoID;
        b.PolizaID = p.PolizaID;
        b.MoviPolizaCargoID = MovimientosPoliza[0].MoviPolizaID;
        if (cashDesk) b.InsertAbono();
        else b.Insert();
        CommitTransaction();
    }

    std::string Scalar(const std::string& sql) const { return AdminScalar(sql); }
};
