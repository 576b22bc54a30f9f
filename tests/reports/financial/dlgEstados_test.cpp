// The balance sheet and income statement windows on the two-branch ledger: the PDF drawn from the statement's
// markup shows every line and total, the ".xls" holds the markup as it came, and broken markup, an invalid
// period or a failed call write and open nothing.
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ReportFilters.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "reports/financial/BalanzaTestSupport.h"
#include "reports/financial/dlgBalanceGeneralGrid.h"
#include "reports/financial/dlgEdoResultadosGrid.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/testing.h>

namespace {

// What differs between the two windows, so each case runs on both.
struct Statement
{
    const char *function;
    const char *estado;
    const char *pdf;
    const char *xls;
    int pdfTool, csvTool;
    std::function<wxDialog *()> make;
    std::function<wxOwnerDrawnComboBox *(wxDialog *)> branch;
    std::function<wxTextCtrl *(wxDialog *)> year, period;
    std::function<wxCheckBox *(wxDialog *)> thousands;
};

template <class D> Statement Describe(const char *function, const char *estado, const char *pdf, const char *xls)
{
    return {function,
            estado,
            pdf,
            xls,
            D::kPdf,
            D::kCsv,
            [] { return new D(nullptr); },
            [](wxDialog *d) { return static_cast<D *>(d)->BranchChoice(); },
            [](wxDialog *d) { return static_cast<D *>(d)->Ejercicio(); },
            [](wxDialog *d) { return static_cast<D *>(d)->Periodo(); },
            [](wxDialog *d) { return static_cast<D *>(d)->Miles(); }};
}

const std::vector<Statement> &Statements()
{
    static const std::vector<Statement> all = {
        Describe<dlgBalanceGeneralGrid>("fbalancegeneralxml", "B", "balancegeneral.pdf", "balancegeneral.xls"),
        Describe<dlgEdoResultadosGrid>("festadoderesultadosxml", "R", "estadoderesultados.pdf",
                                       "estadoresultados.xls")};
    return all;
}

class EstadosWindowTest : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildLedger();
        LoadCatalogSucursales();
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gNombreSucursal = "MATRIZ";
        // Stand-in functions of a test go into a schema of their own ahead of the search path.
        AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;");
        RunCommand("SET search_path TO zt_stub, public;", Echo::None);
        SetSessionResult(nullptr);
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        CatalogoSucursales.clear();
        BalanzaTest::TearDown();
    }
    // A stand-in for the statement function returning these rows of text.
    void Stub(const Statement &s, const std::string &body)
    {
        AdminExec(std::string("CREATE FUNCTION zt_stub.") + s.function +
                  "(integer, integer, integer, integer) RETURNS SETOF text LANGUAGE sql AS $$ " + body + " $$;");
    }
    static void Filters(const Statement &s, wxDialog *d, int branchEntry, const char *year, const char *period,
                        bool thousands)
    {
        s.branch(d)->SetSelection(branchEntry);
        s.year(d)->ChangeValue(year);
        s.period(d)->ChangeValue(period);
        s.thousands(d)->SetValue(thousands);
    }

    std::unique_ptr<PrivateDirectory> m_dir;
};

} // namespace

TEST_F(EstadosWindowTest, OpenWithTheFiltersAndEchoTheCall)
{
    for (const Statement &s : Statements()) {
        WindowPtr<wxDialog> d(s.make());
        EXPECT_EQ(Utf8(s.branch(d.get())->GetValue()), "MATRIZ");
        EXPECT_EQ(s.year(d.get())->GetValue(), CurrentYearText());
        EXPECT_FALSE(s.thousands(d.get())->GetValue());
        // "<CONSOLIDADO>", 2016, 3 in thousands: the call as sent, then the ledger's refusal of the year.
        Filters(s, d.get(), 0, "2016", "3", true);
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(d.get(), s.pdfTool), ExpectMessage("Error", u8"Ejercicio inválido: 2016"));
        EXPECT_EQ(echo.Lines(),
                  std::vector<std::string>{std::string("SELECT * FROM ") + s.function + "(0, 2016, 3, 1);"});
        EXPECT_FALSE(wxFileExists(s.pdf));
        EXPECT_TRUE(OpenedDocuments().empty());
    }
}

// Every caption of the statement and its totals, accents intact, in the PDF; the ".xls" is the markup itself,
// an HTML table a spreadsheet program opens, on one line ended by CR LF.
TEST_F(EstadosWindowTest, ThePdfShowsEveryLineAndTheXlsHoldsTheMarkup)
{
    for (const Statement &s : Statements()) {
        ClearOpenedDocuments();
        WindowPtr<wxDialog> d(s.make());
        Filters(s, d.get(), 0, "2025", "13", false);
        NO_DIALOG(SendCommand(d.get(), s.pdfTool));
        ASSERT_EQ(OpenedDocuments().size(), 1u);
        EXPECT_TRUE(OpenedDocuments().back().EndsWith(s.pdf));
        const std::string text = PdfText(s.pdf);
        for (const auto &row : AdminRows(std::string("SELECT l.concepto, coalesce(zimporteestado(l.importe, 0), '') "
                                                     "FROM zestadolineas('") +
                                         s.estado + "', 0, 2025, 13, 0) l ORDER BY orden")) {
            EXPECT_NE(text.find(Utf8(FromLatin1(row[0]))), std::string::npos) << row[0];
            if (!row[1].empty()) {
                EXPECT_NE(text.find(row[1]), std::string::npos) << row[0] << " " << row[1];
            }
        }
        EXPECT_NE(text.find("CONSOLIDADO"), std::string::npos);
        EXPECT_NE(text.find("850.00"), std::string::npos) << "the year's result";

        NO_DIALOG(SendCommand(d.get(), s.csvTool));
        const std::string bytes = FileBytes(s.xls);
        RunCommand(std::string("SELECT * FROM ") + s.function + "(0, 2025, 13, 0);", Echo::None);
        const std::string markup = ResultValue(0, 0);
        SetSessionResult(nullptr);
        EXPECT_EQ(bytes, markup + "\r\n");
        EXPECT_EQ(bytes.rfind("<p align=\"center\">", 0), 0u);
        EXPECT_NE(bytes.find("<table border=\"0\" cellpadding=\"1\"><colgroup>"), std::string::npos);
        EXPECT_NE(bytes.find(Latin1(u8"CARTERA DE CRÉDITO VIGENTE")) == std::string::npos,
                  std::string(s.estado) == "B");
        EXPECT_TRUE(OpenedDocuments().back().EndsWith(s.xls));
    }
}

// The ".xls" takes row 0, column 0 as it comes: inner line ends kept, CR LF after it, 0 bytes without a row.
TEST_F(EstadosWindowTest, TheXlsIsRowZeroAsItComes)
{
    for (const Statement &s : Statements()) {
        WindowPtr<wxDialog> d(s.make());
        Stub(s, "SELECT E'A\\nB' UNION ALL SELECT 'C'");
        NO_DIALOG(SendCommand(d.get(), s.csvTool));
        EXPECT_EQ(FileBytes(s.xls), std::string("A\nB\r\n"));
        AdminExec(std::string("DROP FUNCTION zt_stub.") + s.function + ";");
        Stub(s, "SELECT 'x' WHERE false");
        NO_DIALOG(SendCommand(d.get(), s.csvTool));
        EXPECT_TRUE(wxFileExists(s.xls));
        EXPECT_EQ(FileBytes(s.xls), "");
        EXPECT_EQ(OpenedDocuments().size(), 2u);
        ClearOpenedDocuments();
        AdminExec(std::string("DROP FUNCTION zt_stub.") + s.function + ";");
    }
}

// Markup that does not parse, a period the ledger refuses, a call that fails: the message, and no file written
// or opened (an earlier file is gone too, so it is never taken for the new one).
TEST_F(EstadosWindowTest, BadMarkupOrAnInvalidPeriodWriteAndOpenNothing)
{
    for (const Statement &s : Statements()) {
        WindowPtr<wxDialog> d(s.make());
        Filters(s, d.get(), 1, "2026", "14", false);
        for (int tool : {s.pdfTool, s.csvTool}) {
            wxTEST_DIALOG(SendCommand(d.get(), tool), ExpectMessage("Error", u8"Periodo inválido: 14"));
        }
        EXPECT_FALSE(wxFileExists(s.pdf));
        EXPECT_FALSE(wxFileExists(s.xls));
        EXPECT_TRUE(OpenedDocuments().empty());

        Stub(s, "SELECT '<p>sin cerrar <b>negritas</p>'");
        wxTEST_DIALOG(SendCommand(d.get(), s.pdfTool), ExpectMessage("Error", kFormError));
        EXPECT_FALSE(wxFileExists(s.pdf));
        AdminExec(std::string("DROP FUNCTION zt_stub.") + s.function + ";");
        Stub(s, "SELECT 1 / 0 || ''");
        wxTEST_DIALOG(SendCommand(d.get(), s.csvTool), ExpectMessage("Error", "division by zero"));
        EXPECT_FALSE(wxFileExists(s.xls));
        EXPECT_TRUE(OpenedDocuments().empty());
        AdminExec(std::string("DROP FUNCTION zt_stub.") + s.function + ";");
    }
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(EstadosWindowTest, TheBalanceSheetLogsTheBranchPosition)
{
    WindowPtr<dlgBalanceGeneralGrid> d(new dlgBalanceGeneralGrid(nullptr));
    EchoCapture echo;
    PickEntry(d->BranchChoice(), 2);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"SucursalID === 2"});
    EXPECT_EQ(Utf8(d->GetTitle()), "Balance General");
    WindowPtr<dlgEdoResultadosGrid> r(new dlgEdoResultadosGrid(nullptr));
    EXPECT_EQ(Utf8(r->GetTitle()), "Estado de Resultados");
    EXPECT_NE(r->ToolBar()->FindById(dlgEdoResultadosGrid::kPdf), nullptr);
    EXPECT_NE(r->ToolBar()->FindById(dlgEdoResultadosGrid::kCsv), nullptr);
}
