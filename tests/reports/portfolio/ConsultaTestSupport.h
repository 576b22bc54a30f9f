// Test support of the balance enquiry and its enquiry windows: the session as the program's login leaves it
// (the demo branch, day-first dates), a working directory of the test's own, stand-in functions in a schema
// ahead of the search path, the demo client of the enquiry and the invariants after each test.
#pragma once
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/dlgBusqueda.h"
#include <wx/grid.h>
#include "common/report/ReportTestSupport.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

// The rows of a command run on the session (the login role), as the Latin-1 texts it returns.
inline std::vector<Strings> Rows(const std::string& sql)
{
    RunCommand(sql, Echo::None);
    std::vector<Strings> rows;
    for (int r = 0; r < ResultRows(); ++r) {
        Strings row;
        for (int c = 0; c < ResultColumns(); ++c) row.push_back(ResultValue(r, c));
        rows.push_back(row);
    }
    SetSessionResult(nullptr);
    return rows;
}

// A grid row's texts (UTF-8), a cell's horizontal alignment, and a click on a cell of a row as the mouse sends it.
inline Strings GridRow(const wxGrid* grid, int row)
{
    Strings out;
    for (int c = 0; c < grid->GetNumberCols(); ++c) out.push_back(Utf8(grid->GetCellValue(row, c)));
    return out;
}
inline int HorizontalAlignment(wxGrid* grid, int row, int col)
{
    int h = 0, v = 0;
    grid->GetCellAlignment(row, col, &h, &v);
    return h;
}

class ConsultaTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The login sets day-first dates on its connection; so does this session.
        const std::vector<std::string> settings = {"SET search_path TO zt_stub, public, \"MATRIZ\";",
                                                   "SET DateStyle = 'ISO, DMY';"};
        SetSessionSettings(settings);
        for (const std::string& s : settings) RunCommand(s, Echo::None);
        SetSessionResult(nullptr);
        gSucursalID = 1;
        gSerie = "ADM";
        gHomoclave = "MTZ";
    }
    void TearDown() override
    {
        ResetTestClock();
        if (TransactionDepth > 0) RollbackTransaction();
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectContractBalancesConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        ReportTest::TearDown();
    }

    std::string Clave(int32_t cliente) const
    {
        return AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " + std::to_string(cliente));
    }
    // Francesca D'Angelo: two notices in force, a loan in arrears, a loan of twelve instalments in force, and
    // savings and social share accounts with movements.
    static int32_t DemoClient() { return 10; }
    // A client of the demo with a key and no loan in force (whichever the demo leaves so).
    int32_t ClientWithoutLoansInForce() const
    {
        return std::stoi(AdminScalar("SELECT min(c.clienteid) FROM cliente c WHERE c.clienteid > 1 AND btrim(c.clave) "
                                     "<> '' AND NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = c.clienteid "
                                     "AND p.estatusprestamoid IN (3, 4))"));
    }
    int32_t LoanWithInstalments(int32_t cliente, int n) const
    {
        return std::stoi(AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE clienteid = " +
                                     std::to_string(cliente) + " AND noamortizaciones = " + std::to_string(n)));
    }
    // The notices in force of a client, in the order the windows show them (UTF-8).
    static Strings NoticesOf(int32_t cliente)
    {
        RunCommand(FormatCommand("select texto from ftablon(%li) where vigente='VIGENTE';", static_cast<long>(cliente)),
                   Echo::None);
        Strings texts;
        for (int r = 0; r < ResultRows(); ++r) texts.push_back(Utf8(ResultString(r, 0)));
        SetSessionResult(nullptr);
        return texts;
    }
    // Replaces a function, for the session only, by a stand-in ahead of the search path (UTF-8 source text).
    void Stub(const std::string& createFunction) const
    {
        AdminExec(Latin1(("CREATE FUNCTION zt_stub." + createFunction).c_str()));
    }
};

// The client search closed without a choice, or answered with a key (and the row's group name) as a double
// click on a row leaves them.
class AnswerSearch : public wxExpectModalBase<dlgBusqueda, AnswerSearch>
{
public:
    explicit AnswerSearch(std::string utf8Key = std::string(), std::string utf8Group = std::string())
        : m_key(std::move(utf8Key)), m_group(std::move(utf8Group))
    {
    }

protected:
    int OnInvoked(dlgBusqueda*) const override
    {
        if (m_key.empty()) return wxID_CANCEL;
        gClaveCliente = wxString::FromUTF8(m_key.c_str());
        gGrupoCliente = wxString::FromUTF8(m_group.c_str());
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the client search"; }

private:
    std::string m_key;
    std::string m_group;
};
