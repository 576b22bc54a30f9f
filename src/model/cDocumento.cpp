// cDocumento: checklist rows, on sdocumento / udocumento (the database creates the rows). The date goes as
// its display text, one blank for no date.
#include "model/cDocumento.h"
#include <cstdlib>
#include "model/EntityRecord.h"

// Holds one checklist row, which is loaded and updated here but not created. Load fetches it by id
// and hands it to ReadRow, which also accepts the row number of a longer result. Update sends the
// whole row when Modified is set, then clears the flags.
cDocumento::cDocumento()
{
    Fecha.Set(1900, 1, 1);
    Clear();
}

void cDocumento::Clear()
{
    DocumentoID = 0;
    Usuario[0] = '\0';
    ClienteID = 0;
    TipoDocumentoID = 0;
    PrestamoID = 0;
    Entregado = 0;
    Fecha.Set(1900, 1, 1);
    Digitalizado = 0;
    Modified = 0;
    NotFound = 0;
}

void cDocumento::ReadRow(int row)
{
    DocumentoID = ResultInt(row, 0);
    ReadTextColumn(Usuario, row, 1);
    ClienteID = ResultInt(row, 2);
    TipoDocumentoID = ResultInt(row, 3);
    PrestamoID = ResultInt(row, 4);
    Entregado = ResultFlag(row, 5) ? 1 : 0;
    ReadDateColumn(Fecha, row, 6);
    // Column 7 is read as a 64-bit number and reduced to whether it is positive: 16403 gives 1, 0
    // gives 0.
    Digitalizado = ResultInt64(row, 7) > 0 ? 1 : 0;
    Modified = 0;
    NotFound = 0;
}

void cDocumento::Load()
{
    // A cleared record has id 0, so it sends no query and keeps its fields and NotFound.
    if (DocumentoID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM sdocumento(%li);", DocumentoID), NotFound, [this](int row) { ReadRow(row); });
}

void cDocumento::SetUsuario(const char* v) { SetTextField(Usuario, v, Modified); }
void cDocumento::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }

void cDocumento::Update()
{
    if (!Modified) return;
    WriteRecord(FormatCommand("select udocumento(%li, '%s', %li, %i, %li, %i, '%s');", DocumentoID, Usuario, ClienteID,
                              TipoDocumentoID, PrestamoID, static_cast<int>(Entregado ? 1 : 0), DisplayDate(Fecha)));
    Modified = 0;
    NotFound = 0;
}
