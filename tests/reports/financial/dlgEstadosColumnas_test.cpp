// The statements in columns on the two-branch ledger: the balance sheet and income statement through a year
// and by branch, and the figures validation. Their calls, their files byte for byte, branches that stop being
// active, and refused periods.
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "reports/financial/BalanzaTestSupport.h"
#include "reports/financial/dlgBalanceGralxEjercicioGrid.h"
#include "reports/financial/dlgBalanceGralxSucursalGrid.h"
#include "reports/financial/dlgEdoResultadosEj.h"
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "reports/financial/dlgRValidacionCifras.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/testing.h>

namespace {

// Drives each columnar statement window through its toolbar commands and compares three things:
// the SQL it echoes, the rows its report holds, and the files it writes. The fixture prepares the
// ledger, the branch catalogue, an output directory and a fixed date before each case, since the
// windows depend on global state. Inside a case the order matters: filters are set first, a
// refresh then fills the rows, and the exports follow. The cases end on a refused period or year,
// which must empty what an earlier refresh loaded.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006; // numbered-id layout
// The two income statement windows answer to these ids; the balance sheets and the validation use
// the 10005 to 10007 set. Sending an id from the wrong set would not reach the intended command.
const int kActualizarS = 0, kPdfS = 1, kCsvS = 2;          // small-id layout

class EstadosColumnasTest : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested again here before the ledger is built. TearDown still runs in that case, with
        // m_dir null, which reset() accepts.
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildLedger();
        LoadCatalogSucursales();
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gNombreSucursal = wxString::FromUTF8(u8"TEHUACÁN");
        // The validation case never types a year or period: its expected 2026 and 3 come from this
        // date.
        SetTestClock(2026, 3, 20);
    }
    void TearDown() override
    {
        m_dir.reset();
        ClearOpenedDocuments();
        ResetTestClock();
        gNombreSucursal = "MATRIZ";
        CatalogoSucursales.clear();
        BalanzaTest::TearDown();
    }
    // Joins the cells with a bar between them and none at the end, so a caption followed by 13
    // empty amounts gives the caption and 13 bars.
    static std::string Row(const ReportRowStore &rows, size_t r)
    {
        std::string line;
        for (size_t c = 0; c < rows[r].size(); ++c)
            line += (c ? "|" : "") + Utf8(rows[r][c]);
        return line;
    }
    static void Tick(wxCheckBox *box, bool value) { box->SetValue(value); }

    std::unique_ptr<PrivateDirectory> m_dir;
};

} // namespace

// Thirteen calls, January's with the captions; empty amounts stay empty and negative ones are red; the files.
TEST_F(EstadosColumnasTest, BalanceSheetThroughAYear)
{
    // 2016 has periods at the head office, so every call of the year runs.
    AdminExec("INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2016); INSERT INTO periodo (sucursalid, "
              "ejercicio, periodo, fechainicial, fechafinal, abierto, serie) SELECT 1, 2016, n, f.inicial, f.final, "
              "true, 'ADM' FROM generate_series(1, 13) n, zfechasperiodo(2016, n) f");
    // Building the window loads nothing; the grid stays at zero rows until the refresh command.
    WindowPtr<dlgBalanceGralxEjercicioGrid> d(new dlgBalanceGralxEjercicioGrid(nullptr));
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    ShowChoiceText(d->Sucursal(), "<CONSOLIDADO>");
    d->Ejercicio()->ChangeValue("2016");
    Tick(d->Miles(), true);
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    std::vector<std::string> expected{"Actualizando Datos", "Llena Grid",
                                      "select * from rbalancexejercicio(0,2016,1);"};
    // January comes from the first call, so the loop starts at 2 and adds twelve more, up to the
    // closing period 13. The leading 0 is the consolidated choice and the last 1 is the ticked
    // thousands box.
    for (int p = 2; p <= 13; ++p)
        expected.push_back("select * from rbalance_sdoperiodo(0,2016," + std::to_string(p) + ",1);");
    EXPECT_EQ(echo.Lines(), expected);

    // The second branch's 2025 in units.
    ShowChoiceText(d->Sucursal(), u8"TEHUACÁN");
    d->Ejercicio()->ChangeValue("2025");
    Tick(d->Miles(), false);
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    const ReportRowStore &rows = d->Report().Rows();
    // One row for each line defined for the statement. It is an ASSERT because row 0 is read next.
    ASSERT_EQ(rows.size(), std::stoul(Scalar("SELECT count(*) FROM estadolinea WHERE estado = 'B'")));
    EXPECT_EQ(Row(rows, 0), "ACTIVO|||||||||||||") << "a heading has no amounts";
    wxGrid *grid = d->Report().Grid();
    // Column 0 holds the captions, so period p sits in column p and the closing period is column
    // 13.
    EXPECT_EQ(Utf8(grid->GetColLabelValue(13)), "CIERRE");
    NO_DIALOG(SendCommand(d.get(), kCsv));
    ExpectGoldenFile(FileBytes("balance_ejercicio.csv"), "reports/financial", "balance_ejercicio.csv");
    NO_DIALOG(SendCommand(d.get(), kPdf));
    EXPECT_NE(PdfText("balance_ejercicio.pdf").find("BALANCE x EJERCICIO 2025"), std::string::npos);

    // A period the ledger refuses: the message, and nothing left to export.
    d->Ejercicio()->ChangeValue("2019");
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", u8"Ejercicio inválido: 2019"));
    // The 2025 rows were loaded just before, so this shows the refusal clears both the store and
    // the grid instead of leaving old figures under a new year.
    EXPECT_TRUE(d->Report().Rows().empty());
    EXPECT_EQ(grid->GetNumberRows(), 0);
}

// Unlike the balance sheet, the whole year arrives in a single call. Its arguments are branch 2,
// the year, and 0 because the thousands box is left unticked.
TEST_F(EstadosColumnasTest, IncomeStatementThroughAYear)
{
    WindowPtr<dlgEdoResultadosEj> d(new dlgEdoResultadosEj(nullptr));
    ShowChoiceText(d->Sucursal(), u8"TEHUACÁN");
    d->Ejercicio()->ChangeValue("2025");
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kActualizarS));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Actualizando Datos", "Llena Grid",
                                                      "select * from redoresultados_ej(2,2025,0);"}));
    const ReportRowStore &rows = d->Report().Rows();
    ASSERT_EQ(rows.size(), std::stoul(Scalar("SELECT count(*) FROM estadolinea WHERE estado = 'R'")));
    // Periods 1 and 2 show 0.00, not an empty cell, and the 300.00 that appears in period 3 stays
    // through period 13.
    EXPECT_EQ(Row(rows, 0), "INGRESOS POR INTERESES|0.00|0.00|300.00|300.00|300.00|300.00|300.00|300.00|300.00|"
                            "300.00|300.00|300.00|300.00");
    NO_DIALOG(SendCommand(d.get(), kCsvS));
    ExpectGoldenFile(FileBytes("edoresultados_ej.csv"), "reports/financial", "edoresultados_ej.csv");
    d->Ejercicio()->ChangeValue("0");
    wxTEST_DIALOG(SendCommand(d.get(), kActualizarS), ExpectMessage("Error", u8"Ejercicio inválido: 0"));
    EXPECT_TRUE(d->Report().Rows().empty());
}

// One column an active branch, taken when the window is built; the files carry the same names.
TEST_F(EstadosColumnasTest, StatementsByBranch)
{
    // The capture has to exist before the window does, because the branch query is sent while the
    // window is being built.
    EchoCapture echo;
    WindowPtr<dlgBalanceGralxSucursalGrid> b(new dlgBalanceGralxSucursalGrid(nullptr));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"select * from ssucursal(NULL) where estatus=1;", "3"}));
    // Built after the echo check, so its own lines stay out of that comparison, and while both
    // branches are active, which fixes its columns for the steps below.
    WindowPtr<dlgEdoResultadosSuc> r(new dlgEdoResultadosSuc(nullptr));
    for (wxTextCtrl *year : {b->Ejercicio(), r->Ejercicio()})
        year->ChangeValue("2025");
    for (wxTextCtrl *period : {b->Periodo(), r->Periodo()})
        period->ChangeValue("8");
    echo.Clear();
    NO_DIALOG(SendCommand(b.get(), kActualizar));
    NO_DIALOG(SendCommand(r.get(), kActualizarS));
    // Neither call carries a branch, only year, period and the thousands flag, since the branches
    // are the columns.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Actualizando datos", "Llena Grid",
                                                      "select * from rbalancexsuc(2025,8,0);", "Actualizando datos",
                                                      "Llena Grid", "select * from redoresultados_suc(2025,8,0);"}));
    NO_DIALOG(SendCommand(b.get(), kCsv));
    ExpectGoldenFile(FileBytes("balance_sucursal.csv"), "reports/financial", "balance_sucursal.csv");
    NO_DIALOG(SendCommand(r.get(), kCsvS));
    ExpectGoldenFile(FileBytes("edoresultados_suc.csv"), "reports/financial", "edoresultados_suc.csv");

    // The second branch stops being active: its column stays, empty, and the files keep both names.
    AdminExec("UPDATE sucursal SET estatus = 0 WHERE sucursalid = 2");
    NO_DIALOG(SendCommand(r.get(), kActualizarS));
    const ReportRowStore &rows = r->Report().Rows();
    ASSERT_FALSE(rows.empty());
    for (const ReportRow &row : rows) {
        // Caption plus two branches makes three cells. The size is asserted first so that reading
        // row[2] stays within the row.
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[2], "");
    }
    EXPECT_EQ(Utf8(r->Report().Grid()->GetColLabelValue(2)), u8"TEHUACÁN");
    NO_DIALOG(SendCommand(r.get(), kCsvS));
    // The header is 19 bytes in Latin-1: three bars, 6 for MATRIZ, 8 for TEHUACÁN with its
    // accented letter as one byte, and CR LF.
    EXPECT_EQ(FileBytes("edoresultados_suc.csv").substr(0, 19), Latin1(u8"|MATRIZ|TEHUACÁN|\r\n"));
    NO_DIALOG(SendCommand(r.get(), kPdfS));
    EXPECT_NE(PdfText("edoresultados_suc.pdf").find(u8"TEHUACÁN"), std::string::npos);

    // With no branch active the windows open with the caption column alone and refresh to no rows.
    AdminExec("UPDATE sucursal SET estatus = 0");
    // New windows are needed here, because those already open keep the columns they were built
    // with.
    WindowPtr<dlgBalanceGralxSucursalGrid> none(new dlgBalanceGralxSucursalGrid(nullptr));
    WindowPtr<dlgEdoResultadosSuc> noneR(new dlgEdoResultadosSuc(nullptr));
    EXPECT_EQ(none->Report().Grid()->GetNumberCols(), 1);
    NO_DIALOG(SendCommand(none.get(), kActualizar));
    NO_DIALOG(SendCommand(noneR.get(), kActualizarS));
    EXPECT_TRUE(none->Report().Rows().empty());
    EXPECT_TRUE(noneR->Report().Rows().empty());
    NO_DIALOG(SendCommand(none.get(), kCsv));
    // With only the caption column and no rows, the file is the header alone: one bar and CR LF.
    EXPECT_EQ(FileBytes("balance_sucursal.csv"), "|\r\n");

    // A refused period leaves the store empty.
    b->Periodo()->ChangeValue("14");
    wxTEST_DIALOG(SendCommand(b.get(), kActualizar), ExpectMessage("Error", u8"Periodo inválido: 14"));
    // This window still held the rows of period 8, so an empty store proves the refused refresh
    // dropped them.
    EXPECT_TRUE(b->Report().Rows().empty());
}

TEST_F(EstadosColumnasTest, FiguresValidation)
{
    // The budget row is for branch 2, March 2026, the same branch and period the window starts
    // with, so it falls within the period being validated.
    AdminExec("INSERT INTO presupuesto (estado, orden, sucursalid, ejercicio, periodo, importe) VALUES "
              "('R', 130, 2, 2026, 3, 100.25)");
    // The global is 2 only while the window is built and goes back to 1 before the refresh. The 2
    // in the expected call therefore shows that the window took its branch at construction.
    gSucursalID = 2;
    WindowPtr<dlgRValidacionCifras> d(new dlgRValidacionCifras(nullptr));
    gSucursalID = 1;
    EXPECT_EQ(Utf8(d->GetTitle()), u8"Validación de Cifras");
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    // Here the "Actualizando datos" line comes after the call, whereas the other statements echo
    // theirs before it.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from rvalidacioncifras(2,2026,3);",
                                                      "Actualizando datos"}));
    NO_DIALOG(SendCommand(d.get(), kCsv));
    ExpectGoldenFile(FileBytes("validacioncifras.csv"), "reports/financial", "validacioncifras.csv");

    // Drops the refresh lines so that the comparison below sees only what the two picks and the id
    // reads echo.
    echo.Clear();
    PickEntry(d->Sucursal(), 0);
    EXPECT_EQ(d->SelectedBranchId(), 0);
    PickEntry(d->Sucursal(), 1);
    EXPECT_EQ(d->SelectedBranchId(), 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Sucursal", "Sucursal 1"}));

    d->Periodo()->ChangeValue("14");
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", u8"Periodo inválido: 14"));
    EXPECT_TRUE(d->Report().Rows().empty());
}
