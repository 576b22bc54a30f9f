// cEvento: one collection event (what a collection action records).
#pragma once
#include <cstdint>

class cEvento
{
public:
    int32_t EventoID;
    int32_t Columna1;
    char Nombre[44];
    int32_t Columna4; // the row's column 4; the record keeps it before column 3
    int32_t Columna3;
    int32_t Columna5;
    int32_t Columna6;
    int32_t Columna7;
    unsigned char Modified;
    unsigned char NotFound;

    cEvento();
    void ReadRow(int row);
    void CopyFrom(const cEvento& other);
};
