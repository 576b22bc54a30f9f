// cLocalidad: localities, read from slocalidad.
#include "model/cLocalidad.h"
#include "model/EntityRecord.h"

// Holds one locality read from a result row; it has no save of its own. The constructor leaves it
// empty, ReadRow fills it from six columns and resets both flags, and CopyFrom copies the fields
// and flags to another object.
cLocalidad::cLocalidad()
    : LocalidadID(0), Columna1(0), Columna2(0), Clave{}, Nombre{}, Columna5(0), Modified(0), NotFound(0)
{
}

void cLocalidad::ReadRow(int row)
{
    LocalidadID = ResultInt(row, 0);
    Columna1 = ResultInt(row, 1);
    Columna2 = ResultInt(row, 2);
    ReadTextColumn(Clave, row, 3);
    ReadTextColumn(Nombre, row, 4);
    Columna5 = ResultInt(row, 5);
    Modified = 0;
    NotFound = 0;
}

void cLocalidad::CopyFrom(const cLocalidad& other)
{
    LocalidadID = other.LocalidadID;
    Columna1 = other.Columna1;
    Columna2 = other.Columna2;
    CopyBounded(Clave, other.Clave);
    CopyBounded(Nombre, other.Nombre);
    Columna5 = other.Columna5;
    Modified = other.Modified;
    NotFound = other.NotFound;
}
