// cMinistracion: one disbursement tranche of a loan, with the loan row made for it.
#pragma once
#include <cstdint>
#include "common/cFecha.h"

class cMinistracion
{
public:
    int32_t MinistracionID;
    int32_t PrestamoID; // the tranche loan
    int32_t NoMinistracion;
    cFecha Fecha;
    double Monto;
    int32_t EstatusID;
    int32_t ColumnaMinistracion6;
    int32_t PrestamoPadreID; // the loan the tranche belongs to
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cMinistracion();
    void Clear();
    void CopyFrom(const cMinistracion& other);
    void ReadRow(int row);
    void SetFecha(cFecha fecha);
    void Insert();
    void Update();
    void Delete();
};
