// Test support of the cash desk reports: the folio windows' fixture day (cashdesk/FolioTestSupport.h: a
// disbursement, deposits and a withdrawal, a loan payment with interest and VAT, a deposit whose folio is
// cancelled, every cash line counted) with a cheque deposit added, posted through cTransaccion::Post; the
// login branch in the catalogue; the reports' functions called on the session; stand-ins ahead of the search
// path.
#pragma once
#include <cmath>
#include <string>
#include <vector>
#include "cashdesk/FolioTestSupport.h"
#include "model/Catalogs.h"
#include "reports/portfolio/ConsultaTestSupport.h"

class CajaReportTest : public FolioTest
{
public:
    static long long Cents(const std::string& amount) { return amount.empty() ? 0 : std::llround(std::stod(amount) * 100); }
    static long long Cents(const wxString& shown) { return std::llround(ParseAmount(shown).Valor * 100); }

protected:
    void SetUp() override
    {
        FolioTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSerie = "ADM";
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
        gNombreSucursal = FromLatin1(AdminScalar("SELECT nombre FROM sucursal WHERE sucursalid = 1"));
        LoadCatalogSucursales();
    }

    // The fixture day, 15/06/2026: folios 4201 (disbursement), 4202 (two deposits and a withdrawal), 4203 (loan
    // payment), 4204 (deposit, cancelled) and 4205 (a deposit by cheque, its number, account and bank counted).
    void PostFixtureDay()
    {
        NumberFixtureMonthEntriesFrom1001();
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(PostTheDay());
        AddDeposit(cuenta, "AA", 1500);
        AddCount(16, 1500, 1);
        cTabulacion& cheque = PendingTabulation.rbegin()->second;
        CopyBounded(cheque.Texto1, "0004711");
        CopyBounded(cheque.Texto2, "65501234567");
        CopyBounded(cheque.Texto3, "BANCO O'HIGGINS");
        Post(0); // a cheque: no cash, so no cash-deposit tax
    }

    // A stand-in for a report function, for the session only, ahead of the search path (UTF-8 source text).
    void Stub(const std::string& createFunction)
    {
        if (!m_stubs) {
            AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
            RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
            SetSessionResult(nullptr);
            m_stubs = true;
        }
        AdminExec(Latin1(("CREATE OR REPLACE FUNCTION zt_stub." + createFunction).c_str()));
    }

    static void ExpectReportGolden(const std::string& actual, const std::string& name)
    {
        ExpectGoldenFile(actual, "reports/cash", name);
    }

private:
    bool m_stubs = false;
};
