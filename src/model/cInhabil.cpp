// cInhabil: non-working days, on sinhabil / iinhabil / uinhabil / dinhabil.
#include "model/cInhabil.h"
#include "model/EntityRecord.h"

namespace {
std::string SelectCommand(int32_t inhabilId) { return FormatCommand("SELECT * FROM sinhabil(%i);", inhabilId); }
} // namespace

cInhabil::cInhabil()
{
    Fecha.Set(1900, 1, 1);
    Clear();
}

// Also used by the constructor, so a new record and an emptied one are alike: id 0, the date at 1
// January 1900 and both flags 0. AsRead is dropped with the fields it belonged to.
void cInhabil::Clear()
{
    InhabilID = 0;
    SucursalID = 0;
    Fecha.Set(1900, 1, 1);
    Concepto[0] = '\0';
    Modified = 0;
    NotFound = 0;
    AsRead.Clear();
}

void cInhabil::CopyFrom(const cInhabil& other)
{
    InhabilID = other.InhabilID;
    SucursalID = other.SucursalID;
    Fecha.CopyFrom(other.Fecha);
    CopyBounded(Concepto, other.Concepto);
    Modified = other.Modified;
    NotFound = other.NotFound;
    AsRead = other.AsRead;
}

// Clears Modified last, so the day counts as unedited, then keeps the raw row for the comparison
// in Update.
void cInhabil::ReadRow(int row)
{
    InhabilID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    ReadDateColumn(Fecha, row, 2);
    ReadTextColumn(Concepto, row, 3);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(row, SessionResult);
}

void cInhabil::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }
void cInhabil::SetConcepto(const char* concepto) { SetTextField(Concepto, concepto, Modified); }

// Only the branch and the concept are checked here; the date goes to the database as it stands.
bool cInhabil::Validate() const
{
    if (SucursalID < 1) Raise("No ha especificado la Sucursal");
    if (Concepto[0] == '\0') Raise("No ha especificado el Concepto");
    return true;
}

void cInhabil::Load()
{
    // With no valid id the record is left as it is, NotFound included.
    if (InhabilID < 1) return;
    LoadRecord(SelectCommand(InhabilID), NotFound, [this](int row) { ReadRow(row); });
}

void cInhabil::Insert()
{
    if (!Modified) return;
    Validate();
    // The date travels as its SQL text, in quotes like the concept.
    InhabilID = InsertRecord(FormatCommand("select iinhabil(%i,'%s','%s');", SucursalID, Fecha.TextoSQL, Concepto));
    Modified = 0;
    NotFound = 0;
}

void cInhabil::Update()
{
    if (!Modified) return;
    Validate();
    const std::string command =
        FormatCommand("select uinhabil(%i, %i, '%s', '%s');", InhabilID, SucursalID, Fecha.TextoSQL, Concepto);
    // Every column takes part in the comparison, since the list of exceptions is empty here as in
    // ReadRow. The flags below change only once this call has returned.
    UpdateRowAsRead(AsRead, InhabilID, SaveLockCommand("inhabil", InhabilID), SelectCommand(InhabilID), {},
                    [&] { WriteRecord(command); });
    Modified = 0;
    NotFound = 0;
}

void cInhabil::Delete()
{
    // Id 0 means the day was not stored, so there is no row to remove.
    if (InhabilID == 0) return;
    WriteRecord(FormatCommand("SELECT * from dinhabil(%i);", InhabilID));
}
