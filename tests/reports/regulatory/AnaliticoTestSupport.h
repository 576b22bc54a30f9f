// Test support of the federation analytic reports: the session of the loan report windows with the invariants
// after each test (reports/loans/ExchangeTestSupport.h, whose fixed history keeps only María de Lourdes Muñoz
// Ávila's loans of 2026 in the head office), the deposit fixtures, a report call's refusal and a file's lines.
#pragma once
#include "reports/loans/ExchangeTestSupport.h"
#include <string>
#include <vector>

class AnaliticoFederacionTest : public ExchangeTest
{
protected:
    // The tests compare many report calls with what they come from, one query at a time.
    void SetUp() override
    {
        KeepAdminConnection();
        ExchangeTest::SetUp();
    }
    // The fixed history with the contracts of the clients it moves out of the head office moved with them.
    void KeepFixedDeposits()
    {
        KeepFixedHistory();
        AdminExec("UPDATE contrato SET sucursalid = 2 WHERE clienteid IN (SELECT clienteid FROM cliente "
                  "WHERE sucursalid = 2);");
    }
    // The demo's deposit accounts moved only by contracts: the lines on a savings product's account that no
    // contract's movement stands behind (the opening entry's social share, the treasury's bank deposits) go to
    // the reserve fund instead, so every entry still balances.
    void DepositsOnlyFromContracts()
    {
        AdminExec(
            "UPDATE movipoliza m SET cuenta = '320101' WHERE m.cuenta IN (SELECT cuentamovimiento FROM productop) "
            "AND NOT EXISTS (SELECT 1 FROM movimientocontrato x WHERE x.polizaid = m.polizaid);");
    }
    // The rows of a call as the session reads them, or the server's message when it fails.
    static std::string Refusal(const std::string &sql)
    {
        try {
            RunCommand(sql, Echo::None);
        } catch (const ZelvoError &e) {
            SetSessionResult(nullptr);
            return e.Text();
        }
        SetSessionResult(nullptr);
        return "";
    }

public:
    // The data lines of a CSV file (the header left out), each checked to hold the fields given.
    static std::vector<std::string> DataLines(const std::string &bytes, size_t separators)
    {
        std::vector<std::string> lines = Lines(bytes);
        if (!lines.empty())
            lines.erase(lines.begin());
        for (const std::string &line : lines)
            EXPECT_EQ(Count(line, '|'), separators) << line;
        return lines;
    }
};
