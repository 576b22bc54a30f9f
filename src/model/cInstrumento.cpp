// cInstrumento: cash instruments, read from sinstrumento.
#include "model/cInstrumento.h"
#include "model/EntityRecord.h"

// Holds one cash instrument, which starts empty and is filled by ReadRow from three columns of a
// result row.
cInstrumento::cInstrumento() : InstrumentoID(0), Descripcion{}, Valor(0), Modified(0), NotFound(0) {}

void cInstrumento::ReadRow(int row)
{
    InstrumentoID = ResultInt(row, 0);
    ReadTextColumn(Descripcion, row, 1);
    Valor = ResultAmount(row, 2);
    Modified = 0;
    NotFound = 0;
}
