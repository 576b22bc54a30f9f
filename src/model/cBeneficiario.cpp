// cBeneficiario: contract beneficiaries on sbeneficiarios / ibeneficiario / ubeneficiario / dbeneficiario.
#include "model/cBeneficiario.h"
#include "model/EntityRecord.h"
#include "model/RecordCommand.h"

// Moves one beneficiary between a result row and the commands that store it. ReadRow fills the
// fields by column position, and Insert and Update send them back through one shared value list
// after Validate. Both saves return without a command while Modified is 0. The text setters pass
// that flag on with the text, but a field assigned directly, such as Porcentaje, leaves it alone,
// so the caller must then raise it.
cBeneficiario::cBeneficiario() { Clear(); }

void cBeneficiario::Clear()
{
    BeneficiarioID = 0;
    ContratoID = 0;
    ClearNombre();
    Porcentaje = 0;
    Parentesco[0] = '\0';
    ClienteID = 1;
    ClearDomicilio();
    TelefonoCasa[0] = '\0';
    Modified = 0;
    // An empty record counts as not found until ReadRow or a save sets this to 0.
    NotFound = 1;
    Deleted = 0;
}

void cBeneficiario::CopyFrom(const cBeneficiario& o)
{
    BeneficiarioID = o.BeneficiarioID;
    ContratoID = o.ContratoID;
    CopyNombre(o);
    Porcentaje = o.Porcentaje;
    CopyBounded(Parentesco, o.Parentesco);
    ClienteID = o.ClienteID;
    CopyDomicilio(o);
    CopyBounded(TelefonoCasa, o.TelefonoCasa);
    Modified = o.Modified;
    NotFound = o.NotFound;
    Deleted = o.Deleted;
}

void cBeneficiario::ReadRow(int row)
{
    BeneficiarioID = ResultInt(row, 0);
    ContratoID = ResultInt(row, 1);
    // The blocks span several columns: the name takes 2 to 4, the address 8 to 13, and the three
    // area ids 15 to 17, after the telephone in 14.
    ReadNombre(row, 2);
    Porcentaje = ResultAmount(row, 5);
    ReadTextColumn(Parentesco, row, 6);
    ClienteID = ResultInt(row, 7);
    ReadDomicilio(row, 8);
    ReadTextColumn(TelefonoCasa, row, 14);
    ReadColoniaMunicipioEstado(row, 15);
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cBeneficiario::SetParentesco(const char* v) { SetTextField(Parentesco, v, Modified); }
void cBeneficiario::SetTelefonoCasa(const char* v) { SetTextField(TelefonoCasa, v, Modified); }

// Not const, because it may repair ClienteID. Both saves call it before they build the command, so
// the repaired value is the one sent.
bool cBeneficiario::Validate()
{
    if (Nombre[0] == '\0')
        Raise("No ha especificado el nombre");
    if (Paterno[0] == '\0')
        Raise("No ha especificado apellido  Paterno");
    if (Parentesco[0] == '\0')
        Raise("No ha especificado el parentesco");
    // 0 would name no client row; 1 is the agreed id for somebody who is not a client.
    if (ClienteID == 0)
        ClienteID = 1;
    RequireDomicilioIds(" de la Referencia o Beneficiario");
    return true;
}

namespace {
// The insert and the update send the same fields, the update after the beneficiary's id.
std::string ValuesCommand(const cBeneficiario& r, bool withId, const char* format)
{
    // A null id pointer leaves the id out, so the insert format has 17 placeholders and the update
    // format 18. A new field must go into this list and both formats at the same position.
    return InsertOrUpdateCommand(format, withId ? &r.BeneficiarioID : nullptr, r.ContratoID, r.Nombre, r.Paterno,
                                 r.Materno, r.Porcentaje, r.Parentesco, r.ClienteID, r.Calle, r.NoExterior,
                                 r.NoInterior, r.EntreCalles, r.ReferenciaDomicilio, r.CodigoPostal, r.TelefonoCasa,
                                 r.ColoniaID, r.MunicipioID, r.EstadoID);
}
} // namespace

void cBeneficiario::Insert()
{
    if (!Modified)
        return;
    Validate();
    // The server assigns the id, and keeping it here lets a later Update or Delete address the new
    // row.
    BeneficiarioID = InsertRecord(ValuesCommand(
        *this, false,
        "select * from ibeneficiario(%li, '%s', '%s', '%s', %f, '%s',%li, '%s', '%s', '%s', '%s', '%s', %li, '%s', "
        "%li, %i, %i);"));
    Modified = 0;
    NotFound = 0;
}

void cBeneficiario::Update()
{
    if (!Modified)
        return;
    Validate();
    WriteRecord(ValuesCommand(
        *this, true,
        "select ubeneficiario(%li, %li, '%s', '%s', '%s', %f,'%s',%li,'%s', '%s', '%s', '%s', '%s', %li, '%s', %li, "
        "%i, %i);"));
    Modified = 0;
    NotFound = 0;
}

void cBeneficiario::Delete()
{
    // Id 0 means the record was never stored, so there is nothing to delete.
    if (BeneficiarioID == 0)
        return;
    WriteRecord(FormatCommand("SELECT * from dbeneficiario(%li);", BeneficiarioID));
}
