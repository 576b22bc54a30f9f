// cListaPLD: watch-list entries, on slistapld (not echoed) / ilistapld / ulistapld / dlistapld.
#include "model/cListaPLD.h"
#include "model/EntityRecord.h"

namespace {
// Update hands this same query to the row comparison, so its columns line up with those Load read.
std::string SelectCommand(int32_t listaId) { return FormatCommand("select * from slistapld(%i);", listaId); }
} // namespace

// The texts are zero-filled, so each is a valid empty string before anything is read.
cListaPLD::cListaPLD()
    : ListaPLDID(0), TipoListaID(0), Nombre{}, Paterno{}, Materno{}, RFC{}, Alias{}, Direccion{}, Modified(0), NotFound(0)
{
}

// Reads row 0 whatever the result holds; with several entries in it, only the first is taken.
void cListaPLD::ReadRow()
{
    ListaPLDID = ResultInt(0, 0);
    TipoListaID = ResultInt(0, 1);
    ReadTextColumn(Nombre, 0, 2);
    ReadTextColumn(Paterno, 0, 3);
    ReadTextColumn(Materno, 0, 4);
    ReadTextColumn(RFC, 0, 5);
    ReadTextColumn(Alias, 0, 6);
    ReadTextColumn(Direccion, 0, 7);
    Modified = 0;
    NotFound = 0;
    AsRead.Take(0, SessionResult);
}

void cListaPLD::Load()
{
    if (ListaPLDID < 1) return;
    // The lambda ignores the row number because ReadRow has row 0 fixed. Echo::None is passed for
    // this read only; the insert, update and delete leave the helper's default.
    LoadRecord(SelectCommand(ListaPLDID), NotFound, [this](int) { ReadRow(); }, Echo::None);
}

void cListaPLD::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }
void cListaPLD::SetPaterno(const char* v) { SetTextField(Paterno, v, Modified); }
void cListaPLD::SetMaterno(const char* v) { SetTextField(Materno, v, Modified); }
void cListaPLD::SetRFC(const char* v) { SetTextField(RFC, v, Modified); }
void cListaPLD::SetAlias(const char* v) { SetTextField(Alias, v, Modified); }
void cListaPLD::SetDireccion(const char* v) { SetTextField(Direccion, v, Modified); }

void cListaPLD::Insert()
{
    if (!Modified) return;
    // The name is the only field required; surnames, RFC, alias and address may go empty. There is
    // no Validate here, so Update repeats this check and both have to change together.
    if (Nombre[0] == '\0') Raise("No ha especificado el nombre");
    ListaPLDID = InsertRecord(FormatCommand("select * from ilistapld( %i, '%s', '%s', '%s', '%s', '%s', '%s');",
                                            TipoListaID, Nombre, Paterno, Materno, RFC, Alias, Direccion));
    Modified = 0;
    NotFound = 0;
}

void cListaPLD::Update()
{
    if (!Modified) return;
    if (Nombre[0] == '\0') Raise("No ha especificado el nombre");
    const std::string command = FormatCommand("select * from ulistapld(%i, %i, '%s', '%s', '%s', '%s', '%s', '%s');",
                                              ListaPLDID, TipoListaID, Nombre, Paterno, Materno, RFC, Alias, Direccion);
    // The lambda holds the write until UpdateRowAsRead has dealt with the row kept in AsRead. No
    // column is exempt from the comparison, as ReadRow passes no exceptions to Take.
    UpdateRowAsRead(AsRead, ListaPLDID, SaveLockCommand("listapld", ListaPLDID), SelectCommand(ListaPLDID), {},
                    [&] { WriteRecord(command); });
    Modified = 0;
    NotFound = 0;
}

void cListaPLD::Delete()
{
    // Id 0 has no stored entry behind it, so nothing is sent.
    if (ListaPLDID == 0) return;
    WriteRecord(FormatCommand("SELECT * from dlistapld(%i);", ListaPLDID));
}
