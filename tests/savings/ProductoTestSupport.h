// Test support for the savings product windows: the catalogues they read loaded from a fresh test database,
// and the products as stored (the ways a user works the windows are in support/DialogInput.h).
#pragma once
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/odcombo.h>
#include <wx/testing.h>

class ProductoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Stand-in functions of a test go into a schema of their own ahead of the search path.
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        AccountSelection.clear();
        LoadCatalogCuentas();
        LoadCatalogClasificacionProducto();
        LoadCatalogProductosP();
    }
    void TearDown() override
    {
        CatalogoProductosP.clear();
        CatalogoCuentas.clear();
        CatalogoClasificacionProducto.clear();
        AccountSelection.clear();
        DbTest::TearDown();
    }

    // The position of a product in the catalogue, as the list hands it to the editor.
    static int PositionOf(const char* code)
    {
        int i = 0;
        for (const auto& entry : CatalogoProductosP) {
            if (entry.first == code)
                return i;
            ++i;
        }
        return -1;
    }
    // One column of a stored product, as text ("" when the product is not there).
    std::string Stored(const char* code, const char* column) const
    {
        return AdminScalar(std::string("SELECT coalesce(") + column +
                           "::text, '') FROM productop WHERE productopid = '" + code + "'");
    }
    std::string ProductCount() const { return AdminScalar("SELECT count(*) FROM productop"); }
};
