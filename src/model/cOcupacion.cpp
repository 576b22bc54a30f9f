// cOcupacion: occupations, read from the ocupacion table and written through iocupacionc / uocupacionc /
// docupacionc.
#include "model/cOcupacion.h"
#include "model/EntityRecord.h"

namespace {
// The catalogue's select, which the window reads the occupation from.
std::string SelectCommand(int32_t ocupacionId) { return FormatCommand("select * from socupacion(%i);", ocupacionId); }
} // namespace

// A new record counts as neither modified nor missing, so Insert and Update send nothing until a
// setter has marked a change.
cOcupacion::cOcupacion() : OcupacionID(0), Columna1(0), Columna2(0), Nombre{}, Modified(0), NotFound(0) {}

// The current session result must still hold the row when AsRead takes it, so a caller drops that
// result only after this returns.
void cOcupacion::ReadRow(int row)
{
    OcupacionID = ResultInt(row, 0);
    Columna1 = ResultInt(row, 1);
    Columna2 = ResultInt(row, 2);
    ReadTextColumn(Nombre, row, 3);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(row, SessionResult);
}

// The status bytes and AsRead travel too, so the copy can be saved in place of the original and is
// compared with the same stored row.
void cOcupacion::CopyFrom(const cOcupacion& other)
{
    OcupacionID = other.OcupacionID;
    Columna1 = other.Columna1;
    Columna2 = other.Columna2;
    CopyBounded(Nombre, other.Nombre);
    Modified = other.Modified;
    NotFound = other.NotFound;
    AsRead = other.AsRead;
}

void cOcupacion::SetNombre(const char* nombre) { SetTextField(Nombre, nombre, Modified); }

// OcupacionID has to be set first. Below 1 nothing is asked and the record, NotFound included,
// stays as it was.
void cOcupacion::Load()
{
    if (OcupacionID < 1) return;
    LoadRecord(FormatCommand("select * from ocupacion where ocupacionid=(%i);", OcupacionID), NotFound,
               [this](int row) { ReadRow(row); }, Echo::None);
}

void cOcupacion::Insert()
{
    if (!Modified) return;
    if (Nombre[0] == '\0') Raise("No ha especificado el Nombre del Ocupacion");
    // The id comes from the database's answer, and Modified is cleared only afterwards: an insert
    // that raises stays pending.
    OcupacionID = InsertRecord(FormatCommand("select iocupacionc('%s');", Nombre));
    Modified = 0;
    NotFound = 0;
}

void cOcupacion::Update()
{
    if (!Modified) return;
    if (Nombre[0] == '\0') Raise("No ha especificado el Nombre del Ocupacion");
    const std::string command = FormatCommand("select uocupacionc(%i, '%s');", OcupacionID, Nombre);
    UpdateRowAsRead(AsRead, OcupacionID, SaveLockCommand("ocupacion", OcupacionID), SelectCommand(OcupacionID), {},
                    [&] { WriteRecord(command); });
    Modified = 0;
    NotFound = 0;
}

// Id 0 means there is no stored row to delete. The fields keep their values after the delete.
void cOcupacion::Delete()
{
    if (OcupacionID == 0) return;
    WriteRecord(FormatCommand("SELECT * from docupacionc(%i);", OcupacionID));
}
