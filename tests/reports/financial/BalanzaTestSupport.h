// The ledger of the trial balance tests: the demo's 2026 of the head office plus a second branch, both with a
// 2025 closed by its period-13 entry, a 2026 of their own and one cancelled entry.
#pragma once
#include <string>
#include <vector>
#include "common/Session.h"
#include "common/ZelvoError.h"
#include "model/LedgerFixture.h"
#include "support/SecondBranch.h"

class BalanzaTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Day-first dates inside the casts, as the login sets the session up.
        RunCommand("SET DateStyle = 'ISO, DMY';", Echo::None);
        SetSessionResult(nullptr);
    }

    // The two branches and two years: 2025's periods opened in both branches as the periods window opens them,
    // entries in both, periods 1 to 12 closed and the year closed into 320401 (one closing entry a branch in
    // period 13); then 2026 entries in both, one of them cancelled (the "RENTA CANCELADA" of April in the second
    // branch, 999.00). Returns the cancelled entry's id. With cierra false 2025 is left open, as it stands in
    // the first weeks of 2026, before its periods can be closed.
    int BuildLedger(bool cierra = true)
    {
        AddSecondBranch(m_dbName);
        Run("SELECT pabreperiodo(s, 2025, n, 'ADM') FROM generate_series(1, 2) s, generate_series(1, 12) n;");
        Post("D", 2025, 2, 14, "INTERESES DE FEBRERO", {Line("110101", 400, 0), Line("410101", 0, 400)});
        Post("D", 2025, 6, 16, "COMISIONES DE JUNIO", {Line("110101", 600, 0), Line("420101", 0, 600)});
        Post("E", 2025, 4, 15, "SUELDOS DE ABRIL", {Line("540101", 350, 0), Line("110101", 0, 350)});
        Post("D", 2025, 9, 30, "MOBILIARIO", {Line("170101", 1200, 0), Line("110201", 0, 1200)});
        gSucursalID = 2;
        Post("D", 2025, 3, 14, "INTERESES TEHUACAN", {Line("110101", 300, 0), Line("410102", 0, 300)});
        Post("D", 2025, 8, 14, "COMISIONES BANCARIAS", {Line("530101", 100, 0), Line("110101", 0, 100)});
        gSucursalID = 1;
        if (cierra) CierraEjercicio("320401");

        Post("D", 2026, 3, 13, "RENTA DE MARZO", {Line("540103", 500, 0), Line("110101", 0, 500)});
        Post("D", 2026, 3, 5, "INTERES BANCARIO", {Line("110201", 75.5, 0), Line("410202", 0, 75.5)});
        gSucursalID = 2;
        Post("D", 2026, 3, 20, "COMISIONES TEHUACAN", {Line("110101", 120, 0), Line("420103", 0, 120)});
        Post("D", 2026, 4, 2, "SUELDOS TEHUACAN", {Line("540101", 90, 0), Line("110101", 0, 90)});
        const cPoliza cancelada =
            Post("D", 2026, 4, 10, "RENTA CANCELADA", {Line("540103", 999, 0), Line("110101", 0, 999)});
        gSucursalID = 1;
        Run("SELECT pcancelapoliza(" + std::to_string(cancelada.PolizaID) + ", 'ADM');");
        return static_cast<int>(cancelada.PolizaID);
    }

    // Closes 2025's periods 1 to 12 in both branches and then the year into the given capital account.
    static void CierraEjercicio(const std::string& cuenta)
    {
        Run("SELECT pcierraperiodo(s, 2025, n, 'ADM') FROM generate_series(1, 2) s, generate_series(1, 12) n;");
        Run("SELECT pcierraejercicio('" + cuenta + "', 'ADM', 2025);");
    }

    // Runs a command on the session in its own transaction, as a window's save does.
    static void Run(const std::string& sql)
    {
        BeginTransaction();
        RunCommand(sql, Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }

    // The message a command is refused with on the session ("" when it runs).
    static std::string Refusal(const std::string& sql)
    {
        try {
            RunCommand(sql, Echo::None);
            SetSessionResult(nullptr);
            return "";
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
    }
};
