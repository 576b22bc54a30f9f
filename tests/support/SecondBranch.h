// A second branch in a test's database, beside the demo's head office (the demo itself keeps one branch):
// its key and schema, a teller with a cash account, its fiscal years open from 2026 to the year after today
// (as the demo's), one journal entry of its own, and an applicant of its own. Tests of rules between
// branches build on it; extend it here rather than beside it.
#pragma once
#include <cstdint>
#include <string>

struct SecondBranch
{
    static constexpr int32_t SucursalID = 2;
    static constexpr const char* Clave = "TEHUACAN";
    static constexpr const char* Nombre = "TEHUAC\xC1N"; // Latin-1, as stored
    static constexpr const char* Serie = "TH1";         // the teller
    static constexpr const char* CuentaCaja = "110101";  // the teller's cash account
    // Its journal entry: 'D' 1 of March 2026, 250.00 from the cash account against social share.
    static constexpr const char* ConceptoPoliza = "APERTURA DE CAJA TEHUACAN";
    // Its applicant, a homonym of the head office's MARÍA (GUADALUPE) HERNÁNDEZ LÓPEZ, written without accents.
    static constexpr const char* Homonimo = "HERNANDEZ LOPEZ MARIA DEL CARMEN";
};

// Adds the branch to the test database (as the superuser; safe to call twice) and returns the id of its
// journal entry.
int32_t AddSecondBranch(const std::string& dbName);

// A further bare branch, for tests that need more than two: its row (key and Latin-1 name in capitals), its
// schema, and the same years open with every period; no teller and no entry. Safe to call twice.
void AddBranch(const std::string& dbName, int32_t sucursalId, const std::string& clave, const std::string& nombre);
