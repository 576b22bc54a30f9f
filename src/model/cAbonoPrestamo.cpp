// cAbonoPrestamo: the loan payment record of the cash transaction.
#include "model/cAbonoPrestamo.h"
#include <string>
#include "common/Session.h"
#include "common/Text.h"

// Holds one loan payment as plain fields and hands it to the database as a single select. The
// caller fills the fields, then Apply sends the text built by Command and writes the lines of
// AppliedLog; amounts go out as they stand, with no check here. Apply opens no transaction of its
// own, so the posting must already have one open.
cAbonoPrestamo::cAbonoPrestamo()
{
    Fecha.Set(1900, 1, 1);
    LogLine("AbonoPrestamo");
}

// Without an initializer list the members start from their declared defaults, not from other, so a
// field added to the class but left out of CopyFrom would be lost in a copy.
cAbonoPrestamo::cAbonoPrestamo(const cAbonoPrestamo& other)
{
    Fecha.Set(1900, 1, 1);
    CopyFrom(other);
}

cAbonoPrestamo& cAbonoPrestamo::operator=(const cAbonoPrestamo& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void cAbonoPrestamo::CopyFrom(const cAbonoPrestamo& o)
{
    TransaccionID = o.TransaccionID;
    ClienteID = o.ClienteID;
    Numero = o.Numero;
    ReferenciaA = o.ReferenciaA;
    IdRenglon = o.IdRenglon;
    CopyBounded(Serie, o.Serie);
    Fecha.CopyFrom(o.Fecha);
    Capital = o.Capital;
    Interes = o.Interes;
    Moratorio = o.Moratorio;
    IVA = o.IVA;
    SubTotal = o.SubTotal;
    BonificacionInteres = o.BonificacionInteres;
    BonificacionMoratorio = o.BonificacionMoratorio;
    CopyBounded(Clave, o.Clave);
    Factura = o.Factura;
    ReferenciaB = o.ReferenciaB;
    Otros = o.Otros;
    CopyBounded(Concepto, o.Concepto);
    NoPago = o.NoPago;
    Prestamo.CopyFrom(o.Prestamo);
}

void cAbonoPrestamo::SetFecha(cFecha fecha) { Fecha.CopyFrom(fecha); }

std::string cAbonoPrestamo::Command() const
{
    // Arguments are matched to the function's parameters by position only. SubTotal fills both the
    // fifth and the sixth amount, and Clave is not sent.
    return FormatCommand("select * from fabonoprestamo(%li, %li, %li, %li, %li, '%s', '%s', %f, %f, %f, %f, %f, %f, %li, "
                         "%f, %f, %li, %f, '%s', %i);",
                         TransaccionID, ClienteID, Numero, ReferenciaA, IdRenglon, Serie, Fecha.TextoSQL, Capital,
                         Interes, Moratorio, IVA, SubTotal, SubTotal, Factura, BonificacionInteres,
                         BonificacionMoratorio, ReferenciaB, Otros, Concepto, NoPago);
}

std::vector<std::string> cAbonoPrestamo::AppliedLog() const
{
    return {"Empieza a actualizar amortizaciones", "PrestamoID === " + std::to_string(Prestamo.PrestamoID),
            "Size == " + std::to_string(PrestamoAmortizaciones.size())};
}

void cAbonoPrestamo::Apply()
{
    // A refusal raises here, so the lines below are logged only for a payment the database took.
    RunCommand(Command());
    for (const std::string& line : AppliedLog()) LogLine(line);
    SetSessionResult(nullptr);
}
