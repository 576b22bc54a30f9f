// The placing of loan payments without a window: the split of a partial payment under the individual, group
// and employer rules, F10's refusals, the F5 spread, and a property over random rows.
#include "common/Text.h"
#include "servicing/PagoPrestamo.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Amounts in the cases are written in cents.
RenglonAdeudo Row(Centavos capital, Centavos interes, Centavos moratorio, Centavos otros, Centavos iva, Centavos saldo)
{
    RenglonAdeudo r;
    r.capital = capital;
    r.interes = interes;
    r.moratorio = moratorio;
    r.otros = otros;
    r.iva = iva;
    r.subtotal = capital + interes + moratorio + otros + iva;
    r.saldo = saldo;
    return r;
}

std::string Parts(const PartesPago& p)
{
    return "cap " + std::to_string(p.capital) + " int " + std::to_string(p.interes) + " mor " +
           std::to_string(p.moratorio) + " otr " + std::to_string(p.otros) + " iva " + std::to_string(p.iva) + " imp " +
           std::to_string(p.importe) + " sobra " + std::to_string(p.sobrante);
}

const int64_t k16 = 1600; // 16 %

} // namespace

TEST(PagoPrestamo, SplitOfAPartialPayment)
{
    struct Case
    {
        const char* name;
        const ReglaPago& regla;
        RenglonAdeudo row;
        Centavos pago;
        const char* expected;
    };
    const Case cases[] = {
        {"late interest and its VAT in full", ReglaIndividual(), Row(0, 0, 10000, 0, 1600, 0), 11600,
         "cap 0 int 0 mor 10000 otr 0 iva 1600 imp 11600 sobra 0"},
        {"late interest cut: 58.00 is 50.00 and 8.00", ReglaIndividual(), Row(0, 0, 10000, 0, 1600, 0), 5800,
         "cap 0 int 0 mor 5000 otr 0 iva 800 imp 5800 sobra 0"},
        {"late interest in full, interest cut at 42.00 / 1.16", ReglaIndividual(), Row(0, 10000, 5000, 0, 2400, 0),
         10000, "cap 0 int 3621 mor 5000 otr 0 iva 1379 imp 10000 sobra 0"},
        {"a row without VAT due is split without VAT", ReglaIndividual(), Row(0, 10000, 5000, 0, 0, 0), 10000,
         "cap 0 int 5000 mor 5000 otr 0 iva 0 imp 10000 sobra 0"},
        {"other charges take their VAT share", ReglaIndividual(), Row(0, 0, 0, 3000, 480, 0), 2000,
         "cap 0 int 0 mor 0 otr 1724 iva 276 imp 2000 sobra 0"},
        {"the group rule charges no VAT on other charges", ReglaGrupal(), Row(0, 0, 0, 3000, 480, 0), 2000,
         "cap 0 int 0 mor 0 otr 2000 iva 0 imp 2000 sobra 0"},
        {"other charges come after late interest", ReglaIndividual(), Row(0, 10000, 5000, 3000, 2880, 0), 6000,
         "cap 0 int 0 mor 5000 otr 172 iva 828 imp 6000 sobra 0"},
        {"the group takes other charges first", ReglaGrupal(), Row(0, 10000, 5000, 3000, 2400, 0), 6000,
         "cap 0 int 0 mor 2586 otr 3000 iva 414 imp 6000 sobra 0"},
        {"Pago above SubTotal: charges in full, capital up to Saldo", ReglaIndividual(),
         Row(20000, 10000, 5000, 3000, 2880, 100000), 150000,
         "cap 100000 int 10000 mor 5000 otr 3000 iva 2880 imp 120880 sobra 29120"},
        {"the group pays VAT on the interests only", ReglaGrupal(), Row(20000, 10000, 5000, 3000, 2400, 100000), 50000,
         "cap 29600 int 10000 mor 5000 otr 3000 iva 2400 imp 50000 sobra 0"},
        {"the employer's capital is bounded by the capital due", ReglaEmpresa(), Row(50000, 10000, 0, 0, 1600, 500000),
         100000, "cap 50000 int 10000 mor 0 otr 0 iva 1600 imp 61600 sobra 38400"},
        {"capital alone", ReglaIndividual(), Row(30000, 0, 0, 0, 0, 90000), 45000,
         "cap 45000 int 0 mor 0 otr 0 iva 0 imp 45000 sobra 0"},
        {"a cent", ReglaIndividual(), Row(0, 10000, 0, 0, 1600, 0), 1, "cap 0 int 1 mor 0 otr 0 iva 0 imp 1 sobra 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parts(RepartePago(c.row, c.pago, k16, c.regla)), c.expected) << c.name;

    // The following row is split with the branch rate again after a row without VAT.
    EXPECT_EQ(TasaRenglon(Row(0, 10000, 0, 0, 0, 0), k16), 0);
    EXPECT_EQ(TasaRenglon(Row(0, 10000, 0, 0, 1600, 0), k16), k16);
    // The rows' echo, as the window writes it.
    std::vector<std::string> eco;
    RepartePago(Row(0, 10000, 5000, 0, 2400, 0), 10000, k16, ReglaIndividual(), &eco);
    EXPECT_EQ(eco.front(), "Interes Moratorio 50.00");
    EXPECT_EQ(eco.back(), "abono 100.00");
}

// The group and employer splits: other charges first (without VAT on the group's, with it on the employer's, an
// employee's own loan), then late interest and interest with their VAT, then capital up to the balance (group) or
// up to the capital due (employer); the VAT never above the row's own.
TEST(PagoPrestamo, GroupAndEmployerSplits)
{
    struct Case
    {
        const char* name;
        const ReglaPago& regla;
        RenglonAdeudo row;
        Centavos pago;
        const char* expected;
    };
    const Case cases[] = {
        {"100.00 on interest 100.00 and late 50.00: late and its VAT whole, interest 42.00 / 1.16", ReglaGrupal(),
         Row(0, 10000, 5000, 0, 2400, 0), 10000, "cap 0 int 3621 mor 5000 otr 0 iva 1379 imp 10000 sobra 0"},
        {"the same on the employer's row", ReglaEmpresa(), Row(0, 10000, 5000, 0, 2400, 0), 10000,
         "cap 0 int 3621 mor 5000 otr 0 iva 1379 imp 10000 sobra 0"},
        {"20.00 on other charges of 30.00: no VAT", ReglaGrupal(), Row(0, 0, 0, 3000, 0, 0), 2000,
         "cap 0 int 0 mor 0 otr 2000 iva 0 imp 2000 sobra 0"},
        {"other charges and their VAT first, then late interest", ReglaEmpresa(), Row(0, 10000, 5000, 3000, 2880, 0),
         4000, "cap 0 int 0 mor 448 otr 3000 iva 552 imp 4000 sobra 0"},
        {"a row without VAT due", ReglaGrupal(), Row(0, 10000, 5000, 0, 0, 0), 12000,
         "cap 0 int 7000 mor 5000 otr 0 iva 0 imp 12000 sobra 0"},
        {"group: above SubTotal, capital up to the balance", ReglaGrupal(),
         Row(50000, 10000, 0, 3000, 1600, 100000), 200000,
         "cap 100000 int 10000 mor 0 otr 3000 iva 1600 imp 114600 sobra 85400"},
        {"employer: above SubTotal, capital up to the capital due", ReglaEmpresa(),
         Row(50000, 10000, 0, 3000, 1600, 0), 200000,
         "cap 50000 int 10000 mor 0 otr 3000 iva 1600 imp 64600 sobra 135400"},
        {"employer: capital due taken in part", ReglaEmpresa(), Row(50000, 10000, 0, 0, 1600, 0), 31600,
         "cap 20000 int 10000 mor 0 otr 0 iva 1600 imp 31600 sobra 0"},
        // Two instalments of 10.03 interest each carry 1.60 of VAT each: 3.20, a cent below 16 % of 20.06.
        {"the VAT stops at the row's: both interests whole", ReglaGrupal(), Row(0, 2006, 0, 0, 320, 0), 2326,
         "cap 0 int 2006 mor 0 otr 0 iva 320 imp 2326 sobra 0"},
        {"the VAT stops at the row's: the rest to the capital", ReglaGrupal(), Row(1000, 2006, 0, 0, 320, 5000), 3326,
         "cap 1000 int 2006 mor 0 otr 0 iva 320 imp 3326 sobra 0"},
        {"the VAT used up by late interest leaves the interest none", ReglaGrupal(), Row(0, 1000, 1000, 0, 160, 0),
         2100, "cap 0 int 940 mor 1000 otr 0 iva 160 imp 2100 sobra 0"},
    };
    for (const Case& c : cases) {
        const PartesPago p = RepartePago(c.row, c.pago, k16, c.regla);
        EXPECT_EQ(Parts(p), c.expected) << c.name;
        EXPECT_LE(p.iva, c.row.iva) << c.name;
        EXPECT_EQ(p.capital + p.interes + p.moratorio + p.otros + p.iva, p.importe) << c.name;
    }
    EXPECT_EQ(CapacidadRenglon(Row(1000, 2006, 0, 0, 320, 5000), k16, ReglaGrupal()), 2006 + 320 + 5000);
    EXPECT_EQ(CapacidadRenglon(Row(1000, 2006, 0, 0, 320, 5000), k16, ReglaEmpresa()), 2006 + 320 + 1000);
}

// F10 on the employer's rows: a Pago beyond the charges, their VAT and the capital due is refused naming the
// row; rows carry no balance, and two rows of one loan are each bounded by their own capital due.
TEST(PagoPrestamo, TheEmployerRefusesASurplusNamingTheRow)
{
    auto row = [](const char* ref, int32_t loan, RenglonAdeudo adeudo, Centavos pago) {
        RenglonCaptura r;
        r.referencia = ref;
        r.prestamoID = loan;
        r.adeudo = adeudo;
        r.pago = pago;
        return r;
    };
    const RenglonAdeudo due = Row(50000, 10000, 2000, 0, 1920, 0);
    const Centavos capacidad = 50000 + 10000 + 1600 + 2000 + 320;
    ASSERT_EQ(CapacidadRenglon(due, k16, ReglaEmpresa()), capacidad);
    std::vector<std::optional<LineaPago>> lineas;
    EXPECT_EQ(PreparaPagos({row("1", 7, due, due.subtotal), row("2", 8, due, capacidad + 1)}, k16, ReglaEmpresa(),
                           lineas),
              Latin1("El Pago del renglón 2 (639.21) excede lo que el renglón puede recibir (639.20), Verifique !!!"));
    ASSERT_EQ(PreparaPagos({row("1", 7, due, capacidad - 1), row("2", 7, due, due.subtotal), row("3", 9, due, 0)},
                           k16, ReglaEmpresa(), lineas),
              "");
    ASSERT_TRUE(lineas[0] && !lineas[0]->completo);
    EXPECT_EQ(Parts(lineas[0]->partes), "cap 49999 int 10000 mor 2000 otr 0 iva 1920 imp 63919 sobra 0");
    ASSERT_TRUE(lineas[1] && lineas[1]->completo);
    EXPECT_FALSE(lineas[2]) << "a row at Pago 0 adds nothing";
    // The group's rows are bounded by the balance: more capital than it between two rows is refused.
    const RenglonAdeudo member = Row(50000, 10000, 0, 0, 1600, 60000);
    EXPECT_EQ(PreparaPagos({row("1", 7, member, 11600 + 60000), row("2", 7, member, member.subtotal)}, k16,
                           ReglaGrupal(), lineas),
              Latin1("Los renglones abonan a capital 1,100.00 y el saldo del préstamo es 600.00 (renglón 2), "
                     "Verifique !!!"));
}

TEST(PagoPrestamo, CapacityOfARow)
{
    // Charges, their VAT at the row's rate, and the capital bound.
    EXPECT_EQ(CapacidadRenglon(Row(20000, 10000, 5000, 3000, 2880, 100000), k16, ReglaIndividual()),
              10000 + 1600 + 5000 + 800 + 3000 + 480 + 100000);
    EXPECT_EQ(CapacidadRenglon(Row(20000, 10000, 5000, 3000, 2400, 100000), k16, ReglaGrupal()),
              10000 + 1600 + 5000 + 800 + 3000 + 100000);
    EXPECT_EQ(CapacidadRenglon(Row(20000, 10000, 5000, 3000, 2400, 100000), k16, ReglaEmpresa()),
              10000 + 1600 + 5000 + 800 + 3000 + 20000);
    EXPECT_EQ(CapacidadRenglon(Row(0, 10000, 0, 0, 0, 0), k16, ReglaIndividual()), 10000);
}

TEST(PagoPrestamo, F10RefusesAndBuildsTheLines)
{
    // The row's member is "CLI-" and the row's "#"; its two savings contracts 11 and 12 unless the case says.
    auto row = [](const char* ref, int32_t loan, RenglonAdeudo adeudo, Centavos pago, Centavos mov1 = 0,
                  Centavos mov2 = 0, int32_t contrato1 = 11, int32_t contrato2 = 12) {
        RenglonCaptura r;
        r.referencia = ref;
        r.clave = std::string("CLI-") + ref;
        r.prestamoID = loan;
        r.adeudo = adeudo;
        r.pago = pago;
        r.mov1 = mov1;
        r.mov2 = mov2;
        r.contrato1 = contrato1;
        r.contrato2 = contrato2;
        return r;
    };
    const RenglonAdeudo due = Row(20000, 10000, 5000, 0, 2400, 60000);
    const RenglonAdeudo next = Row(20000, 8000, 0, 0, 1280, 60000);
    struct Case
    {
        const char* name;
        std::vector<RenglonCaptura> rows;
        const char* refusal; // UTF-8; "" when accepted
    };
    const Case cases[] = {
        {"negative Pago", {row("1", 7, due, -1)}, "El Pago del renglón 1 es negativo, Verifique !!!"},
        {"negative Mov1", {row("1", 7, due, 100, -50)}, "El Mov1 del renglón 1 es negativo, Verifique !!!"},
        {"negative Mov2 on the second row",
         {row("1", 7, due, 0), row("2", 7, next, 0, 0, -1)},
         "El Mov2 del renglón 2 es negativo, Verifique !!!"},
        {"a Pago above what the row can take",
         {row("2", 7, due, 10000 + 1600 + 5000 + 800 + 60000 + 1)},
         "El Pago del renglón 2 (774.01) excede lo que el renglón puede recibir (774.00), Verifique !!!"},
        {"rows that place more capital than the loan's balance",
         {row("1", 7, due, 10000 + 1600 + 5000 + 800 + 50000), row("2", 7, next, next.subtotal)},
         "Los renglones abonan a capital 700.00 y el saldo del préstamo es 600.00 (renglón 2), Verifique !!!"},
        {"a deposit on a member without the first contract",
         {row("1", 7, due, 100, 5000, 0, 0, 12)},
         "El Mov1 del renglón 1 (CLI-1) no tiene cuenta de ahorro que lo reciba, Verifique !!!"},
        {"a deposit on a member without the second contract, on the second row",
         {row("1", 7, due, 100, 5000), row("2", 7, next, 0, 0, 1, 11, 0)},
         "El Mov2 del renglón 2 (CLI-2) no tiene cuenta de ahorro que lo reciba, Verifique !!!"},
        {"a negative deposit is refused as negative first", {row("1", 7, due, 0, 0, -1, 0, 0)},
         "El Mov2 del renglón 1 es negativo, Verifique !!!"},
        {"no deposit needs no contract", {row("1", 7, due, 100, 0, 0, 0, 0)}, ""},
        {"deposits into both contracts", {row("1", 7, due, 0, 5000, 2500)}, ""},
        {"everything it can take", {row("1", 7, due, 10000 + 1600 + 5000 + 800 + 60000)}, ""},
        {"two loans each up to its own balance",
         {row("1", 7, due, 10000 + 1600 + 5000 + 800 + 60000), row("2", 8, next, next.subtotal)},
         ""},
    };
    for (const Case& c : cases) {
        std::vector<std::optional<LineaPago>> lineas;
        std::string refusal = PreparaPagos(c.rows, k16, ReglaIndividual(), lineas);
        EXPECT_EQ(refusal, Latin1(c.refusal)) << c.name;
    }

    // Rows with Pago 0 give no line; Pago equal to SubTotal gives the row's own amounts; the rest is split.
    std::vector<RenglonCaptura> rows = {row("1", 7, due, due.subtotal), row("2", 7, next, 0, 5000),
                                        row("3", 7, next, 5000)};
    std::vector<std::optional<LineaPago>> lineas;
    ASSERT_EQ(PreparaPagos(rows, k16, ReglaIndividual(), lineas), "");
    ASSERT_EQ(lineas.size(), 3u);
    ASSERT_TRUE(lineas[0] && lineas[0]->completo);
    EXPECT_EQ(Parts(lineas[0]->partes), "cap 20000 int 10000 mor 5000 otr 0 iva 2400 imp 37400 sobra 0");
    EXPECT_FALSE(lineas[1]);
    ASSERT_TRUE(lineas[2] && !lineas[2]->completo);
    EXPECT_EQ(Parts(lineas[2]->partes), "cap 0 int 4310 mor 0 otr 0 iva 690 imp 5000 sobra 0");
}

TEST(PagoPrestamo, TheSpreadCoversSubtotalsInGridOrder)
{
    struct Case
    {
        Centavos monto;
        std::vector<Centavos> subtotales;
        std::vector<Centavos> pagos; // -1: the row is emptied
        Centavos sinColocar;         // what the subtotals cannot take
    };
    const Case cases[] = {
        {300, {100, 200, 50}, {100, 200, -1}, 0},
        {350, {100, 200, 50}, {100, 200, 50}, 0},
        {150, {100, 200, 50}, {100, 50, -1}, 0},
        {0, {100, 200}, {-1, -1}, 0},
        {-5, {100, 200}, {-1, -1}, 0},
        {100, {0, 100, 100}, {-1, 100, -1}, 0},
        {500, {100, 200}, {100, 200}, 200},
        {100, {0, 0}, {-1, -1}, 100},
        {100, {}, {}, 100},
    };
    for (const Case& c : cases) {
        Centavos sinColocar = -1;
        std::vector<std::optional<Centavos>> got = DistribuyePago(c.monto, c.subtotales, &sinColocar);
        EXPECT_EQ(sinColocar, c.sinColocar) << c.monto;
        ASSERT_EQ(got.size(), c.pagos.size());
        for (size_t i = 0; i < got.size(); ++i) {
            if (c.pagos[i] < 0)
                EXPECT_FALSE(got[i]) << c.monto << " row " << i;
            else
                EXPECT_EQ(got[i].value_or(-1), c.pagos[i]) << c.monto << " row " << i;
        }
    }
}

// Over random rows and amounts up to what a row can take: the parts add up to the amount paid, none exceeds
// what is due, and the VAT never exceeds the row's VAT column (the rate on each taxed concept, to the cent).
TEST(PagoPrestamo, RandomPaymentsAddUpAndStayWithinTheRow)
{
    std::mt19937 random(43);
    const ReglaPago* reglas[] = {&ReglaIndividual(), &ReglaGrupal(), &ReglaEmpresa()};
    const int64_t tasas[] = {1600, 1600, 800, 1100, 0};
    for (int i = 0; i < 1000; ++i) {
        const ReglaPago& regla = *reglas[i % 3];
        const int64_t tasa = tasas[random() % 5];
        auto amount = [&](int scale) { return random() % 3 == 0 ? 0 : static_cast<Centavos>(random() % scale); };
        RenglonAdeudo row;
        row.capital = amount(500000);
        row.interes = amount(50000);
        row.moratorio = amount(20000);
        row.otros = amount(10000);
        row.saldo = row.capital + amount(2000000);
        for (ConceptoPago c : regla.orden)
            if (regla.LlevaIva(c))
                row.iva += (row.Adeudo(c) * tasa * 2 + 10000) / 20000;
        row.subtotal = row.capital + row.interes + row.moratorio + row.otros + row.iva;
        const Centavos capacidad = CapacidadRenglon(row, tasa, regla);
        if (capacidad <= 0)
            continue;
        const Centavos pago = 1 + static_cast<Centavos>(random() % capacidad);
        const PartesPago p = RepartePago(row, pago, tasa, regla);
        SCOPED_TRACE("case " + std::to_string(i) + ": pago " + std::to_string(pago) + " -> " + Parts(p));
        EXPECT_EQ(p.capital + p.interes + p.moratorio + p.otros + p.iva, p.importe);
        EXPECT_EQ(p.importe, pago);
        EXPECT_EQ(p.sobrante, 0);
        EXPECT_GE(p.capital, 0);
        EXPECT_LE(p.capital, regla.tope == TopeCapital::Saldo ? row.saldo : row.capital);
        EXPECT_LE(p.interes, row.interes);
        EXPECT_LE(p.moratorio, row.moratorio);
        EXPECT_LE(p.otros, row.otros);
        EXPECT_GE(p.iva, 0);
        EXPECT_LE(p.iva, row.iva);
    }
}
