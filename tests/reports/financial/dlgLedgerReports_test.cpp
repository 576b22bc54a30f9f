// The entity statement, the journal, the general ledger and the chart listing on the two-branch ledger: the
// calls as echoed, the branch kept from the picks, the files byte for byte, the PDFs' texts, the account
// searches, quoted texts, refused periods and a failing call.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>
#include <wx/testing.h>
#include "common/AccountChoice.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/financial/LedgerWindowTestSupport.h"
#include "reports/financial/dlgREstadoEntidad.h"
#include "reports/financial/dlgRLibrodeMayor.h"
#include "reports/financial/dlgReporteCatalogo.h"
#include "reports/financial/dlgReporteDiario.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

namespace {

using LedgerReportsWindowTest = LedgerWindowTest;

std::vector<std::string> Column(const ReportRowStore& rows, size_t c)
{
    std::vector<std::string> out;
    for (const ReportRow& row : rows) out.push_back(Utf8(row[c]));
    return out;
}

} // namespace

// The entity statement asks for the login branch until another is picked, echoes as its window does, and
// writes its file and its PDF; a period or a year the ledger refuses shows the message and empties the rows.
TEST_F(LedgerReportsWindowTest, TheEntityStatementKeepsTheBranchPickedAndRefusesABadPeriod)
{
    gSucursalID = 2;
    WindowPtr<dlgREstadoEntidad> d(new dlgREstadoEntidad(nullptr));
    gSucursalID = 1;
    EXPECT_EQ(Utf8(d->GetTitle()), "Estado de la Entidad");
    EXPECT_EQ(Utf8(d->Report().ToolBar()->FindById(dlgREstadoEntidad::kActualizar)->GetLabel()), "Actualizar");
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0) << "no refresh when it opens";
    d->Periodo()->ChangeValue("4");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgREstadoEntidad::kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid ", "select * from restadoentidad(2,2026,4);",
                                                          "Actualizando datos"}));
    }
    NO_DIALOG(SendCommand(d.get(), dlgREstadoEntidad::kCsv));
    ExpectGoldenFile(FileBytes("estadoentidad.csv"), "reports/financial", "estadoentidad.csv");
    NO_DIALOG(SendCommand(d.get(), dlgREstadoEntidad::kPdf));
    EXPECT_NE(PdfText("estadoentidad.pdf").find(u8"ESTADO DE LA ENTIDAD DEL EJERCICIO 2026 PERIODO 4 - TEHUACÁN"),
              std::string::npos);

    {
        EchoCapture echo;
        PickEntry(d->Sucursal(), 0);
        PickEntry(d->Sucursal(), EntryStartingWith(d->Sucursal(), "MATRIZ"));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Sucursal", "Sucursal 1"}));
    }
    EXPECT_EQ(d->Report().BranchId(), 1);
    PickEntry(d->Sucursal(), 0);
    EXPECT_EQ(d->Report().BranchId(), 0);

    for (const auto& [ejercicio, periodo, message] :
         std::vector<std::tuple<const char*, const char*, const char*>>{{"2026", "14", u8"Periodo inválido: 14"},
                                                                        {"dos mil", "3", u8"Ejercicio inválido: 0"}}) {
        d->Ejercicio()->ChangeValue("2026");
        d->Periodo()->ChangeValue("3");
        NO_DIALOG(SendCommand(d.get(), dlgREstadoEntidad::kActualizar));
        ASSERT_FALSE(d->Report().Rows().empty());
        d->Ejercicio()->ChangeValue(ejercicio);
        d->Periodo()->ChangeValue(periodo);
        wxTEST_DIALOG(SendCommand(d.get(), dlgREstadoEntidad::kActualizar), ExpectMessage("Error", message));
        EXPECT_TRUE(d->Report().Rows().empty()) << message;
        EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0) << message;
    }
}

// The journal's call for every branch and type and no serie is exactly the one the accountants know; the type
// list sends initials; a serie typed with a quote runs; the file and the PDF of a refresh.
TEST_F(LedgerReportsWindowTest, TheJournalSendsItsFiltersAndWritesItsLines)
{
    gSerie = "ADM";
    WindowPtr<dlgReporteDiario> d(new dlgReporteDiario(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Reporte de Diario");
    EXPECT_EQ(Utf8(d->Serie()->GetValue()), "ADM");
    EXPECT_EQ(Utf8(d->Tipo()->GetValue()), "Diario");
    PickEntry(d->Sucursal(), 0);
    PickEntry(d->Tipo(), 4);
    d->Serie()->ChangeValue("");
    ChooseDate(d->FechaInicial(), 2016, 3, 1);
    ChooseDate(d->FechaFinal(), 2016, 3, 31);
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgReporteDiario::kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid ",
                                                          "select * from rdiario(0,'2016-03-01','2016-03-31','<','');",
                                                          "Actualizando datos"}));
    }
    EXPECT_TRUE(d->Report().Filled());
    EXPECT_TRUE(d->Report().Rows().empty());

    const char* const initials[] = {"D", "I", "E", "O", "<"};
    for (int i = 0; i < 5; ++i) {
        PickEntry(d->Tipo(), i);
        d->Serie()->ChangeValue("A'B");
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgReporteDiario::kActualizar));
        EXPECT_EQ(echo.Lines().at(1),
                  std::string("select * from rdiario(0,'2016-03-01','2016-03-31','") + initials[i] + "','A''B');");
        EXPECT_TRUE(d->Report().Filled()) << i;
    }

    // The second branch's lines of March and April, every type and serie.
    PickEntry(d->Sucursal(), EntryStartingWith(d->Sucursal(), u8"TEHUACÁN"));
    d->Serie()->ChangeValue("");
    ChooseDate(d->FechaInicial(), 2026, 3, 1);
    ChooseDate(d->FechaFinal(), 2026, 4, 30);
    NO_DIALOG(SendCommand(d.get(), dlgReporteDiario::kActualizar));
    const ReportRowStore& rows = d->Report().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Column(rows, 3).front(), "16/03/2026");
    NO_DIALOG(SendCommand(d.get(), dlgReporteDiario::kCsv));
    ExpectGoldenFile(FileBytes("reportediario.csv"), "reports/financial", "reportediario.csv");
    NO_DIALOG(SendCommand(d.get(), dlgReporteDiario::kPdf));
    const std::string text = PdfText("reportediario.pdf");
    for (const char* part : {u8"REPORTE DE DIARIO DEL 01/03/2026 AL 30/04/2026 - TEHUACÁN", "NombreCuenta",
                             "COMISIONES TEHUACAN", "120.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(d->Report().Grid()->GetSelectionMode(), wxGrid::wxGridSelectCells);
}

// The general ledger starts on the login branch; a chosen account lands in its picker, a search closed without
// a pick leaves it, a pick echoes its code on a line of its own; the file and the PDF's title; a bad period.
TEST_F(LedgerReportsWindowTest, TheGeneralLedgerTakesItsAccountsFromThePickersAndTheSearch)
{
    gSucursalID = 2;
    WindowPtr<dlgRLibrodeMayor> d(new dlgRLibrodeMayor(nullptr));
    gSucursalID = 1;
    EXPECT_EQ(Utf8(d->GetTitle()), "Libro de mayor");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid ", "select * from rlibrodemayor(2,'','',2026,3,3);",
                                                          "Actualizando datos"}));
    }

    wxTEST_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kBuscarInicial),
                  SearchAccount("110101"));
    EXPECT_EQ(Utf8(d->CuentaInicial()->GetValue()), "110101");
    wxTEST_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kBuscarInicial),
                  SearchAccount(nullptr));
    EXPECT_EQ(Utf8(d->CuentaInicial()->GetValue()), "110101");
    {
        EchoCapture echo;
        PickEntry(d->CuentaFinal(), EntryStartingWith(d->CuentaFinal(), "540101 "));
        EXPECT_EQ(echo.Text(), "Cuenta Final\n540101\n");
    }

    d->PeriodoInicial()->ChangeValue("1");
    d->PeriodoFinal()->ChangeValue("4");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kActualizar));
        EXPECT_EQ(echo.Lines().at(1), "select * from rlibrodemayor(2,'110101','540101',2026,1,4);");
    }
    EXPECT_EQ(Utf8(d->Report().Grid()->GetCellValue(0, 1)),
              Utf8(d->Report().Rows().front()[1])) << "amounts as they come";
    NO_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kCsv));
    ExpectGoldenFile(FileBytes("librodemayor.csv"), "reports/financial", "librodemayor.csv");
    NO_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kPdf));
    const std::string titulo = PdfText("librodemayor.pdf");
    for (const char* part : {"LIBRO DE MAYOR EJERCICIO 2026 DEL PERIODO 1 AL", u8"4 - TEHUACÁN", "110101 CAJA GENERAL"})
        EXPECT_NE(titulo.find(part), std::string::npos) << part << "\n" << titulo;

    // A code typed with a quote reaches the function escaped.
    SetChoiceText(d->CuentaFinal(), "54'01");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kActualizar));
        EXPECT_EQ(echo.Lines().at(1), "select * from rlibrodemayor(2,'110101','54''01',2026,1,4);");
    }
    EXPECT_TRUE(d->Report().Filled());

    d->PeriodoFinal()->ChangeValue("14");
    wxTEST_DIALOG(SendCommand(d.get(), dlgRLibrodeMayor::kActualizar), ExpectMessage("Error", u8"Periodo inválido: 14"));
    EXPECT_TRUE(d->Report().Rows().empty());
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
}

// The chart listing sends the first 40 characters of its entries, marks the postable accounts in the grid,
// the file and the PDF, and takes a searched account into its picker.
TEST_F(LedgerReportsWindowTest, TheChartListingMarksThePostableAccounts)
{
    WindowPtr<dlgReporteCatalogo> d(new dlgReporteCatalogo(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Catalogo de Cuentas");
    const int inicial = EntryStartingWith(d->CuentaInicial(), "1101 ");
    ASSERT_GE(inicial, 0);
    PickEntry(d->CuentaInicial(), inicial);
    wxTEST_DIALOG(SendCommand(d.get(), dlgReporteCatalogo::kBuscarFinal),
                  SearchAccount("110201"));
    EXPECT_EQ(Utf8(d->CuentaFinal()->GetValue()), "110201");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgReporteCatalogo::kActualizar));
        const std::string entry = ToLatin1CString(d->CuentaInicial()->GetValue()).substr(0, 40);
        EXPECT_EQ(entry.substr(0, 5), "1101 ") << "the code, a blank and the start of the name";
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from rcatalogo('" + entry +
                                                                            "', '110201');",
                                                          "Actualizando datos"}));
    }
    const ReportRowStore& rows = d->Report().Rows();
    ASSERT_GE(rows.size(), 3u);
    for (const ReportRow& row : rows) {
        const std::string code = Utf8(row[0]);
        EXPECT_EQ(Utf8(row[1]), Scalar("SELECT CASE tipo WHEN 1 THEN '*' ELSE ' ' END FROM catalogo WHERE cuenta = '" +
                                       code + "'"))
            << code;
    }
    EXPECT_EQ(Utf8(rows.front()[0]).substr(0, 4), "1101");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d.get(), dlgReporteCatalogo::kCsv));
        EXPECT_EQ(echo.Lines().at(0), "Generar Archivo CSV");
    }
    ExpectGoldenFile(FileBytes("catalogo.csv"), "reports/financial", "catalogo.csv");
    NO_DIALOG(SendCommand(d.get(), dlgReporteCatalogo::kPdf));
    const std::string text = PdfText("catalogo.pdf", 0, true);
    EXPECT_NE(text.find("Catalogo de Cuentas"), std::string::npos);
    EXPECT_NE(text.find("110101"), std::string::npos);
    // Each postable account's line carries its mark after its code; a summary account's none.
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (!tokens.empty()) lines.push_back(tokens);
    }
    for (const ReportRow& row : rows) {
        const std::string code = Utf8(wxString(row[0]).Trim());
        bool found = false;
        for (const auto& tokens : lines) {
            if (tokens[0] != code) continue;
            found = true;
            EXPECT_EQ(tokens.size() > 1 && tokens[1] == "*", row[1] == "*") << code;
        }
        EXPECT_TRUE(found) << code << "\n" << text;
    }
}

// A failing function: its message, no rows, and a file with its header only.
TEST_F(LedgerReportsWindowTest, AFailedJournalShowsItsMessageAndLeavesNoRows)
{
    UseStubSchema("CREATE FUNCTION zt_stub.rdiario(integer, date, date, text, text) RETURNS TABLE (numero integer) "
                  "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Sin acceso al diario'; END $$;");
    WindowPtr<dlgReporteDiario> d(new dlgReporteDiario(nullptr));
    wxTEST_DIALOG(SendCommand(d.get(), dlgReporteDiario::kActualizar), ExpectMessage("Error", "Sin acceso al diario"));
    EXPECT_TRUE(d->Report().Rows().empty());
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(d.get(), dlgReporteDiario::kCsv));
    EXPECT_EQ(FileBytes("reportediario.csv"), "NoPoliza|Serie|Tipo|Fecha|Cuenta|NombreCuenta|Debe|Haber|Concepto\r\n");
    EXPECT_EQ(TransactionDepth, 0);
}
