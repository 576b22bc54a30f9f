// The catalogues keyed by their first column (loan and savings products, a period's clients): every field of
// every loaded loan product equals its column of the function's row, and a reload, which reads over the entries
// of the last load, follows every change of the database as a first load does.
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "common/Command.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/ProductoASupport.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

namespace {

// The function's columns named in the record's field order (ProductFields); amounts as the record keeps them,
// in cents, and rates with every decimal stored.
const char* const kProductColumns[] = {
    "producto", "cuentaactivovigente", "cuentaactivovencida", "cuentanormaldevengadovigente",
    "cuentanormaldevengadovencido", "cuentamoratoriodevengadovigente", "cuentamoratoriodevengadovencido",
    "cuentaactivoreserva", "cuentapasivoiva", "cuentapasivoide", "cuentainteresnormal", "cuentainteresmoratorio",
    "cuentainteresnormalnocobradovigente", "cuentainteresmoratorionocobradovigente",
    "cuentainteresnormalnocobradovencido", "cuentainteresmoratorionocobradovencido", "cuentagastosreserva",
    "cuentaordendeudornormal", "cuentainteresnormalbonificado", "cuentainteresmoratoriobonificado",
    "cuentaordenacreedornormal", "cuentaordenacreedormoratorio", "cuentaordendeudormoratorio", "gastocobranzaid",
    "seguroid", "moratorioid", "interesid", "finalidadid", "cuentareciprocidad", "tipotablaamortizacionid",
    "descripcion", "tasanormal", "tasamoratorio", "tantos", "diastraspaso", "aplicaiva",
    "aplicaseguro", "aplicaide", "porcentajeseguro", "noavales", "round(montoinicial, 2)",
    "round(montofinal, 2)", "plazomaximo", "cobraamortizacioncompleta", "clasificacioncreditoid", "activo"};
const size_t kAmountColumns[] = {31, 32, 38, 40, 41};

class CatalogProductosTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CatalogoProductosA.clear();
        // One product whose columns all differ from their neighbours (a column read at the wrong position shows),
        // with a Latin-1 description of the whole width; one of every default: no accounts, an empty description,
        // zero amounts and ids, no flag set.
        std::string columns, values;
        for (int i = 1; i <= 22; ++i) {
            columns += std::string(kProductColumns[i]) + ", ";
            values += "'7001" + std::to_string(10 + i) + "', ";
        }
        const std::string insert = u8"INSERT INTO productoa (producto, " + columns +
                         "gastocobranzaid, seguroid, moratorioid, interesid, finalidadid, cuentareciprocidad, "
                         "tipotablaamortizacionid, descripcion, tasanormal, tasamoratorio, tantos, diastraspaso, "
                         "aplicaiva, aplicaseguro, aplicaide, porcentajeseguro, noavales, montoinicial, montofinal, "
                         "plazomaximo, cobraamortizacioncompleta, clasificacioncreditoid, activo) VALUES ('ZQ', " +
                         values +
                         u8"31, 32, 33, 34, 35, 'RE', 36, 'CRÉDITO PARA LA COSECHA DE MAÍZ, DEL AÑO 31', "
                         "12.3456, 24.6789, 37, 38, true, false, true, 1.2345, 39, 500.25, 98765.43, 41, false, "
                         "42, true);"
                         "INSERT INTO productoa (producto) VALUES ('ZV');";
        AdminExec(Latin1(insert.c_str()));
    }
    void TearDown() override
    {
        CatalogoProductosA.clear();
        CatalogoProductosP.clear();
        CatalogoClientes.clear();
        DbTest::TearDown();
    }

    // Every field of every entry against the function's rows, entry by entry in key order.
    void ExpectCatalogueEqualsTheFunction()
    {
        std::string select;
        for (const char* column : kProductColumns) select += (select.empty() ? "" : ", ") + std::string(column);
        const auto rows = AdminRows("SELECT " + select + " FROM sproductoa(NULL)");
        ASSERT_EQ(CatalogoProductosA.size(), rows.size());
        EXPECT_EQ(CatalogRowCounts[36], static_cast<int>(rows.size()));
        auto entry = CatalogoProductosA.begin();
        for (const auto& row : rows) {
            SCOPED_TRACE(row[0]);
            EXPECT_EQ(entry->first, row[0]);
            const std::vector<std::string> fields = ProductFields(entry->second);
            ASSERT_EQ(fields.size(), row.size());
            for (size_t c = 0; c < row.size(); ++c) {
                std::string expected = row[c];
                for (size_t amount : kAmountColumns)
                    if (c == amount) expected = std::to_string(std::stod(row[c]));
                EXPECT_EQ(fields[c], expected) << kProductColumns[c];
            }
            EXPECT_EQ(entry->second.Modified, 0);
            EXPECT_EQ(entry->second.NotFound, 0);
            ++entry;
        }
    }

    // A catalogue select that fails with this message, ahead of the real one on the search path.
    void Break(const std::string& function, const std::string& message)
    {
        AdminExec("CREATE SCHEMA IF NOT EXISTS zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;"
                  "CREATE FUNCTION zt_stub." + function + "(text) RETURNS TABLE (producto text)"
                  " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '" + message + "'; END $$;");
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
    }
};

} // namespace

TEST_F(CatalogProductosTest, EveryLoadedLoanProductHoldsEachColumnOfItsRow)
{
    LoadCatalogProductosA();
    ExpectCatalogueEqualsTheFunction();
    // The two made here, spelled out once: the whole-width Latin-1 description and the rates as stored.
    const cProductoA& zq = CatalogoProductosA.at("ZQ");
    EXPECT_EQ(std::string(zq.Descripcion), Latin1(u8"CRÉDITO PARA LA COSECHA DE MAÍZ, DEL AÑO 31"));
    EXPECT_EQ(zq.TasaNormal, 12.3456);
    EXPECT_EQ(zq.PorcentajeSeguro, 1.2345);
    EXPECT_EQ(std::string(zq.CuentaOrdenDeudorMoratorio), "700132" + std::string(34, ' '));
    const cProductoA& zv = CatalogoProductosA.at("ZV");
    EXPECT_STREQ(zv.CuentaActivoVigente, "");
    EXPECT_STREQ(zv.CuentaReciprocidad, "");
    EXPECT_STREQ(zv.Descripcion, "");
    EXPECT_EQ(zv.MontoFinal, 0);
    EXPECT_EQ(zv.Activo, 0);
}

// A reload reads each row over the entry of its key while the rows come as the last load left them, so an entry
// that stays keeps its place in memory; a changed row leaves nothing of its old values behind, and a row added,
// gone or put in by a window is followed as a first load follows it.
TEST_F(CatalogProductosTest, AReloadFollowsEveryChangeAndReadsOverTheEntriesThatStay)
{
    LoadCatalogProductosA();
    ASSERT_EQ(CatalogoProductosA.begin()->first, "PG");
    const cProductoA* pg = &CatalogoProductosA.begin()->second;

    AdminExec("UPDATE productoa SET cuentaactivovigente = NULL, cuentareciprocidad = NULL, descripcion = '', "
              "tasanormal = 0, aplicaiva = NOT aplicaiva, activo = NOT activo WHERE producto = 'PG';"
              "UPDATE productoa SET cuentaactivovigente = '700199', descripcion = 'CAMBIADO', plazomaximo = 99, "
              "cuentareciprocidad = 'AA' WHERE producto = 'ZV';"
              "DELETE FROM productoa WHERE producto = 'PIA';"
              "INSERT INTO productoa (producto, descripcion, tasanormal) VALUES ('PH', 'NUEVO', 7.125);");
    CatalogoProductosA["ZZZ"].SetDescripcion("DE UNA VENTANA");
    LoadCatalogProductosA();
    ExpectCatalogueEqualsTheFunction();
    EXPECT_EQ(&CatalogoProductosA.begin()->second, pg) << "read over in place";
    EXPECT_STREQ(pg->Descripcion, "");
    EXPECT_STREQ(CatalogoProductosA.at("ZV").Descripcion, "CAMBIADO");
    EXPECT_EQ(CatalogoProductosA.count("PIA"), 0u);
    EXPECT_EQ(CatalogoProductosA.count("ZZZ"), 0u);

    // Loaded again unchanged, every entry stays where it is.
    std::vector<const cProductoA*> places;
    for (const auto& entry : CatalogoProductosA) places.push_back(&entry.second);
    LoadCatalogProductosA();
    ExpectCatalogueEqualsTheFunction();
    std::vector<const cProductoA*> again;
    for (const auto& entry : CatalogoProductosA) again.push_back(&entry.second);
    EXPECT_EQ(again, places);

    // A failed select leaves no product.
    Break("sproductoa", "productos rotos");
    wxTEST_DIALOG(LoadCatalogProductosA(),
                  ExpectMessage("Advertencia", u8"No se pudieron leer los catálogos: ProductosA\nproductos rotos",
                                wxID_OK));
    EXPECT_TRUE(CatalogoProductosA.empty());
    EXPECT_EQ(CatalogRowCounts[36], 0);
}

// The savings products and a period's clients go through the same loader: a reload after a change, and a period
// after another (rows that part from the last load at once, in the function's own order), give the function's
// rows.
TEST_F(CatalogProductosTest, SavingsProductsAndClientsOfAPeriodFollowTheirFunction)
{
    LoadCatalogProductosP();
    AdminExec("UPDATE productop SET descripcion = 'AHORRO CAMBIADO' WHERE productopid = 'AA';"
              "UPDATE productop SET cuentaide = NULL WHERE productopid = 'PF';");
    LoadCatalogProductosP();
    const auto savings = AdminRows("SELECT productopid, descripcion, coalesce(cuentaide, '') FROM sproductop(NULL)");
    ASSERT_EQ(CatalogoProductosP.size(), savings.size());
    auto product = CatalogoProductosP.begin();
    for (const auto& row : savings) {
        EXPECT_EQ(product->first, row[0]);
        EXPECT_STREQ(product->second.ProductoID, row[0].c_str());
        EXPECT_STREQ(product->second.Descripcion, row[1].c_str());
        EXPECT_STREQ(product->second.CuentaIDE, row[2].c_str());
        ++product;
    }
    EXPECT_STREQ(CatalogoProductosP.at("AA").Descripcion, "AHORRO CAMBIADO");

    const auto periods = AdminRows("SELECT extract(year FROM fechasolicitud)::int, extract(month FROM fechasolicitud)::int "
                                   "FROM cliente GROUP BY 1, 2 ORDER BY count(*) DESC, 1, 2 LIMIT 2");
    ASSERT_EQ(periods.size(), 2u);
    for (const auto& period : {periods[0], periods[1], periods[0]}) {
        SCOPED_TRACE(period[0] + "/" + period[1]);
        LoadCatalogClientes(std::stoi(period[0]), std::stoi(period[1]));
        const auto clients = AdminRows("SELECT DISTINCT clienteid, clave FROM scliente(" + period[0] + ", " +
                                       period[1] + ") ORDER BY clienteid");
        ASSERT_EQ(CatalogoClientes.size(), clients.size());
        auto client = CatalogoClientes.begin();
        for (const auto& row : clients) {
            EXPECT_EQ(client->first, std::stoi(row[0]));
            EXPECT_EQ(client->second.ClienteID, client->first);
            EXPECT_STREQ(client->second.Clave, row[1].c_str());
            ++client;
        }
    }
}
