// The administration's editors of products, branches, checkbooks and non-working days typed figures a user
// may type: each stored as the window reads it and shows it, shown the same when opened again, and a figure
// the record cannot take refused in Spanish with nothing written.
#include "admin/TypedCatalogTestSupport.h"
#include "admin/dlgColonia.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgSucursal.h"
#include "loans/dlgProductoa.h"
#include "savings/dlgProductop.h"
#include "support/TypedFigures.h"
#include "treasury/dlgChequera.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Stands for "no upper limit": the branch's three tax rates pass it as their maximum. They leave
// the over-the-limit text empty, since ten nines, the longest number of ten characters, is still
// far below it.
constexpr double kNone = std::numeric_limits<double>::max();
// The largest 32-bit signed integer, kept as a double so that the lower bound can be written -kInt
// - 1. In int arithmetic a step past the end would overflow; in double it gives exactly
// -2147483648.
constexpr double kInt = 2147483647.0;
// The largest figures of numeric(9,4) and numeric(18,2) (the latter as near as a double comes).
constexpr double kRate94 = 99999.9999;
// The literal has more digits than a double keeps: between 2^53 and 2^54 neighbouring doubles are
// 2 apart, so 9999999999999999.99 is held as 10000000000000000. The texts tried against it stay
// well clear of that edge, 9999999999999.99 below and 100000000000000000 above.
constexpr double kAmount182 = 9999999999999999.99;

// Holds the shorter tests itself. The two classes derived from it add no members and only give the
// loan product and the branch, which have the longest lists of fields, a suite name of their own.
class TypedFiguresTest : public TypedCatalogTest
{
};

// One suite to a process: each stays well inside a suite's time on a loaded machine.
class TypedProductFiguresTest : public TypedFiguresTest
{
};
class TypedBranchFiguresTest : public TypedFiguresTest
{
};

// Turns a window's getter into the function a figure's entry needs, which receives a plain
// wxWindow. The cast is not checked at run time, so D must be the very class that the editor's
// opener creates; with another class the getter would be called on the wrong object.
template <class D> std::function<wxTextCtrl *(wxWindow *)> Of(wxTextCtrl *(D::*get)() const)
{
    // The getter's pointer is captured by value because the function returned is called long after
    // Of has ended.
    return [get](wxWindow *w) { return (static_cast<D *>(w)->*get)(); };
}

// Zero in the fields that bound this one (no upper limit, no lower one).
template <class D> std::function<void(wxWindow *)> Zeroed(std::vector<wxTextCtrl *(D::*)() const> others)
{
    // The list is copied into the closure, as the braced list it came from is gone when the
    // closure runs. Plazo Inicial, for one, is tried with 2147483647: unless Plazo Final is zero,
    // the window could refuse that as a start beyond the end, and the refusal would say nothing
    // about the figure itself.
    return [others](wxWindow *w) {
        for (auto get : others)
            (static_cast<D *>(w)->*get)()->ChangeValue("0");
    };
}

} // namespace

// Works on the stored product AA, and the opener, the column queries and the field getters all
// have to mean that same record. Rates are tried at 99999.99, under the limit of 99999.9999, and
// at 100000, just over it. The amounts take fifteen characters, and fifteen nines are still below
// the eighteen-digit limit, so there is no text that goes over and that place stays empty.
TEST_F(TypedFiguresTest, ASavingsProductsRateTermsAndAmountsAreStoredAsShown)
{
    const auto of = [](const char *column) {
        return std::string("SELECT ") + column + " FROM productop WHERE productopid = 'AA'";
    };
    using D = dlgProductop;
    // The opener looks up the product's position each time it is called, not once beforehand. The
    // catalogues are read again before each window opens, and a position kept from an earlier
    // reading could point at another product.
    const FigureEditor e = {
        "productop",
        [] {
            return WindowPtr<wxWindow>(
                new dlgProductop(nullptr, CatalogPositionOf(CatalogoProductosP, std::string("AA"))));
        },
        10025,
        "SELECT p::text FROM productop p ORDER BY 1",
        {
            {"Tasa Interés", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000", Of(&D::Tasa), of("tasa")},
            {"Plazo Inicial", 10, FigureRule::Whole, 0, kInt, "2147483647", "2147483648", Of(&D::PlazoInicial),
             of("plazoinicial"), Zeroed<D>({&D::PlazoFinal})},
            {"Plazo Final", 10, FigureRule::Whole, 0, kInt, "2147483647", "2147483648", Of(&D::PlazoFinal),
             of("plazofinal"), Zeroed<D>({&D::PlazoInicial})},
            {"Plazo Default", 10, FigureRule::Whole, 0, kInt, "2147483647", "2147483648", Of(&D::PlazoDefault),
             of("plazodefault")},
            {"Monto Inicial", 15, FigureRule::Amount, 0, kAmount182, "999999999999999", "", Of(&D::MontoInicial),
             of("montoinicial"), Zeroed<D>({&D::MontoFinal})},
            {"Monto Final", 15, FigureRule::Amount, 0, kAmount182, "999999999999999", "", Of(&D::MontoFinal),
             of("montofinal"), Zeroed<D>({&D::MontoInicial})},
        }};
    CheckTypedFigures(Db(), e);
}

TEST_F(TypedProductFiguresTest, ALoanProductsRatesCountsAndAmountsAreStoredAsShown)
{
    // A product no authorised or current loan uses, so that its insurance rate may change.
    const std::string producto = AdminScalar(
        "SELECT min(a.producto) FROM productoa a WHERE NOT EXISTS (SELECT 1 FROM prestamo x WHERE x.producto = "
        "a.producto AND x.estatusprestamoid IN (2, 3, 4))");
    // min() over no rows is null, so when every product has such a loan there is no key to work
    // with. The test stops here, as the queries below would otherwise look for a product with an
    // empty key.
    ASSERT_FALSE(producto.empty());
    const auto of = [producto](const char *column) {
        return std::string("SELECT ") + column + " FROM productoa WHERE producto = '" + producto + "'";
    };
    using D = dlgProductoa;
    // The product's key is captured by copy in both the opener and the query builder, so all nine
    // figures are checked on the one product chosen above. The amounts take fourteen characters
    // here, one fewer than in the savings editor, hence fourteen nines and again no text over the
    // limit.
    const FigureEditor e = {
        "productoa",
        [producto] {
            return WindowPtr<wxWindow>(new dlgProductoa(nullptr, CatalogPositionOf(CatalogoProductosA, producto)));
        },
        10041,
        "SELECT p::text FROM productoa p ORDER BY 1",
        {
            {"Tasa Normal", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000", Of(&D::TasaNormal),
             of("tasanormal")},
            {"Tasa Moratorio", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000", Of(&D::TasaMoratorio),
             of("tasamoratorio")},
            {"% Seguro", 10, FigureRule::Rate, 0, kRate94, "99999.99", "100000", Of(&D::PorcentajeSeguro),
             of("porcentajeseguro")},
            {"Tantos", 10, FigureRule::Whole, 0, kInt, "2147483647", "2147483648", Of(&D::Tantos), of("tantos")},
            {"Dias Traspaso", 10, FigureRule::Whole, 0, kInt, "2147483647", "2147483648", Of(&D::DiasTraspaso),
             of("diastraspaso")},
            {"No. Avales", 10, FigureRule::Whole, 0, kInt, "2147483647", "2147483648", Of(&D::NoAvales),
             of("noavales")},
            {"Plazo Máximo", 10, FigureRule::Whole, 0, kInt, "2147483647", "2147483648", Of(&D::PlazoMaximo),
             of("plazomaximo")},
            {"Monto Inicial", 14, FigureRule::Amount, 0, kAmount182, "99999999999999", "", Of(&D::MontoInicial),
             of("montoinicial"), Zeroed<D>({&D::MontoFinal})},
            {"Monto Final", 14, FigureRule::Amount, 0, kAmount182, "99999999999999", "", Of(&D::MontoFinal),
             of("montofinal"), Zeroed<D>({&D::MontoInicial})},
        }};
    CheckTypedFigures(Db(), e);
}

TEST_F(TypedBranchFiguresTest, ABranchsTaxRatesExemptPartsAndCountsAreStoredAsShown)
{
    const auto of = [](const char *column) {
        return std::string("SELECT ") + column + " FROM sucursal WHERE sucursalid = 1";
    };
    // This window's boxes are found by caption, so a caption changed in the window must be changed
    // here too. Only the pointer is captured, which works because the captions passed in are
    // string literals and last as long as the program.
    const auto field = [](const char *caption) {
        return [caption](wxWindow *w) { return static_cast<dlgSucursal *>(w)->Text(caption); };
    };
    // Limits differ by field: the tax rates and exempt parts start at zero, while the share
    // amount, the reserve and the three counts may also be negative. An exempt part has room for
    // twenty characters, enough to type 100000000000000000 and go over the amount limit; the
    // reserve has ten and cannot reach it, so its last text is empty.
    const FigureEditor e = {
        "sucursal",
        [] { return WindowPtr<wxWindow>(new dlgSucursal(nullptr, CatalogPositionOf(CatalogoSucursales, 1))); },
        10011,
        "SELECT s::text FROM sucursal s ORDER BY sucursalid",
        {
            {"Tasa IVA", 10, FigureRule::Rate, 0, kNone, "9999999999", "", field("Tasa IVA %:"), of("tasaiva")},
            {"Tasa ISR", 10, FigureRule::Rate, 0, kNone, "9999999999", "", field("Tasa ISR %:"), of("tasaisr")},
            {"Tasa IDE", 10, FigureRule::Rate, 0, kNone, "9999999999", "", field("Tasa IDE %:"), of("tasaide")},
            {"Parte exenta ISR", 20, FigureRule::Amount, 0, kAmount182, "9999999999999.99", "100000000000000000",
             field("Parte exenta ISR $:"), of("parteexentaisr")},
            {"Parte exenta IDE", 20, FigureRule::Amount, 0, kAmount182, "9999999999999.99", "100000000000000000",
             field("Parte exenta IDE $:"), of("parteexentaide")},
            {"Monto Parte Social", 20, FigureRule::Amount, -kAmount182, kAmount182, "9999999999999.99",
             "100000000000000000", field("Monto Parte Social:"), of("montopartesocial")},
            {"% Reserva", 10, FigureRule::Amount, -kAmount182, kAmount182, "9999999999", "",
             field("% Reserva a aplicar:"), of("porcentajereserva")},
            {"Dias para cambio de password", 10, FigureRule::Whole, -kInt - 1, kInt, "2147483647", "2147483648",
             field("Dias para cambio de password:"), of("diascambiopassword")},
            {"Intentos fallidos", 10, FigureRule::Whole, -kInt - 1, kInt, "2147483647", "2147483648",
             field("Intentos fallidos:"), of("intentosfallidos")},
            {"Minutos de inactividad", 10, FigureRule::Whole, -kInt - 1, kInt, "2147483647", "2147483648",
             field("Minutos de inactividad:"), of("minutosinactividad")},
        }};
    CheckTypedFigures(Db(), e);
}

TEST_F(TypedFiguresTest, ACheckbooksStartingBalanceAndStartDateAreStoredAsShown)
{
    // The identifier stays text because it is spliced into the queries, where a number needs no
    // quotes; the opener converts it with std::stoi for the catalogue lookup.
    const std::string chequera = AdminScalar("SELECT min(chequeraid) FROM chequera");
    ASSERT_FALSE(chequera.empty());
    const auto of = [chequera](const char *column) {
        return std::string("SELECT ") + column + " FROM chequera WHERE chequeraid = " + chequera;
    };
    // One editor serves both checks below: the balance is its only typed figure, and the start
    // date, which is picked and not typed, is handed to the second check beside it.
    const FigureEditor e = {"chequera",
                            [chequera] {
                                return WindowPtr<wxWindow>(new dlgChequera(
                                    nullptr, CatalogPositionOf(CatalogoChequeras, std::stoi(chequera))));
                            },
                            10005,
                            "SELECT c::text FROM chequera c ORDER BY 1",
                            {
                                {"Saldo Inicial", 15, FigureRule::Amount, -kAmount182, kAmount182, "999999999999999",
                                 "", Of(&dlgChequera::SaldoInicial), of("saldoinicial")},
                            }};
    CheckTypedFigures(Db(), e);
    CheckPickedDates(Db(), e,
                     {"Fecha Inicio", [](wxWindow *w) { return static_cast<dlgChequera *>(w)->FechaInicio(); },
                      of("fechainicio")});
}

TEST_F(TypedFiguresTest, ANonWorkingDayIsStoredAndShownOnTheDaySet)
{
    const std::string inhabil = AdminScalar("SELECT iinhabil(1, '2031-03-17', 'FECHAS ELEGIDAS')");
    // The list of figures is empty because only the date is checked; the editor still supplies the
    // opener, the save command and the query that reads the table's rows. The day was inserted by
    // SQL just before, so the opener finds it only in catalogues read after that.
    const FigureEditor e = {"inhabil",
                            [inhabil] {
                                return WindowPtr<wxWindow>(
                                    new dlgInhabil(nullptr, CatalogPositionOf(CatalogoInhabiles, std::stoi(inhabil))));
                            },
                            10005,
                            "SELECT i::text FROM inhabil i ORDER BY inhabilid",
                            {}};
    CheckPickedDates(Db(), e,
                     {"Fecha", [](wxWindow *w) { return static_cast<dlgInhabil *>(w)->Fecha(); },
                      "SELECT fecha FROM inhabil WHERE inhabilid = " + inhabil});
}

// A neighbourhood's C.P. is a number from 1 to 99999: any other, also one beyond what a count holds, is refused in
// Spanish with nothing written.
TEST_F(TypedFiguresTest, ANeighbourhoodsCodigoPostalIsStoredAsShownOrRefused)
{
    // Any municipality of the state will do, but the neighbourhood has to be created in the same
    // one that the window is opened with, so the value is used in both places.
    const std::string puebla = AdminScalar("SELECT min(municipioid) FROM municipio WHERE estadoid = 21");
    const std::string colonia = AdminScalar("SELECT icoloniac(21, " + puebla + ", 'LA PAZ', 72160)");
    ASSERT_FALSE(colonia.empty());
    // The typed limit is the rule's own, 1 to 99999, and not the column's. The refused text
    // 9999999999 fills the ten characters and is also larger than 2147483647, so it tries the case
    // where the text cannot even be turned into an int.
    const FigureEditor e = {
        "colonia",
        [colonia, puebla] {
            return WindowPtr<wxWindow>(new dlgColonia(nullptr, std::stoi(colonia), std::stoi(puebla)));
        },
        CatalogEditor::kGuardar,
        "SELECT c::text FROM colonia c ORDER BY coloniaid",
        {{"C.P.", 10, FigureRule::Whole, 1, 99999, "99999", "9999999999", Of(&dlgColonia::CodigoPostal),
          "SELECT codigopostal FROM colonia WHERE coloniaid = " + colonia}}};
    CheckTypedFigures(Db(), e);
}
