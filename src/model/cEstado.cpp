// cEstado: states, read from sestado.
#include "model/cEstado.h"
#include "model/EntityRecord.h"

// Holds one state of the address catalogue, filled by ReadRow from a given row of the session's
// result and duplicated, flags included, by CopyFrom; it has no save.
cEstado::cEstado() : EstadoID(0), Clave{}, Nombre{}, Modified(0), NotFound(0) {}

void cEstado::ReadRow(int row)
{
    EstadoID = ResultInt(row, 0);
    ReadTextColumn(Clave, row, 1);
    ReadTextColumn(Nombre, row, 2);
    Modified = 0;
    NotFound = 0;
}

void cEstado::CopyFrom(const cEstado& other)
{
    EstadoID = other.EstadoID;
    CopyBounded(Clave, other.Clave);
    CopyBounded(Nombre, other.Nombre);
    Modified = other.Modified;
    NotFound = other.NotFound;
}
