// The minimum catalogue window on the two-branch ledger: its layout, the call it sends, the leaves with their
// sums row, the files byte for byte, the refused periods, the highlighted rows and the drill-down to the
// ledger.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/testing.h>
#include <wx/utils.h>
#include "clients/ClienteFileSupport.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "reports/financial/BalanzaTestSupport.h"
#include "reports/financial/dlgAuxiliarGrid.h"
#include "reports/regulatory/dlgR01A0111.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

namespace {

const int kActualizar = 0, kPdf = 1, kCsv = 2;
const wxColour kMarcada(255, 255, 200);

class R01A0111Test : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildLedger();
        LoadCatalogSucursales();
        m_dir = std::make_unique<PrivateDirectory>(m_dbName);
        ClearOpenedDocuments();
        gRazonSocial = "CAJA POPULAR DE PRUEBA";
        gNombreSucursal = wxString::FromUTF8(u8"TEHUACÁN");
        SetTestClock(2026, 3, 20);
        m_leaves = std::stoi(Scalar("SELECT count(*) FROM catalogominimo h WHERE NOT EXISTS (SELECT 1 FROM "
                                    "catalogominimo k WHERE k.clavepadre = h.clave)"));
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

    static std::string Row(const ReportRowStore& rows, size_t r)
    {
        std::string line;
        for (size_t c = 0; c < rows[r].size(); ++c) line += (c ? "|" : "") + Utf8(rows[r][c]);
        return line;
    }
    static int RowOf(wxGrid* grid, const char* cuenta)
    {
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            if (grid->GetCellValue(r, 0).Trim() == cuenta) return r;
        return -1;
    }
    static void DoubleClick(wxGrid* grid, int row, int col = 0)
    {
        wxGridEvent dclick(grid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, grid, row, col);
        grid->ProcessWindowEvent(dclick);
    }

    std::unique_ptr<PrivateDirectory> m_dir;
    int m_leaves = 0;
};

} // namespace

// Opens empty on the session's branch, this year and month; the refresh lists every leaf in code order with
// its account's closing balance and the sums row, and logs nothing after the call.
TEST_F(R01A0111Test, ListsTheLeavesWithTheirBalancesAndTheSumsRow)
{
    EchoCapture echo;
    WindowPtr<dlgR01A0111> d(new dlgR01A0111(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "R01A0111 Catalogo minimo");
    EXPECT_EQ(echo.Text(), "") << "nothing is fetched until the refresh";
    EXPECT_EQ(Text(d->Sucursal()) + " " + Text(d->Ejercicio()) + "/" + Text(d->Periodo()), u8"TEHUACÁN 2026/3");
    EXPECT_EQ(d->Sucursal()->GetId(), 4);
    EXPECT_EQ(d->Ejercicio()->GetId(), 3);
    wxToolBar* tools = d->Report().ToolBar();
    for (int id : {kActualizar, kPdf, kCsv}) EXPECT_NE(tools->FindById(id), nullptr) << id;
    EXPECT_EQ(d->GetAcceleratorTable()->IsOk(), true);
    wxGrid* grid = d->Report().Grid();
    EXPECT_EQ(GridRows(grid, 3), std::vector<std::string>{});
    std::string captions;
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c)) + " " + std::to_string(grid->GetColSize(c));
    EXPECT_EQ(captions, "Cuenta 190|Nombre 400|Saldo Final 165");

    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from r01a0111(2, 2026,3);"}));
    ASSERT_EQ(grid->GetNumberRows(), m_leaves + 1);
    const ReportRowStore& rows = d->Report().Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(m_leaves) + 1);
    EXPECT_EQ(Row(rows, 0), CuentaKey("110101") + "|110201000000 CAJA GENERAL|570.00");
    const int comisiones = RowOf(grid, "420103");
    EXPECT_EQ(Utf8(grid->GetCellValue(comisiones, 2)), "-120.00");
    EXPECT_EQ(grid->GetCellTextColour(comisiones, 2), wxColour(255, 0, 0)) << "below zero in red";
    EXPECT_EQ(Row(rows, m_leaves), "|SUMAS .....|0.00");
    EXPECT_EQ(GridRows(grid, 3).back(), "|SUMAS .....|0.00");
    int wrapped = 0, vertical = 0;
    grid->GetCellAlignment(m_leaves, 1, &wrapped, &vertical);
    EXPECT_EQ(wrapped, wxALIGN_RIGHT);

    // A second refresh replaces every row: one sums row only.
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(grid->GetNumberRows(), m_leaves + 1);
    EXPECT_EQ(d->Report().Rows().size(), static_cast<size_t>(m_leaves) + 1);
}

// "<CONSOLIDADO>", 2016 and 3: the call as sent, then the server's refusal; nothing is listed or exported. Any
// invalid year or period is refused alike.
TEST_F(R01A0111Test, AnInvalidYearOrPeriodShowsTheMessageAndLeavesNoRows)
{
    WindowPtr<dlgR01A0111> d(new dlgR01A0111(nullptr));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    PickEntry(d->Sucursal(), 0);
    ASSERT_EQ(Text(d->Sucursal()), "<CONSOLIDADO>");
    struct Case
    {
        const char* ejercicio;
        const char* periodo;
        const char* call;
        const char* message;
    } cases[] = {
        {"2016", "3", "select * from r01a0111(0, 2016,3);", u8"Ejercicio inválido: 2016"},
        {"2026", "14", "select * from r01a0111(0, 2026,14);", u8"Periodo inválido: 14"},
        {"2026", "marzo", "select * from r01a0111(0, 2026,0);", u8"Periodo inválido: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        d->Ejercicio()->ChangeValue(c.ejercicio);
        d->Periodo()->ChangeValue(c.periodo);
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", c.message));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", c.call}));
        EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
        EXPECT_TRUE(d->Report().Rows().empty());
    }
    NO_DIALOG(SendCommand(d.get(), kCsv));
    EXPECT_EQ(FileBytes("r01a0111.csv"), "CUENTA|NOMBRE|SALDO FINAL\r\n") << "nothing of a failed refresh";
    EXPECT_EQ(TransactionDepth, 0);
}

// "r01a0111.csv" byte for byte; with no leaves, the header and the sums line alone.
TEST_F(R01A0111Test, TheCsvFileHoldsTheLeavesAndTheSums)
{
    WindowPtr<dlgR01A0111> d(new dlgR01A0111(nullptr));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    NO_DIALOG(SendCommand(d.get(), kCsv));
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("r01a0111.csv"));
    ExpectGoldenFile(FileBytes("r01a0111.csv"), "reports/regulatory", "r01a0111.csv");

    AdminExec("DELETE FROM catalogominimocuenta; DELETE FROM catalogominimo;");
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(GridRows(d->Report().Grid(), 3), std::vector<std::string>{"|SUMAS .....|0.00"});
    NO_DIALOG(SendCommand(d.get(), kCsv));
    EXPECT_EQ(FileBytes("r01a0111.csv"), "CUENTA|NOMBRE|SALDO FINAL\r\n|SUMAS .....|0.00\r\n");
}

// "r01a0111.pdf": the title of the refresh, the leaves, and the sums row last, in bold.
TEST_F(R01A0111Test, ThePdfPrintsTheSumsRowLastInBold)
{
    WindowPtr<dlgR01A0111> d(new dlgR01A0111(nullptr));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    NO_DIALOG(SendCommand(d.get(), kPdf));
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("r01a0111.pdf"));
    std::string text;
    for (int page = 1; page <= PdfPages("r01a0111.pdf"); ++page) text += PdfText("r01a0111.pdf", page);
    for (const char* part : {u8"CATALOGO MINIMO AL EJERCICIO 2026 PERIODO 3 - TEHUACÁN", "Saldo Final",
                             "110201000000 CAJA GENERAL", "570.00", "-120.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    const std::vector<PdfFontText> texts = PdfFontTexts("r01a0111.pdf");
    size_t sumas = texts.size(), ultimaHoja = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].text == "SUMAS .....") sumas = i;
        if (texts[i].text.rfind("720202000000", 0) == 0) ultimaHoja = i;
    }
    ASSERT_LT(sumas, texts.size());
    EXPECT_TRUE(texts[sumas].bold);
    EXPECT_GT(sumas, ultimaHoja) << "after the last leaf";
    EXPECT_FALSE(texts[ultimaHoja].bold);
}

// A balance that reads 1 as a whole number paints its row pale yellow; the next refresh paints only its own.
TEST_F(R01A0111Test, ARowWhoseBalanceReadsOneIsPaleYellow)
{
    gSucursalID = 2;
    Post("D", 2026, 3, 18, "DEUDOR DE UN PESO", {Line("160201", 1, 0), Line("110101", 0, 1)});
    gSucursalID = 1;
    WindowPtr<dlgR01A0111> d(new dlgR01A0111(nullptr));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    wxGrid* grid = d->Report().Grid();
    const int deudor = RowOf(grid, "160201"), caja = RowOf(grid, "110101");
    EXPECT_EQ(Utf8(grid->GetCellValue(deudor, 2)), "1.00");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid->GetCellBackgroundColour(deudor, c), kMarcada) << c;
    EXPECT_NE(grid->GetCellBackgroundColour(caja, 0), kMarcada);
    EXPECT_NE(grid->GetCellBackgroundColour(m_leaves, 0), kMarcada) << "never the sums row";

    d->Periodo()->ChangeValue("2");
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(Utf8(grid->GetCellValue(deudor, 2)), "0.00");
    EXPECT_NE(grid->GetCellBackgroundColour(deudor, 0), kMarcada) << "a refresh repaints its own rows only";
}

// A double click opens the ledger of the row's account for the year and period and the branch of the
// refresh; the busy cursor lasts while the ledger is built, not while it is shown.
TEST_F(R01A0111Test, ADoubleClickOpensTheLedgerOfTheRowsAccount)
{
    WindowPtr<dlgR01A0111> d(new dlgR01A0111(nullptr));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    wxGrid* grid = d->Report().Grid();
    const int caja = RowOf(grid, "110101");
    EchoCapture echo;
    std::string sumas;
    bool busy = true;
    wxTEST_DIALOG(DoubleClick(grid, caja, 2), DriveDialog<dlgAuxiliarGrid>([&](dlgAuxiliarGrid* a) {
                      wxGrid* g = a->Report().Grid();
                      sumas = Utf8(g->GetCellValue(g->GetNumberRows() - 1, 6));
                      busy = wxIsBusy();
                      return wxID_OK;
                  }));
    EXPECT_EQ(echo.Lines()[0], "Buscar auxiliar contable si la cuenta es afectable Row " + std::to_string(caja) +
                                   "   Col 2");
    EXPECT_EQ(echo.Lines()[1], CuentaKey("110101"));
    EXPECT_NE(echo.Text().find("select * from sauxiliar(2026,3,'" + CuentaKey("110101") + "',2);"), std::string::npos)
        << echo.Text();
    EXPECT_EQ(sumas, "370.00") << "March's debits of the branch's cash";
    EXPECT_FALSE(busy);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(d->GetCursor().IsOk()) << "the window keeps no cursor of its own";

    // The sums row has no account: the ledger opens empty.
    int movimientos = -1;
    wxTEST_DIALOG(DoubleClick(grid, m_leaves, 1), DriveDialog<dlgAuxiliarGrid>([&](dlgAuxiliarGrid* a) {
                      movimientos = a->Report().Grid()->GetNumberRows() - 1;
                      return wxID_OK;
                  }));
    EXPECT_EQ(movimientos, 0);

    // A period typed after the refresh is not the rows': the ledger stays the refresh's month.
    d->Periodo()->ChangeValue("4");
    echo.Clear();
    wxTEST_DIALOG(DoubleClick(grid, caja, 2), DriveDialog<dlgAuxiliarGrid>([](dlgAuxiliarGrid*) { return wxID_OK; }));
    EXPECT_NE(echo.Text().find("select * from sauxiliar(2026,3,'" + CuentaKey("110101") + "',2);"), std::string::npos)
        << echo.Text();
}
