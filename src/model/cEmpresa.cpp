// cEmpresa: employer companies, on sempresa / iempresa / uempresa / dempresa.
#include "model/cEmpresa.h"
#include "model/EntityRecord.h"

namespace {
// Loads, validates and saves one employer company. The address fields and the code that clears,
// copies, reads and checks them come from the cDomicilioPersona base, while the name, id and flags
// are handled here. ReadRow also keeps the row in AsRead; Update hands that to UpdateRowAsRead
// with this same select, so that both sides of the comparison have the same columns.
std::string SelectCommand(int32_t empresaId) { return FormatCommand("SELECT * FROM sempresa(%i);", empresaId); }
} // namespace

cEmpresa::cEmpresa() { Clear(); }

// The constructor relies on this for every starting value, so a field added to the class must be
// reset here and carried over in CopyFrom.
void cEmpresa::Clear()
{
    EmpresaID = 0;
    ClearDomicilio();
    Nombre[0] = '\0';
    Modified = 0;
    NotFound = 0;
    AsRead.Clear();
}

void cEmpresa::CopyFrom(const cEmpresa& o)
{
    EmpresaID = o.EmpresaID;
    CopyDomicilio(o);
    CopyBounded(Nombre, o.Nombre);
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

void cEmpresa::ReadRow(int row)
{
    EmpresaID = ResultInt(row, 0);
    // The three address ids stand before the name in the row, so they are read one by one;
    // ReadDomicilio takes the rest of the address from column 5 on.
    EstadoID = ResultInt(row, 1);
    MunicipioID = ResultInt(row, 2);
    ColoniaID = ResultInt(row, 3);
    ReadTextColumn(Nombre, row, 4);
    ReadDomicilio(row, 5);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(row, SessionResult);
}

void cEmpresa::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }

void cEmpresa::Load()
{
    if (EmpresaID < 1) return;
    LoadRecord(SelectCommand(EmpresaID), NotFound, [this](int row) { ReadRow(row); });
}

bool cEmpresa::Validate() const
{
    // Runs first, so a problem with the address ids is reported before a missing name or street.
    // NoInterior, EntreCalles and ReferenciaDomicilio are not tested below and may stay empty.
    RequireDomicilioIds();
    if (Nombre[0] == '\0') Raise("No ha especificado el nombre del Empresa");
    if (Calle[0] == '\0') Raise("No ha especificado la Calle");
    if (NoExterior[0] == '\0') Raise("No ha especificado el No. Exterior");
    return true;
}

void cEmpresa::Insert()
{
    if (!Modified) return;
    Validate();
    EmpresaID = InsertRecord(FormatCommand("select iempresa(%i, %i, %li, '%s', '%s', '%s', '%s', '%s', '%s', %li);",
                                           EstadoID, MunicipioID, ColoniaID, Nombre, Calle, NoExterior, NoInterior,
                                           EntreCalles, ReferenciaDomicilio, CodigoPostal));
    Modified = 0;
    NotFound = 0;
}

void cEmpresa::Update()
{
    if (!Modified) return;
    Validate();
    // Takes the same ten values as the insert, with EmpresaID in front. Values are matched to the
    // format by position, so a new column means changing the format and the argument list
    // together, in both commands.
    const std::string command =
        FormatCommand("select uempresa(%i, %i, %i, %li, '%s', '%s', '%s', '%s', '%s', '%s',  %li);", EmpresaID,
                      EstadoID, MunicipioID, ColoniaID, Nombre, Calle, NoExterior, NoInterior, EntreCalles,
                      ReferenciaDomicilio, CodigoPostal);
    UpdateRowAsRead(AsRead, EmpresaID, SaveLockCommand("empresa", EmpresaID), SelectCommand(EmpresaID), {},
                    [&] { WriteRecord(command); });
    Modified = 0;
    NotFound = 0;
}

void cEmpresa::Delete()
{
    // Id 0 is the cleared state, with no stored row to delete.
    if (EmpresaID == 0) return;
    WriteRecord(FormatCommand("SELECT * from dempresa(%i);", EmpresaID));
}
