// cClientePLD: risk profiles, on sclientepld / iclientepld / uclientepld; commands echoed bare.
#include "model/cClientePLD.h"
#include "model/EntityRecord.h"

namespace {
// Loads, checks and saves one risk-profile row through stored functions. Load selects the row by
// its id, and ReadRow copies the session's result into the fields and into AsRead. Insert and
// Update return at once unless Modified is set, run Validate first and clear Modified only after
// the write call returns. Update passes this same select to UpdateRowAsRead, so the stored row is
// compared in the form it was read in.
std::string SelectCommand(int32_t perfilId) { return FormatCommand("SELECT * FROM sclientepld(%li);", perfilId); }
} // namespace

cClientePLD::cClientePLD() : ClientePLDID(0), ClienteID(0), NivelRiesgo(0), Modified(0), NotFound(0) {}

void cClientePLD::ReadRow()
{
    ClientePLDID = ResultInt(0, 0);
    ClienteID = ResultInt(0, 1);
    NivelRiesgo = ResultInt(0, 2);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(0, SessionResult);
}

void cClientePLD::Load()
{
    if (ClientePLDID < 1) return;
    LoadRecord(SelectCommand(ClientePLDID), NotFound, [this](int) { ReadRow(); }, Echo::Bare);
}

bool cClientePLD::Validate() const
{
    if (ClienteID <= 0) Raise("No ha especificado la clave");
    if (NivelRiesgo <= 0) Raise("No ha especificado el nivel de riesgo");
    return true;
}

void cClientePLD::Insert()
{
    if (!Modified) return;
    Validate();
    // The id handed back becomes ClientePLDID, which a later Update needs to address the new row.
    ClientePLDID = InsertRecord(FormatCommand("select iclientepld(%li, %i);", ClienteID, NivelRiesgo), Echo::Bare);
    Modified = 0;
    NotFound = 0;
}

void cClientePLD::Update()
{
    if (!Modified) return;
    Validate();
    const std::string command =
        FormatCommand("select uclientepld(%li, %li, %i);", ClientePLDID, ClienteID, NivelRiesgo);
    UpdateRowAsRead(AsRead, ClientePLDID, SaveLockCommand("clientepld", ClientePLDID), SelectCommand(ClientePLDID), {},
                    [&] { WriteRecord(command, Echo::Bare); });
    Modified = 0;
    NotFound = 0;
}
