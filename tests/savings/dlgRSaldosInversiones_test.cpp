// The investment balances report: its filters as it opens, the call each choice sends (keys escaped), the rows
// of investments of the test's own, "saldosinversiones.csv" byte for byte, the PDF's title, and a report the
// database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "savings/InversionTestSupport.h"
#include "savings/dlgRSaldosInversiones.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/Golden.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;

void SetDay(wxDatePickerCtrl* picker, int y, int m, int d)
{
    picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y));
}

std::vector<std::string> GridRow(wxGrid* grid, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < grid->GetNumberCols(); ++c) cells.push_back(Utf8(grid->GetCellValue(row, c)));
    return cells;
}

// Two crafted rows, one with negative amounts and no date of last payment.
const char* const kStub = u8R"SQL(
    CREATE FUNCTION zt_stub.rsaldosinversiones(integer, text, text, text, text, text)
    RETURNS TABLE (clave text, nombre text, nocontrato integer, productopid text, fechacontrato date,
                   fechavencimiento date, fechaultimopagointeres date, tasa numeric, monto numeric, diast integer,
                   diasp integer, interesbruto numeric, isr numeric, interesneto numeric, promotor text)
    LANGUAGE sql AS $$
      VALUES ('MTZ000004', 'O''BRIEN GARCÍA PATRICK', 37, 'PF', date '2026-03-02', date '2026-05-31',
              date '2026-03-02', 8.00, 10000.00, 90, 90, 200.00, 3.75, 196.25, 'ADM'),
             ('MTZ000006', 'ABARROTES LA GUADALUPANA, S.A. DE C.V.', 38, 'PF', date '2026-03-02', date '2026-09-18',
              NULL, 7.25, 1234567.89, 200, 0, -1234.5, 0, -1234.5, 'CAJ')
    $$;)SQL";

class SaldosInversionesTest : public InversionReporteTest
{
};

} // namespace

TEST_F(SaldosInversionesTest, OpensWithItsFiltersAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    dlgRSaldosInversiones d(nullptr);
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(d.GetTitle()), "Saldos de Inversiones");
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(Items(d.Sucursal()), (std::vector<std::string>{"<CONSOLIDADO>", "MATRIZ"}));
    EXPECT_EQ(Day(d.Fecha()), "2026-06-15");
    EXPECT_EQ(Text(d.ClaveDesde()) + Text(d.ClaveHasta()), "");
    EXPECT_EQ(Items(d.Producto()), (std::vector<std::string>{"<TODOS>", "PF INVERSION A PLAZO FIJO"}))
        << "investment products only";
    EXPECT_EQ(Items(d.Promotor()).front(), "<TODOS>");
    EXPECT_EQ(Items(d.Promotor()).at(1), "ADM ADMINISTRADOR DEL SISTEMA");
    EXPECT_EQ(Text(d.Promotor()) + Text(d.Producto()), "");
    EXPECT_EQ(d.Sucursal()->GetId(), 10008);
    EXPECT_EQ(d.Producto()->GetId(), 10009);
    EXPECT_EQ(d.Promotor()->GetId(), 10010);
    EXPECT_EQ(d.Fecha()->GetId(), 10011);
    wxToolBar* tools = d.Report().ToolBar();
    EXPECT_EQ(Utf8(tools->FindById(10007)->GetLabel()), " F2-Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(10005)->GetLabel()), " PDF");
    EXPECT_EQ(Utf8(tools->FindById(10006)->GetLabel()), " CSV");
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 15);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    std::string captions;
    for (int c = 0; c < 15; ++c) captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c));
    EXPECT_EQ(captions, "Promotor|Clave|Nombre|Contrato|TP|Inicio|Vencimiento|Ult. Pago Int.|Tasa|Monto|Dias T|"
                        "Dias P|Int. Bruto|Isr|Int. Neto");
    // A choice echoes its word and refreshes nothing.
    Choose(d.Sucursal(), 0);
    Choose(d.Producto(), 1);
    Choose(d.Promotor(), 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Saldos Prestamos", "Promotor"}));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    ResetTestClock();
}

// The call: '' for lists not chosen, "<TODOS>" as such, the branch by its id (0 for "<CONSOLIDADO>"), the
// product before the promoter, each the text before its first blank, and the keys as typed, escaped.
TEST_F(SaldosInversionesTest, TheCallSentForEachChoice)
{
    dlgRSaldosInversiones d(nullptr);
    SetDay(d.Fecha(), 2026, 6, 15);
    struct Case
    {
        int sucursal, promotor, producto; // -2: as it is
        const char* desde;
        const char* hasta;
        const char* call;
    } cases[] = {
        {-2, -2, -2, "", "", "select * from rsaldosinversiones(1, '2026-06-15', '', '','', '');"},
        {0, 0, 0, "", "", "select * from rsaldosinversiones(0, '2026-06-15', '', '','<TODOS>', '<TODOS>');"},
        {1, 1, 1, "mtz", "O'BRIEN", "select * from rsaldosinversiones(1, '2026-06-15', 'mtz', 'O''BRIEN','PF', 'ADM');"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.sucursal > -2) Choose(d.Sucursal(), c.sucursal);
        if (c.promotor > -2) Choose(d.Promotor(), c.promotor);
        if (c.producto > -2) Choose(d.Producto(), c.producto);
        d.ClaveDesde()->ChangeValue(c.desde);
        d.ClaveHasta()->ChangeValue(c.hasta);
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", c.call, "Actualizando datos"}));
    }
}

// The rows of a cut-off date on investments of the test's own, formatted as the grid shows them.
TEST_F(SaldosInversionesTest, TheRowsOfTheCutOff)
{
    const int id = Fondeada(5, "10000", "8.00", 1, "2026-03-02", 90);
    const int other = Fondeada(8, "1234.50", "6.00", 4, "2026-04-15", 200);
    dlgRSaldosInversiones d(nullptr);
    SetDay(d.Fecha(), 2026, 5, 31);
    Choose(d.Producto(), 1);
    d.ClaveDesde()->ChangeValue(wxString::FromUTF8(Clave(5)));
    d.ClaveHasta()->ChangeValue(wxString::FromUTF8(Clave(8)));
    NO_DIALOG(d.FillSaldosInversiones());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(grid, 0),
              (std::vector<std::string>{"ADM", Clave(5), "O'BRIEN GARCÍA PATRICK", Of(id, "nocontrato"), "PF",
                                        "02/03/2026", "31/05/2026", "02/03/2026", "8.00", "10,000.00", "90", "90",
                                        "200.00", "3.75", "196.25"}));
    EXPECT_EQ(GridRow(grid, 1),
              (std::vector<std::string>{"ADM", Clave(8), "ABARROTES LA GUADALUPANA, S.A. DE C.V.", Of(other, "nocontrato"),
                                        "PF", "15/04/2026", "01/11/2026", "15/04/2026", "6.00", "1,234.50", "200",
                                        "46", "9.46", "0.24", "9.22"}));
    EXPECT_EQ(d.Report().Rows().size(), 2u);
    for (int col : {8, 9, 12, 13, 14}) {
        int h = 0, v = 0;
        grid->GetCellAlignment(0, col, &h, &v);
        EXPECT_EQ(h, wxALIGN_RIGHT) << col;
    }
}

// "saldosinversiones.csv": the header, then each row's fifteen texts as shown, Latin-1, CR LF; a negative
// amount -1,234.50 (red in the grid), a missing date one blank. The PDF carries the title of the refresh that
// produced the rows.
TEST_F(SaldosInversionesTest, TheCsvFileIsByteExactAndThePdfTitleIsTheRefreshs)
{
    Stub(kStub);
    dlgRSaldosInversiones d(nullptr);
    SetDay(d.Fecha(), 2026, 6, 10);
    NO_DIALOG(SendCommand(&d, kActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 12)), "-1,234.50");
    EXPECT_EQ(grid->GetCellTextColour(1, 12), wxColour(255, 0, 0)) << "below zero in red";
    EXPECT_NE(grid->GetCellTextColour(1, 13), wxColour(255, 0, 0));
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Generar Archivo CSV"});
    ExpectGoldenFile(FileBytes("saldosinversiones.csv"), "savings", "saldosinversiones.csv");

    // A date and a branch chosen after the refresh do not change the title of its rows.
    SetDay(d.Fecha(), 2026, 7, 1);
    Choose(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, kPdf));
    ASSERT_EQ(OpenedDocuments().size(), 2u);
    EXPECT_TRUE(OpenedDocuments()[1].EndsWith("saldosinversiones.pdf"));
    EXPECT_NE(PdfInfo("saldosinversiones.pdf").find("792 x 612 pts (letter)"), std::string::npos) << "landscape";
    const std::string text = PdfText("saldosinversiones.pdf");
    EXPECT_NE(text.find("SALDOS DE INVERSIONES AL 10/06/2026 - MATRIZ"), std::string::npos) << text;
    for (const char* part : {"ULT. PAGO INT.", "INT. NETO", "O'BRIEN GARCÍA PATRICK", "-1,234.50", "1,234,567.89"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // Refreshed again: now the title says so.
    NO_DIALOG(SendCommand(&d, kActualizar));
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_NE(PdfText("saldosinversiones.pdf").find("SALDOS DE INVERSIONES AL 01/07/2026 - <CONSOLIDADO>"),
              std::string::npos);
}

// A report the database refuses shows its message and leaves nothing to export.
TEST_F(SaldosInversionesTest, AFailedReportShowsTheServersMessageAndExportsNoRow)
{
    Stub(kStub);
    dlgRSaldosInversiones d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 2);
    AdminExec("DROP FUNCTION zt_stub.rsaldosinversiones(integer, text, text, text, text, text)");
    Stub("CREATE FUNCTION zt_stub.rsaldosinversiones(integer, text, text, text, text, text) RETURNS TABLE (clave text) "
         "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Saldos no disponibles'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "Saldos no disponibles"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("saldosinversiones.csv"), "PROMOTOR|CLAVE|NOMBRE|CONTRATO|TP|INICIO|VENCIMIENTO|ULT. PAGO INT.|"
                                                  "TASA|MONTO|DIAS T|DIAS P|INT. BRUTO|ISR|INT. NETO\r\n");
    EXPECT_EQ(TransactionDepth, 0);
}
