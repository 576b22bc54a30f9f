// Module permissions: one permission of a user, the edit buffer of the user being edited, and the permission
// check every menu command runs.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <wx/string.h>

class cPermisoModulo
{
public:
    int32_t PermisoModuloID;
    char Serie[4];
    int32_t ModuloID;
    int32_t Permiso; // 1 = allowed
    unsigned char Modified;
    unsigned char NotFound;
    unsigned char Deleted;

    cPermisoModulo();
    void Clear();
    void ReadRow(int row);
    void CopyFrom(const cPermisoModulo& other);
    void SetSerie(const char* serie); // stored as given, without blank-filling
    void Insert();
    void Update();
    void Delete();
};

// The permissions of the one user being edited, keyed by module number.
extern std::map<int, cPermisoModulo> PermisosUsuario;
// The record the menu road hands to CheckModuleAccess: the last serie, module and answer.
extern cPermisoModulo gPermisoModulo;

// Asks the database whether the serie may use the module; fills the record and returns the answer
// (1 allows; a failed or empty answer is 0).
int CheckModuleAccess(const char* serie, int moduloID, cPermisoModulo& permiso);
int CheckModuleAccess(const wxString& serie, int moduloID, cPermisoModulo& permiso);
