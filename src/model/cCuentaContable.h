// cCuentaContable: one account of the chart of accounts; CatalogoCuentas: the chart keyed by code.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "model/EntityRecord.h"

class cCuentaContable
{
public:
    char Cuenta[41];
    char AcumulaA[41];
    char Nombre[121];
    int32_t Rubro;      // 0 Activo ... 6 Complementarias; -1 unset
    int32_t Naturaleza; // 0 Deudora, 1 Acredora; -1 unset
    int32_t Tipo;       // 0 Acumulable, 1 Afectable; -1 unset
    int32_t Dato6;
    int32_t Dato7;
    std::string DatoTexto; // one character, from the character code of column 8; never sent
    int32_t CtaMayor;
    unsigned char Modified;
    unsigned char NotFound;
    // The row as ReadRow took it, which Update checks is still the stored one; a save that went through keeps
    // the row it left. Copied with the record.
    RowAsRead AsRead;

    cCuentaContable();
    cCuentaContable(const cCuentaContable& other);
    cCuentaContable& operator=(const cCuentaContable& other);
    ~cCuentaContable();

    void Clear();
    void CopyFrom(const cCuentaContable& other);
    void ReadRow(int row);
    void SetCuenta(const char* cuenta);
    void SetAcumula(const char* acumulaA);
    void SetNombre(const char* nombre);
    bool Validate() const;
    void Load();
    void Insert();
    void Update();
    void Delete();
};

// The chart of accounts, keyed by the code as the database returns it (blank-padded to 40 characters).
// A lookup never inserts: use find.
extern std::map<std::string, cCuentaContable> CatalogoCuentas;

// The key form of an account code in CatalogoCuentas: "%-40.40s".
std::string CuentaKey(const char* cuenta);
