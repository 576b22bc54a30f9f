// cTablon: one notice of the notice board, about a client.
#pragma once
#include <cstdint>
#include "common/cFecha.h"
#include "model/EntityRecord.h"

class cTablon
{
public:
    int32_t TablonID;
    int32_t SucursalID;
    char Serie[4]; // the collector's serie
    int32_t ClienteID;
    cFecha Fecha;
    char Texto[2004];
    int32_t Vigencia; // 1 in force, 0 not
    cFecha FechaVigencia;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cTablon();
    void Clear();
    void CopyFrom(const cTablon& other);
    void ReadRow(int row);
    void SetSerie(const char* serie);
    void SetTexto(const char* texto);
    void SetFecha(cFecha fecha);
    void SetFechaVigencia(cFecha fecha);
    bool Validate() const;
    void Load();
    void Insert();
    void Update();
};
