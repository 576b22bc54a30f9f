// Test support of the group and company windows: the catalogues they read, loaded from a fresh copy of the
// demo, the membership invariant checked after every test, and the stored rows read back.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "clients/ClientesTestSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "support/GroupCheck.h"

class GrupoEmpresaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gNombreSucursal = "Matriz";
        gSucursalID = 1;
        gSerie = "ADM";
        LoadCatalogSucursales();
        LoadCatalogGrupos();
        LoadCatalogEstados();
        LoadCatalogEmpresas();
    }
    void TearDown() override
    {
        ExpectMembershipsConsistent(m_dbName);
        CatalogoGrupos.clear();
        CatalogoGruposPorNombre.clear();
        CatalogoEmpresas.clear();
        CatalogoEstados.clear();
        CatalogoMunicipios.clear();
        CatalogoColonias.clear();
        CatalogoColoniasPorNombre.clear();
        CatalogRowCounts[2] = 0;
        CatalogRowCounts[31] = 0;
        DbTest::TearDown();
    }

    // The key of a demo client.
    std::string Clave(int clienteId) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(clienteId));
    }
    std::string Scalar(const std::string& sql) const { return AdminScalar(sql); }
};
