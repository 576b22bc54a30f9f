// cEstado: one state of the address catalogue.
#pragma once
#include <cstdint>

class cEstado
{
public:
    int32_t EstadoID;
    char Clave[11];  // the state's code (the one the CURP carries)
    char Nombre[81];
    unsigned char Modified;
    unsigned char NotFound;

    cEstado();
    void ReadRow(int row);
    void CopyFrom(const cEstado& other);
};
