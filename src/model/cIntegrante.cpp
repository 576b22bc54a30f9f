// cIntegrante: memberships, on sintegrante / iintegrante / uintegrante. Nothing of it is echoed; the
// database refuses a membership without a real client or group.
#include "model/cIntegrante.h"
#include "model/EntityRecord.h"

// Holds one membership and loads or saves it through stored functions, with echo turned off in
// each call. Load or ReadRow fills the fields; Insert and Update send them only while Modified is
// set. The class has no setters, so a caller that changes a field has to set Modified itself.
cIntegrante::cIntegrante() : IntegranteID(0), ClienteID(0), GrupoID(0), NoIntegrante(0), Marca(0), Modified(0), NotFound(0) {}

void cIntegrante::ReadRow(int row)
{
    IntegranteID = ResultInt(row, 0);
    ClienteID = ResultInt(row, 1);
    GrupoID = ResultInt(row, 2);
    NoIntegrante = ResultInt(row, 3);
    // Reduced to 0 or 1, the same two values the saves send.
    Marca = ResultFlag(row, 4) ? 1 : 0;
    Modified = 0;
    NotFound = 0;
}

void cIntegrante::Load()
{
    if (IntegranteID < 1) {
        // An id below 1 is reported as not found without asking the database.
        NotFound = 1;
        return;
    }
    LoadRecord(FormatCommand("SELECT * FROM sintegrante(%i);", IntegranteID), NotFound, [this](int row) { ReadRow(row); },
               Echo::None);
}

void cIntegrante::Insert()
{
    if (!Modified) return;
    // Any nonzero mark goes as 1, so a caller may store another value in Marca, such as 42.
    IntegranteID = InsertRecord(FormatCommand("select iintegrante(%li, %i, %i, %i);", ClienteID, GrupoID, NoIntegrante,
                                              static_cast<int>(Marca ? 1 : 0)),
                                Echo::None);
    Modified = 0;
    NotFound = 0;
}

void cIntegrante::Update()
{
    if (!Modified) return;
    WriteRecord(FormatCommand("select uintegrante(%li, %li, %i, %i, %i);", IntegranteID, ClienteID, GrupoID,
                              NoIntegrante, static_cast<int>(Marca ? 1 : 0)),
                Echo::None);
    Modified = 0;
    NotFound = 0;
}
