// cUsuario: a user of the system (its key, the serie; its database login role; its counters), the search of a
// serie by login name, and the few commands that carry a password.
#pragma once
#include <cstdint>
#include <libpq-fe.h>
#include <string>
#include <vector>
#include <wx/string.h>
#include "common/cFecha.h"
#include "model/EntityRecord.h"

class cUsuario
{
public:
    char Serie[4];
    int32_t SucursalID;
    int32_t ClienteID; // 0 = none
    int32_t DepartamentoID;
    char Cuenta[41];
    char UsuarioID[21]; // the database login name
    char Nombre[82];
    int32_t Folio;
    int32_t Factura;
    cFecha FechaCambioPassword;
    unsigned char Activo;
    char Password[36]; // only ever sent to the role functions, as a parameter; empty on a stored user keeps it
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one (with each permission it writes);
    // a save that went through keeps the row it left. Copied with the record.
    RowAsRead AsRead;
    char SerieSiguiente[4];
    char FolioSiguiente[13];

    cUsuario();
    ~cUsuario();
    void Clear();
    void CopyFrom(const cUsuario& other);
    void ReadRow(int row);
    void SetSerie(const char* serie); // "%-3.3s"
    void SetCuenta(const char* cuenta);
    void SetUsuarioID(const char* usuarioID);
    void SetNombre(const char* nombre);
    void SetPassword(const char* password);
    void SetFechaCambioPassword(const cFecha& fecha);
    bool Validate() const;
    // The user's row alone, as Load reads it (NotFound when there is none).
    void LoadRow();
    void Load();
    void LoadPermisos();
    void Insert();
    void Update();
    void Delete();
    const char* NextSerie();
    const char* NextFolio(const char* serie);
    int32_t NextFactura(const char* serie);
};

// Puts the serie of a login name into the record (unchanged when the name has no user) and returns it.
std::string FindSerieUsuario(cUsuario& usuario, const char* usuarioID);

// Sends a command that carries a password: its texts travel as parameters, and the echo is the caller's
// text (with the password masked). Stores the result as the session result; an error status raises.
PGresult* RunPasswordCommand(const char* command, const std::vector<std::string>& latin1Params,
                             const std::string& echo);

// The password bytes the connection must present: the text as the program stores it (Latin-1, '?' for
// anything else), in the UTF-8 the server keeps role passwords in.
std::string ConnectionPassword(const wxString& typed);
std::string ConnectionPassword(const char* latin1);

// True when the login name and password open a connection to the session's server and database. Used to
// check a user's current password; the short connection is closed at once.
bool VerifyPassword(const wxString& usuarioID, const wxString& password);
