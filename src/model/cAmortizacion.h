// cAmortizacion: one instalment of a loan's payment schedule, as the payment posting updates it.
#pragma once
#include <cstdint>
#include "common/cFecha.h"

class cAmortizacion
{
public:
    int32_t AmortizacionID;
    int32_t NoAmortizacion;
    cFecha FechaVencimiento;
    double Capital;
    double Interes;
    double IVA;
    double Seguro;
    double Otros;
    double CapitalPagado;
    double InteresPagado;
    double MoratorioPagado;
    double IVAPagado;
    double OtrosPagado;
    int32_t DiasAtraso;
    int32_t Estatus;
    cFecha FechaPago;
    double BonificacionInteres;
    double BonificacionMoratorio;
    double Moratorio;
    unsigned char Modified;
    unsigned char NotFound;

    cAmortizacion();
    void CopyFrom(const cAmortizacion& other);
    void Update();
};
