// The teller's cash count: sums, the count boxes and the cash-count lines.
#include "cashdesk/ConteoCaja.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include <cmath>
#include <cstdlib>

// Turns the typed cells of the received and change grids into figures. Recount writes each
// denomination's amount back into its row and returns the box sums; BuildTabulation rereads the
// pieces and values for the cash-count lines and does not use those written amounts. In both,
// piece counts go through Piezas and money texts through ParseAmount.
long ConteoCaja::Piezas(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

bool ConteoCaja::Negativo(int fila, const std::string& texto)
{
    if (fila == kFilaCheque || fila == kFilaTransferencia) return ParseAmount(texto.c_str()).Valor < 0;
    return Piezas(texto) < 0;
}

ConteoCaja::Cajas ConteoCaja::Recount(double total)
{
    double sumas[2] = {0, 0};
    Fila* rejillas[2] = {recibido, cambio};
    for (int g = 0; g < 2; ++g) {
        Fila* rejilla = rejillas[g];
        for (int r = 2; r < kFilas; ++r) {
            const double importe = Piezas(rejilla[r].piezas) * ParseAmount(rejilla[r].valor.c_str()).Valor;
            // The sum takes the unrounded product; only the text shown in the row is rounded.
            sumas[g] += importe;
            rejilla[r].cantidad = ToLatin1CString(AmountToText(RoundAmount(importe)));
        }
        // In these two rows "Cantidad" is input, so it is read here and never overwritten.
        sumas[g] += ParseAmount(rejilla[kFilaCheque].cantidad.c_str()).Valor;
        sumas[g] += ParseAmount(rejilla[kFilaTransferencia].cantidad.c_str()).Valor;
    }
    Cajas cajas;
    cajas.recibido = sumas[0];
    cajas.entregado = sumas[1];
    cajas.neto = sumas[0] - sumas[1];
    cajas.cambio = sumas[0] - total;
    return cajas;
}

double ConteoCaja::BuildTabulation(int32_t sucursalID, std::map<int, cTabulacion>& lines) const
{
    lines.clear();
    int key = 1;
    double neto = 0;
    // The key is captured by reference, so numbering runs on without gaps from the denominations
    // into the cheque and transfer lines.
    auto agrega = [&](int32_t instrumento, double cantidad, double valor) {
        cTabulacion linea;
        linea.MovimientoID = sucursalID;
        linea.InstrumentoID = instrumento;
        linea.Cantidad = cantidad;
        linea.Valor = valor;
        linea.Importe = valor * cantidad;
        linea.Modified = 1;
        lines[key++] = linea;
        return linea.Importe;
    };
    for (int r = 2; r < kFilas; ++r) {
        const Fila* filas[2] = {&recibido[r], &cambio[r]};
        for (int g = 0; g < 2; ++g) {
            const long piezas = Piezas(filas[g]->piezas);
            const int32_t instrumento = static_cast<int32_t>(std::strtol(filas[g]->instrumento.c_str(), nullptr, 10));
            // A row the instrument catalogue did not fill counts nothing.
            if (piezas <= 0 || instrumento < 1) continue;
            // Change counts negative: 3 pieces of 200 received and 1 of 50 given add 600 and -50,
            // so neto is 550.
            const double cantidad = g == 0 ? piezas : -static_cast<double>(piezas);
            neto += agrega(instrumento, cantidad, ParseAmount(filas[g]->valor.c_str()).Valor);
        }
    }
    const Fila* fijas[4] = {&recibido[kFilaCheque], &recibido[kFilaTransferencia], &cambio[kFilaCheque],
                            &cambio[kFilaTransferencia]};
    for (int i = 0; i < 4; ++i) {
        const double importe = ParseAmount(fijas[i]->cantidad.c_str()).Valor;
        if (importe <= 0) continue;
        // Even positions of fijas are cheques, and the first two are received: i = 3 gives a
        // transfer with quantity -1. The returned amount is dropped, which keeps cheques and
        // transfers out of the cash figure.
        agrega(i % 2 == 0 ? kInstrumentoCheque : kInstrumentoTransferencia, i < 2 ? 1 : -1, importe);
    }
    // Whole units of cash; the sum is taken to cents first, so 0.10 counted ten times is one unit.
    return std::trunc(RoundAmount(neto).Valor);
}
