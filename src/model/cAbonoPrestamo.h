// cAbonoPrestamo: one loan payment waiting in the cash transaction; the database applies it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "common/cFecha.h"
#include "model/cPrestamo.h"

class cAbonoPrestamo
{
public:
    int32_t TransaccionID = 0;
    int32_t ClienteID = 0;
    int32_t Numero = 0;
    int32_t ReferenciaA = 0;
    int32_t IdRenglon = 0; // the loan id
    char Serie[4] = "";
    cFecha Fecha;
    double Capital = 0;
    double Interes = 0;
    double Moratorio = 0;
    double IVA = 0;
    double SubTotal = 0;
    double BonificacionInteres = 0;
    double BonificacionMoratorio = 0;
    char Clave[24] = "";
    int32_t Factura = 0;
    int32_t ReferenciaB = 0; // the authorisation id of a waiver
    double Otros = 0;
    char Concepto[256] = "";
    int32_t NoPago = 0; // the instalment number
    cPrestamo Prestamo;

    cAbonoPrestamo();
    cAbonoPrestamo(const cAbonoPrestamo& other);
    cAbonoPrestamo& operator=(const cAbonoPrestamo& other);
    void CopyFrom(const cAbonoPrestamo& other);
    void SetFecha(cFecha fecha);
    // Sends the payment to fabonoprestamo inside the posting's transaction; a refusal raises.
    std::string Command() const; // the text Apply sends
    // The lines Apply writes to the query log once the payment is applied.
    std::vector<std::string> AppliedLog() const;
    void Apply();
};
