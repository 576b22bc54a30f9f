// cBeneficiario: contract beneficiaries on sbeneficiarios / ibeneficiario / ubeneficiario / dbeneficiario.
#include "model/cBeneficiario.h"
#include "model/EntityRecord.h"

cBeneficiario::cBeneficiario() { Clear(); }

void cBeneficiario::Clear()
{
    BeneficiarioID = 0;
    ContratoID = 0;
    Nombre[0] = Paterno[0] = Materno[0] = '\0';
    Porcentaje = 0;
    Parentesco[0] = '\0';
    ClienteID = 1;
    Calle[0] = NoExterior[0] = NoInterior[0] = EntreCalles[0] = ReferenciaDomicilio[0] = '\0';
    CodigoPostal = 0;
    TelefonoCasa[0] = '\0';
    ColoniaID = MunicipioID = EstadoID = 0;
    Modified = 0;
    NotFound = 1;
    Deleted = 0;
}

void cBeneficiario::CopyFrom(const cBeneficiario& o)
{
    BeneficiarioID = o.BeneficiarioID;
    ContratoID = o.ContratoID;
    CopyBounded(Nombre, o.Nombre);
    CopyBounded(Paterno, o.Paterno);
    CopyBounded(Materno, o.Materno);
    Porcentaje = o.Porcentaje;
    CopyBounded(Parentesco, o.Parentesco);
    ClienteID = o.ClienteID;
    CopyBounded(Calle, o.Calle);
    CopyBounded(NoExterior, o.NoExterior);
    CopyBounded(NoInterior, o.NoInterior);
    CopyBounded(EntreCalles, o.EntreCalles);
    CopyBounded(ReferenciaDomicilio, o.ReferenciaDomicilio);
    CodigoPostal = o.CodigoPostal;
    CopyBounded(TelefonoCasa, o.TelefonoCasa);
    ColoniaID = o.ColoniaID;
    MunicipioID = o.MunicipioID;
    EstadoID = o.EstadoID;
    Modified = o.Modified;
    NotFound = o.NotFound;
    Deleted = o.Deleted;
}

void cBeneficiario::ReadRow(int row)
{
    BeneficiarioID = ResultInt(row, 0);
    ContratoID = ResultInt(row, 1);
    ReadTextColumn(Nombre, row, 2);
    ReadTextColumn(Paterno, row, 3);
    ReadTextColumn(Materno, row, 4);
    Porcentaje = ResultAmount(row, 5);
    ReadTextColumn(Parentesco, row, 6);
    ClienteID = ResultInt(row, 7);
    ReadTextColumn(Calle, row, 8);
    ReadTextColumn(NoExterior, row, 9);
    ReadTextColumn(NoInterior, row, 10);
    ReadTextColumn(EntreCalles, row, 11);
    ReadTextColumn(ReferenciaDomicilio, row, 12);
    CodigoPostal = ResultInt(row, 13);
    ReadTextColumn(TelefonoCasa, row, 14);
    ColoniaID = ResultInt(row, 15);
    MunicipioID = ResultInt(row, 16);
    EstadoID = ResultInt(row, 17);
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cBeneficiario::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }
void cBeneficiario::SetPaterno(const char* v) { SetTextField(Paterno, v, Modified); }
void cBeneficiario::SetMaterno(const char* v) { SetTextField(Materno, v, Modified); }
void cBeneficiario::SetParentesco(const char* v) { SetTextField(Parentesco, v, Modified); }
void cBeneficiario::SetCalle(const char* v) { SetTextField(Calle, v, Modified); }
void cBeneficiario::SetNoExterior(const char* v) { SetTextField(NoExterior, v, Modified); }
void cBeneficiario::SetNoInterior(const char* v) { SetTextField(NoInterior, v, Modified); }
void cBeneficiario::SetEntreCalles(const char* v) { SetTextField(EntreCalles, v, Modified); }
void cBeneficiario::SetReferenciaDomicilio(const char* v) { SetTextField(ReferenciaDomicilio, v, Modified); }
void cBeneficiario::SetTelefonoCasa(const char* v) { SetTextField(TelefonoCasa, v, Modified); }

bool cBeneficiario::Validate()
{
    if (Nombre[0] == '\0')
        Raise("No ha especificado el nombre");
    if (Paterno[0] == '\0')
        Raise("No ha especificado apellido  Paterno");
    if (Parentesco[0] == '\0')
        Raise("No ha especificado el parentesco");
    if (ClienteID == 0)
        ClienteID = 1;
    if (EstadoID <= 0)
        Raise("No ha especificado el Estado de la Referencia o Beneficiario");
    if (MunicipioID <= 0)
        Raise("No ha especificado el Municipio de la Referencia o Beneficiario");
    if (ColoniaID <= 0)
        Raise("No ha especificado la Colonia de la Referencia o Beneficiario");
    return true;
}

void cBeneficiario::Insert()
{
    if (!Modified)
        return;
    Validate();
    BeneficiarioID = InsertRecord(FormatCommand(
        "select * from ibeneficiario(%li, '%s', '%s', '%s', %f, '%s',%li, '%s', '%s', '%s', '%s', '%s', %li, '%s', "
        "%li, %i, %i);",
        ContratoID, Nombre, Paterno, Materno, Porcentaje, Parentesco, ClienteID, Calle, NoExterior, NoInterior,
        EntreCalles, ReferenciaDomicilio, CodigoPostal, TelefonoCasa, ColoniaID, MunicipioID, EstadoID));
    Modified = 0;
    NotFound = 0;
}

void cBeneficiario::Update()
{
    if (!Modified)
        return;
    Validate();
    WriteRecord(FormatCommand(
        "select ubeneficiario(%li, %li, '%s', '%s', '%s', %f,'%s',%li,'%s', '%s', '%s', '%s', '%s', %li, '%s', %li, "
        "%i, %i);",
        BeneficiarioID, ContratoID, Nombre, Paterno, Materno, Porcentaje, Parentesco, ClienteID, Calle, NoExterior,
        NoInterior, EntreCalles, ReferenciaDomicilio, CodigoPostal, TelefonoCasa, ColoniaID, MunicipioID, EstadoID));
    Modified = 0;
    NotFound = 0;
}

void cBeneficiario::Delete()
{
    if (BeneficiarioID == 0)
        return;
    WriteRecord(FormatCommand("SELECT * from dbeneficiario(%li);", BeneficiarioID));
}
