// cOcupacion: one occupation, activity or line of business.
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cOcupacion
{
public:
    int32_t OcupacionID;
    int32_t Columna1; // carried, never sent
    int32_t Columna2; // carried, never sent
    char Nombre[81];
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cOcupacion();
    void ReadRow(int row);
    void CopyFrom(const cOcupacion& other);
    void Assign(const cOcupacion& other) { CopyFrom(other); }
    void SetNombre(const char* nombre);
    void Load();
    void Insert();
    void Update();
    void Delete();
};
