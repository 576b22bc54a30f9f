// cBeneficiario: one beneficiary or reference person named in a savings contract.
#pragma once
#include <cstdint>

class cBeneficiario
{
public:
    int32_t BeneficiarioID;
    int32_t ContratoID;
    char Nombre[81];
    char Paterno[21];
    char Materno[21];
    double Porcentaje;
    char Parentesco[21];
    int32_t ClienteID; // 1: not a client
    char Calle[81];
    char NoExterior[11];
    char NoInterior[11];
    char EntreCalles[81];
    char ReferenciaDomicilio[81];
    int32_t CodigoPostal;
    char TelefonoCasa[21];
    int32_t ColoniaID;
    int32_t MunicipioID;
    int32_t EstadoID;
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cBeneficiario();
    void Clear();
    void CopyFrom(const cBeneficiario& other);
    void ReadRow(int row);

    void SetNombre(const char* value);
    void SetPaterno(const char* value);
    void SetMaterno(const char* value);
    void SetParentesco(const char* value);
    void SetCalle(const char* value);
    void SetNoExterior(const char* value);
    void SetNoInterior(const char* value);
    void SetEntreCalles(const char* value);
    void SetReferenciaDomicilio(const char* value);
    void SetTelefonoCasa(const char* value);

    bool Validate();
    void Insert();
    void Update();
    void Delete();

    // For the owner's line writer.
    int32_t Id() const { return BeneficiarioID; }
};
