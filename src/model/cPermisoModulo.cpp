// Module permissions on spermisomodulo / ipermisomodulo / upermisomodulo / dpermisomodulo, and the permission
// check on fpermisomodulo. Every command here is echoed bare.
#include "model/cPermisoModulo.h"
#include "model/EntityRecord.h"

// CheckPermisosAsRead only reads this map and works on copies; RefreshPermisosAsRead updates the
// map its caller passes instead.
std::map<int, cPermisoModulo> PermisosUsuario;
cPermisoModulo gPermisoModulo;

namespace {
// Lists the permissions of one serie. The check before the save and the refresh after it both use
// it, so the rows they compare have the same columns.
std::string SelectCommand(const char* serie) { return FormatCommand("select * from spermisomodulo('%s');", serie); }
} // namespace

cPermisoModulo::cPermisoModulo() { Clear(); }

// NotFound ends at 0, and Insert writes only when it is 1: whoever creates a new permission has to
// set that byte.
void cPermisoModulo::Clear()
{
    PermisoModuloID = 0;
    Serie[0] = '\0';
    ModuloID = 0;
    Permiso = 0;
    Modified = NotFound = Deleted = 0;
    AsRead.Clear();
}

void cPermisoModulo::ReadRow(int row)
{
    PermisoModuloID = ResultInt(row, 0);
    ReadTextColumn(Serie, row, 1);
    ModuloID = ResultInt(row, 2);
    Permiso = ResultInt(row, 3);
    Modified = NotFound = Deleted = 0;
    AsRead.Take(row, SessionResult);
}

void cPermisoModulo::CopyFrom(const cPermisoModulo& o)
{
    PermisoModuloID = o.PermisoModuloID;
    CopyBounded(Serie, o.Serie);
    ModuloID = o.ModuloID;
    Permiso = o.Permiso;
    Modified = o.Modified;
    NotFound = o.NotFound;
    Deleted = o.Deleted;
    AsRead = o.AsRead;
}

void cPermisoModulo::SetSerie(const char* serie) { SetTextField(Serie, serie, Modified); }

// Unlike Update, this is governed by NotFound and not by Modified, so a new permission is stored
// even when none of its values was changed.
void cPermisoModulo::Insert()
{
    if (!NotFound) return;
    if (Serie[0] == '\0') Raise("No se ha especificado la Serie.");
    BeginTransaction();
    RunCommand(FormatCommand("select ipermisomodulo('%s', %i, %i);", Serie, ModuloID, Permiso), Echo::Bare);
    // A write that gives no id back wrote nothing we can find again.
    if (ResultRows() == 0 || ResultValue(0, 0)[0] == '\0')
        throw ZelvoError(Latin1("La base de datos no devolvió el identificador del permiso"));
    PermisoModuloID = ResultInt(0, 0);
    SetSessionResult(nullptr);
    CommitTransaction();
    Modified = 0;
    NotFound = 0;
}

// Only Permiso is written, found by its id. A changed Serie or ModuloID is not sent.
void cPermisoModulo::Update()
{
    if (!Modified) return;
    if (Serie[0] == '\0') Raise("No se ha especificado la Serie.");
    WriteRecord(FormatCommand("select upermisomodulo( %i, %i );", PermisoModuloID, Permiso), Echo::Bare);
    Modified = 0;
    NotFound = 0;
}

void cPermisoModulo::Delete()
{
    if (PermisoModuloID < 1) return;
    WriteRecord(FormatCommand("SELECT * from dpermisomodulo(%i);", PermisoModuloID), Echo::Bare);
}

// Walks the edit buffer in the order of its module numbers and stops at the first conflict by
// raising. When no permission needs comparing, neither the lock nor the select is sent.
void CheckPermisosAsRead(const char* serie, const std::string& lock)
{
    std::map<int32_t, RowAsRead> stored;
    bool read = false;
    for (const auto& entry : PermisosUsuario) {
        cPermisoModulo p;
        p.CopyFrom(entry.second);
        // The serie is set on the copy before Modified is tested, because the setter can mark the
        // copy; the buffer's own entry stays untouched.
        p.SetSerie(serie);
        // As the save's walk goes: a new one is inserted, an unchanged one sends nothing.
        if (p.NotFound || p.PermisoModuloID < 1 || p.AsRead.Empty() || (!p.Deleted && !p.Modified)) continue;
        if (!read) {
            // The lock comes before the read: rows read first could be changed by another save
            // before the lock was held. The flag keeps both to one run, however many permissions
            // are compared.
            RunCommand(lock, Echo::None);
            SetSessionResult(nullptr);
            stored = ReadRowsAsRead(SelectCommand(serie));
            read = true;
        }
        // One deleted meanwhile is refused by its write.
        auto now = stored.find(p.PermisoModuloID);
        if (now != stored.end()) CheckRowAsReadIfStored(p.AsRead, now->second);
    }
}

// The stored rows are keyed by permission id and the written ones by module number, so each is
// looked up through its PermisoModuloID.
void RefreshPermisosAsRead(const char* serie, std::map<int, cPermisoModulo>& written)
{
    if (written.empty()) return;
    const std::map<int32_t, RowAsRead> stored = ReadRowsAsRead(SelectCommand(serie));
    for (auto& entry : written) {
        auto now = stored.find(entry.second.PermisoModuloID);
        // A permission no longer listed loses its old row, and CheckPermisosAsRead passes over a
        // permission whose AsRead is empty.
        if (now == stored.end()) entry.second.AsRead.Clear();
        else entry.second.AsRead = now->second;
    }
}

// The record takes the question before the command runs and the answer starts at 0, so no earlier
// answer survives a failure. A null serie is asked as empty text.
int CheckModuleAccess(const char* serie, int moduloID, cPermisoModulo& permiso)
{
    CopyBounded(permiso.Serie, serie ? serie : "");
    permiso.ModuloID = moduloID;
    permiso.Permiso = 0;
    try {
        RunCommand(FormatCommand("select * from fpermisomodulo('%s',%i);", serie ? serie : "", moduloID), Echo::Bare);
        // Without a row the 0 set above stands, which denies.
        if (ResultRows() > 0) permiso.Permiso = ResultInt(0, 0);
        SetSessionResult(nullptr);
    } catch (const ZelvoError&) {
        // A failed check (no connection, a refused command) denies: the answer stays 0.
    }
    return permiso.Permiso;
}

// The converted text lives until the whole call expression ends, so the pointer stays valid while
// the other overload uses it.
int CheckModuleAccess(const wxString& serie, int moduloID, cPermisoModulo& permiso)
{
    return CheckModuleAccess(ToLatin1CString(serie).c_str(), moduloID, permiso);
}
