// cTablon: notices, on stablon / itablon / utablon.
#include "model/cTablon.h"
#include "model/EntityRecord.h"

namespace {
// Holds one notice and carries it to and from the server. Load and ReadRow fill it from the row
// and keep that row in AsRead; the setters pass Modified along, and Insert and Update act only
// when it is set and Validate passes. Update compares the stored row with AsRead before writing,
// through the same SELECT that Load uses.
std::string SelectCommand(int32_t tablonId) { return FormatCommand("SELECT * FROM stablon(%i);", tablonId); }
} // namespace

cTablon::cTablon()
{
    Fecha.Set(1900, 1, 1);
    FechaVigencia.Set(1900, 1, 1);
    Clear();
}

// Both dates go to 1900-01-01, the value that stands for no date yet; Insert sends it as it is if
// nothing replaces it.
void cTablon::Clear()
{
    TablonID = 0;
    SucursalID = 0;
    Serie[0] = '\0';
    ClienteID = 0;
    Fecha.Set(1900, 1, 1);
    Texto[0] = '\0';
    Vigencia = 0;
    FechaVigencia.Set(1900, 1, 1);
    Modified = 0;
    NotFound = 1;
    AsRead.Clear();
}

void cTablon::CopyFrom(const cTablon& other)
{
    TablonID = other.TablonID;
    SucursalID = other.SucursalID;
    CopyBounded(Serie, other.Serie);
    ClienteID = other.ClienteID;
    Fecha.CopyFrom(other.Fecha);
    CopyBounded(Texto, other.Texto);
    Vigencia = other.Vigencia;
    FechaVigencia.CopyFrom(other.FechaVigencia);
    Modified = other.Modified;
    NotFound = other.NotFound;
    AsRead = other.AsRead;
}

// Reads columns 0 to 7 by position; Insert sends 1 to 7 in the same order and Update all eight.
void cTablon::ReadRow(int row)
{
    TablonID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    ReadTextColumn(Serie, row, 2);
    ClienteID = ResultInt(row, 3);
    ReadDateColumn(Fecha, row, 4);
    ReadTextColumn(Texto, row, 5);
    Vigencia = ResultInt(row, 6);
    ReadDateColumn(FechaVigencia, row, 7);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(row, SessionResult);
}

void cTablon::SetSerie(const char* serie) { SetTextField(Serie, serie, Modified); }
void cTablon::SetTexto(const char* texto) { SetTextField(Texto, texto, Modified); }
void cTablon::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }
void cTablon::SetFechaVigencia(cFecha fecha) { SetDateField(FechaVigencia, fecha, Modified); }

// Raises at the first missing field and otherwise returns true. An empty text or an unset date
// passes.
bool cTablon::Validate() const
{
    if (SucursalID <= 0) Raise("No ha especificado la sucursal");
    if (Serie[0] == '\0') Raise("No ha especificado la serie");
    if (ClienteID <= 0) Raise("No ha especificado el cliente");
    return true;
}

void cTablon::Load()
{
    if (TablonID < 1) return;
    LoadRecord(SelectCommand(TablonID), NotFound, [this](int row) { ReadRow(row); });
}

void cTablon::Insert()
{
    if (!Modified) return;
    Validate();
    // The answered id becomes TablonID, so a later Update finds the new notice.
    TablonID = InsertRecord(FormatCommand("select itablon(%i, '%s', %li, '%s', '%s', %i, '%s');", SucursalID, Serie,
                                          ClienteID, Fecha.TextoSQL, Texto, Vigencia, FechaVigencia.TextoSQL));
    Modified = 0;
    NotFound = 0;
}

void cTablon::Update()
{
    if (!Modified) return;
    Validate();
    const std::string command = FormatCommand("select utablon(%i, %i, '%s', %li, '%s', '%s', %i, '%s');", TablonID,
                                              SucursalID, Serie, ClienteID, Fecha.TextoSQL, Texto, Vigencia,
                                              FechaVigencia.TextoSQL);
    // Every column takes part in the comparison. If this raises, Modified stays set and the edits
    // remain in the object.
    UpdateRowAsRead(AsRead, TablonID, SaveLockCommand("tablon", TablonID), SelectCommand(TablonID), {},
                    [&] { WriteRecord(command); });
    Modified = 0;
    NotFound = 0;
}
