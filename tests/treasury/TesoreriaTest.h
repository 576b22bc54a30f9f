// Shared set-up of the treasury window tests: the ledger fixture with the catalogues the windows read (the
// branches, the checkbooks, the savings products), emptied again afterwards.
#pragma once
#include <string>
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"

class TesoreriaTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gNombreSucursal = "Matriz";
        LoadCatalogSucursales();
        LoadCatalogChequeras();
        LoadCatalogProductosP();
    }
    void TearDown() override
    {
        CatalogoChequeras.clear();
        CatalogoProductosP.clear();
        CatalogoSucursales.clear();
        LedgerTest::TearDown();
    }
    std::string Q(const std::string& sql) const { return AdminScalar(sql); }
};
