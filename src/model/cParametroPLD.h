// cParametroPLD: the institution's prevention parameters (keys before the supervisor, the reporting agent,
// and the values of the operation reports).
#pragma once
#include <cstdint>
#include "model/EntityRecord.h"

class cParametroPLD
{
public:
    int32_t ParametroPLDID;
    char ClaveOrganoSupervisor[21];
    char NombreAgente[41];
    char PaternoAgente[21];
    char MaternoAgente[21];
    char RFCAgente[16];
    char CURPAgente[28];
    double MontoUSD;
    char ClaveEntidad[24];
    int32_t AbonosPeriodo;
    unsigned char LiquidacionPeriodoEntrega;
    unsigned char ConsiderarNivelRiesgo;
    unsigned char ValidarUsuarios;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cParametroPLD();
    void ReadRow(int row);
    void CopyFrom(const cParametroPLD& other);
    void Load();
    void SetClaveOrganoSupervisor(const char* v);
    void SetNombreAgente(const char* v);
    void SetPaternoAgente(const char* v);
    void SetMaternoAgente(const char* v);
    void SetRFCAgente(const char* v);
    void SetCURPAgente(const char* v);
    void SetClaveEntidad(const char* v);
    void SetMontoUSD(double v);
    void SetAbonosPeriodo(int32_t v);
    void SetLiquidacionPeriodoEntrega(bool v);
    void SetConsiderarNivelRiesgo(bool v);
    void SetValidarUsuarios(bool v);
    void Insert();
    void Update();
};
