// cAval: loan guarantors on savales / iaval / uaval / daval.
#include "model/cAval.h"
#include "model/EntityRecord.h"

cAval::cAval() { Clear(); }

void cAval::Clear()
{
    AvalID = 0;
    EmpresaID = 0;
    PrestamoID = 0;
    ClienteID = 0;
    TipoViviendaID = 0;
    Nombre[0] = '\0';
    Paterno[0] = '\0';
    Materno[0] = '\0';
    Calle[0] = '\0';
    NoExterior[0] = '\0';
    NoInterior[0] = '\0';
    EntreCalles[0] = '\0';
    ReferenciaDomicilio[0] = '\0';
    CodigoPostal = 0;
    TelefonoCasa[0] = '\0';
    TelefonoTrabajo[0] = '\0';
    Celular[0] = '\0';
    TelefonoRecados[0] = '\0';
    TieneTrabajo = 0;
    NegocioPropio = 0;
    HorarioTrabajo[0] = '\0';
    HorarioDomicilio[0] = '\0';
    IngresoMensual = 0;
    IngresoExtra = 0;
    GastoMensual = 0;
    Observaciones[0] = '\0';
    Parentesco[0] = '\0';
    ColoniaID = 0;
    MunicipioID = 0;
    EstadoID = 0;
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cAval::CopyFrom(const cAval& o)
{
    AvalID = o.AvalID;
    EmpresaID = o.EmpresaID;
    PrestamoID = o.PrestamoID;
    ClienteID = o.ClienteID;
    TipoViviendaID = o.TipoViviendaID;
    CopyBounded(Nombre, o.Nombre);
    CopyBounded(Paterno, o.Paterno);
    CopyBounded(Materno, o.Materno);
    CopyBounded(Calle, o.Calle);
    CopyBounded(NoExterior, o.NoExterior);
    CopyBounded(NoInterior, o.NoInterior);
    CopyBounded(EntreCalles, o.EntreCalles);
    CopyBounded(ReferenciaDomicilio, o.ReferenciaDomicilio);
    CodigoPostal = o.CodigoPostal;
    CopyBounded(TelefonoCasa, o.TelefonoCasa);
    CopyBounded(TelefonoTrabajo, o.TelefonoTrabajo);
    CopyBounded(Celular, o.Celular);
    CopyBounded(TelefonoRecados, o.TelefonoRecados);
    TieneTrabajo = o.TieneTrabajo;
    NegocioPropio = o.NegocioPropio;
    CopyBounded(HorarioTrabajo, o.HorarioTrabajo);
    CopyBounded(HorarioDomicilio, o.HorarioDomicilio);
    IngresoMensual = o.IngresoMensual;
    IngresoExtra = o.IngresoExtra;
    GastoMensual = o.GastoMensual;
    CopyBounded(Observaciones, o.Observaciones);
    CopyBounded(Parentesco, o.Parentesco);
    ColoniaID = o.ColoniaID;
    MunicipioID = o.MunicipioID;
    EstadoID = o.EstadoID;
    Modified = o.Modified;
    NotFound = o.NotFound;
    Deleted = o.Deleted;
}

void cAval::ReadRow(int row)
{
    AvalID = ResultInt(row, 0);
    EmpresaID = ResultInt(row, 1);
    PrestamoID = ResultInt(row, 2);
    ClienteID = ResultInt(row, 3);
    TipoViviendaID = ResultInt(row, 4);
    ReadTextColumn(Nombre, row, 5);
    ReadTextColumn(Paterno, row, 6);
    ReadTextColumn(Materno, row, 7);
    ReadTextColumn(Calle, row, 8);
    ReadTextColumn(NoExterior, row, 9);
    ReadTextColumn(NoInterior, row, 10);
    ReadTextColumn(EntreCalles, row, 11);
    ReadTextColumn(ReferenciaDomicilio, row, 12);
    CodigoPostal = ResultInt(row, 13);
    ReadTextColumn(TelefonoCasa, row, 14);
    ReadTextColumn(TelefonoTrabajo, row, 15);
    ReadTextColumn(Celular, row, 16);
    ReadTextColumn(TelefonoRecados, row, 17);
    TieneTrabajo = ResultInt(row, 18);
    NegocioPropio = ResultInt(row, 19);
    ReadTextColumn(HorarioTrabajo, row, 20);
    ReadTextColumn(HorarioDomicilio, row, 21);
    IngresoMensual = ResultAmount(row, 22);
    IngresoExtra = ResultAmount(row, 23);
    GastoMensual = ResultAmount(row, 24);
    ReadTextColumn(Observaciones, row, 25);
    ReadTextColumn(Parentesco, row, 26);
    ColoniaID = ResultInt(row, 27);
    MunicipioID = ResultInt(row, 28);
    EstadoID = ResultInt(row, 29);
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cAval::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }
void cAval::SetPaterno(const char* v) { SetTextField(Paterno, v, Modified); }
void cAval::SetMaterno(const char* v) { SetTextField(Materno, v, Modified); }
void cAval::SetCalle(const char* v) { SetTextField(Calle, v, Modified); }
void cAval::SetNoExterior(const char* v) { SetTextField(NoExterior, v, Modified); }
void cAval::SetNoInterior(const char* v) { SetTextField(NoInterior, v, Modified); }
void cAval::SetEntreCalles(const char* v) { SetTextField(EntreCalles, v, Modified); }
void cAval::SetReferenciaDomicilio(const char* v) { SetTextField(ReferenciaDomicilio, v, Modified); }
void cAval::SetTelefonoCasa(const char* v) { SetTextField(TelefonoCasa, v, Modified); }
void cAval::SetTelefonoTrabajo(const char* v) { SetTextField(TelefonoTrabajo, v, Modified); }
void cAval::SetCelular(const char* v) { SetTextField(Celular, v, Modified); }
void cAval::SetTelefonoRecados(const char* v) { SetTextField(TelefonoRecados, v, Modified); }
void cAval::SetHorarioTrabajo(const char* v) { SetTextField(HorarioTrabajo, v, Modified); }
void cAval::SetHorarioDomicilio(const char* v) { SetTextField(HorarioDomicilio, v, Modified); }
void cAval::SetObservaciones(const char* v) { SetTextField(Observaciones, v, Modified); }
void cAval::SetParentesco(const char* v) { SetTextField(Parentesco, v, Modified); }

bool cAval::Validate() const
{
    if (EmpresaID <= 0)
        Raise("No ha especificado la empresa");
    if (TipoViviendaID <= 0)
        Raise("No ha especificado el tipo de vivienda");
    if (EstadoID <= 0)
        Raise("No ha especificado el Estado");
    if (MunicipioID <= 0)
        Raise("No ha especificado el Municipio");
    if (ColoniaID <= 0)
        Raise("No ha especificado la Colonia");
    return true;
}

// The blank runs inside the guarantor commands are part of their texts.
void cAval::Insert()
{
    if (!Modified)
        return;
    Validate();
    AvalID = InsertRecord(FormatCommand(
        "select * from iaval( %i, %li, %li, %i, '%s', '%s', '%s',                                         "
        "'%s', '%s', '%s', '%s', '%s', %li, '%s', '%s',                                        "
        "'%s', '%s', %i, %i, '%s', '%s',                                          "
        "%f, %f, %f, '%s', '%s',%li, %i, %i);",
        EmpresaID, PrestamoID, ClienteID, TipoViviendaID, Nombre, Paterno, Materno, Calle, NoExterior, NoInterior,
        EntreCalles, ReferenciaDomicilio, CodigoPostal, TelefonoCasa, TelefonoTrabajo, Celular, TelefonoRecados,
        TieneTrabajo, NegocioPropio, HorarioTrabajo, HorarioDomicilio, IngresoMensual, IngresoExtra, GastoMensual,
        Observaciones, Parentesco, ColoniaID, MunicipioID, EstadoID));
    Modified = 0;
    NotFound = 0;
}

void cAval::Update()
{
    if (!Modified)
        return;
    Validate();
    WriteRecord(FormatCommand(
        "select * from uaval(%li, %i, %li, %li, %i, '%s', '%s', '%s',                                         "
        "'%s', '%s', '%s', '%s', '%s', %li, '%s', '%s',                                        "
        "'%s', '%s', %i, %i, '%s', '%s',                                          "
        "%f, %f, %f, '%s', '%s', %li, %i, %i);",
        AvalID, EmpresaID, PrestamoID, ClienteID, TipoViviendaID, Nombre, Paterno, Materno, Calle, NoExterior,
        NoInterior, EntreCalles, ReferenciaDomicilio, CodigoPostal, TelefonoCasa, TelefonoTrabajo, Celular,
        TelefonoRecados, TieneTrabajo, NegocioPropio, HorarioTrabajo, HorarioDomicilio, IngresoMensual, IngresoExtra,
        GastoMensual, Observaciones, Parentesco, ColoniaID, MunicipioID, EstadoID));
    Modified = 0;
    NotFound = 0;
}

void cAval::Delete()
{
    if (AvalID == 0)
        return;
    WriteRecord(FormatCommand("SELECT * from daval(%li);", AvalID));
}
