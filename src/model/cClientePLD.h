// cClientePLD: a client's money-laundering risk profile ("conoce a tu cliente").
#pragma once
#include <cstdint>

class cClientePLD
{
public:
    int32_t ClientePLDID;
    int32_t ClienteID;
    int32_t NivelRiesgo; // a risk level of the catalogue
    unsigned char Modified;
    unsigned char NotFound;

    cClientePLD();
    void ReadRow();
    void Load();
    bool Validate() const;
    void Insert();
    void Update();
};
