// cRangoCartaCobranza: collection-letter ranges, read from srangoscartascobranza (the program writes none).
#include "model/cRangoCartaCobranza.h"
#include "model/EntityRecord.h"

// Holds one range of days and the number of its letter, read-only towards the server: Load queries
// by RangoID and ReadRow fills the fields from the result.
cRangoCartaCobranza::cRangoCartaCobranza() : RangoID(0), Nombre{}, DiasDesde(0), DiasHasta(0), Modified(0), NotFound(0) {}

void cRangoCartaCobranza::ReadRow(int row)
{
    RangoID = ResultInt(row, 0);
    ReadTextColumn(Nombre, row, 1);
    DiasDesde = ResultInt(row, 2);
    DiasHasta = ResultInt(row, 3);
    Modified = 0;
    NotFound = 0;
}

void cRangoCartaCobranza::CopyFrom(const cRangoCartaCobranza& other)
{
    RangoID = other.RangoID;
    CopyBounded(Nombre, other.Nombre);
    DiasDesde = other.DiasDesde;
    DiasHasta = other.DiasHasta;
    Modified = other.Modified;
    NotFound = other.NotFound;
}

// An id below 1 sends no query and leaves NotFound as it was, which is 0 on a new object.
void cRangoCartaCobranza::Load()
{
    if (RangoID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM srangoscartascobranza(%i);", RangoID), NotFound,
               [this](int row) { ReadRow(row); });
}
