// Shared set-up of the loan payment tests: the demo teller, the demo client whose loan is in arrears, loans of
// a test's own on fixed dates, the posting of what a window queued, and the invariants after each test.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "model/cTransaccion.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

// Amounts in whole cents, as the checks compute them on their own.
inline int64_t CentsOf(const std::string& amount)
{
    if (amount.empty()) return 0;
    const bool negative = amount[0] == '-';
    const std::string digits = negative ? amount.substr(1) : amount;
    const size_t dot = digits.find('.');
    int64_t whole = std::stoll(digits.substr(0, dot));
    int64_t frac = 0;
    if (dot != std::string::npos) {
        std::string f = digits.substr(dot + 1) + "00";
        frac = std::stoll(f.substr(0, 2));
    }
    return (negative ? -1 : 1) * (whole * 100 + frac);
}

// num / den rounded half-up, num >= 0.
inline int64_t HalfUp(int64_t num, int64_t den) { return (2 * num + den) / (2 * den); }

class AbonoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursalID = 1;
        gSerie = "ADM";
        cTransaccion().Clear();
    }
    void TearDown() override
    {
        if (TransactionDepth > 0) RollbackTransaction();
        cTransaccion().Clear();
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        DbTest::TearDown();
    }

    int64_t Number(const std::string& sql) const
    {
        std::string v = AdminScalar(sql);
        return v.empty() ? 0 : std::stoll(v);
    }
    int64_t Cents(const std::string& sql) const { return CentsOf(AdminScalar(sql)); }

    cFecha Today() const
    {
        std::string t = AdminScalar("SELECT to_char(current_date, 'YYYY-MM-DD')");
        return cFecha().Set(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)));
    }

    // The demo client whose individual loan has an instalment in arrears and the next one due soon.
    int32_t DemoLoan() const
    {
        return static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE estatusprestamoid IN (3, 4)"));
    }
    int32_t DemoClient() const
    {
        return static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE prestamoid = " + Id(DemoLoan())));
    }
    std::string ClientKey(int32_t client) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + Id(client));
    }
    std::string LoanNumber(int32_t loan) const
    {
        return AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + Id(loan));
    }
    static std::string Id(int64_t v) { return std::to_string(v); }

    // A loan of the test's own, individual, authorised and disbursed on fixed dates, 36 % a year, 72 % late.
    int32_t OwnLoan(int32_t client, double amount, int n, const std::string& entrega, const std::string& primer,
                    int periododias = 30)
    {
        RunCommand(FormatCommand(
                       "select iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 2, 1, 1, 1, '', %i, 36, 72, '%s', '', '%s', 1, "
                       "%i, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, '%s', 0, 4, '', '', '', '', "
                       "'CAPITAL', '', 1);",
                       client, n, entrega.c_str(), primer.c_str(), periododias, amount, entrega.c_str()),
                   Echo::None);
        int32_t loan = ResultInt(0, 0);
        SetSessionResult(nullptr);
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, %li, "
                                 "%f);",
                                 0, client, 0, 0, "ADM", entrega.c_str(), "AA", 0.0, 0.0, loan, amount),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        return loan;
    }

    // Registers what the payment windows queued, as the cash desk does, on the given date.
    void Post(const cFecha& fecha)
    {
        cTransaccion t;
        t.SetFecha(fecha);
        BeginTransaction();
        t.Post();
        CommitTransaction();
        m_transaccion = t.TransaccionID;
        t.Clear();
    }

    // "" when the refusal raised nothing, else the message.
    std::string Raised(const std::string& sql)
    {
        try {
            BeginTransaction();
            RunCommand(sql, Echo::None);
            SetSessionResult(nullptr);
            CommitTransaction();
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
        return "";
    }

    int32_t m_transaccion = 0;
};
