// The collection management window: the toolbar first, the promoters of the login branch only, the call each
// choice sends (with its blank before the closing parenthesis), the demo's actions, "gestion.csv" byte for byte,
// the landscape PDF over two pages titled with the refresh's dates, empty dates as one blank, and a report the
// database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/portfolio/dlgRGestion.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/Golden.h"
#include "support/SecondBranch.h"

namespace {

using Window = WindowPtr<dlgRGestion>;

const char* const kHeader = "PROMOTOR|CLAVE|NOMBRE|PRESTAMO|FECHA GESTION|EVENTO|FECHA VIGENCIA|TEXTO|RESULTADO\r\n";
const char* const kSignature = "zt_stub.rgestion(integer, text, text, text, text, text)";
const char* const kColumns = "RETURNS TABLE (promotor text, clave text, nombre text, prestamo text, fechagestion date, "
                             "evento text, fechavigencia date, texto text, resultado text)";

// Two crafted actions (accents and a quote; no validity date) and as many more as asked.
std::string StubRows(int more)
{
    return std::string("CREATE FUNCTION ") + kSignature + " " + kColumns + " LANGUAGE sql AS $$ " +
           Latin1(u8"SELECT * FROM (VALUES "
                  u8"('GES', 'MTZ000007', 'RODRÍGUEZ JIMÉNEZ CARMEN', 'PI00002', date '2026-11-25', 'PROMESA DE PAGO', "
                  u8"date '2026-12-02', 'LLAMADA AL CELULAR', 'PROMETE CUBRIR LA AMORTIZACIÓN'), "
                  u8"('ADM', 'MTZ000004', 'O''BRIEN GARCÍA PATRICK', 'PI00021', NULL::date, 'VISITA DOMICILIARIA', "
                  u8"NULL::date, 'ATENDIÓ SU HIJA', '')) v "
                  u8"UNION ALL SELECT 'ADM', 'ZZ' || lpad(g::text, 4, '0'), 'RELLENO ' || g, 'PX', date '2026-11-30', "
                  u8"'LLAMADA TELEFONICA', NULL, '', '' FROM generate_series(1, ") +
           std::to_string(more) + ") g $$;";
}

class RGestionTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gSucursalID = 1;
        // A teller of another branch, who is nobody's promoter here.
        AddSecondBranch(m_dbName);
        LoadCatalogUsuarios();
    }
    static void SetPeriod(dlgRGestion* d, int y1, int m1, int d1, int y2, int m2, int d2)
    {
        d->FechaInicial()->SetValue(wxDateTime(d1, static_cast<wxDateTime::Month>(m1 - 1), y1));
        d->FechaFinal()->SetValue(wxDateTime(d2, static_cast<wxDateTime::Month>(m2 - 1), y2));
    }
    static std::string CallOf(dlgRGestion* d)
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(d, dlgRGestion::IdActualizar));
        for (const std::string& line : echo.Lines())
            if (line.rfind("select * from rgestion(", 0) == 0) return line;
        return "no call in:\n" + echo.Text();
    }
};

} // namespace

TEST_F(RGestionTest, OpensWithTheToolbarFirstAndThePromotersOfTheLoginBranch)
{
    EchoCapture echo;
    Window d(new dlgRGestion(nullptr));
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(d->GetTitle()), "Reporte de gestion de cobranza");
    EXPECT_EQ(d->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow(), d->Report().ToolBar()) << "the toolbar first";
    EXPECT_EQ(Text(d->Sucursal()), "MATRIZ");
    EXPECT_EQ(Text(d->Promotores()), "");
    ASSERT_TRUE(CatalogoUsuarios.count(SecondBranch::Serie));
    std::vector<std::string> expected{"<TODOS>"};
    for (const auto& u : CatalogoUsuarios)
        if (u.second.SucursalID == 1) expected.push_back(Utf8(FromLatin1(u.second.Serie) + " " + FromLatin1(u.second.Nombre)));
    EXPECT_EQ(Items(d->Promotores()), expected);
    EXPECT_EQ(EntryStartingWith(d->Promotores(), SecondBranch::Serie), -1);
    EXPECT_NE(EntryStartingWith(d->Promotores(), "GES "), -1);
    EXPECT_EQ(d->Promotores()->GetId(), 10009);
    EXPECT_EQ(d->FechaInicial()->GetId(), 10010);
    EXPECT_EQ(d->FechaFinal()->GetId(), 10011);
    wxToolBar* tools = d->Report().ToolBar();
    EXPECT_EQ(Utf8(tools->FindById(10007)->GetLabel()), " F2-Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(10005)->GetLabel()), " PDF");
    EXPECT_EQ(Utf8(tools->FindById(10006)->GetLabel()), " CSV");
    wxGrid* grid = d->Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 9);
    std::string captions;
    for (int c = 0; c < 9; ++c) captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c));
    EXPECT_EQ(captions, "Promotor|Clave|Nombre|Prestamo|Fecha Gestion|Evento|Fecha Vigencia|Texto|Resultado");
    EXPECT_EQ(grid->GetColSize(7), 250);
    EXPECT_EQ(grid->GetColSize(0), 100);
    // Choosing another branch, or all of them, leaves the promoters those of the login branch.
    Choose(d->Sucursal(), 0);
    Choose(d->Promotores(), 0);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Promotores"}));
    EXPECT_EQ(Items(d->Promotores()), expected);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EchoCapture csvEcho;
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdCsv));
    EXPECT_EQ(FileBytes("gestion.csv"), kHeader) << "the header alone before any refresh";
    EXPECT_TRUE(csvEcho.Lines().empty());
}

// The call: the login branch, today twice, two '' keys and '' promoter, and the blank before ");"; each choice
// changes only its own argument.
TEST_F(RGestionTest, TheCallSentForEachChoice)
{
    SetTestClock(2026, 6, 15);
    Window d(new dlgRGestion(nullptr));
    EXPECT_EQ(CallOf(d.get()), "select * from rgestion(1, '2026-06-15', '2026-06-15', '', '', '' );");
    Choose(d->Promotores(), 0);
    EXPECT_EQ(CallOf(d.get()), "select * from rgestion(1, '2026-06-15', '2026-06-15', '', '', '<TODOS>' );");
    Choose(d->Promotores(), EntryStartingWith(d->Promotores(), "GES "));
    Choose(d->Sucursal(), 0);
    d->ClaveDesde()->ChangeValue("O'B");
    // An initial date after the final one goes as chosen; the database refuses it.
    SetPeriod(d.get(), 2026, 11, 25, 2026, 11, 13);
    {
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(d.get(), dlgRGestion::IdActualizar),
                      ExpectMessage("Error", "La fecha inicial no puede ser mayor que la final"));
        ASSERT_GE(echo.Lines().size(), 2u);
        EXPECT_EQ(echo.Lines()[1], "select * from rgestion(0, '2026-11-25', '2026-11-13', 'O''B', '', 'GES' );");
    }
    SetPeriod(d.get(), 2026, 11, 13, 2026, 12, 31);
    EXPECT_EQ(CallOf(d.get()), "select * from rgestion(0, '2026-11-13', '2026-12-31', 'O''B', '', 'GES' );");
}

// The demo's actions on Carmen Rodríguez's overdue loan: GES's promise and ADM's visit, the visit without a
// validity date; GES alone lists only the promise.
TEST_F(RGestionTest, TheDemosActions)
{
    Window d(new dlgRGestion(nullptr));
    SetPeriod(d.get(), 2026, 11, 1, 2026, 12, 31);
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdActualizar));
    wxGrid* grid = d->Report().Grid();
    ASSERT_GE(grid->GetNumberRows(), 2);
    const std::string loan = AdminScalar("SELECT min(p.noprestamo) FROM gestion g JOIN prestamo p USING (prestamoid) "
                                         "WHERE g.serie = 'GES' AND g.fechagestion = '2026-11-25'");
    std::vector<Strings> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (GridRow(grid, r)[3] == loan) rows.push_back(GridRow(grid, r));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Strings{"GES", "MTZ000007", u8"RODRÍGUEZ JIMÉNEZ CARMEN", loan, "25/11/2026", "PROMESA DE PAGO",
                                "02/12/2026", "LLAMADA AL CELULAR: LA SOCIA DICE QUE LE PAGAN EL VIERNES",
                                u8"PROMETE CUBRIR LA PRIMERA AMORTIZACIÓN EL 27/11/2026"}));
    EXPECT_EQ(rows[1][0] + "|" + rows[1][4] + "|" + rows[1][6], "ADM|05/12/2026| ");
    EXPECT_FALSE(grid->IsEditable());
    Choose(d->Promotores(), EntryStartingWith(d->Promotores(), "GES "));
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdActualizar));
    for (int r = 0; r < grid->GetNumberRows(); ++r) EXPECT_EQ(Utf8(grid->GetCellValue(r, 0)), "GES");
}

// "gestion.csv" holds the rows as shown, empty dates as one blank; the PDF's 61 rows take two landscape pages,
// each opened by the column titles ("FECHA TABLON" among them), under the title of the refresh's dates.
TEST_F(RGestionTest, TheFilesOfARefresh)
{
    AdminExec(StubRows(0));
    Window d(new dlgRGestion(nullptr));
    SetPeriod(d.get(), 2026, 11, 13, 2026, 11, 30);
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdActualizar));
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 2);
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdCsv));
    ExpectGoldenFile(FileBytes("gestion.csv"), "reports/portfolio", "gestion.csv");

    AdminExec(std::string("DROP FUNCTION ") + kSignature + ";" + StubRows(59));
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdActualizar));
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 61);
    SetPeriod(d.get(), 2027, 2, 1, 2027, 2, 28);
    EXPECT_EQ(Utf8(d->Report().Title()), "GESTION DE COBRANZA DEL  13/11/2026 AL 30/11/2026");
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdPdf));
    EXPECT_EQ(OpenedDocuments().back(), "gestion.pdf");
    EXPECT_NE(PdfInfo("gestion.pdf").find("792 x 612 pts (letter)"), std::string::npos) << "landscape";
    ASSERT_EQ(PdfPages("gestion.pdf"), 2);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const std::string text = PdfText("gestion.pdf", page);
        // pdftotext gives the title's two blanks as one.
        EXPECT_NE(text.find("GESTION DE COBRANZA DEL 13/11/2026 AL 30/11/2026"), std::string::npos) << text;
        for (const char* title : {"PROMOTOR", "FECHA TABLON", "FECHA VIGENCIA", "RESULTADO"})
            EXPECT_NE(text.find(title), std::string::npos) << title;
        EXPECT_EQ(text.find("2027"), std::string::npos);
    }
    EXPECT_NE(PdfText("gestion.pdf", 2).find("RELLENO 59"), std::string::npos);
}

// A report the database refuses shows its message; nothing is left to list or export.
TEST_F(RGestionTest, AFailedReportShowsTheServersMessageAndExportsNoRow)
{
    AdminExec(StubRows(0));
    Window d(new dlgRGestion(nullptr));
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdActualizar));
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 2);
    AdminExec(std::string("CREATE OR REPLACE FUNCTION ") + kSignature + " " + kColumns +
              Latin1(u8" LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Gestión no disponible'; END $$;"));
    wxTEST_DIALOG(SendCommand(d.get(), dlgRGestion::IdActualizar), ExpectMessage("Error", u8"Gestión no disponible"));
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d->Report().Rows().empty());
    NO_DIALOG(SendCommand(d.get(), dlgRGestion::IdCsv));
    EXPECT_EQ(FileBytes("gestion.csv"), kHeader);
    EXPECT_EQ(TransactionDepth, 0);
}
