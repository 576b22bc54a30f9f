// cEmpresa: an employer company of clients and their spouses, with its address.
#pragma once
#include <cstdint>
#include "model/PersonBlocks.h"
#include "model/EntityRecord.h"

class cEmpresa : public cDomicilioPersona<cEmpresa>
{
public:
    int32_t EmpresaID;
    char Nombre[101];
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cEmpresa();
    void Clear();
    void CopyFrom(const cEmpresa& other);
    void ReadRow(int row);
    void SetNombre(const char* v);
    void Load();
    bool Validate() const;
    void Insert();
    void Update();
    void Delete();
};
