// cMunicipio: municipalities, on smunicipio / imunicipioc / umunicipioc and their local variants. Writes echo
// bare.
#include "model/cMunicipio.h"
#include "model/EntityRecord.h"

namespace {
// The municipality in the select of its state's catalogue, which the window reads it from.
std::string SelectCommand(int32_t estadoId, int32_t municipioId)
{
    return FormatCommand("select * from smunicipio(%i) where municipioid = %i;", estadoId, municipioId);
}
} // namespace

cMunicipio::cMunicipio() : MunicipioID(0), EstadoID(0), Nombre{}, Modified(0), NotFound(0), EstadoLeidoID(0) {}

void cMunicipio::ReadRow(int row)
{
    MunicipioID = ResultInt(row, 0);
    EstadoID = ResultInt(row, 1);
    ReadTextColumn(Nombre, row, 2);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(row, SessionResult);
    EstadoLeidoID = EstadoID;
}

void cMunicipio::SetNombre(const char* nombre) { SetTextField(Nombre, nombre, Modified); }

bool cMunicipio::Validate() const
{
    if (EstadoID <= 0) Raise("No ha especificado el Estado");
    if (Nombre[0] == '\0') Raise("No ha especificado el Nombre del Municipio");
    return true;
}

void cMunicipio::Write(const char* format, bool insert)
{
    if (!Modified) return;
    Validate();
    if (insert) {
        MunicipioID = InsertRecord(FormatCommand(format, EstadoID, Nombre), Echo::Bare);
    } else {
        // The shared and the local write change the same row, read in its state's list.
        const std::string command = FormatCommand(format, MunicipioID, EstadoID, Nombre);
        UpdateMovableRowAsRead(AsRead, MunicipioID, SaveLockCommand("municipio", MunicipioID),
                               SelectCommand(EstadoLeidoID, MunicipioID), SelectCommand(EstadoID, MunicipioID),
                               [&] { WriteRecord(command, Echo::Bare); });
        EstadoLeidoID = EstadoID;
    }
    Modified = 0;
    NotFound = 0;
}

void cMunicipio::Insert() { Write("select imunicipioc(%i, '%s');", true); }
void cMunicipio::InsertLocal() { Write("select imunicipio(%i, '%s');", true); }
void cMunicipio::Update() { Write("select umunicipioc(%i,%i,'%s');", false); }
void cMunicipio::UpdateLocal() { Write("select umunicipio(%i,%i,'%s');", false); }
