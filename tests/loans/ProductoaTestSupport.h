// Test support for the loan product windows: the catalogues they read, loaded from a fresh test database,
// and the stored product as the database holds it.
#pragma once
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include <gtest/gtest.h>
#include <string>

class ProductoaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AccountSelection.clear();
        // The list and editor tests count on the demo's two products in use; the loan application's own
        // demo products (unused) are left out of their catalogue.
        AdminExec("DELETE FROM productoa WHERE producto IN ('PIA', 'PIT')");
        LoadCatalogCuentas();
        LoadCatalogClasificacionCredito();
        LoadCatalogFinalidad();
        LoadCatalogTipoTablaAmortizacion();
        LoadCatalogFormulas();
        LoadCatalogProductosP();
        LoadCatalogProductosA();
    }
    void TearDown() override
    {
        CatalogoProductosA.clear();
        CatalogoProductosP.clear();
        CatalogoFormulas.clear();
        CatalogoTipoTablaAmortizacion.clear();
        CatalogoFinalidad.clear();
        CatalogoClasificacionCredito.clear();
        CatalogoCuentas.clear();
        CatalogRowCounts[36] = 0;
        AccountSelection.clear();
        DbTest::TearDown();
    }

    // The position of a product in the catalogue, as the list hands it to the editor.
    static int PositionOf(const char *key)
    {
        int i = 0;
        for (const auto &entry : CatalogoProductosA) {
            if (entry.first == key)
                return i;
            ++i;
        }
        return -1;
    }
    // One column of a stored product as text ("" when the product is not there).
    std::string Stored(const char *key, const char *column) const
    {
        return AdminScalar(std::string("SELECT coalesce(") + column + "::text, '') FROM productoa WHERE producto = '" +
                           key + "'");
    }
    // The whole stored row, for before-and-after comparisons.
    std::string StoredRow(const char *key) const
    {
        return AdminScalar(std::string("SELECT coalesce(a::text, '') FROM productoa a WHERE producto = '") + key + "'");
    }
    std::string ProductCount() const { return AdminScalar("SELECT count(*) FROM productoa"); }
};
