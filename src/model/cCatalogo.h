// cCatalogo: one entry of a two-column catalogue (id and description) as the combos show it.
#pragma once
#include <cstddef>
#include <cstdint>

class cCatalogo
{
public:
    int32_t Id;
    char Descripcion[81]; // the widest catalogue's width; each catalogue's loader bounds it to its own
    unsigned char Modified;
    unsigned char NotFound;

    cCatalogo();
};

// Reads row n of the session result (column 0 the id, column 1 the description) into an entry, the
// description cut to the catalogue's width (31, 41, 51 or 81 bytes with the terminator).
void ReadCatalogoRow(cCatalogo& entry, int row, size_t width = sizeof(cCatalogo::Descripcion));
