// cChequera: one bank account of the institution with its balances and cheque counter.
#pragma once
#include <cstdint>
#include "common/cFecha.h"
#include "model/EntityRecord.h"

class cChequera
{
public:
    int32_t ChequeraID;
    int32_t SucursalID;
    char Cuenta[41];
    char NoCuenta[31];
    char Banco[32];
    cFecha FechaInicio;
    double SaldoInicial;
    double SaldoActual;
    int32_t NoCheque;
    double SaldoConciliado;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cChequera();
    void Clear();
    void CopyFrom(const cChequera& other);
    void ReadRow(int row);
    void SetCuenta(const char* cuenta);
    void SetNoCuenta(const char* noCuenta);
    void SetBanco(const char* banco);
    void SetFechaInicio(cFecha fecha);
    bool Validate() const;
    void Load();
    void Insert();
    void Update();
};
