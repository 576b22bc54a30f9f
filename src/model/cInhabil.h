// cInhabil: one non-working day of a branch.
#pragma once
#include <cstdint>
#include "common/cFecha.h"
#include "model/EntityRecord.h"

class cInhabil
{
public:
    int32_t InhabilID;
    int32_t SucursalID;
    cFecha Fecha;
    char Concepto[30];
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cInhabil();
    void Clear();
    void CopyFrom(const cInhabil& other);
    void ReadRow(int row);
    void SetFecha(cFecha fecha);
    void SetConcepto(const char* concepto);
    bool Validate() const;
    void Load();
    void Insert();
    void Update();
    void Delete();
};
