// The administration's catalogue editors typed texts that are hard on a program talking to a database: each
// is stored as the window's rule makes it (nothing cut, nothing escaped twice, nothing refused for its bytes)
// and shown the same when the record is opened again.
#include "accounting/dlgCatalogo.h"
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgColonia.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgMunicipio.h"
#include "admin/dlgOcupacion.h"
#include "admin/dlgSucursal.h"
#include "admin/dlgUsuario.h"
#include "loans/dlgProductoa.h"
#include "savings/dlgProductop.h"
#include "support/LedgerCheck.h"
#include "support/TypedTexts.h"
#include "treasury/dlgChequera.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

template <class Map, class Key> int PositionIn(const Map &catalog, const Key &key)
{
    int i = 0;
    for (const auto &entry : catalog) {
        if (entry.first == key)
            return i;
        ++i;
    }
    return -1;
}

class TypedTextsTest : public CatalogWindowTest
{
protected:
    void SetUp() override
    {
        CatalogWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KeepAdminConnection();
    }

    TypedDb Db() const
    {
        return {[this](const std::string &sql) { return AdminScalar(sql); },
                [this](const std::string &sql) { return AdminLines(sql); }, [] { LoadCatalogs(); }};
    }

    std::string Puebla() const
    {
        return AdminScalar("SELECT municipioid FROM municipio WHERE estadoid = 21 AND nombre = 'PUEBLA'");
    }
};

// Split from the catalogues so that each stays well inside a suite's time on a loaded machine.
class TypedBranchUserTest : public TypedTextsTest
{
protected:
    static std::function<wxTextCtrl *(wxWindow *)> BranchField(const char *caption)
    {
        return [caption](wxWindow *w) { return static_cast<dlgSucursal *>(w)->Text(caption); };
    }
};

} // namespace

TEST_F(TypedTextsTest, AddressAndOccupationNamesAreStoredAndShownAsTyped)
{
    const std::string ocupacion = AdminScalar("SELECT iocupacionc('TEXTOS TECLEADOS')");
    const std::string puebla = Puebla();
    ASSERT_FALSE(puebla.empty());
    const std::string municipio = AdminScalar("SELECT imunicipioc(21, 'MUNICIPIO TECLEADO')");
    const std::string colonia = AdminScalar("SELECT icoloniac(21, " + puebla + ", 'COLONIA TECLEADA', 72160)");
    const TypedEditor editors[] = {
        {"ocupacion",
         [&] { return WindowPtr<wxWindow>(new dlgOcupacion(nullptr, std::stoi(ocupacion))); },
         CatalogEditor::kGuardar,
         "SELECT o::text FROM ocupacion o ORDER BY ocupacionid",
         {{"Descripcion", 50, false, TypedRule::Capitals,
           [](wxWindow *w) { return static_cast<dlgOcupacion *>(w)->Descripcion(); },
           "SELECT nombre FROM ocupacion WHERE ocupacionid = " + ocupacion}},
         {}},
        {"municipio",
         [&] { return WindowPtr<wxWindow>(new dlgMunicipio(nullptr, std::stoi(municipio), 21)); },
         CatalogEditor::kGuardar,
         "SELECT m::text FROM municipio m ORDER BY municipioid",
         {{"Nombre", 80, false, TypedRule::Capitals,
           [](wxWindow *w) { return static_cast<dlgMunicipio *>(w)->Nombre(); },
           "SELECT nombre FROM municipio WHERE municipioid = " + municipio}},
         {}},
        {"colonia",
         [&] { return WindowPtr<wxWindow>(new dlgColonia(nullptr, std::stoi(colonia), std::stoi(puebla))); },
         CatalogEditor::kGuardar,
         "SELECT c::text FROM colonia c ORDER BY coloniaid",
         {{"Nombre", 80, false, TypedRule::Capitals, [](wxWindow *w) { return static_cast<dlgColonia *>(w)->Nombre(); },
           "SELECT nombre FROM colonia WHERE coloniaid = " + colonia}},
         {}},
    };
    for (const TypedEditor &e : editors)
        CheckTypedTexts(Db(), e);
}

TEST_F(TypedTextsTest, ANonWorkingDaysConceptIsStoredAndShownAsTyped)
{
    const std::string inhabil = AdminScalar("SELECT iinhabil(1, '2031-03-17', 'CONCEPTO TECLEADO')");
    const TypedEditor e = {
        "inhabil",
        [&] { return WindowPtr<wxWindow>(new dlgInhabil(nullptr, PositionIn(CatalogoInhabiles, std::stoi(inhabil)))); },
        10005,
        "SELECT i::text FROM inhabil i ORDER BY inhabilid",
        {{"Concepto", 29, false, TypedRule::AsTyped,
          [](wxWindow *w) { return static_cast<dlgInhabil *>(w)->Concepto(); },
          "SELECT concepto FROM inhabil WHERE inhabilid = " + inhabil}},
        {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedTextsTest, ProductAccountAndCheckbookTextsAreStoredAndShownAsTyped)
{
    const TypedEditor editors[] = {
        {"productop",
         [] {
             return WindowPtr<wxWindow>(new dlgProductop(nullptr, PositionIn(CatalogoProductosP, std::string("AA"))));
         },
         10025,
         "SELECT p::text FROM productop p ORDER BY 1",
         {{"Descripción", 40, false, TypedRule::TrimmedCapitals,
           [](wxWindow *w) { return static_cast<dlgProductop *>(w)->Descripcion(); },
           "SELECT descripcion FROM productop WHERE productopid = 'AA'"}},
         {}},
        {"productoa",
         [] {
             return WindowPtr<wxWindow>(new dlgProductoa(nullptr, PositionIn(CatalogoProductosA, std::string("PI"))));
         },
         10041,
         "SELECT p::text FROM productoa p ORDER BY 1",
         {{"Descripción", 40, false, TypedRule::TrimmedCapitals,
           [](wxWindow *w) { return static_cast<dlgProductoa *>(w)->Descripcion(); },
           "SELECT descripcion FROM productoa WHERE producto = 'PI'"}},
         {}},
        {"catalogo",
         [this] {
             const std::string cuenta = AdminScalar("SELECT rtrim(min(cuenta)) FROM catalogo WHERE tipo = 1");
             return WindowPtr<wxWindow>(
                 new dlgCatalogo(nullptr, PositionIn(CatalogoCuentas, CuentaKey(cuenta.c_str()))));
         },
         10010,
         "SELECT cuenta, nombre FROM catalogo ORDER BY 1",
         {{"Nombre", dlgCatalogo::kNombreMaximo, false, TypedRule::RightTrimmedCapitals,
           [](wxWindow *w) { return static_cast<dlgCatalogo *>(w)->NombreText(); },
           "SELECT nombre FROM catalogo WHERE cuenta = (SELECT min(cuenta) FROM catalogo WHERE tipo = 1)"}},
         {}},
        {"chequera",
         [] { return WindowPtr<wxWindow>(new dlgChequera(nullptr, 0)); },
         10005,
         "SELECT c::text FROM chequera c ORDER BY 1",
         {{"No. Cuenta", 30, false, TypedRule::TrimmedAsTyped,
           [](wxWindow *w) { return static_cast<dlgChequera *>(w)->NoCuenta(); },
           "SELECT nocuenta FROM chequera ORDER BY chequeraid LIMIT 1"},
          {"Banco", 30, false, TypedRule::TrimmedAsTyped,
           [](wxWindow *w) { return static_cast<dlgChequera *>(w)->Banco(); },
           "SELECT banco FROM chequera ORDER BY chequeraid LIMIT 1"}},
         {}},
    };
    for (const TypedEditor &e : editors)
        CheckTypedTexts(Db(), e);
    ExpectLedgerConsistent(m_dbName);
}

TEST_F(TypedBranchUserTest, ABranchsNamesAddressAndReceiptLegendAreStoredAndShownAsTyped)
{
    // Every Latin-1 letter in capitals, the blanks kept.
    const auto of = [](const char *column) {
        return std::string("SELECT ") + column + " FROM sucursal WHERE sucursalid = 1";
    };
    const TypedEditor e = {
        "sucursal",
        [] { return WindowPtr<wxWindow>(new dlgSucursal(nullptr, PositionIn(CatalogoSucursales, 1))); },
        10011,
        "SELECT s::text FROM sucursal s ORDER BY sucursalid",
        {
            {"Nombre", 50, false, TypedRule::Capitals, BranchField("Nombre:"), of("nombre")},
            {"Razón Social", 80, false, TypedRule::Capitals, BranchField("Razón Social:"), of("razonsocial")},
            {"Gerente", 80, false, TypedRule::Capitals, BranchField("Gerente:"), of("gerente")},
            {"Calle", 80, false, TypedRule::Capitals, BranchField("Calle:"), of("calle")},
            {"Telefono", 20, true, TypedRule::Capitals, BranchField("Telefono:"), of("telefono")},
            {"Presidente Consejo", 80, true, TypedRule::Capitals, BranchField("Presidente Consejo:"),
             of("presidenteconsejo")},
            {"Leyenda Recibo", 201, true, TypedRule::Capitals, BranchField("Leyenda Recibo:"), of("leyendarecibo")},
        },
        {}};
    CheckTypedTexts(Db(), e);
}

TEST_F(TypedBranchUserTest, AUsersNameIsStoredAndShownAsTyped)
{
    const std::string serie = AdminScalar("SELECT min(serie) FROM usuario WHERE serie <> 'ADM'");
    ASSERT_FALSE(serie.empty());
    const TypedEditor e = {
        "usuario",
        [serie] { return WindowPtr<wxWindow>(new dlgUsuario(nullptr, PositionIn(CatalogoUsuarios, serie))); },
        10011,
        "SELECT u::text FROM usuario u ORDER BY serie",
        {{"Nombre", 80, false, TypedRule::AsTyped, [](wxWindow *w) { return static_cast<dlgUsuario *>(w)->Nombre(); },
          "SELECT nombre FROM usuario WHERE serie = '" + serie + "'"}},
        {}};
    CheckTypedTexts(Db(), e);
}
