// cEvento: collection events, read from sevento.
#include "model/cEvento.h"
#include "model/EntityRecord.h"

// Holds one collection event, filled by ReadRow from a given row of the session's result and
// copied whole by CopyFrom. It is read-only towards the database.
cEvento::cEvento()
    : EventoID(0), Columna1(0), Nombre{}, Columna4(0), Columna3(0), Columna5(0), Columna6(0), Columna7(0),
      Modified(0), NotFound(0)
{
}

void cEvento::ReadRow(int row)
{
    EventoID = ResultInt(row, 0);
    Columna1 = ResultInt(row, 1);
    ReadTextColumn(Nombre, row, 2);
    // Each value is fetched by its column number, so reading 4 before 3 only follows the order of
    // the fields and changes no value.
    Columna4 = ResultInt(row, 4);
    Columna3 = ResultInt(row, 3);
    Columna5 = ResultInt(row, 5);
    Columna6 = ResultInt(row, 6);
    Columna7 = ResultInt(row, 7);
    Modified = 0;
    NotFound = 0;
}

void cEvento::CopyFrom(const cEvento& other)
{
    EventoID = other.EventoID;
    Columna1 = other.Columna1;
    CopyBounded(Nombre, other.Nombre);
    Columna4 = other.Columna4;
    Columna3 = other.Columna3;
    Columna5 = other.Columna5;
    Columna6 = other.Columna6;
    Columna7 = other.Columna7;
    Modified = other.Modified;
    NotFound = other.NotFound;
}
