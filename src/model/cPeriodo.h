// cPeriodo: an accounting period of a branch, opened and closed by the database's rules.
#pragma once
#include <cstdint>
#include "common/cFecha.h"

class cPeriodo
{
public:
    int32_t PeriodoID;
    int32_t SucursalID;
    char Serie[4];
    int32_t Ejercicio;
    int32_t Periodo;
    int32_t Dato5;
    cFecha FechaInicial;
    cFecha FechaFinal;
    int32_t Dato8;
    unsigned char Modified;
    unsigned char NotFound;

    cPeriodo();
    void Clear();
    void SetSerie(const char* serie);
    void Open();
    void Close();
};
