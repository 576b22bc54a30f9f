// cTipoDocumento: document types, read from stipodocumento.
#include "model/cTipoDocumento.h"
#include "model/EntityRecord.h"

// Holds one document type, filled by ReadRow from a result the caller has already fetched; nothing
// here queries or writes.
cTipoDocumento::cTipoDocumento()
    : TipoDocumentoID(0), Descripcion{}, Indicador1(0), Indicador2(0), Codigo{}, Indicador3(0), Modified(0), NotFound(0)
{
}

void cTipoDocumento::ReadRow(int row)
{
    TipoDocumentoID = ResultInt(row, 0);
    ReadTextColumn(Descripcion, row, 1);
    // Any nonzero number becomes 1. Stored directly in an unsigned char, 256 would turn into 0.
    Indicador1 = ResultInt(row, 2) != 0 ? 1 : 0;
    Indicador2 = ResultInt(row, 3) != 0 ? 1 : 0;
    ReadTextColumn(Codigo, row, 4);
    Indicador3 = ResultInt(row, 5) != 0 ? 1 : 0;
    Modified = 0;
    NotFound = 0;
}

// Copies Modified and NotFound as well, so the copy has the same state.
void cTipoDocumento::CopyFrom(const cTipoDocumento& o)
{
    TipoDocumentoID = o.TipoDocumentoID;
    CopyBounded(Descripcion, o.Descripcion);
    Indicador1 = o.Indicador1;
    Indicador2 = o.Indicador2;
    CopyBounded(Codigo, o.Codigo);
    Indicador3 = o.Indicador3;
    Modified = o.Modified;
    NotFound = o.NotFound;
}
