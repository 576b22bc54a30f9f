// cEmpresa: employer companies, on sempresa / iempresa / uempresa / dempresa.
#include "model/cEmpresa.h"
#include "model/EntityRecord.h"

cEmpresa::cEmpresa() { Clear(); }

void cEmpresa::Clear()
{
    EmpresaID = 0;
    EstadoID = 0;
    MunicipioID = 0;
    ColoniaID = 0;
    Nombre[0] = '\0';
    Calle[0] = '\0';
    NoExterior[0] = '\0';
    NoInterior[0] = '\0';
    EntreCalles[0] = '\0';
    ReferenciaDomicilio[0] = '\0';
    CodigoPostal = 0;
    Modified = 0;
    NotFound = 0;
}

void cEmpresa::CopyFrom(const cEmpresa& o)
{
    EmpresaID = o.EmpresaID;
    EstadoID = o.EstadoID;
    MunicipioID = o.MunicipioID;
    ColoniaID = o.ColoniaID;
    CopyBounded(Nombre, o.Nombre);
    CopyBounded(Calle, o.Calle);
    CopyBounded(NoExterior, o.NoExterior);
    CopyBounded(NoInterior, o.NoInterior);
    CopyBounded(EntreCalles, o.EntreCalles);
    CopyBounded(ReferenciaDomicilio, o.ReferenciaDomicilio);
    CodigoPostal = o.CodigoPostal;
    Modified = o.Modified;
    NotFound = o.NotFound;
}

void cEmpresa::ReadRow(int row)
{
    EmpresaID = ResultInt(row, 0);
    EstadoID = ResultInt(row, 1);
    MunicipioID = ResultInt(row, 2);
    ColoniaID = ResultInt(row, 3);
    ReadTextColumn(Nombre, row, 4);
    ReadTextColumn(Calle, row, 5);
    ReadTextColumn(NoExterior, row, 6);
    ReadTextColumn(NoInterior, row, 7);
    ReadTextColumn(EntreCalles, row, 8);
    ReadTextColumn(ReferenciaDomicilio, row, 9);
    CodigoPostal = ResultInt(row, 10);
    Modified = 0;
    NotFound = 0;
}

void cEmpresa::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }
void cEmpresa::SetCalle(const char* v) { SetTextField(Calle, v, Modified); }
void cEmpresa::SetNoExterior(const char* v) { SetTextField(NoExterior, v, Modified); }
void cEmpresa::SetNoInterior(const char* v) { SetTextField(NoInterior, v, Modified); }
void cEmpresa::SetEntreCalles(const char* v) { SetTextField(EntreCalles, v, Modified); }
void cEmpresa::SetReferenciaDomicilio(const char* v) { SetTextField(ReferenciaDomicilio, v, Modified); }

void cEmpresa::Load()
{
    if (EmpresaID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM sempresa(%i);", EmpresaID), NotFound, [this](int row) { ReadRow(row); });
}

bool cEmpresa::Validate() const
{
    if (EstadoID <= 0) Raise("No ha especificado el Estado");
    if (MunicipioID <= 0) Raise("No ha especificado el Municipio");
    if (ColoniaID <= 0) Raise("No ha especificado la Colonia");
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
    WriteRecord(FormatCommand("select uempresa(%i, %i, %i, %li, '%s', '%s', '%s', '%s', '%s', '%s',  %li);", EmpresaID,
                              EstadoID, MunicipioID, ColoniaID, Nombre, Calle, NoExterior, NoInterior, EntreCalles,
                              ReferenciaDomicilio, CodigoPostal));
    Modified = 0;
    NotFound = 0;
}

void cEmpresa::Delete()
{
    if (EmpresaID == 0) return;
    WriteRecord(FormatCommand("SELECT * from dempresa(%i);", EmpresaID));
}
