// cAmortizacion: the paid amounts of one instalment, on uamortizacion.
#include "model/cAmortizacion.h"
#include "model/EntityRecord.h"
#include "model/LoanEcho.h"

// Carries one instalment's scheduled and paid amounts and writes the paid ones back. The posting
// changes the public fields directly and must set Modified itself, since there are no setters to
// do it; Update then sends the amounts in a transaction level of its own and clears the flag.
cAmortizacion::cAmortizacion()
    : AmortizacionID(0), NoAmortizacion(0), Capital(0), Interes(0), IVA(0), Seguro(0), Otros(0), CapitalPagado(0),
      InteresPagado(0), MoratorioPagado(0), IVAPagado(0), OtrosPagado(0), DiasAtraso(0), Estatus(0),
      BonificacionInteres(0), BonificacionMoratorio(0), Moratorio(0), Modified(0), NotFound(0)
{
    FechaVencimiento = DefaultDate();
    FechaPago = DefaultDate();
}

void cAmortizacion::CopyFrom(const cAmortizacion& o)
{
    AmortizacionID = o.AmortizacionID;
    NoAmortizacion = o.NoAmortizacion;
    FechaVencimiento.CopyFrom(o.FechaVencimiento);
    Capital = o.Capital;
    Interes = o.Interes;
    IVA = o.IVA;
    Seguro = o.Seguro;
    Otros = o.Otros;
    CapitalPagado = o.CapitalPagado;
    InteresPagado = o.InteresPagado;
    MoratorioPagado = o.MoratorioPagado;
    IVAPagado = o.IVAPagado;
    OtrosPagado = o.OtrosPagado;
    DiasAtraso = o.DiasAtraso;
    Estatus = o.Estatus;
    FechaPago.CopyFrom(o.FechaPago);
    BonificacionInteres = o.BonificacionInteres;
    BonificacionMoratorio = o.BonificacionMoratorio;
    Moratorio = o.Moratorio;
    // The flags travel with the data, so a copy of an instalment with unsaved changes will also
    // write when its Update is called.
    Modified = o.Modified;
    NotFound = o.NotFound;
}

// Sends the sixth, seventh, ninth, eighth and tenth amounts, then the first two of the last three.
void cAmortizacion::Update()
{
    if (!Modified)
        return;
    // IVAPagado goes before MoratorioPagado, the reverse of their declaration: interest 50, late
    // interest 8 and tax 9 are sent as 50, 9, 8.
    WriteRecordBare(FormatCommand("select uamortizacion(%li, %f, %f, %f, %f, %f, %f, %f);", AmortizacionID,
                                  CapitalPagado, InteresPagado, IVAPagado, MoratorioPagado, OtrosPagado,
                                  BonificacionInteres, BonificacionMoratorio));
    // Reached only when the write did not raise; after a failure Modified stays set and Update can
    // be called again.
    Modified = 0;
    NotFound = 0;
}
