// cClientePLD: a client's money-laundering risk profile ("conoce a tu cliente").
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cClientePLD
{
public:
    int32_t ClientePLDID;
    int32_t ClienteID;
    int32_t NivelRiesgo; // a risk level of the catalogue
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left.
    RowAsRead AsRead;

    cClientePLD();
    void ReadRow();
    void Load();
    bool Validate() const;
    void Insert();
    void Update();
};
