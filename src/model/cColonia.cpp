// cColonia: neighbourhoods, on scolonia / icoloniac / ucoloniac and their local variants. Writes echo bare.
#include "model/cColonia.h"
#include "model/EntityRecord.h"

cColonia::cColonia() : ColoniaID(0), EstadoID(0), MunicipioID(0), Nombre{}, CodigoPostal(0), Modified(0), NotFound(0) {}

void cColonia::ReadRow(int row)
{
    ColoniaID = ResultInt(row, 0);
    EstadoID = ResultInt(row, 1);
    MunicipioID = ResultInt(row, 2);
    ReadTextColumn(Nombre, row, 3);
    CodigoPostal = ResultInt(row, 4);
    Modified = 0;
    NotFound = 0;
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
}

void cColonia::SetNombre(const char* nombre) { SetTextField(Nombre, nombre, Modified); }

bool cColonia::Validate() const
{
    if (MunicipioID <= 0) Raise("No ha especificado el Municipio");
    if (CodigoPostal <= 0) Raise("No ha especificado el C.P.");
    if (Nombre[0] == '\0') Raise("No ha especificado el Nombre de la Colonia");
    return true;
}

void cColonia::Write(const char* insertFormat, const char* updateFormat, bool insert)
{
    if (!Modified) return;
    Validate();
    if (insert)
        ColoniaID = InsertRecord(FormatCommand(insertFormat, EstadoID, MunicipioID, Nombre, CodigoPostal), Echo::Bare);
    else
        WriteRecord(FormatCommand(updateFormat, ColoniaID, EstadoID, MunicipioID, Nombre, CodigoPostal), Echo::Bare);
    Modified = 0;
    NotFound = 0;
}

void cColonia::Insert() { Write("select icoloniac(%i, %i, '%s', %i);", nullptr, true); }
void cColonia::InsertLocal() { Write("select icolonia(%i, %i, '%s', %i);", nullptr, true); }
void cColonia::Update() { Write(nullptr, "select ucoloniac(%i,%i, %i, '%s', %i);", false); }
void cColonia::UpdateLocal() { Write(nullptr, "select ucolonia(%i,%i, %i, '%s', %i);", false); }
