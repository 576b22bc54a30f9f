// cAutorizacion: a one-time authorisation code a supervisor issues for an operation that needs approval.
#pragma once
#include <cstdint>
#include "common/cFecha.h"

class cAutorizacion
{
public:
    int32_t AutorizacionID;
    int32_t Referencia;  // stamped when the code is used
    char Serie[4];       // the issuing user
    cFecha Fecha;
    double BonificacionNormal;
    double BonificacionMoratorio;
    int32_t Tipo;
    char Motivo[24];
    int32_t Utilizada;   // 0 until the code is used
    char Clave[12];      // made up by the database
    int32_t Referencia2; // stamped when the code is used (the client, for withdrawals)
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted; // cleared by Clear and ReadRow; nothing else uses it

    cAutorizacion();
    void Clear();
    void ReadRow();
    void Load();
    void SetSerie(const char* v);
    void SetMotivo(const char* v);
    void SetFecha(cFecha fecha);
    void ClearClave();
    bool Validate() const;
    void Insert();
    void UpdateEstatus();
};
