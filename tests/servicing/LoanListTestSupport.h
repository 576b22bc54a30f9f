// Test support of the loan lists and the loan change log: a logged-in frame on the demo data (so permissions
// are granted per test: both lists, renewal and restructuring), stand-in functions ahead of the search path, a
// private working directory, the real pdftk again after each test, the demo loans by client, and the
// invariants after each test.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "clients/ClientesTestSupport.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/report/ReportTestSupport.h"
#include "shell/FrameFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

class LoanListTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeFrame();
        ASSERT_EQ(SessionConnected, 1);
        Grant({501, 510, 511, 512});
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
    }
    void TearDown() override
    {
        SetRunExternalProgramHook(nullptr);
        if (TransactionDepth > 0) RollbackTransaction();
        m_dir.reset();
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectContractBalancesConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        FrameTest::TearDown();
    }

    int64_t Number(const std::string& sql) const
    {
        const std::string v = AdminScalar(sql);
        return v.empty() ? 0 : std::stoll(v);
    }
    static std::string Id(int64_t v) { return std::to_string(v); }

    // The demo loan of a client (the lowest id).
    int32_t LoanOf(int32_t client) const
    {
        return static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE clienteid = " + Id(client)));
    }
    std::string LoanField(int32_t loan, const std::string& expression) const
    {
        return AdminScalar("SELECT " + expression + " FROM prestamo WHERE prestamoid = " + Id(loan));
    }
    // The year and month of the demo's install day, as the list opens on them.
    static cFecha Today()
    {
        cFecha today;
        today.Today();
        return today;
    }

    std::unique_ptr<PrivateDirectory> m_dir;
};
