// TEMPORARY stand-ins for the login, the permission check and the catalogue cache, so the main frame runs
// before those pieces are joined to it. This file is deleted when they are.
#include <cstdlib>
#include <string>
#include <libpq-fe.h>
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Result.h"
#include "common/Text.h"
#include "shell/ShellServices.h"

// Opens the libpq session from the connection globals and answers whether the user may use a
// module. RunLogin takes the password from the environment and hands it to LoginWithPassword,
// which must connect before CheckModuleAccess has a session to query. The last permission answer
// is left in the record the caller passes.
class cPermisoModulo
{
public:
    char Serie[4] = "";
    int ModuloID = 0;
    int Permiso = 0;
};

cPermisoModulo gPermisoModulo;

// Asks fpermisomodulo when the database has it; a database without it allows everything.
int CheckModuleAccess(const std::string& serie, int module, cPermisoModulo& permiso)
{
    CopyBounded(permiso.Serie, serie);
    permiso.ModuloID = module;
    // Refusal is the starting value: no rows, or an error other than the one below, leaves 0.
    permiso.Permiso = 0;
    try {
        RunCommand(FormatCommand("select * from fpermisomodulo('%s',%i);", serie, module), Echo::Bare);
        if (ResultRows() > 0) permiso.Permiso = ResultInt(0, 0);
    } catch (const ZelvoError& e) {
        // SQLSTATE 42883 is PostgreSQL's undefined function, which here means the database has no
        // permission check.
        if (e.SqlState() == "42883") permiso.Permiso = 1;
    }
    SetSessionResult(nullptr);
    return permiso.Permiso;
}

bool LoginWithPassword(const wxString& password)
{
    CloseSession();
    auto arg = [](const wxString& v) { return std::string(v.utf8_str()); };
    std::string host = arg(gServidor), port = arg(gPuerto), db = arg(gBD), user = arg(gUsuario), pass = arg(password);
    // A null host or port makes libpq use its own defaults. The named strings keep the c_str
    // pointers valid during the call.
    SessionConnection = PQsetdbLogin(host.empty() ? nullptr : host.c_str(), port.empty() ? nullptr : port.c_str(),
                                     nullptr, nullptr, db.c_str(), user.c_str(), pass.c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        // Logged before closing, since the message text belongs to the connection.
        LogLine(std::string("Conexion fallida: ") + PQerrorMessage(SessionConnection));
        CloseSession();
        return false;
    }
    // Set before quoting, because PQescapeIdentifier reads the name in the connection's encoding
    // and schema holds Latin-1 bytes.
    PQsetClientEncoding(SessionConnection, "LATIN1");
    std::string schema = ToLatin1CString(gSucursal);
    char* quoted = PQescapeIdentifier(SessionConnection, schema.c_str(), schema.size());
    try {
        RunCommand("SET DateStyle TO 'ISO, DMY';", Echo::None);
        RunCommand(std::string("SET search_path TO public, ") + (quoted ? quoted : "public") + ";", Echo::Query);
    } catch (const ZelvoError& e) {
        LogLine(e.Text());
    }
    // libpq allocated the quoted name, so PQfreemem releases it, after either outcome of the
    // commands.
    if (quoted) PQfreemem(quoted);
    SetSessionResult(nullptr);
    SessionConnected = 1;
    return true;
}

bool RunLogin(TopFrame*)
{
    const char* password = std::getenv("ZELVO_PASSWORD");
    return LoginWithPassword(wxString::FromUTF8(password ? password : ""));
}

void LoadCatalogs() {}
