// cUsuario on susuario / iusuarioc / uusuarioc / dusuario and the role functions iusuarioenpostgresc /
// uusuarioenpostgresc; next serie, folio and invoice. Every command of the user is echoed bare.
#include "model/cUsuario.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "common/Globals.h"
#include "model/EntityRecord.h"
#include "model/cPermisoModulo.h"

namespace {

const char kMasked[] = "********";

std::string RoleCommandEcho(const char* function, const cUsuario& u)
{
    return FormatCommand((std::string("select * from ") + function + "('%s', '%s', '%s', '%s');").c_str(), u.UsuarioID,
                         kMasked, gBD, gSucursal);
}

void RunRoleCommand(const char* function, const cUsuario& u)
{
    std::string command = std::string("select * from ") + function + "($1, $2, $3, $4);";
    RunPasswordCommand(command.c_str(), {u.UsuarioID, u.Password, ToLatin1CString(gBD), ToLatin1CString(gSucursal)},
                       RoleCommandEcho(function, u));
    SetSessionResult(nullptr);
}

// What a save leaves out of the row it compares: the folio and invoice counters (columns 7 and 8), which the
// user's postings raise, and the day of the last password change (column 9), which the password functions keep;
// uusuarioc writes none of them.
const std::vector<int> kNotWrittenBack = {7, 8, 9};

std::string SelectCommand(const char* serie) { return FormatCommand("SELECT * FROM susuario('%s');", serie); }

std::string UserRowCommand(const char* function, const cUsuario& u)
{
    return FormatCommand(
        (std::string("select ") + function + "('%s', %i, %i, %i, '%s', '%s', '%s', %i, %i, '%s', %i);").c_str(),
        u.Serie, u.SucursalID, u.ClienteID, u.DepartamentoID, u.Cuenta, u.UsuarioID, u.Nombre, u.Folio, u.Factura,
        u.FechaCambioPassword.TextoSQL, u.Activo ? 1 : 0);
}

} // namespace

cUsuario::cUsuario()
{
    Password[0] = '\0';
    SerieSiguiente[0] = '\0';
    FolioSiguiente[0] = '\0';
    Clear(); // dates 1900-01-01
}

cUsuario::~cUsuario()
{
    // Nothing of a typed password outlives the record.
    if (Password[0] == '\0') return;
    volatile char* p = Password;
    for (size_t i = 0; i < sizeof Password; ++i) p[i] = 0;
}

void cUsuario::Clear()
{
    Serie[0] = '\0';
    SucursalID = ClienteID = DepartamentoID = 0;
    Cuenta[0] = UsuarioID[0] = Nombre[0] = '\0';
    Folio = Factura = 0;
    FechaCambioPassword.Set(1900, 1, 1);
    Activo = 0;
    Modified = 0;
    NotFound = 0;
    AsRead.Clear();
}

void cUsuario::CopyFrom(const cUsuario& o)
{
    CopyBounded(Serie, o.Serie);
    SucursalID = o.SucursalID;
    ClienteID = o.ClienteID;
    DepartamentoID = o.DepartamentoID;
    CopyBounded(Cuenta, o.Cuenta);
    CopyBounded(UsuarioID, o.UsuarioID);
    CopyBounded(Nombre, o.Nombre);
    Folio = o.Folio;
    Factura = o.Factura;
    FechaCambioPassword.CopyFrom(o.FechaCambioPassword);
    Activo = o.Activo;
    CopyBounded(Password, o.Password);
    Modified = o.Modified;
    NotFound = o.NotFound;
    AsRead = o.AsRead;
}

void cUsuario::ReadRow(int row)
{
    ReadTextColumn(Serie, row, 0);
    SucursalID = ResultInt(row, 1);
    ClienteID = ResultInt(row, 2);
    DepartamentoID = ResultInt(row, 3);
    ReadTextColumn(Cuenta, row, 4);
    ReadTextColumn(UsuarioID, row, 5);
    ReadTextColumn(Nombre, row, 6);
    Folio = ResultInt(row, 7);
    Factura = ResultInt(row, 8);
    ReadDateColumn(FechaCambioPassword, row, 9);
    Activo = ResultFlag(row, 10) ? 1 : 0;
    Modified = 0;
    NotFound = 0;
    AsRead.Take(row, SessionResult, kNotWrittenBack);
}

void cUsuario::SetSerie(const char* serie)
{
    const char* value = serie ? serie : "";
    // The raw argument is compared, so a short serie always counts as a change.
    if (std::strcmp(value, Serie) != 0) {
        std::snprintf(Serie, sizeof Serie, "%-3.3s", value);
        Modified = 1;
    }
}

void cUsuario::SetCuenta(const char* v) { SetTextField(Cuenta, v, Modified); }
void cUsuario::SetUsuarioID(const char* v) { SetTextField(UsuarioID, v, Modified); }
void cUsuario::SetNombre(const char* v) { SetTextField(Nombre, v, Modified); }
void cUsuario::SetPassword(const char* v) { SetTextField(Password, v, Modified); }
void cUsuario::SetFechaCambioPassword(const cFecha& f) { SetDateField(FechaCambioPassword, f, Modified); }

bool cUsuario::Validate() const
{
    if (SucursalID <= 0) Raise("No se ha especificado la Sucursal");
    if (DepartamentoID <= 0) Raise("No se ha especificado el Departamento");
    if (UsuarioID[0] == '\0') Raise("No se ha especificado el UsuarioID");
    if (Cuenta[0] == '\0') Raise("No se ha especificado la cuenta");
    if (Nombre[0] == '\0') Raise("No se ha especificado el nombre del Usuario");
    if (Folio < 0) Raise("No se ha especificado el Folio");
    if (Serie[0] == '\0') Raise("No se ha especificado la Serie");
    // A stored user's password is never read back: left empty, it stays as it is.
    if (NotFound && Password[0] == '\0') Raise("No se ha especificado el Password");
    return true;
}

void cUsuario::LoadRow()
{
    RunCommand(SelectCommand(Serie), Echo::Bare);
    NotFound = ResultRows() == 0 ? 1 : 0;
    if (!NotFound) ReadRow(0);
    SetSessionResult(nullptr);
}

void cUsuario::Load()
{
    if (Serie[0] == '\0') return;
    LoadRow();
    if (NotFound) return;
    PermisosUsuario.clear();
    RunCommand(FormatCommand("SELECT * FROM spermisomodulo('%s');", Serie), Echo::Bare);
    for (int i = 0; i < ResultRows(); ++i) {
        cPermisoModulo p;
        p.ReadRow(i);
        PermisosUsuario.emplace(p.ModuloID, p);
    }
    SetSessionResult(nullptr);
    Modified = 0;
    NotFound = 0;
}

void cUsuario::LoadPermisos()
{
    PermisosUsuario.clear();
    try {
        RunCommand(FormatCommand("select * from spermisomodulo('%s') order by moduloid;", Serie), Echo::Bare);
        for (int i = 0; i < ResultRows(); ++i) {
            cPermisoModulo p;
            p.ReadRow(i);
            PermisosUsuario.emplace(p.ModuloID, p); // the first row of a module stays
        }
    } catch (const ZelvoError& e) {
        // A refused read leaves the tables empty; the reason goes to the echo.
        LogLine(e.Text());
    }
    SetSessionResult(nullptr);
    LogLine("termina de leer permisos");
}

void cUsuario::Insert()
{
    if (!Modified) return;
    Validate();
    if (Password[0] == '\0') Raise("No se ha especificado el Password"); // a new role needs one
    BeginTransaction();
    RunRoleCommand("iusuarioenpostgresc", *this);
    LogLine(std::string("UsuarioID") + UsuarioID);
    RunCommand(UserRowCommand("iusuarioc", *this), Echo::Bare);
    SetSessionResult(nullptr);
    // The map gets the written permissions only after the commit, so a failed save can simply be repeated.
    std::map<int, cPermisoModulo> written;
    for (const auto& entry : PermisosUsuario) {
        if (entry.second.Deleted) continue;
        cPermisoModulo p;
        p.CopyFrom(entry.second);
        p.NotFound = 1;
        p.SetSerie(Serie);
        p.Insert();
        written[entry.first] = p;
    }
    RunCommand(FormatCommand("select * from ipermisomoduloc('%s');", Serie), Echo::Bare);
    SetSessionResult(nullptr);
    CommitTransaction();
    for (const auto& w : written) PermisosUsuario[w.first] = w.second;
    Modified = 0;
    NotFound = 0;
}

void cUsuario::Update()
{
    if (!Modified) return;
    Validate();
    BeginTransaction();
    // Every write of a user's row and permissions is a save of the user, under its lock: the row and each
    // permission this save writes are compared before anything is sent.
    const std::string lock = SaveLockCommand("usuario", Serie);
    CheckRowAsReadIfStored(AsRead, Serie, lock, SelectCommand(Serie), kNotWrittenBack);
    CheckPermisosAsRead(Serie, lock);
    RunRoleCommand("uusuarioenpostgresc", *this);
    std::map<int, cPermisoModulo> written;
    for (const auto& entry : PermisosUsuario) {
        LogLine("Recorriendo .. " + std::to_string(entry.second.ModuloID));
        cPermisoModulo p;
        p.CopyFrom(entry.second);
        p.SetSerie(Serie);
        if (p.NotFound) {
            if (p.Deleted)
                p.Delete(); // no id yet: nothing is sent
            else
                p.Insert();
        } else if (p.Deleted) {
            p.Delete();
        } else if (p.PermisoModuloID > 0) {
            LogLine("update permiso modulo");
            p.Update();
        } else {
            p.Insert(); // not new: sends nothing
        }
        if (!p.Deleted) written[entry.first] = p;
    }
    RunCommand(UserRowCommand("uusuarioc", *this), Echo::Bare);
    SetSessionResult(nullptr);
    RowAsRead left = ReadRowAsRead(SelectCommand(Serie), kNotWrittenBack);
    RefreshPermisosAsRead(Serie, written);
    CommitTransaction();
    AsRead = left;
    for (const auto& w : written) PermisosUsuario[w.first] = w.second;
    Modified = 0;
    NotFound = 0;
}

void cUsuario::Delete()
{
    if (Serie[0] == '\0') return;
    WriteRecord(FormatCommand("SELECT * from dusuario('%s');", Serie), Echo::Bare);
}

const char* cUsuario::NextSerie()
{
    RunCommand("select fseriesiguiente();", Echo::Bare);
    CopyBounded(SerieSiguiente, ResultValue(0, 0)); // no row gives an empty text
    SetSessionResult(nullptr);
    return SerieSiguiente;
}

const char* cUsuario::NextFolio(const char* serie)
{
    FolioSiguiente[0] = '\0';
    try {
        RunCommand(FormatCommand("SELECT * FROM sfoliosiguiente('%s');", serie ? serie : ""), Echo::Bare);
        CopyBounded(FolioSiguiente, ResultValue(0, 0));
    } catch (const ZelvoError&) {
        // shown as an empty folio
    }
    SetSessionResult(nullptr);
    return FolioSiguiente;
}

int32_t cUsuario::NextFactura(const char* serie)
{
    // Only a number the database drew is returned; anything else is 0, which the posting refuses.
    int32_t factura = 0;
    try {
        RunCommand(FormatCommand("SELECT * FROM ffacturasiguiente('%s');", serie ? serie : ""), Echo::Bare);
        if (ResultRows() > 0 && ResultValue(0, 0)[0] != '\0') {
            Folio = ResultInt(0, 0);
            factura = Folio;
        }
    } catch (const ZelvoError& e) {
        LogLine(e.Text());
    }
    SetSessionResult(nullptr);
    return factura;
}

std::string FindSerieUsuario(cUsuario& usuario, const char* usuarioID)
{
    RunCommand(FormatCommand("SELECT * FROM fbuscaserie('%s');", usuarioID ? usuarioID : ""), Echo::Bare);
    if (ResultRows() > 0) CopyBounded(usuario.Serie, ResultValue(0, 0));
    SetSessionResult(nullptr);
    return usuario.Serie;
}

PGresult* RunPasswordCommand(const char* command, const std::vector<std::string>& latin1Params, const std::string& echo)
{
    LogLine(echo);
    std::vector<const char*> values;
    for (const std::string& p : latin1Params) values.push_back(p.c_str());
    PGresult* result = SessionConnection ? PQexecParams(SessionConnection, command, static_cast<int>(values.size()),
                                                        nullptr, values.data(), nullptr, nullptr, 0)
                                         : nullptr;
    SetSessionResult(result);
    CheckCommandResult(result);
    return result;
}

std::string ConnectionPassword(const char* latin1) { return std::string(FromLatin1(latin1 ? latin1 : "").utf8_str()); }

std::string ConnectionPassword(const wxString& typed) { return ConnectionPassword(ToLatin1CString(typed).c_str()); }

bool VerifyPassword(const wxString& usuarioID, const wxString& password)
{
    if (!SessionConnection) return false;
    std::string user = ToLatin1CString(usuarioID);
    std::string pass = ConnectionPassword(password);
    const char* host = PQhost(SessionConnection);
    const char* port = PQport(SessionConnection);
    const char* db = PQdb(SessionConnection);
    const char* keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", nullptr};
    const char* values[] = {host ? host : "", port ? port : "", db ? db : "", user.c_str(), pass.c_str(), "10",
                            nullptr};
    PGconn* probe = PQconnectdbParams(keys, values, 0);
    bool ok = PQstatus(probe) == CONNECTION_OK;
    PQfinish(probe);
    std::fill(pass.begin(), pass.end(), '\0');
    return ok;
}
