// cListaPLD: one person on the institution's prevention watch lists.
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cListaPLD
{
public:
    int32_t ListaPLDID;
    int32_t TipoListaID;
    char Nombre[141];
    char Paterno[41];
    char Materno[41];
    char RFC[16];
    char Alias[200];
    char Direccion[441];
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left.
    RowAsRead AsRead;

    cListaPLD();
    void ReadRow();
    void Load();
    void SetNombre(const char* v);
    void SetPaterno(const char* v);
    void SetMaterno(const char* v);
    void SetRFC(const char* v);
    void SetAlias(const char* v);
    void SetDireccion(const char* v);
    void Insert();
    void Update();
    void Delete();
};
