// Test support of the investments after their funding: investments of the test's own, opened and funded at
// the till on fixed days of 2026 through the real functions, and the invariants checked after each test.
#pragma once
#include <memory>
#include <string>
#include <gtest/gtest.h>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/Seams.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"

class InversionFondeadaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursalID = 1;
        gSerie = "ADM";
        gNombreSucursal = "MATRIZ";
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
    }
    void TearDown() override
    {
        if (TransactionDepth > 0) RollbackTransaction();
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectContractBalancesConsistent(m_dbName);
            ExpectInvestmentsConsistent(m_dbName);
        }
        DbTest::TearDown();
    }

    // An investment of the "PF" product opened for a client and funded at the till on a day (yyyy-mm-dd) for
    // so many days, as committed work of the demo administrator; its contract id.
    int Fondeada(int clienteId, const char* monto, const char* tasa, int accion, const char* fondeo, int dias) const
    {
        const std::string cliente = std::to_string(clienteId);
        const std::string id = AdminScalar(
            "SELECT icontrato(1, 'ADM', 'PF', 0, " + cliente + ", 'ADM', 0, 0, '" + fondeo + "', (date '" + fondeo +
            "' + " + std::to_string(dias) + ")::text, " + monto + ", " + tasa + ", " + std::to_string(accion) +
            ", '', 0, 0, 0, 4)");
        EXPECT_FALSE(id.empty()) << "the investment was not opened";
        AdminExec("SELECT fdeposito(ztransaccionsiguiente(1), " + cliente + ", 0, " + id + ", 'ADM', '" + fondeo +
                  "', 'PF', " + monto + ", " + monto + ", 'DEPOSITO DE INVERSION')");
        return id.empty() ? 0 : std::stoi(id);
    }
    std::string Clave(int clienteId) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(clienteId));
    }
    // A column of a contract.
    std::string Of(int contratoId, const std::string& column) const
    {
        return AdminScalar("SELECT " + column + " FROM contrato WHERE contratoid = " + std::to_string(contratoId));
    }
    // The client's contract of a product (the lowest id); "" when none.
    std::string ContratoDe(int clienteId, const char* producto) const
    {
        return AdminScalar("SELECT min(contratoid) FROM contrato WHERE clienteid = " + std::to_string(clienteId) +
                           " AND productopid = '" + producto + "'");
    }
    // Runs a command on the session; its server message when it fails, "" when it succeeds.
    static std::string Refusal(const std::string& command)
    {
        try {
            RunCommand(command, Echo::None);
            SetSessionResult(nullptr);
        } catch (const ZelvoError& e) {
            return Utf8Text(e.Text());
        }
        return "";
    }
    static std::string Utf8Text(const std::string& latin1) { return std::string(FromLatin1(latin1).utf8_str()); }
};

// The two investment reports: catalogues as after a login, a working directory of the test's own for the
// files, and a schema for stand-in functions ahead of the search path.
class InversionReporteTest : public InversionFondeadaTest
{
protected:
    void SetUp() override
    {
        InversionFondeadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogs();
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
        InversionFondeadaTest::TearDown();
    }
    // A stand-in for a report function (UTF-8 SQL creating it in zt_stub).
    void Stub(const std::string& sql) const { AdminExec(Latin1(sql.c_str())); }

    std::unique_ptr<PrivateDirectory> m_dir;
};
