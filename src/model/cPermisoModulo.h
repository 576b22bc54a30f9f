// Module permissions: one permission of a user, the edit buffer of the user being edited, and the permission
// check every menu command runs.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <wx/string.h>
#include "model/EntityRecord.h"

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
    // The row as ReadRow took it, which the user's save checks is still the stored one before writing it.
    RowAsRead AsRead;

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
// Inside the save of the user serie, under the user's lock (lock, taken when there is anything to compare):
// raises "modified by another user" when a stored permission of PermisosUsuario that the save writes (changed or
// deleted) is no longer the row it was read from.
void CheckPermisosAsRead(const char* serie, const std::string& lock);
// After the save's writes, before its commit: the permissions written take the rows they left.
void RefreshPermisosAsRead(const char* serie, std::map<int, cPermisoModulo>& written);
// The record the menu road hands to CheckModuleAccess: the last serie, module and answer.
extern cPermisoModulo gPermisoModulo;

// Asks the database whether the serie may use the module; fills the record and returns the answer
// (1 allows; a failed or empty answer is 0).
int CheckModuleAccess(const char* serie, int moduloID, cPermisoModulo& permiso);
int CheckModuleAccess(const wxString& serie, int moduloID, cPermisoModulo& permiso);
