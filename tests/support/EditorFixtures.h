// The data tests of the editors opened on stored records: the catalogues their windows read, loaded as after a
// login, and every row of the tables an editor may write taken before its save and compared after.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "model/cContrato.h"
#include "model/cPrestamo.h"
#include "support/PastDateReports.h"

// The position of a key in a catalogue, as its list shows the entries; -1 when absent.
template <class Map, class Key> int PositionIn(const Map& catalog, const Key& key)
{
    int i = 0;
    for (const auto& entry : catalog) {
        if (entry.first == key) return i;
        ++i;
    }
    return -1;
}

// The administrator's editors: the session of the demo administrator at the head office, the catalogues not yet
// read.
class HeadOfficeEditorTest : public PastDateReportsFixture
{
protected:
    void SetUp() override
    {
        PastDateReportsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursal = "MATRIZ";
        gSucursalID = 1;
        gNombreSucursal = "MATRIZ";
        gSerie = "ADM";
        for (int32_t& slot : CatalogRowCounts) slot = 0;
    }

    // Read anew, as a new login reads them: a window then lists what the test saved before.
    void ReloadCatalogs()
    {
        for (int32_t& slot : CatalogRowCounts) slot = 0;
        LoadCatalogs();
    }
};

// The editors a promoter or a loan officer opens from the client list: the catalogues of their lists loaded, the
// lines a contract or a loan window keeps cleared after the test.
class ClientFileEditorTest : public KeptTablesTest<ClienteFileTest>
{
protected:
    void SetUp() override
    {
        ClienteFileTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogGrupos();
        LoadCatalogEstados();
        LoadCatalogEmpresas();
        LoadCatalogProductosA();
        LoadCatalogEstatusPrestamo();
        LoadCatalogFinalidad();
        LoadCatalogCondicionPago();
        LoadCatalogTipoGarantia();
        BeneficiariosContrato.clear();
    }
    void TearDown() override
    {
        BeneficiariosContrato.clear();
        PrestamoAvales.clear();
        PrestamoGarantias.clear();
        PrestamoMinistraciones.clear();
        ClienteFileTest::TearDown();
    }
};
