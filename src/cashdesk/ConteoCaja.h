// ConteoCaja: the teller's cash count without the window: the texts of the received and change grids in,
// the four count boxes, the cash-count lines and the transaction's cash figure out. dlgCaja copies its grids
// into it on every edit and at registration.
#pragma once
#include "model/cTransaccion.h"
#include <cstdint>
#include <map>
#include <string>

class ConteoCaja
{
public:
    static constexpr int kFilas = 16;
    // Rows 0 and 1 take an amount (cheque, transfer); the rows after them a number of pieces.
    static constexpr int kFilaCheque = 0;
    static constexpr int kFilaTransferencia = 1;
    static const int32_t kInstrumentoCheque = 16;
    static const int32_t kInstrumentoTransferencia = 15;

    // The cells of one grid row, as typed or shown: "#", "Valor", "Cantidad" and the hidden instrument id.
    struct Fila
    {
        std::string piezas, valor, cantidad, instrumento;
    };

    // The boxes of the window, unrounded: received, change given, net cash (received minus change) and
    // "Cambio" (received minus the transaction total).
    struct Cajas
    {
        double recibido = 0, entregado = 0, neto = 0, cambio = 0;
    };

    Fila recibido[kFilas];
    Fila cambio[kFilas];

    // Sums both grids against the transaction total and writes the "Cantidad" text of every denomination row.
    Cajas Recount(double total);
    // The cash-count lines under keys 1, 2, ... (denominations row by row, received before change; then
    // received cheque, received transfer, change cheque, change transfer) and the cash figure: the net of the
    // denominations, truncated to whole units.
    double BuildTabulation(int32_t sucursalID, std::map<int, cTabulacion>& lines) const;

    // A number of pieces: the leading digits of the text (a sign allowed); "2x" is 2, "x2" and "" are 0.
    static long Piezas(const std::string& text);
    // A value a count cell may not hold: a negative number of pieces, or a negative cheque or transfer amount.
    static bool Negativo(int fila, const std::string& texto);
};
