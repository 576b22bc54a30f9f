// cRangoCartaCobranza: the range of days overdue that receives collection letter n.
#pragma once
#include <cstdint>

class cRangoCartaCobranza
{
public:
    int32_t RangoID; // the letter's number
    char Nombre[32];
    int32_t DiasDesde;
    int32_t DiasHasta;
    unsigned char Modified;
    unsigned char NotFound;

    cRangoCartaCobranza();
    void ReadRow(int row);
    void CopyFrom(const cRangoCartaCobranza& other);
    void Load();
};
