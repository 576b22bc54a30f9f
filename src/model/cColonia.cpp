// cColonia: neighbourhoods, on scolonia / icoloniac / ucoloniac and their local variants. Writes echo bare.
#include "model/cColonia.h"
#include "model/EntityRecord.h"

namespace {
// The neighbourhood in the select of its municipality's catalogue, which the window reads it from.
std::string SelectCommand(int32_t municipioId, int32_t coloniaId)
{
    // The where clause cuts the municipality's list down to one neighbourhood, in the same columns
    // the list has.
    return FormatCommand("select * from scolonia(%li) where coloniaid = %i;", municipioId, coloniaId);
}
} // namespace

cColonia::cColonia()
    : ColoniaID(0), EstadoID(0), MunicipioID(0), Nombre{}, CodigoPostal(0), Modified(0), NotFound(0),
      MunicipioLeidoID(0)
{
}

void cColonia::ReadRow(int row)
{
    ColoniaID = ResultInt(row, 0);
    EstadoID = ResultInt(row, 1);
    MunicipioID = ResultInt(row, 2);
    ReadTextColumn(Nombre, row, 3);
    CodigoPostal = ResultInt(row, 4);
    Modified = 0;
    NotFound = 0;
    // Taken from the same row of the session's result as the fields above, so it must run while
    // that result is still held.
    AsRead.Take(row, SessionResult);
    // Kept apart from MunicipioID, which can be changed before the save: a row read in
    // municipality 5 and moved to 8 must still be looked up under 5.
    MunicipioLeidoID = MunicipioID;
}

void cColonia::CopyFrom(const cColonia& other)
{
    ColoniaID = other.ColoniaID;
    EstadoID = other.EstadoID;
    MunicipioID = other.MunicipioID;
    CopyBounded(Nombre, other.Nombre);
    CodigoPostal = other.CodigoPostal;
    Modified = other.Modified;
    NotFound = other.NotFound;
    AsRead = other.AsRead;
    // AsRead and the municipality it was read in go together; a copy that took only one of them
    // would have its row looked up in the wrong list.
    MunicipioLeidoID = other.MunicipioLeidoID;
}

void cColonia::SetNombre(const char* nombre) { SetTextField(Nombre, nombre, Modified); }

bool cColonia::Validate() const
{
    if (MunicipioID <= 0) Raise("No ha especificado el Municipio");
    if (CodigoPostal <= 0) Raise("No ha especificado el C.P.");
    if (Nombre[0] == '\0') Raise("No ha especificado el Nombre de la Colonia");
    return true;
}

// Shared body of the four saves. The flag picks the format that is used, so the other one may be
// null. An insert format takes state, municipality, name and postal code in that order; an update
// format takes ColoniaID in front of them.
void cColonia::Write(const char* insertFormat, const char* updateFormat, bool insert)
{
    if (!Modified) return;
    Validate();
    if (insert) {
        ColoniaID = InsertRecord(FormatCommand(insertFormat, EstadoID, MunicipioID, Nombre, CodigoPostal), Echo::Bare);
    } else {
        // The shared and the local write change the same row, read in its municipality's list.
        const std::string command =
            FormatCommand(updateFormat, ColoniaID, EstadoID, MunicipioID, Nombre, CodigoPostal);
        // Two selects are passed because the save may move the row: the first finds it where it
        // was read, the second where it stands after the write. Read in 5 and moved to 8, they are
        // scolonia(5) and scolonia(8).
        UpdateMovableRowAsRead(AsRead, ColoniaID, SaveLockCommand("colonia", ColoniaID),
                               SelectCommand(MunicipioLeidoID, ColoniaID), SelectCommand(MunicipioID, ColoniaID),
                               [&] { WriteRecord(command, Echo::Bare); });
        // Follows the move only once the update has gone through, so the next save looks in the
        // new municipality. Set any earlier, a retry after a failed save would search a list the
        // row never entered.
        MunicipioLeidoID = MunicipioID;
    }
    Modified = 0;
    NotFound = 0;
}

void cColonia::Insert() { Write("select icoloniac(%i, %i, '%s', %i);", nullptr, true); }
void cColonia::InsertLocal() { Write("select icolonia(%i, %i, '%s', %i);", nullptr, true); }
void cColonia::Update() { Write(nullptr, "select ucoloniac(%i,%i, %i, '%s', %i);", false); }
void cColonia::UpdateLocal() { Write(nullptr, "select ucolonia(%i,%i, %i, '%s', %i);", false); }
