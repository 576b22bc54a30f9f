// cAval: one guarantor of a loan.
#pragma once
#include <cstdint>

class cAval
{
public:
    int32_t AvalID;
    int32_t EmpresaID;
    int32_t PrestamoID;
    int32_t ClienteID; // the guarantor's own client id, 0 when none
    int32_t TipoViviendaID;
    char Nombre[81];
    char Paterno[21];
    char Materno[21];
    char Calle[81];
    char NoExterior[11];
    char NoInterior[11];
    char EntreCalles[81];
    char ReferenciaDomicilio[81];
    int32_t CodigoPostal;
    char TelefonoCasa[21];
    char TelefonoTrabajo[21];
    char Celular[21];
    char TelefonoRecados[21];
    int32_t TieneTrabajo;
    int32_t NegocioPropio;
    char HorarioTrabajo[21];
    char HorarioDomicilio[21];
    double IngresoMensual;
    double IngresoExtra;
    double GastoMensual;
    char Observaciones[255];
    char Parentesco[21];
    int32_t ColoniaID;
    int32_t MunicipioID;
    int32_t EstadoID;
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cAval();
    void Clear();
    void CopyFrom(const cAval& other);
    void ReadRow(int row);

    void SetNombre(const char* value);
    void SetPaterno(const char* value);
    void SetMaterno(const char* value);
    void SetCalle(const char* value);
    void SetNoExterior(const char* value);
    void SetNoInterior(const char* value);
    void SetEntreCalles(const char* value);
    void SetReferenciaDomicilio(const char* value);
    void SetTelefonoCasa(const char* value);
    void SetTelefonoTrabajo(const char* value);
    void SetCelular(const char* value);
    void SetTelefonoRecados(const char* value);
    void SetHorarioTrabajo(const char* value);
    void SetHorarioDomicilio(const char* value);
    void SetObservaciones(const char* value);
    void SetParentesco(const char* value);

    bool Validate() const;
    void Insert();
    void Update();
    void Delete();

    // For the owner's line writer.
    int32_t Id() const { return AvalID; }
};
