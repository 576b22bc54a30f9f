// cGrupo: groups, on sgrupo / igrupo / ugrupo / dgrupo. Nothing of it is echoed.
#include "model/cGrupo.h"
#include "model/EntityRecord.h"

namespace {
std::string SelectCommand(int32_t grupoId) { return FormatCommand("SELECT * FROM sgrupo(%i);", grupoId); }
} // namespace

// NotFound starts at 0, so on a new record it does not tell that nothing was read; GrupoID 0 does.
cGrupo::cGrupo() : GrupoID(0), SucursalID(0), Nombre{}, NoIntegrantes(0), HoraPago{}, Modified(0), NotFound(0) {}

void cGrupo::CopyFrom(const cGrupo& o)
{
    GrupoID = o.GrupoID;
    SucursalID = o.SucursalID;
    CopyBounded(Nombre, o.Nombre);
    NoIntegrantes = o.NoIntegrantes;
    CopyBounded(HoraPago, o.HoraPago);
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

void cGrupo::ReadRow(int row)
{
    GrupoID = ResultInt(row, 0);
    SucursalID = ResultInt(row, 1);
    ReadTextColumn(Nombre, row, 2);
    NoIntegrantes = ResultInt(row, 3);
    ReadTextColumn(HoraPago, row, 4);
    Modified = 0;
    NotFound = 0;
    // Has to run while the session still holds the result the fields were read from.
    AsRead.Take(row, SessionResult);
}

void cGrupo::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }
void cGrupo::SetHoraPago(const char* v) { SetTextField(HoraPago, v, Modified); }

void cGrupo::Load()
{
    // An id below 1 sends no query and leaves NotFound untouched, so the caller cannot take the
    // flag as an answer in that case.
    if (GrupoID < 1) return;
    LoadRecord(SelectCommand(GrupoID), NotFound, [this](int row) { ReadRow(row); }, Echo::None);
}

// The number of members is not checked, so a group can be saved with NoIntegrantes at 0.
bool cGrupo::Validate() const
{
    if (SucursalID < 1) Raise("No ha especificado la Sucursal");
    if (Nombre[0] == '\0') Raise("No ha especificado el Nombre del Grupo");
    if (HoraPago[0] == '\0') Raise("No ha especificado la Hora de Pago");
    return true;
}

void cGrupo::Insert()
{
    if (!Modified) return;
    Validate();
    // The id comes from the database. AsRead is not filled here; it takes the row only in ReadRow.
    GrupoID = InsertRecord(FormatCommand("select igrupo(%i, '%s', %i, '%s');", SucursalID, Nombre, NoIntegrantes, HoraPago),
                           Echo::None);
    Modified = 0;
    NotFound = 0;
}

void cGrupo::Update()
{
    if (!Modified) return;
    Validate();
    const std::string command =
        FormatCommand("select ugrupo(%i, %i, '%s', %i, '%s');", GrupoID, SucursalID, Nombre, NoIntegrantes, HoraPago);
    // The empty list means no column is left out of the comparison, which matches ReadRow passing
    // none to Take. Both calls have to change together if a column is ever exempted.
    UpdateRowAsRead(AsRead, GrupoID, SaveLockCommand("grupo", GrupoID), SelectCommand(GrupoID), {},
                    [&] { WriteRecord(command, Echo::None); });
    Modified = 0;
    NotFound = 0;
}

void cGrupo::Delete()
{
    // A group that was not stored has id 0 and needs no command.
    if (GrupoID == 0) return;
    WriteRecord(FormatCommand("SELECT * from dgrupo(%i);", GrupoID), Echo::None);
}
