// cGestion: collection actions, on sgestion / igestion / ugestion. Dates go as their ISO text.
#include "model/cGestion.h"
#include "model/EntityRecord.h"

namespace {
// What a save leaves out of the row it compares: whether the action is still in force (column 13), which
// sgestion works out from today's date, so it changes by itself when the day does.
const std::vector<int> kMovesByItself = {13};

// Load and Update share this query, so the row Update compares has the same columns in the same
// order as the one Load read.
std::string SelectCommand(int32_t gestionId) { return FormatCommand("SELECT * FROM sgestion(%li);", gestionId); }
} // namespace

cGestion::cGestion()
{
    FechaGestion.Set(1900, 1, 1);
    FechaVigencia.Set(1900, 1, 1);
    Columna12.Set(1900, 1, 1);
    Clear();
}

// The number fields have no value until CopyFrom assigns them, so a member left out of CopyFrom
// would be undefined in a copy made this way.
cGestion::cGestion(const cGestion& other)
{
    FechaGestion.Set(1900, 1, 1);
    FechaVigencia.Set(1900, 1, 1);
    Columna12.Set(1900, 1, 1);
    CopyFrom(other);
}

cGestion& cGestion::operator=(const cGestion& other)
{
    // Assigning a record to itself is skipped; otherwise CopyFrom would copy each text buffer onto
    // itself.
    if (this != &other) CopyFrom(other);
    return *this;
}

void cGestion::Clear()
{
    GestionID = 0;
    Columna1 = 0;
    EventoID = 0;
    Columna3 = 0;
    Serie[0] = '\0';
    PrestamoID = 0;
    FechaGestion.Set(1900, 1, 1);
    Columna7[0] = '\0';
    Texto[0] = '\0';
    Resultado[0] = '\0';
    FechaVigencia.Set(1900, 1, 1);
    Columna11 = 0;
    Columna12.Set(1900, 1, 1);
    Columna13[0] = '\0';
    Columna14 = 0;
    Modified = 0;
    // Nothing has been read yet; ReadRow, Insert and Update set this back to 0.
    NotFound = 1;
    // Drops the row kept from an earlier read, which no longer belongs to the emptied fields.
    AsRead.Clear();
}

void cGestion::CopyFrom(const cGestion& o)
{
    GestionID = o.GestionID;
    Columna1 = o.Columna1;
    EventoID = o.EventoID;
    Columna3 = o.Columna3;
    CopyBounded(Serie, o.Serie);
    PrestamoID = o.PrestamoID;
    FechaGestion.CopyFrom(o.FechaGestion);
    CopyBounded(Columna7, o.Columna7);
    CopyBounded(Texto, o.Texto);
    CopyBounded(Resultado, o.Resultado);
    FechaVigencia.CopyFrom(o.FechaVigencia);
    Columna11 = o.Columna11;
    Columna12.CopyFrom(o.Columna12);
    CopyBounded(Columna13, o.Columna13);
    Columna14 = o.Columna14;
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

void cGestion::ReadRow(int row)
{
    GestionID = ResultInt(row, 0);
    Columna1 = ResultInt(row, 1);
    EventoID = ResultInt(row, 2);
    Columna3 = ResultInt(row, 3);
    ReadTextColumn(Serie, row, 4);
    PrestamoID = ResultInt(row, 5);
    ReadDateColumn(FechaGestion, row, 6);
    ReadTextColumn(Columna7, row, 7);
    ReadTextColumn(Texto, row, 8);
    ReadTextColumn(Resultado, row, 9);
    ReadDateColumn(FechaVigencia, row, 10);
    Columna11 = ResultInt(row, 11);
    ReadDateColumn(Columna12, row, 12);
    ReadTextColumn(Columna13, row, 13);
    Columna14 = ResultInt(row, 14);
    Modified = 0;
    NotFound = 0;
    // Taken from the same result row as the fields, while the session still holds it. The list of
    // columns to skip is the one Update passes; if the two differed, the kept row and the stored
    // one would be compared on different columns.
    AsRead.Take(row, SessionResult, kMovesByItself);
}

void cGestion::Load()
{
    // Without an id there is nothing to look for; the fields and NotFound stay as they were.
    if (GestionID < 1) return;
    LoadRecord(SelectCommand(GestionID), NotFound, [this](int row) { ReadRow(row); });
}

void cGestion::SetSerie(const char* v) { SetTextField(Serie, v, Modified); }
void cGestion::SetTexto(const char* v) { SetTextField(Texto, v, Modified); }
void cGestion::SetResultado(const char* v) { SetTextField(Resultado, v, Modified); }
void cGestion::SetFechaGestion(cFecha fecha) { SetDateField(FechaGestion, fecha, Modified); }
void cGestion::SetFechaVigencia(cFecha fecha) { SetDateField(FechaVigencia, fecha, Modified); }

bool cGestion::Validate() const
{
    // The checks run in this order, so a blank record is refused for its event first. Insert and
    // Update do not look at the returned value and count on Raise to stop the save.
    if (EventoID <= 0) Raise("No ha especificado el evento");
    if (Serie[0] == '\0') Raise("No ha especificado la serie");
    if (PrestamoID <= 0) Raise("No ha especificado el prestamo");
    return true;
}

void cGestion::Insert()
{
    if (!Modified) return;
    Validate();
    // Columna3, Columna7, Columna12 and Columna13 are not sent, and the new row is not read back
    // here. They and AsRead keep their earlier values until Load runs.
    GestionID = InsertRecord(FormatCommand("select igestion(%i, %i, '%s', %li, '%s', '%s', '%s', '%s', %i, %i );",
                                           Columna1, EventoID, Serie, PrestamoID, FechaGestion.TextoSQL, Texto,
                                           Resultado, FechaVigencia.TextoSQL, Columna11, Columna14));
    Modified = 0;
    NotFound = 0;
}

void cGestion::Update()
{
    if (!Modified) return;
    Validate();
    const std::string command =
        FormatCommand("select ugestion(%li, %i, '%s', %li, '%s', '%s', '%s', '%s', %i, %i );", GestionID, EventoID,
                      Serie, PrestamoID, FechaGestion.TextoSQL, Texto, Resultado, FechaVigencia.TextoSQL, Columna11,
                      Columna14);
    // The write waits in the lambda so that UpdateRowAsRead decides when it runs. The helper gets
    // what it needs for that: the row kept at read time, the lock command and the query for the
    // stored row. The command text was built beforehand from the edited fields.
    UpdateRowAsRead(AsRead, GestionID, SaveLockCommand("gestion", GestionID), SelectCommand(GestionID),
                    kMovesByItself, [&] { WriteRecord(command); });
    // Reached only if the save returned; after an exception Modified stays set and the edits can
    // be sent again.
    Modified = 0;
    NotFound = 0;
}
