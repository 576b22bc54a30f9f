// cGrupo: a solidarity group of clients (for group loans).
#pragma once
#include <cstdint>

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
