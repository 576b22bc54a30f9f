// The trial balance, the account balances and the account ledger windows on the two-branch ledger: the rows,
// the sums and the signature block, the files byte for byte, the date mode, the refused periods, and the
// drill-down from an account to its ledger and from a movement to its journal entry.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "accounting/dlgPoliza.h"
#include "clients/ClienteFileSupport.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/cImporte.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "reports/financial/LedgerWindowTestSupport.h"
#include "reports/financial/dlgAuxiliarGrid.h"
#include "reports/financial/dlgBalanzaGrid.h"
#include "reports/financial/dlgSaldoCtasGrid.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;

class BalanzaWindowTest : public LedgerWindowTest
{
protected:
    void SetUp() override
    {
        LedgerWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AdminExec(Latin1(u8"UPDATE sucursal SET gerente = 'ÁNGEL RUIZ PÉREZ   ', contador = 'SOFÍA LUNA' "
                         "WHERE sucursalid = 2"));
        LoadCatalogSucursales();
    }

    // The texts of a row of the store, joined by '|'.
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
    std::string Count(const std::string& sql) const { return Scalar(sql); }
};

} // namespace

// Built for the session's branch, this year and this month; every account in code order, the postable ones
// marked, highlighted and summed; the sums row in the grid and the signature block after it in the store.
TEST_F(BalanzaWindowTest, OpensFilledWithEveryAccountTheSumsAndTheSignatures)
{
    EchoCapture echo;
    WindowPtr<dlgBalanzaGrid> d(new dlgBalanzaGrid(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), u8"Balanza de Comprobación");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from sbalanza(2026,3,'0','99999',0,2);"}));
    EXPECT_EQ(Text(d->Ejercicio()) + "/" + Text(d->Periodo()), "2026/3");
    EXPECT_FALSE(d->FechaInicial()->IsEnabled());
    EXPECT_FALSE(d->PorFechas()->GetValue());
    wxToolBar* tools = d->Report().ToolBar();
    EXPECT_NE(tools->FindById(kActualizar), nullptr);
    EXPECT_NE(tools->FindById(kPdf), nullptr);
    EXPECT_NE(tools->FindById(kCsv), nullptr);

    wxGrid* grid = d->Report().Grid();
    const int cuentas = std::stoi(Count("SELECT count(*) FROM catalogo"));
    ASSERT_EQ(grid->GetNumberRows(), cuentas + 1);
    std::string captions;
    for (int pos = 0; pos < grid->GetNumberCols(); ++pos)
        captions += (pos ? "|" : "") + Utf8(grid->GetColLabelValue(grid->GetColAt(pos)));
    EXPECT_EQ(captions, "Cuenta|Nombre|Saldo Inicial|Debe|Haber|Saldo Final");

    const ReportRowStore& rows = d->Report().Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(cuentas) + 6);
    const int caja = RowOf(grid, "110101"), activo = RowOf(grid, "1");
    ASSERT_GE(caja, 0);
    EXPECT_EQ(Row(rows, caja), CuentaKey("110101") + "|*CAJA GENERAL|200.00|370.00|0.00|570.00|CAJA GENERAL");
    EXPECT_EQ(Utf8(grid->GetCellValue(caja, dlgBalanzaGrid::kColumnaNombre)), "CAJA GENERAL");
    EXPECT_EQ(grid->GetCellBackgroundColour(caja, 0), wxColour(255, 255, 200));
    EXPECT_EQ(Row(rows, activo).substr(0, 49), CuentaKey("1") + "| ACTIVO|");
    EXPECT_NE(grid->GetCellBackgroundColour(activo, 0), wxColour(255, 255, 200));
    const int capital = RowOf(grid, "310101");
    EXPECT_EQ(Utf8(grid->GetCellValue(capital, 4)), "-250.00");
    EXPECT_EQ(grid->GetCellTextColour(capital, 4), wxColour(255, 0, 0)) << "below zero in red";

    // The sums of the postable accounts only: March's entries of the branch.
    const int sumas = cuentas;
    EXPECT_EQ(Utf8(grid->GetCellValue(sumas, dlgBalanzaGrid::kColumnaNombre)), "SUMAS .....");
    EXPECT_EQ(Utf8(grid->GetCellValue(sumas, 2)) + " " + Utf8(grid->GetCellValue(sumas, 3)), "370.00 370.00");
    EXPECT_EQ(Utf8(grid->GetCellValue(sumas, 0)), "");
    EXPECT_EQ(Row(rows, sumas), "|SUMAS .....||370.00|370.00||SUMAS .....");
    EXPECT_EQ(Row(rows, sumas + 2), "|                    GERENTE||CONTADOR|||");
    EXPECT_EQ(Row(rows, sumas + 4), "|" + std::string(44, '_') + "||" + std::string(23, '_') + "|" +
                                        std::string(23, '_') + "||");
    EXPECT_EQ(Row(rows, sumas + 5), u8"|ÁNGEL RUIZ PÉREZ||SOFÍA LUNA|||");

    // All branches: the head office signs; a consolidation without it still has its names row, empty.
    Choose(d->Sucursal(), 0);
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(Row(d->Report().Rows(), d->Report().Rows().size() - 1),
              u8"|MARÍA GUADALUPE HERNÁNDEZ LÓPEZ||JOSÉ LUIS RAMÍREZ ORTEGA|||");
    CatalogoSucursales.erase(1);
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    ASSERT_EQ(d->Report().Rows().size(), static_cast<size_t>(cuentas) + 6);
    EXPECT_EQ(Row(d->Report().Rows(), cuentas + 5), "||||||");
}

// "balanza.csv" byte for byte, tail included; the PDF's bold sums row and both signatures.
TEST_F(BalanzaWindowTest, TheFilesCarryTheTailAndTheSignatures)
{
    WindowPtr<dlgBalanzaGrid> d(new dlgBalanzaGrid(nullptr));
    NO_DIALOG(SendCommand(d.get(), kCsv));
    ExpectGoldenFile(FileBytes("balanza.csv"), "reports/financial", "balanza.csv");
    NO_DIALOG(SendCommand(d.get(), kPdf));
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("balanza.pdf"));
    const std::string text = PdfText("balanza.pdf");
    for (const char* part : {u8"Balanza de Comprobación Ejercicio 2026", u8"Periodo 3 - TEHUACÁN", "Cargos", "Abonos",
                             "GERENTE", "CONTADOR", u8"ÁNGEL RUIZ PÉREZ", u8"SOFÍA LUNA", "370.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    bool sumasBold = false, cajaPlain = false;
    for (const PdfFontText& t : PdfFontTexts("balanza.pdf")) {
        if (t.text == "SUMAS .....") sumasBold = t.bold;
        if (t.text == "*CAJA GENERAL") cajaPlain = !t.bold;
    }
    EXPECT_TRUE(sumasBold);
    EXPECT_TRUE(cajaPlain);
}

// Dates: the pickers' days day first inside the casts (a day above 12 so a month-first reading would fail),
// and a whole month gives the period's rows.
TEST_F(BalanzaWindowTest, DatesGiveTheMonthsRowsAndTheLedgerOfTheFinalDatesMonth)
{
    WindowPtr<dlgBalanzaGrid> d(new dlgBalanzaGrid(nullptr));
    const ReportRowStore periodo = d->Report().Rows();
    d->PorFechas()->SetValue(true);
    wxCommandEvent clicked(wxEVT_CHECKBOX, d->PorFechas()->GetId());
    clicked.SetEventObject(d->PorFechas());
    EchoCapture echo;
    d->PorFechas()->ProcessWindowEvent(clicked);
    EXPECT_TRUE(d->FechaInicial()->IsEnabled());
    EXPECT_FALSE(d->Ejercicio()->IsEnabled());
    EXPECT_EQ(d->Periodo()->GetBackgroundColour(), wxColour(237, 236, 235));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Por fechas"}) << "the rows stay until a refresh";

    d->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Mar, 2026));
    d->FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Mar, 2026));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(d->Report().Rows(), periodo);
    d->FechaInicial()->SetValue(wxDateTime(5, wxDateTime::Mar, 2026));
    d->FechaFinal()->SetValue(wxDateTime(13, wxDateTime::Apr, 2026));
    d->Ejercicio()->ChangeValue("2025");
    echo.Clear();
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(echo.Lines()[1],
              "select * from sbalanza(cast('05/03/2026' as date),cast('13/04/2026' as date),'0','99999',0,2);");
    wxGrid* grid = d->Report().Grid();
    const int caja = RowOf(grid, "110101");
    EXPECT_EQ(Utf8(grid->GetCellValue(caja, 1)) + " " + Utf8(grid->GetCellValue(caja, 2)) + " " +
                  Utf8(grid->GetCellValue(caja, 3)),
              "200.00 370.00 90.00")
        << "March's two entries and the April salaries, not the cancelled rent";

    // The ledger of the account for April, the final date's month, whatever the disabled fields hold.
    echo.Clear();
    wxTEST_DIALOG(DoubleClick(grid, caja, 1), DriveDialog<dlgAuxiliarGrid>([](dlgAuxiliarGrid*) { return wxID_OK; }));
    EXPECT_NE(echo.Text().find("select * from sauxiliar(2026,4,'" + CuentaKey("110101") + "',2);"), std::string::npos)
        << echo.Text();
    // The column as the user sees it: "Saldo Inicial" stands third, after the names.
    EXPECT_EQ(echo.Lines()[0], "Buscar auxiliar contable si la cuenta es afectable Row " + std::to_string(caja) +
                                   "   Col 2");

    // A final date moved after the refresh, or the dates given up, is not the rows': still April's ledger.
    d->FechaFinal()->SetValue(wxDateTime(5, wxDateTime::May, 2026));
    d->PorFechas()->SetValue(false);
    echo.Clear();
    wxTEST_DIALOG(DoubleClick(grid, caja, 1), DriveDialog<dlgAuxiliarGrid>([](dlgAuxiliarGrid*) { return wxID_OK; }));
    EXPECT_NE(echo.Text().find("select * from sauxiliar(2026,4,'" + CuentaKey("110101") + "',2);"), std::string::npos)
        << echo.Text();
}

// A year or period the ledger does not have: the server's message, no rows and nothing to export.
TEST_F(BalanzaWindowTest, AnInvalidPeriodShowsTheMessageAndLeavesNoRows)
{
    WindowPtr<dlgBalanzaGrid> d(new dlgBalanzaGrid(nullptr));
    struct Case
    {
        const char* ejercicio;
        const char* periodo;
        const char* message;
    } cases[] = {{"2026", "14", u8"Periodo inválido: 14"},
                 {"2026", "0", u8"Periodo inválido: 0"},
                 {"2026", "marzo", u8"Periodo inválido: 0"},
                 {"dos mil", "3", u8"Ejercicio inválido: 0"}};
    for (const Case& c : cases) {
        d->Ejercicio()->ChangeValue(c.ejercicio);
        d->Periodo()->ChangeValue(c.periodo);
        wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", c.message));
        EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0) << c.periodo;
        EXPECT_TRUE(d->Report().Rows().empty());
    }
    NO_DIALOG(SendCommand(d.get(), kCsv));
    EXPECT_EQ(FileBytes("balanza.csv"), "Cuenta|Nombre|Saldo Inicial|Cargos|Abonos|Saldo Final\r\n");
    EXPECT_EQ(TransactionDepth, 0);
}

// The drill-down: an account's ledger adds up to its row; its movements open their entries with module 601
// only, and an entry gone shows the message; the files of the ledger.
TEST_F(BalanzaWindowTest, TheLedgerOfARowAddsUpToItAndOpensItsEntries)
{
    WindowPtr<dlgBalanzaGrid> d(new dlgBalanzaGrid(nullptr));
    wxGrid* grid = d->Report().Grid();
    const int caja = RowOf(grid, "110101");
    std::string debe, haber, ledgerRows;
    wxTEST_DIALOG(DoubleClick(grid, caja, 4), DriveDialog<dlgAuxiliarGrid>([&](dlgAuxiliarGrid* a) {
                      wxGrid* g = a->Report().Grid();
                      const int n = g->GetNumberRows();
                      debe = Utf8(g->GetCellValue(n - 1, 6));
                      haber = Utf8(g->GetCellValue(n - 1, 7));
                      ledgerRows = std::to_string(n);
                      return wxID_OK;
                  }));
    EXPECT_EQ(debe, Utf8(grid->GetCellValue(caja, 2)));
    EXPECT_EQ(haber, Utf8(grid->GetCellValue(caja, 3)));
    EXPECT_EQ(ledgerRows, "3") << "the two March movements and the sums";

    // The ledger on its own: title, tools, hidden entry ids, the files.
    EchoCapture echo;
    WindowPtr<dlgAuxiliarGrid> a(new dlgAuxiliarGrid(nullptr, CuentaKey("110101"), 2026, 3, 2));
    EXPECT_EQ(Utf8(a->GetTitle()), "Auxiliar");
    EXPECT_EQ(echo.Lines()[1], "select * from sauxiliar(2026,3,'" + CuentaKey("110101") + "',2);");
    wxToolBar* tools = a->Report().ToolBar();
    EXPECT_EQ(tools->FindById(kActualizar), nullptr);
    EXPECT_NE(tools->FindById(kPdf), nullptr);
    wxGrid* g = a->Report().Grid();
    ASSERT_EQ(g->GetNumberRows(), 3);
    EXPECT_EQ(g->GetColAt(0), dlgAuxiliarGrid::kColumnaPoliza);
    EXPECT_EQ(g->GetColSize(dlgAuxiliarGrid::kColumnaPoliza), 0);
    const std::string apertura = Scalar("SELECT polizaid FROM poliza WHERE concepto = 'APERTURA DE CAJA TEHUACAN'");
    EXPECT_EQ(Utf8(g->GetCellValue(0, dlgAuxiliarGrid::kColumnaPoliza)), apertura);
    EXPECT_EQ(Utf8(g->GetCellValue(2, 4)), "SUMAS .....");
    NO_DIALOG(SendCommand(a.get(), kCsv));
    ExpectGoldenFile(FileBytes("auxiliar.csv"), "reports/financial", "auxiliar.csv");
    NO_DIALOG(SendCommand(a.get(), kPdf));
    const std::string text = PdfText("auxiliar.pdf");
    for (const char* part : {"Auxiliar al 20/03/2026", "FONDO DE CAJA", "SUMAS .....", "370.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    // A movement opens its entry in the editor; the sums row opens nothing.
    std::string concepto;
    wxTEST_DIALOG(DoubleClick(g, 0, 3), DriveDialog<dlgPoliza>([&](dlgPoliza* p) {
                      concepto = Utf8(p->Concepto()->GetValue());
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(concepto, "APERTURA DE CAJA TEHUACAN");
    NO_DIALOG(DoubleClick(g, 2, 3));

    // Without the entries' module the editor stays closed.
    AdminExec("UPDATE permisomodulo SET permiso = 0 WHERE serie = 'ADM' AND moduloid = 601");
    wxTEST_DIALOG(DoubleClick(g, 0, 3), ExpectMessage("Error", u8"No tiene acceso a la opción !!!"));
    AdminExec("UPDATE permisomodulo SET permiso = 1 WHERE serie = 'ADM' AND moduloid = 601");
    // An entry that no longer exists opens nothing.
    AdminExec("SET session_replication_role = replica; DELETE FROM movipoliza WHERE polizaid = " + apertura +
              "; DELETE FROM poliza WHERE polizaid = " + apertura);
    wxTEST_DIALOG(DoubleClick(g, 0, 3), ExpectMessage("Error", u8"No se encontró la póliza"));
}

// The account balances: postable accounts only, their sum (zero), the file, and the drill-down.
TEST_F(BalanzaWindowTest, AccountBalancesListThePostableAccountsAndOpenTheLedger)
{
    WindowPtr<dlgSaldoCtasGrid> d(new dlgSaldoCtasGrid(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Reporte de saldos de cuentas");
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0) << "nothing until a refresh";
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(echo.Lines()[1], "select * from rsaldoctas(2026,3,'0','99999',0,2);");
    wxGrid* grid = d->Report().Grid();
    const int afectables = std::stoi(Count("SELECT count(*) FROM catalogo WHERE tipo = 1"));
    ASSERT_EQ(grid->GetNumberRows(), afectables + 1);
    EXPECT_EQ(Utf8(grid->GetCellValue(afectables, 1)) + " " + Utf8(grid->GetCellValue(afectables, 2)),
              "SUMAS ..... 0.00");
    NO_DIALOG(SendCommand(d.get(), kCsv));
    ExpectGoldenFile(FileBytes("saldoctas.csv"), "reports/financial", "saldoctas.csv");
    NO_DIALOG(SendCommand(d.get(), kPdf));
    EXPECT_NE(PdfText("saldoctas.pdf").find(u8"SALDOS DE CUENTAS DEL 2026 AL 3 - TEHUACÁN"), std::string::npos);

    const int caja = RowOf(grid, "110101");
    echo.Clear();
    wxTEST_DIALOG(DoubleClick(grid, caja, 2), DriveDialog<dlgAuxiliarGrid>([](dlgAuxiliarGrid*) { return wxID_OK; }));
    EXPECT_NE(echo.Text().find("select * from sauxiliar(2026,3,'" + CuentaKey("110101") + "',2);"), std::string::npos)
        << echo.Text();
    // A period typed after the refresh is not the rows': the ledger stays the refresh's month.
    d->Periodo()->ChangeValue("4");
    echo.Clear();
    wxTEST_DIALOG(DoubleClick(grid, caja, 2), DriveDialog<dlgAuxiliarGrid>([](dlgAuxiliarGrid*) { return wxID_OK; }));
    EXPECT_NE(echo.Text().find("select * from sauxiliar(2026,3,'" + CuentaKey("110101") + "',2);"), std::string::npos)
        << echo.Text();
}
