// cAval: loan guarantors on savales / iaval / uaval / daval.
#include "model/cAval.h"
#include "model/EntityRecord.h"
#include "model/RecordCommand.h"

// Maps a loan guarantor to its database row and back. Name, address and phones are handled by the
// shared person blocks, and the remaining fields here, so Clear, CopyFrom and ReadRow each have to
// cover both. Changes mark Modified; Insert and Update do nothing without it, validate first, and
// clear it once the write succeeds. Both build their text through ValuesCommand, so one field list
// serves the two commands.
cAval::cAval() { Clear(); }

void cAval::Clear()
{
    AvalID = 0;
    EmpresaID = 0;
    PrestamoID = 0;
    ClienteID = 0;
    TipoViviendaID = 0;
    // The blocks have no constructors that set their fields, so these three calls are what give
    // them a defined empty value.
    ClearNombre();
    ClearDomicilio();
    ClearTelefonos();
    TieneTrabajo = 0;
    NegocioPropio = 0;
    HorarioTrabajo[0] = '\0';
    HorarioDomicilio[0] = '\0';
    IngresoMensual = 0;
    IngresoExtra = 0;
    GastoMensual = 0;
    Observaciones[0] = '\0';
    Parentesco[0] = '\0';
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
    CopyNombre(o);
    CopyDomicilio(o);
    CopyTelefonos(o);
    TieneTrabajo = o.TieneTrabajo;
    NegocioPropio = o.NegocioPropio;
    CopyBounded(HorarioTrabajo, o.HorarioTrabajo);
    CopyBounded(HorarioDomicilio, o.HorarioDomicilio);
    IngresoMensual = o.IngresoMensual;
    IngresoExtra = o.IngresoExtra;
    GastoMensual = o.GastoMensual;
    CopyBounded(Observaciones, o.Observaciones);
    CopyBounded(Parentesco, o.Parentesco);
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
    ReadNombre(row, 5);
    // Each block reads a fixed run of columns: the name takes 5 to 7, the address 8 to 13 and the
    // phones 14 to 17, which is why the next plain field is at 18. A column added to a block
    // shifts all the later numbers.
    ReadDomicilio(row, 8);
    ReadTelefonos(row, 14);
    TieneTrabajo = ResultInt(row, 18);
    NegocioPropio = ResultInt(row, 19);
    ReadTextColumn(HorarioTrabajo, row, 20);
    ReadTextColumn(HorarioDomicilio, row, 21);
    IngresoMensual = ResultAmount(row, 22);
    IngresoExtra = ResultAmount(row, 23);
    GastoMensual = ResultAmount(row, 24);
    ReadTextColumn(Observaciones, row, 25);
    ReadTextColumn(Parentesco, row, 26);
    // These ids belong to the address block but sit at the end of the row, in columns 27 to 29, so
    // they need a read of their own.
    ReadColoniaMunicipioEstado(row, 27);
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cAval::SetHorarioTrabajo(const char* v) { SetTextField(HorarioTrabajo, v, Modified); }
void cAval::SetHorarioDomicilio(const char* v) { SetTextField(HorarioDomicilio, v, Modified); }
void cAval::SetObservaciones(const char* v) { SetTextField(Observaciones, v, Modified); }
void cAval::SetParentesco(const char* v) { SetTextField(Parentesco, v, Modified); }

bool cAval::Validate() const
{
    // Clear leaves the ids at 0, so one that was never chosen is caught here. The first missing
    // item raises and the rest are not looked at; the return value is therefore true whenever
    // there is one.
    if (EmpresaID <= 0)
        Raise("No ha especificado la empresa");
    if (TipoViviendaID <= 0)
        Raise("No ha especificado el tipo de vivienda");
    RequireDomicilioIds();
    return true;
}

namespace {
// The insert and the update send the same fields, the update after the guarantor's id.
std::string ValuesCommand(const cAval& r, bool withId, const char* format)
{
    // A null id pointer selects the insert form. The fields follow the column order of ReadRow, so
    // the postal code, column 13 there, is value 13 of the insert and value 14 of the update,
    // after the id. The format passed in must have 29 placeholders without the id and 30 with it,
    // in this same order.
    return InsertOrUpdateCommand(format, withId ? &r.AvalID : nullptr, r.EmpresaID, r.PrestamoID, r.ClienteID,
                                 r.TipoViviendaID, r.Nombre, r.Paterno, r.Materno, r.Calle, r.NoExterior, r.NoInterior,
                                 r.EntreCalles, r.ReferenciaDomicilio, r.CodigoPostal, r.TelefonoCasa,
                                 r.TelefonoTrabajo, r.Celular, r.TelefonoRecados, r.TieneTrabajo, r.NegocioPropio,
                                 r.HorarioTrabajo, r.HorarioDomicilio, r.IngresoMensual, r.IngresoExtra, r.GastoMensual,
                                 r.Observaciones, r.Parentesco, r.ColoniaID, r.MunicipioID, r.EstadoID);
}
} // namespace

// The blank runs inside the guarantor commands are part of their texts.
void cAval::Insert()
{
    if (!Modified)
        return;
    Validate();
    // AvalID is assigned only when the insert returns, so a failed one leaves the old id and
    // Modified as they were. An id already held is ignored: calling this on a modified stored
    // guarantor asks for another row.
    AvalID = InsertRecord(ValuesCommand(
        *this, false,
        "select * from iaval( %i, %li, %li, %i, '%s', '%s', '%s',                                         "
        "'%s', '%s', '%s', '%s', '%s', %li, '%s', '%s',                                        "
        "'%s', '%s', %i, %i, '%s', '%s',                                          "
        "%f, %f, %f, '%s', '%s',%li, %i, %i);"));
    Modified = 0;
    NotFound = 0;
}

void cAval::Update()
{
    if (!Modified)
        return;
    Validate();
    // AvalID goes first to pick the row, and is not checked beforehand; it must come from an
    // earlier read or insert.
    WriteRecord(ValuesCommand(
        *this, true,
        "select * from uaval(%li, %i, %li, %li, %i, '%s', '%s', '%s',                                         "
        "'%s', '%s', '%s', '%s', '%s', %li, '%s', '%s',                                        "
        "'%s', '%s', %i, %i, '%s', '%s',                                          "
        "%f, %f, %f, '%s', '%s', %li, %i, %i);"));
    Modified = 0;
    NotFound = 0;
}

void cAval::Delete()
{
    // An id of 0 means the guarantor was never stored, so there is no row to remove.
    if (AvalID == 0)
        return;
    // Only the database row is addressed; the object keeps its id, fields and flags.
    WriteRecord(FormatCommand("SELECT * from daval(%li);", AvalID));
}
