// The cash count without the window: the pieces read from a "#" text, the four boxes, the "Cantidad" of each
// denomination, the refusal of negative counts, the count lines in their key order and the cash figure.
#include "cashdesk/ConteoCaja.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The two grids as the teller window fills them from the demo's instruments: cheque and transfer, then the
// denominations by descending id (row 2 holds id 14, 0.10; row 15 id 1, 1,000.00).
ConteoCaja Grids()
{
    const double valores[] = {1000, 500, 200, 100, 50, 20, 20, 10, 5, 2, 1, 0.50, 0.20, 0.10};
    ConteoCaja c;
    for (ConteoCaja::Fila* g : {c.recibido, c.cambio}) {
        g[0] = {"1", "CHEQUE", "", "16"};
        g[1] = {"1", "TRANSF.", "", "15"};
        for (int r = 2; r < ConteoCaja::kFilas; ++r)
            g[r] = {"", ToLatin1CString(AmountToText(valores[16 - r - 1])), "", std::to_string(16 - r)};
    }
    return c;
}

// The row of a denomination's value.
int Row(double valor)
{
    const double valores[] = {1000, 500, 200, 100, 50, 20, 20, 10, 5, 2, 1, 0.50, 0.20, 0.10};
    for (int id = 1; id <= 14; ++id)
        if (valores[id - 1] == valor) return 16 - id;
    return -1;
}

struct Linea
{
    int32_t instrumento;
    double cantidad, valor, importe;
};

std::vector<Linea> Lines(const std::map<int, cTabulacion>& lines)
{
    std::vector<Linea> out;
    int key = 1;
    for (const auto& [k, l] : lines) {
        EXPECT_EQ(k, key++);
        EXPECT_EQ(l.MovimientoID, 1);
        EXPECT_TRUE(l.Modified);
        EXPECT_EQ(l.TransaccionID, 0);
        out.push_back({l.InstrumentoID, l.Cantidad, l.Valor, l.Importe});
    }
    return out;
}

} // namespace

TEST(ConteoCaja, PiecesAreTheLeadingDigits)
{
    const struct
    {
        const char* texto;
        long piezas;
    } casos[] = {{"3", 3}, {"2x", 2}, {"x2", 0}, {"", 0}, {" 7", 7}, {"-2", -2}, {"12.9", 12}};
    for (const auto& c : casos) EXPECT_EQ(ConteoCaja::Piezas(c.texto), c.piezas) << c.texto;
}

TEST(ConteoCaja, OnlyANegativeCountOrAmountIsRefused)
{
    const struct
    {
        int fila;
        const char* texto;
        bool negativo;
    } casos[] = {{14, "-2", true},   {14, "2", false},   {14, "x-2", false},     {14, "", false},
                 {0, "-5.00", true}, {1, "-0.01", true}, {0, "1,200.00", false}, {1, "", false}};
    for (const auto& c : casos)
        EXPECT_EQ(ConteoCaja::Negativo(c.fila, c.texto), c.negativo) << c.fila << " " << c.texto;
}

TEST(ConteoCaja, RecountFillsTheAmountsAndTheBoxes)
{
    const struct
    {
        const char* caso;
        std::vector<std::pair<double, const char*>> recibido, cambio; // value, "#" text
        const char* chequeRecibido;
        double total;
        double recibidoCaja, entregadoCaja, netoCaja, cambioCaja;
    } casos[] = {
        {"tres de 500", {{500, "3"}}, {}, "", 1500, 1500, 0, 1500, 0},
        {"2x cuenta dos, x2 ninguna", {{100, "2x"}, {50, "x2"}}, {}, "", 0, 200, 0, 200, 200},
        {"550.50 contra 50 de cambio",
         {{500, "1"}, {50, "1"}, {0.50, "1"}},
         {{50, "1"}},
         "",
         500.50,
         550.50,
         50,
         500.50,
         50},
        {"mil contra 850: cambio 150", {{1000, "1"}}, {}, "", 850, 1000, 0, 1000, 150},
        {"con el cambio entregado", {{1000, "1"}}, {{100, "1"}, {50, "1"}}, "", 850, 1000, 150, 850, 150},
        {"un cheque suma su importe", {{20, "1"}}, {}, "1,200.00", 1220, 1220, 0, 1220, 0},
    };
    for (const auto& c : casos) {
        ConteoCaja conteo = Grids();
        for (auto [valor, texto] : c.recibido) conteo.recibido[Row(valor)].piezas = texto;
        for (auto [valor, texto] : c.cambio) conteo.cambio[Row(valor)].piezas = texto;
        conteo.recibido[0].cantidad = c.chequeRecibido;
        const ConteoCaja::Cajas cajas = conteo.Recount(c.total);
        EXPECT_EQ(RoundAmount(cajas.recibido).Valor, c.recibidoCaja) << c.caso;
        EXPECT_EQ(RoundAmount(cajas.entregado).Valor, c.entregadoCaja) << c.caso;
        EXPECT_EQ(RoundAmount(cajas.neto).Valor, c.netoCaja) << c.caso;
        EXPECT_EQ(RoundAmount(cajas.cambio).Valor, c.cambioCaja) << c.caso;
    }

    ConteoCaja conteo = Grids();
    conteo.recibido[Row(500)].piezas = "3";
    conteo.Recount(0);
    EXPECT_EQ(conteo.recibido[Row(500)].cantidad, "1,500.00");
    EXPECT_EQ(conteo.recibido[Row(1000)].cantidad, "0.00");
    // The cheque and transfer amounts are the teller's: the recount leaves them.
    EXPECT_EQ(conteo.recibido[0].cantidad, "");
}

TEST(ConteoCaja, TheCountLinesComeInTheirKeyOrderWithTheCashFigure)
{
    ConteoCaja conteo = Grids();
    conteo.recibido[Row(500)].piezas = "1";
    conteo.recibido[Row(50)].piezas = "1";
    conteo.recibido[Row(0.50)].piezas = "1";
    conteo.cambio[Row(50)].piezas = "1";
    conteo.recibido[0].cantidad = "1,200.00"; // received cheque
    conteo.recibido[1].cantidad = "0.00";     // a transfer of nothing makes no line
    conteo.cambio[0].cantidad = "";
    conteo.cambio[1].cantidad = "75.25"; // change handed back by transfer

    std::map<int, cTabulacion> lines;
    lines[9] = cTabulacion(); // what an earlier attempt left goes first
    const double efectivo = conteo.BuildTabulation(1, lines);
    EXPECT_EQ(efectivo, 500); // 550.50 - 50.00, cut to whole units; cheques and transfers are no cash
    const std::vector<Linea> got = Lines(lines);
    // Row by row (rows 2 to 15, received before change), then received cheque and transfer, change cheque
    // and transfer.
    const std::vector<Linea> want = {{12, 1, 0.50, 0.50}, {5, 1, 50, 50},      {5, -1, 50, -50},
                                     {2, 1, 500, 500},    {16, 1, 1200, 1200}, {15, -1, 75.25, -75.25}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].instrumento, want[i].instrumento) << i;
        EXPECT_EQ(got[i].cantidad, want[i].cantidad) << i;
        EXPECT_EQ(got[i].valor, want[i].valor) << i;
        EXPECT_EQ(got[i].importe, want[i].importe) << i;
    }
}

TEST(ConteoCaja, TheCashFigureIsCutTowardZeroAfterTheCents)
{
    const struct
    {
        std::vector<std::pair<double, const char*>> recibido, cambio;
        double efectivo;
    } casos[] = {
        {{{100, "1"}, {0.50, "1"}}, {}, 100},        // 100.50 -> 100
        {{{0.50, "1"}}, {{20, "1"}, {1, "1"}}, -20}, // -20.50 -> -20
        {{{0.10, "10"}}, {}, 1},                     // ten dimes are one unit, not 0.999...
        {{{0.10, "3"}, {0.20, "1"}, {0.50, "1"}}, {}, 1},
        {{}, {}, 0},
    };
    for (const auto& c : casos) {
        ConteoCaja conteo = Grids();
        for (auto [valor, texto] : c.recibido) conteo.recibido[Row(valor)].piezas = texto;
        for (auto [valor, texto] : c.cambio) conteo.cambio[Row(valor)].piezas = texto;
        std::map<int, cTabulacion> lines;
        EXPECT_EQ(conteo.BuildTabulation(1, lines), c.efectivo);
    }
}
