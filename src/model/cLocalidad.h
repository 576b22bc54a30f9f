// cLocalidad: one locality of a municipality, for the client's address.
#pragma once
#include <cstdint>

class cLocalidad
{
public:
    int32_t LocalidadID;
    int32_t Columna1;
    int32_t Columna2;
    char Clave[5];
    char Nombre[83];
    int32_t Columna5;
    unsigned char Modified;
    unsigned char NotFound;

    cLocalidad();
    void ReadRow(int row);
    void CopyFrom(const cLocalidad& other);
};
