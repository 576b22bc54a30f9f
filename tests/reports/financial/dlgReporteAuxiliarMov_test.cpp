// The auxiliary movements window, its audit listing and the catalogue annexes on the two-branch ledger: the
// calls, the running balance, the files byte for byte, the account searches, a quoted bound, a failing call
// and a refused period; and every ledger file keeping a record a line when texts hold its separator or line
// breaks.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "common/AccountChoice.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "model/cCuentaContable.h"
#include "reports/financial/LedgerWindowTestSupport.h"
#include "reports/financial/dlgAuxiliarGrid.h"
#include "reports/financial/dlgBalanzaGrid.h"
#include "reports/financial/dlgRAnexosdelCatalogo.h"
#include "reports/financial/dlgReporteAuxiliarMov.h"
#include "reports/financial/dlgReporteAuxiliarMovAudi.h"
#include "reports/financial/dlgSaldoCtasGrid.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
const wxColour kRojo(255, 0, 0);

class AuxiliarMovWindowTest : public LedgerWindowTest
{
protected:
    template <class D> static void Dates(D* d, int m1, int d1, int m2, int d2)
    {
        ChooseDate(d->FechaInicial(), 2026, m1, d1);
        ChooseDate(d->FechaFinal(), 2026, m2, d2);
    }
};

} // namespace

// The login branch calls rauxiliarmovi, all branches rauxiliarmovx; each account's rows carry the balance
// before and after each movement from its opening, its totals row starts again from the opening, and the grid
// ends with one empty row.
TEST_F(AuxiliarMovWindowTest, TheRunningBalanceStartsFromEachAccountsOpening)
{
    WindowPtr<dlgReporteAuxiliarMov> d(new dlgReporteAuxiliarMov(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Auxiliar de Movimientos");
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0) << "no refresh when it opens";
    EXPECT_EQ(d->Report().ToolBar()->FindById(kActualizar)->GetShortHelp(), "Actualizar");
    SetChoiceText(d->CuentaInicial(), "110101");
    SetChoiceText(d->CuentaFinal(), "110101");
    Dates(d.get(), 3, 1, 4, 30);
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "select * from rauxiliarmovi(2,'110101','110101','2026-03-01','2026-04-30') "
                        "order by cuentaid,fechapoliza,serieid,nopoliza;");
    EXPECT_EQ(lines.back(), "Actualizando datos");

    // The second branch's cash: 200.00 at the start of March, the demo's fund of the branch, then its entries.
    const ReportRowStore& rows = d->Report().Rows();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> shown;
    for (const ReportRow& row : rows)
        shown.push_back(Utf8(row[1]) + "|" + Utf8(row[5]) + "|" + Utf8(row[6]) + "|" + Utf8(row[7]) + "|" +
                        Utf8(row[8]) + "|" + Utf8(row[9]));
    EXPECT_EQ(shown, (std::vector<std::string>{"16/03/2026|FONDO DE CAJA|200.00|250.00|0.00|450.00",
                                               "20/03/2026|COMISIONES TEHUACAN|450.00|120.00|0.00|570.00",
                                               "02/04/2026|SUELDOS TEHUACAN|570.00|0.00|90.00|480.00",
                                               " |TOTALES ...|200.00|370.00|90.00|480.00"}));
    EXPECT_EQ(Utf8(rows[1][0]), CuentaKey("110101"));
    wxGrid* grid = d->Report().Grid();
    EXPECT_EQ(grid->GetNumberRows(), 5) << "one empty row after the last";
    EXPECT_EQ(Utf8(grid->GetCellValue(4, 0)), "");
    EXPECT_EQ(Utf8(grid->GetCellValue(3, 9)), "480.00");

    // All branches, and every account: each ends in one totals row.
    PickEntry(d->Report().BranchChoice(), 0);
    SetChoiceText(d->CuentaInicial(), "");
    SetChoiceText(d->CuentaFinal(), "");
    EchoCapture all;
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(all.Lines().at(1), "select * from rauxiliarmovx(0,'','','2026-03-01','2026-04-30') "
                                 "order by cuentaid,fechapoliza,serieid,nopoliza;");
    const std::string cuentas =
        Scalar("SELECT count(DISTINCT cuentaid) FROM rauxiliarmovx(0, '', '', '2026-03-01', '2026-04-30')");
    size_t totales = 0;
    for (const ReportRow& row : d->Report().Rows()) totales += row[5] == "TOTALES ..." ? 1 : 0;
    EXPECT_EQ(std::to_string(totales), cuentas);
}

// Both balances are red on their rounded value: -0.001 shows a black "0.00" in both, -0.01 a red one.
TEST_F(AuxiliarMovWindowTest, ABalanceThatRoundsToZeroIsNotRed)
{
    UseStubSchema("CREATE FUNCTION zt_stub.rauxiliarmovi(integer, text, text, date, date) RETURNS TABLE (cuentaid "
                  "text, fechapoliza date, serieid text, tipo text, nopoliza integer, concepto text, saldoinicial "
                  "numeric, cargo numeric, abono numeric) LANGUAGE sql AS $$ VALUES "
                  "('A', '2026-03-01'::date, 'S', 'D', 1, 'UNO', -0.001, 0, 0), "
                  "('A', NULL, '', '', NULL, 'TOTALES ...', -0.001, 0, 0), "
                  "('B', '2026-03-01'::date, 'S', 'D', 2, 'DOS', -0.01, 0, 0), "
                  "('B', NULL, '', '', NULL, 'TOTALES ...', -0.01, 0, 0) $$;");
    WindowPtr<dlgReporteAuxiliarMov> d(new dlgReporteAuxiliarMov(nullptr));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    wxGrid* grid = d->Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 5);
    for (int r = 0; r < 4; ++r) {
        const wxColour expected = r < 2 ? grid->GetDefaultCellTextColour() : kRojo;
        EXPECT_EQ(Utf8(grid->GetCellValue(r, 6)) + " " + Utf8(grid->GetCellValue(r, 9)),
                  r < 2 ? "0.00 0.00" : "-0.01 -0.01") << r;
        EXPECT_EQ(grid->GetCellTextColour(r, 6), expected) << r;
        EXPECT_EQ(grid->GetCellTextColour(r, 9), expected) << r;
    }
}

// A movement whose concept begins as a totals row's does is still a movement: the balance runs on through it, and
// the files put no blank line after it.
TEST_F(AuxiliarMovWindowTest, AMovementNamedLikeTheTotalsRowIsStillAMovement)
{
    UseStubSchema("CREATE FUNCTION zt_stub.rauxiliarmovi(integer, text, text, date, date) RETURNS TABLE (cuentaid "
                  "text, fechapoliza date, serieid text, tipo text, nopoliza integer, concepto text, saldoinicial "
                  "numeric, cargo numeric, abono numeric) LANGUAGE sql AS $$ VALUES "
                  "('A', '2026-03-16'::date, 'S', 'D', 1, 'FONDO', 200, 250, 0), "
                  "('A', '2026-03-18'::date, 'S', 'D', 2, 'TOTALES ... ARQUEO', 200, 100, 0), "
                  "('A', '2026-03-20'::date, 'S', 'D', 3, 'COMISIONES', 200, 120, 0), "
                  "('A', NULL, '', '', NULL, 'TOTALES ...', 200, 470, 0) $$;");
    WindowPtr<dlgReporteAuxiliarMov> d(new dlgReporteAuxiliarMov(nullptr));
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    std::vector<std::string> shown;
    for (const ReportRow& row : d->Report().Rows())
        shown.push_back(Utf8(row[5]) + "|" + Utf8(row[6]) + "|" + Utf8(row[9]));
    EXPECT_EQ(shown, (std::vector<std::string>{"FONDO|200.00|450.00", "TOTALES ... ARQUEO|450.00|550.00",
                                               "COMISIONES|550.00|670.00", "TOTALES ...|200.00|670.00"}));
    NO_DIALOG(SendCommand(d.get(), kCsv));
    const std::string csv = FileBytes("auxiliarmovimientos.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6) << "the header, four rows and one blank line:\n" << csv;
}

// "auxiliarmovimientos.csv" with a line of nine separators after each totals row (not in the grid), the PDF
// with each account's totals; then the audit listing's file of the same name replaces it.
TEST_F(AuxiliarMovWindowTest, TheFilesOfBothWindowsShareOneName)
{
    {
        WindowPtr<dlgReporteAuxiliarMov> d(new dlgReporteAuxiliarMov(nullptr));
        Dates(d.get(), 3, 1, 4, 30);
        NO_DIALOG(SendCommand(d.get(), kActualizar));
        NO_DIALOG(SendCommand(d.get(), kCsv));
        ExpectGoldenFile(FileBytes("auxiliarmovimientos.csv"), "reports/financial", "auxiliarmovimientos.csv");
        NO_DIALOG(SendCommand(d.get(), kPdf));
        EXPECT_TRUE(OpenedDocuments().back().EndsWith("auxiliarmov.pdf"));
        const std::string text = PdfText("auxiliarmov.pdf");
        for (const char* part : {u8"AUXILIAR DE MOVIMIENTOS DEL 01/03/2026 AL 30/04/2026 - TEHUACÁN",
                                 "TOTALES ...", "370.00", "480.00"})
            EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    WindowPtr<dlgReporteAuxiliarMovAudi> a(new dlgReporteAuxiliarMovAudi(nullptr));
    EXPECT_EQ(a->Report().ToolBar()->FindById(kPdf), nullptr) << "no PDF here";
    Dates(a.get(), 3, 1, 4, 30);
    EchoCapture echo;
    NO_DIALOG(SendCommand(a.get(), kActualizar));
    EXPECT_EQ(echo.Lines().at(1), "select * from rauxiliarmovaudi(2,'','','2026-03-01','2026-04-30');");
    NO_DIALOG(SendCommand(a.get(), kCsv));
    ExpectGoldenFile(FileBytes("auxiliarmovimientos.csv"), "reports/financial", "auxiliarmovimientos-audi.csv");
}

// A chosen account lands in the picker; a search closed without a pick leaves it as it was. A bound typed
// with a quote reaches the function escaped.
TEST_F(AuxiliarMovWindowTest, TheSearchesFillThePickersOnlyWithAChoice)
{
    WindowPtr<dlgReporteAuxiliarMovAudi> d(new dlgReporteAuxiliarMovAudi(nullptr));
    wxTEST_DIALOG(SendCommand(d.get(), dlgReporteAuxiliarMovAudi::kBuscarInicial),
                  SearchAccount("110101"));
    EXPECT_EQ(Utf8(d->CuentaInicial()->GetValue()), "110101");
    wxTEST_DIALOG(SendCommand(d.get(), dlgReporteAuxiliarMovAudi::kBuscarInicial),
                  SearchAccount(nullptr));
    EXPECT_EQ(Utf8(d->CuentaInicial()->GetValue()), "110101");
    EXPECT_EQ(Utf8(d->CuentaFinal()->GetValue()), "");

    SetChoiceText(d->CuentaFinal(), "11'01");
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_NE(echo.Text().find("'110101','11''01'"), std::string::npos) << echo.Text();
    EXPECT_TRUE(d->Report().Filled());
}

// A failing function: its message, no rows, and a file with its header only.
TEST_F(AuxiliarMovWindowTest, AFailedCallShowsItsMessageAndLeavesNoRows)
{
    UseStubSchema("CREATE FUNCTION zt_stub.rauxiliarmovi(integer, text, text, date, date) RETURNS TABLE "
                  "(cuentaid text, fechapoliza date, serieid text, nopoliza integer) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Sin acceso al auxiliar'; END $$;");
    WindowPtr<dlgReporteAuxiliarMov> d(new dlgReporteAuxiliarMov(nullptr));
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", "Sin acceso al auxiliar"));
    EXPECT_TRUE(d->Report().Rows().empty());
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(d.get(), kCsv));
    EXPECT_EQ(FileBytes("auxiliarmovimientos.csv"),
              "Cuenta|Fecha|Serie|T|No.|Concepto|Saldo Inicial|Debe|Haber|Saldo Final\r\n");
    EXPECT_EQ(TransactionDepth, 0);
}

// The annexes start on the login branch and follow the branch picked; the file and the PDF's title; a
// period the ledger refuses shows the message.
TEST_F(AuxiliarMovWindowTest, TheAnnexesFollowTheBranchPickedAndRefuseABadPeriod)
{
    gSucursalID = 2;
    WindowPtr<dlgRAnexosdelCatalogo> d(new dlgRAnexosdelCatalogo(nullptr));
    gSucursalID = 1;
    EXPECT_EQ(d->SucursalId(), 2);
    SetChoiceText(d->CuentaInicial(), "1101");
    SetChoiceText(d->CuentaFinal(), "1102");
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    EXPECT_EQ(echo.Lines().at(1), "select * from ranexosdelcatalogo(2,'1101','1102',2026,3);");
    PickEntry(d->Sucursal(), 0);
    EXPECT_EQ(d->SucursalId(), 0);
    PickEntry(d->Sucursal(), EntryStartingWith(d->Sucursal(), "MATRIZ"));
    EXPECT_EQ(d->SucursalId(), 1);
    PickEntry(d->Sucursal(), EntryStartingWith(d->Sucursal(), u8"TEHUACÁN"));
    EXPECT_EQ(d->SucursalId(), 2);
    d->Periodo()->ChangeValue("4");
    NO_DIALOG(SendCommand(d.get(), kActualizar));
    NO_DIALOG(SendCommand(d.get(), kCsv));
    ExpectGoldenFile(FileBytes("anexosdelcatalogo.csv"), "reports/financial", "anexosdelcatalogo.csv");
    NO_DIALOG(SendCommand(d.get(), kPdf));
    EXPECT_NE(PdfText("anexosdelcatalogo.pdf").find(u8"ANEXOS DEL CATALOGO 2026 PERIODO 4 - TEHUACÁN"),
              std::string::npos);

    d->Periodo()->ChangeValue("14");
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", u8"Periodo inválido: 14"));
    EXPECT_TRUE(d->Report().Rows().empty());
}

// A concept typed on two lines or holding '|', a line reference and a line concept with them, and an account
// named with '|': each of the six ledger files keeps one record a line, with its header's number of fields,
// and shows the texts with blanks in their place.
TEST_F(AuxiliarMovWindowTest, SeparatorsAndLineBreaksInTextsNeverSplitARecordOfTheLedgerFiles)
{
    cCuentaContable caja;
    caja.SetCuenta("110101");
    caja.Load();
    caja.SetNombre("CAJA | FONDO");
    caja.Update();
    gSucursalID = 2;
    Post("D", 2026, 3, 18, "PAGO A PROVEEDOR\nFACTURA|123",
         {Line("110101", 1000, 0, "FAC|123"), Line("420103", 0, 1000, "", "COMISION\r\nDE MARZO|2")});
    gSucursalID = 1;

    struct Case
    {
        const char* file;
        std::function<void()> write;
        std::vector<std::string> texts;
    } cases[] = {
        {"balanza.csv",
         [] {
             WindowPtr<dlgBalanzaGrid> d(new dlgBalanzaGrid(nullptr));
             NO_DIALOG(SendCommand(d.get(), kCsv));
         },
         {"|*CAJA   FONDO|"}},
        {"saldoctas.csv",
         [] {
             WindowPtr<dlgSaldoCtasGrid> d(new dlgSaldoCtasGrid(nullptr));
             NO_DIALOG(SendCommand(d.get(), kActualizar); SendCommand(d.get(), kCsv));
         },
         {"|CAJA   FONDO|"}},
        {"auxiliar.csv",
         [] {
             WindowPtr<dlgAuxiliarGrid> d(new dlgAuxiliarGrid(nullptr, CuentaKey("110101"), 2026, 3, 2));
             NO_DIALOG(SendCommand(d.get(), kCsv));
         },
         {"|PAGO A PROVEEDOR FACTURA 123|"}},
        {"auxiliarmovimientos.csv",
         [] {
             WindowPtr<dlgReporteAuxiliarMov> d(new dlgReporteAuxiliarMov(nullptr));
             Dates(d.get(), 3, 1, 3, 31);
             NO_DIALOG(SendCommand(d.get(), kActualizar); SendCommand(d.get(), kCsv));
         },
         {"|PAGO A PROVEEDOR FACTURA 123|", "|COMISION  DE MARZO 2|"}},
        {"auxiliarmovimientos.csv",
         [] {
             WindowPtr<dlgReporteAuxiliarMovAudi> d(new dlgReporteAuxiliarMovAudi(nullptr));
             Dates(d.get(), 3, 1, 3, 31);
             NO_DIALOG(SendCommand(d.get(), kActualizar); SendCommand(d.get(), kCsv));
         },
         {"|FAC 123|PAGO A PROVEEDOR FACTURA 123|", "||COMISION  DE MARZO 2|"}},
        {"anexosdelcatalogo.csv",
         [] {
             gSucursalID = 2;
             WindowPtr<dlgRAnexosdelCatalogo> d(new dlgRAnexosdelCatalogo(nullptr));
             gSucursalID = 1;
             NO_DIALOG(SendCommand(d.get(), kActualizar); SendCommand(d.get(), kCsv));
         },
         {"|CAJA   FONDO|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.write();
        const std::string bytes = FileBytes(c.file);
        for (const std::string& text : c.texts) EXPECT_NE(bytes.find(text), std::string::npos) << text;
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        size_t fields = 0, lines = 0;
        for (size_t at = 0; at < bytes.size(); ++lines) {
            const size_t end = bytes.find("\r\n", at);
            const std::string line = bytes.substr(at, end - at);
            at = end == std::string::npos ? bytes.size() : end + 2;
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line " << lines + 1 << ": " << line;
            const size_t count = std::count(line.begin(), line.end(), '|') + 1;
            if (lines == 0) fields = count;
            EXPECT_EQ(count, fields) << "line " << lines + 1 << ": " << line;
        }
        EXPECT_GT(lines, 2u);
    }
}
