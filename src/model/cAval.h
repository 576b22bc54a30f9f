// cAval: one guarantor of a loan.
#pragma once
#include <cstdint>
#include "model/PersonBlocks.h"

// Carries one loan guarantor as plain public fields. The name, telephone and address blocks come
// from bases that take cAval itself as their template argument. ReadRow fills the record from a
// result row, and Insert, Update and Delete are its way back. Id() gives a line writer the key
// under the same name cBeneficiario uses.
class cAval : public cNombrePersona<cAval>, public cTelefonosPersona<cAval>, public cDomicilioPersona<cAval>
{
public:
    int32_t AvalID;
    int32_t EmpresaID;
    int32_t PrestamoID;
    int32_t ClienteID; // the guarantor's own client id, 0 when none
    int32_t TipoViviendaID;
    int32_t TieneTrabajo;
    int32_t NegocioPropio;
    // Twenty characters at most, the last byte being the terminator.
    char HorarioTrabajo[21];
    char HorarioDomicilio[21];
    double IngresoMensual;
    double IngresoExtra;
    double GastoMensual;
    char Observaciones[255];
    char Parentesco[21];
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cAval();
    void Clear();
    void CopyFrom(const cAval& other);
    void ReadRow(int row);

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
