// cBeneficiario: one beneficiary or reference person named in a savings contract.
#pragma once
#include <cstdint>
#include "model/PersonBlocks.h"

class cBeneficiario : public cNombrePersona<cBeneficiario>, public cDomicilioPersona<cBeneficiario>
{
public:
    int32_t BeneficiarioID;
    int32_t ContratoID;
    double Porcentaje;
    char Parentesco[21];
    int32_t ClienteID; // 1: not a client
    char TelefonoCasa[21];
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cBeneficiario();
    void Clear();
    void CopyFrom(const cBeneficiario& other);
    void ReadRow(int row);

    void SetParentesco(const char* value);
    void SetTelefonoCasa(const char* value);

    bool Validate();
    void Insert();
    void Update();
    void Delete();

    // For the owner's line writer.
    int32_t Id() const { return BeneficiarioID; }
};
