// Test support of the ledger report windows: the two-branch ledger of the trial balance tests, the branches
// loaded as the branch choices list them, a private working directory, the second branch as the login's, the
// clock on 20 March 2026.
#pragma once
#include <memory>
#include <string>
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "reports/financial/BalanzaTestSupport.h"

class LedgerWindowTest : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildLedger();
        LoadCatalogSucursales();
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
        gNombreSucursal = wxString::FromUTF8(u8"TEHUACÁN");
        SetTestClock(2026, 3, 20);
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        ResetTestClock();
        gNombreSucursal = "MATRIZ";
        gSucursalID = 1;
        CatalogoSucursales.clear();
        BalanzaTest::TearDown();
    }
    // Stand-in functions go into a schema of their own ahead of the search path.
    void UseStubSchema(const std::string& sql)
    {
        AdminExec("CREATE SCHEMA IF NOT EXISTS zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        AdminExec(sql);
        RunCommand("SET search_path TO zt_stub, public;", Echo::None);
        SetSessionResult(nullptr);
    }

    std::unique_ptr<PrivateDirectory> m_dir;
};
