// cPeriodo on pabreperiodo / pcierraperiodo, echoed bare.
#include "model/cPeriodo.h"
#include "model/EntityRecord.h"

cPeriodo::cPeriodo()
{
    FechaInicial.Set(1900, 1, 1);
    FechaFinal.Set(1900, 1, 1);
    Clear();
}

// Both dates go back to 1 January 1900, the value this class uses for a date not yet given.
void cPeriodo::Clear()
{
    PeriodoID = 0;
    SucursalID = 0;
    Serie[0] = '\0';
    Ejercicio = 0;
    Periodo = 0;
    Dato5 = 0;
    FechaInicial.Set(1900, 1, 1);
    FechaFinal.Set(1900, 1, 1);
    Dato8 = 0;
    Modified = 0;
    NotFound = 0;
}

void cPeriodo::SetSerie(const char* serie) { SetTextField(Serie, serie, Modified); }

namespace {
// The period is named by SucursalID, Ejercicio, Periodo and Serie; PeriodoID is not sent, so those
// four must be filled in before Open or Close.
void RunPeriodCommand(const char* format, const cPeriodo& p)
{
    WriteRecord(FormatCommand(format, p.SucursalID, p.Ejercicio, p.Periodo, p.Serie), Echo::Bare);
}
} // namespace

void cPeriodo::Open()
{
    RunPeriodCommand("select * from pabreperiodo(%i, %i, %i, '%s');", *this);
    // Modified is not tested beforehand, so each call sends the command; a refused one raises
    // before these resets.
    Modified = 0;
    NotFound = 0;
}

void cPeriodo::Close()
{
    RunPeriodCommand("select * from pcierraperiodo(%i, %i, %i, '%s');", *this);
    Modified = 0;
    NotFound = 0;
}
