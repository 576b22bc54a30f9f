// cGarantia: loan guarantees on sgarantias / igarantia / ugarantia / dgarantia.
#include "model/cGarantia.h"
#include "model/EntityRecord.h"
#include "model/RecordCommand.h"

// Keeps one loan guarantee in memory and moves it to and from the database through stored
// functions. ReadRow fills the record from a row of the current result, the setters change texts
// and dates, and Insert or Update checks the record and sends it. Modified links these steps: both
// saves return at once while it is 0 and clear it once the write has returned. Insert also takes
// the new id, which Update and Delete need to name the row.
cGarantia::cGarantia()
{
    FechaAvaluo = DefaultDate();
    UltimoAvaluo = DefaultDate();
    Clear();
}

// A cleared record has id 0 and NotFound 1, so it counts as not stored until ReadRow or a save
// resets the flag. Texts are emptied through their first byte; the bytes after it keep their old
// content.
void cGarantia::Clear()
{
    GarantiaID = 0;
    PrestamoID = 0;
    TipoGarantiaID = 0;
    ContratoID = 0;
    CodigoB = 0;
    NombrePropietario[0] = Ubicacion[0] = NoTomo[0] = NoRegistro[0] = '\0';
    ValorComercial = 0;
    CodigoA = 0;
    MarcaAuto[0] = '\0';
    TipoAuto = 0;
    ModeloAuto = 0;
    ValorEBC = 0;
    NoSerie[0] = NoMotor[0] = NoPolizaSeguro[0] = '\0';
    FechaAvaluo = DefaultDate();
    UltimoAvaluo = DefaultDate();
    Modified = 0;
    NotFound = 1;
    Deleted = 0;
}

// The flags are copied too, so a copy of an edited record is still due for saving. A field added
// to the class has to be added here as well, or copies lose it.
void cGarantia::CopyFrom(const cGarantia& o)
{
    GarantiaID = o.GarantiaID;
    PrestamoID = o.PrestamoID;
    TipoGarantiaID = o.TipoGarantiaID;
    ContratoID = o.ContratoID;
    CodigoB = o.CodigoB;
    CopyBounded(NombrePropietario, o.NombrePropietario);
    CopyBounded(Ubicacion, o.Ubicacion);
    CopyBounded(NoTomo, o.NoTomo);
    CopyBounded(NoRegistro, o.NoRegistro);
    ValorComercial = o.ValorComercial;
    CodigoA = o.CodigoA;
    CopyBounded(MarcaAuto, o.MarcaAuto);
    TipoAuto = o.TipoAuto;
    ModeloAuto = o.ModeloAuto;
    ValorEBC = o.ValorEBC;
    CopyBounded(NoSerie, o.NoSerie);
    CopyBounded(NoMotor, o.NoMotor);
    CopyBounded(NoPolizaSeguro, o.NoPolizaSeguro);
    FechaAvaluo.CopyFrom(o.FechaAvaluo);
    UltimoAvaluo.CopyFrom(o.UltimoAvaluo);
    Modified = o.Modified;
    NotFound = o.NotFound;
    Deleted = o.Deleted;
}

// CodigoB comes in column 4 and CodigoA in column 10; each goes back in the place the server reads it from.
void cGarantia::ReadRow(int row)
{
    GarantiaID = ResultInt(row, 0);
    PrestamoID = ResultInt(row, 1);
    TipoGarantiaID = ResultInt(row, 2);
    ContratoID = ResultInt(row, 3);
    CodigoB = ResultInt(row, 4);
    ReadTextColumn(NombrePropietario, row, 5);
    ReadTextColumn(Ubicacion, row, 6);
    ReadTextColumn(NoTomo, row, 7);
    ReadTextColumn(NoRegistro, row, 8);
    ValorComercial = ResultAmount(row, 9);
    CodigoA = ResultInt(row, 10);
    ReadTextColumn(MarcaAuto, row, 11);
    TipoAuto = ResultInt(row, 12);
    ModeloAuto = ResultInt(row, 13);
    ValorEBC = ResultAmount(row, 14);
    ReadTextColumn(NoSerie, row, 15);
    ReadTextColumn(NoMotor, row, 16);
    ReadTextColumn(NoPolizaSeguro, row, 17);
    ReadDateColumn(FechaAvaluo, row, 18);
    ReadDateColumn(UltimoAvaluo, row, 19);
    // The fields now match the row just read, so a save straight after a read sends nothing.
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cGarantia::SetNombrePropietario(const char* v) { SetTextField(NombrePropietario, v, Modified); }
void cGarantia::SetUbicacion(const char* v) { SetTextField(Ubicacion, v, Modified); }
void cGarantia::SetNoTomo(const char* v) { SetTextField(NoTomo, v, Modified); }
void cGarantia::SetNoRegistro(const char* v) { SetTextField(NoRegistro, v, Modified); }
void cGarantia::SetMarcaAuto(const char* v) { SetTextField(MarcaAuto, v, Modified); }
void cGarantia::SetNoSerie(const char* v) { SetTextField(NoSerie, v, Modified); }
void cGarantia::SetNoMotor(const char* v) { SetTextField(NoMotor, v, Modified); }
void cGarantia::SetNoPolizaSeguro(const char* v) { SetTextField(NoPolizaSeguro, v, Modified); }
void cGarantia::SetFechaAvaluo(cFecha fecha) { SetDateField(FechaAvaluo, fecha, Modified); }
void cGarantia::SetUltimoAvaluo(cFecha fecha) { SetDateField(UltimoAvaluo, fecha, Modified); }

// Insert and Update ignore the returned value, so a refusal depends on Raise not coming back. With
// both ids at 0 the message raised is the one about the loan, which is checked first.
bool cGarantia::Validate() const
{
    if (PrestamoID <= 0)
        Raise("No ha especificado el prestamo");
    if (TipoGarantiaID <= 0)
        Raise("No ha especificado el tipo de garantia");
    return true;
}

namespace {
// The insert and the update send the same fields, the update after the guarantee's id.
std::string ValuesCommand(const cGarantia& r, bool withId, const char* format)
{
    // The id goes in as a pointer, null for an insert, so one argument list serves both formats:
    // 19 values for igarantia, 20 with the id in front for ugarantia. A change to this order has
    // to be made in both format strings.
    return InsertOrUpdateCommand(format, withId ? &r.GarantiaID : nullptr, r.PrestamoID, r.TipoGarantiaID, r.ContratoID,
                                 r.CodigoA, r.NombrePropietario, r.Ubicacion, r.NoTomo, r.NoRegistro, r.ValorComercial,
                                 r.CodigoB, r.MarcaAuto, r.TipoAuto, r.ModeloAuto, r.ValorEBC, r.NoSerie, r.NoMotor,
                                 r.NoPolizaSeguro, r.FechaAvaluo.TextoSQL, r.UltimoAvaluo.TextoSQL);
}
} // namespace

void cGarantia::Insert()
{
    if (!Modified)
        return;
    Validate();
    // The id and the flags change only after InsertRecord returns; if it leaves by an exception,
    // the record is still Modified and can be sent again.
    GarantiaID = InsertRecord(ValuesCommand(
        *this, false,
        "select igarantia(%li, %i, %li, %i, '%s', '%s', '%s', '%s', %f, %i, '%s', %i, %i, %f, '%s', '%s', '%s', '%s', "
        "'%s' );"));
    Modified = 0;
    NotFound = 0;
}

void cGarantia::Update()
{
    if (!Modified)
        return;
    Validate();
    WriteRecord(ValuesCommand(
        *this, true,
        "select ugarantia(%li, %li, %i, %li, %i, '%s', '%s', '%s', '%s', %f, %i, '%s', %i, %i, %f, '%s', '%s', '%s', "
        "'%s', '%s' );"));
    Modified = 0;
    NotFound = 0;
}

void cGarantia::Delete()
{
    // Id 0 names no stored row, so no command goes out. After a delete the object keeps its id and
    // its fields.
    if (GarantiaID == 0)
        return;
    WriteRecord(FormatCommand("SELECT * from dgarantia(%li);", GarantiaID));
}
