// cGrupo: a solidarity group of clients (for group loans).
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cGrupo
{
public:
    int32_t GrupoID;
    int32_t SucursalID;
    char Nombre[52];
    int32_t NoIntegrantes;
    char HoraPago[6];
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cGrupo();
    void CopyFrom(const cGrupo& other);
    void ReadRow(int row);
    void SetNombre(const char* v);
    void SetHoraPago(const char* v);
    void Load();
    bool Validate() const;
    void Insert();
    void Update();
    void Delete();
};
