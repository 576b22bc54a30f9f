// cModulo: rows of smodulo.
#include "model/cModulo.h"
#include "model/EntityRecord.h"

// Holds one module row: the constructor empties it, and ReadRow fills it from four columns and
// resets both flags.
cModulo::cModulo()
{
    ModuloID = DepartamentoID = MenuID = 0;
    Descripcion[0] = '\0';
    Modified = NotFound = 0;
}

void cModulo::ReadRow(int row)
{
    ModuloID = ResultInt(row, 0);
    DepartamentoID = ResultInt(row, 1);
    ReadTextColumn(Descripcion, row, 2);
    MenuID = ResultInt(row, 3);
    Modified = NotFound = 0;
}
