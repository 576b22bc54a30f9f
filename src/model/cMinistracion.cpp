// cMinistracion: loan tranches on sministraciones / iministracion / uministracion / dministracion.
#include "model/cMinistracion.h"
#include "model/EntityRecord.h"
#include "model/LoanEcho.h"

// Keeps one loan tranche and saves it through stored functions. ReadRow or the caller fills the
// fields, and Insert and Update send them when Modified is set and the amount is above zero. The
// writes go through InsertRecordBare and WriteRecordBare, and the flags are reset after they
// return. SetFecha is the only setter, so a caller that changes another field has to set Modified
// itself.
cMinistracion::cMinistracion()
{
    Fecha = DefaultDate();
    Clear();
}

void cMinistracion::Clear()
{
    MinistracionID = 0;
    PrestamoID = 0;
    NoMinistracion = 0;
    Fecha = DefaultDate();
    Monto = 0;
    EstatusID = 0;
    ColumnaMinistracion6 = 0;
    PrestamoPadreID = 0;
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cMinistracion::CopyFrom(const cMinistracion& o)
{
    MinistracionID = o.MinistracionID;
    PrestamoID = o.PrestamoID;
    NoMinistracion = o.NoMinistracion;
    Fecha.CopyFrom(o.Fecha);
    Monto = o.Monto;
    EstatusID = o.EstatusID;
    ColumnaMinistracion6 = o.ColumnaMinistracion6;
    PrestamoPadreID = o.PrestamoPadreID;
    Modified = o.Modified;
    NotFound = o.NotFound;
    Deleted = o.Deleted;
}

void cMinistracion::ReadRow(int row)
{
    MinistracionID = ResultInt(row, 0);
    PrestamoID = ResultInt(row, 1);
    NoMinistracion = ResultInt(row, 2);
    ReadDateColumn(Fecha, row, 3);
    Monto = ResultAmount(row, 4);
    EstatusID = ResultInt(row, 5);
    ColumnaMinistracion6 = ResultInt(row, 6);
    PrestamoPadreID = ResultInt(row, 7);
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cMinistracion::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }

void cMinistracion::Insert()
{
    if (!Modified)
        return;
    // Checked only for a record due for saving: with Modified at 0 an amount of 0 passes
    // unnoticed, with Modified at 1 it raises the message.
    if (Monto <= 0)
        Raise("No ha especificado el Monto");
    // ColumnaMinistracion6 is not part of the insert; only Update sends it.
    MinistracionID = InsertRecordBare(FormatCommand("select iministracion(%li,%i,'%s',%f,%i,%li);", PrestamoID,
                                                    NoMinistracion, Fecha.TextoSQL, Monto, EstatusID, PrestamoPadreID));
    Modified = 0;
    NotFound = 0;
}

void cMinistracion::Update()
{
    if (!Modified)
        return;
    if (Monto <= 0)
        Raise("No ha especificado el Monto");
    // Sends the tranche's id first, then the insert's values with ColumnaMinistracion6 placed
    // before the parent loan: eight values for eight placeholders.
    WriteRecordBare(FormatCommand("select * from uministracion(%li,%li,%i,'%s',%f,%i,%li,%li);", MinistracionID,
                                  PrestamoID, NoMinistracion, Fecha.TextoSQL, Monto, EstatusID, ColumnaMinistracion6,
                                  PrestamoPadreID));
    Modified = 0;
    NotFound = 0;
}

void cMinistracion::Delete()
{
    // A tranche with id 0 was not stored. Deleting does not set Deleted or clear the fields.
    if (MinistracionID == 0)
        return;
    WriteRecordBare(FormatCommand("SELECT * from dministracion(%li);", MinistracionID));
}
