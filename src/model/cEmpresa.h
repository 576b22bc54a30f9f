// cEmpresa: an employer company of clients and their spouses, with its address.
#pragma once
#include <cstdint>

class cEmpresa
{
public:
    int32_t EmpresaID;
    int32_t EstadoID;
    int32_t MunicipioID;
    int32_t ColoniaID;
    char Nombre[101];
    char Calle[81];
    char NoExterior[11];
    char NoInterior[11];
    char EntreCalles[81];
    char ReferenciaDomicilio[81];
    int32_t CodigoPostal;
    unsigned char Modified;
    unsigned char NotFound;

    cEmpresa();
    void Clear();
    void CopyFrom(const cEmpresa& other);
    void ReadRow(int row);
    void SetNombre(const char* v);
    void SetCalle(const char* v);
    void SetNoExterior(const char* v);
    void SetNoInterior(const char* v);
    void SetEntreCalles(const char* v);
    void SetReferenciaDomicilio(const char* v);
    void Load();
    bool Validate() const;
    void Insert();
    void Update();
    void Delete();
};
