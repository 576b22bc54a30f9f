// cCatalogo: the two-column catalogue entry.
#include "model/cCatalogo.h"
#include "model/EntityRecord.h"

// Fills one catalogue entry from a result row, cutting its description to the width the caller
// gives.
cCatalogo::cCatalogo() : Id(0), Descripcion{}, Modified(0), NotFound(0) {}

void ReadCatalogoRow(cCatalogo& entry, int row, size_t width)
{
    // A width of 0 or above 81 becomes 81, which keeps the copy inside Descripcion.
    if (width == 0 || width > sizeof entry.Descripcion) width = sizeof entry.Descripcion;
    entry.Id = ResultInt(row, 0);
    CopyBounded(entry.Descripcion, width, ResultValue(row, 1));
    entry.Modified = 0;
    entry.NotFound = 0;
}
