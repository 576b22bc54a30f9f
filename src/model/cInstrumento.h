// cInstrumento: one cash instrument of the cash count (a note, a coin, a transfer, a cheque).
#pragma once
#include <cstdint>

class cInstrumento
{
public:
    int32_t InstrumentoID;
    char Descripcion[52];
    double Valor; // the value of one unit
    unsigned char Modified;
    unsigned char NotFound;

    cInstrumento();
    void ReadRow(int row);
};
