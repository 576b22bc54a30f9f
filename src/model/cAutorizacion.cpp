// cAutorizacion: authorisations, on sautorizacion / iautorizacion / uautorizacionestatus. The insert sends the
// date as its display text; using a code is one atomic mark in the database.
#include "model/cAutorizacion.h"
#include "model/EntityRecord.h"

// Keeps one authorisation in memory and moves it to and from the database. Load fills it by id
// through ReadRow, Insert stores a new one after Validate, and UpdateEstatus marks an existing one
// as used. The text and date setters mark Modified, which Insert requires; numeric fields are
// assigned directly and do not mark it.
cAutorizacion::cAutorizacion()
{
    Fecha.Set(1900, 1, 1);
    Clear();
}

void cAutorizacion::Clear()
{
    AutorizacionID = 0;
    Referencia = 0;
    Serie[0] = '\0';
    Fecha.Set(1900, 1, 1);
    BonificacionNormal = 0;
    BonificacionMoratorio = 0;
    Tipo = 0;
    Motivo[0] = '\0';
    Utilizada = 0;
    Clave[0] = '\0';
    Referencia2 = 0;
    Modified = 0;
    // An empty record counts as not found until ReadRow or a successful write clears this.
    NotFound = 1;
    Deleted = 0;
}

void cAutorizacion::ReadRow()
{
    AutorizacionID = ResultInt(0, 0);
    Referencia = ResultInt(0, 1);
    ReadTextColumn(Serie, 0, 2);
    ReadDateColumn(Fecha, 0, 3);
    BonificacionNormal = ResultAmount(0, 4);
    BonificacionMoratorio = ResultAmount(0, 5);
    Tipo = ResultInt(0, 6);
    ReadTextColumn(Motivo, 0, 7);
    Utilizada = ResultInt(0, 8);
    ReadTextColumn(Clave, 0, 9);
    Referencia2 = ResultInt(0, 10);
    Modified = 0;
    NotFound = 0;
    Deleted = 0;
}

void cAutorizacion::Load()
{
    // Ids start at 1; with 0 or less nothing is queried and the fields, NotFound included, keep
    // their values.
    if (AutorizacionID < 1) return;
    LoadRecord(FormatCommand("SELECT * FROM sautorizacion(%li);", AutorizacionID), NotFound, [this](int) { ReadRow(); });
}

void cAutorizacion::SetSerie(const char* v) { SetTextField(Serie, v, Modified); }
void cAutorizacion::SetMotivo(const char* v) { SetTextField(Motivo, v, Modified); }
void cAutorizacion::SetFecha(cFecha fecha) { SetDateField(Fecha, fecha, Modified); }

void cAutorizacion::ClearClave()
{
    // An already empty Clave is no change, so it must not mark the record as modified.
    if (Clave[0] == '\0') return;
    Clave[0] = '\0';
    Modified = 1;
}

bool cAutorizacion::Validate() const
{
    if (Serie[0] == '\0') Raise("No ha especificado la serie");
    if (Motivo[0] == '\0') Raise("No ha especificado el motivo");
    return true;
}

void cAutorizacion::Insert()
{
    // Setting only Tipo on a cleared record leaves Modified at 0, and this returns without sending
    // anything.
    if (!Modified) return;
    Validate();
    // Clave is not among the values sent because the database makes it; the object shows it only
    // after a Load with the new id.
    AutorizacionID = InsertRecord(FormatCommand("select * from iautorizacion(%li, '%s', '%s', %f, %f, %i, '%s', %i, %li);",
                                                Referencia, Serie, DisplayDate(Fecha), BonificacionNormal,
                                                BonificacionMoratorio, Tipo, Motivo, Utilizada, Referencia2));
    Modified = 0;
    NotFound = 0;
}

void cAutorizacion::UpdateEstatus()
{
    // Sent whatever Modified says. Referencia2 goes before Referencia here, the opposite of the
    // insert.
    WriteRecord(FormatCommand("select * from uautorizacionestatus(%li, %li, %li);", AutorizacionID, Referencia2, Referencia));
    Modified = 0;
    NotFound = 0;
}
