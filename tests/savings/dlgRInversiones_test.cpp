// The investments report: its filters as it opens, the call each choice sends (the status as its position in
// the list), the rows of investments of the test's own, "inversiones.csv" byte for byte and the PDF's title.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "savings/InversionTestSupport.h"
#include "savings/dlgRInversiones.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/Golden.h"

namespace {

// Drives the investments report window the way a user would: set the filters, refresh, then
// export. A refresh comes either from the toolbar command or from a direct FillInversiones call,
// and the tests compare the echoed SQL, the grid cells or the exported bytes with fixed texts.
// Order matters, because an export describes the last refresh and not the filters as they stand
// now. The test clock and the status catalogue live outside the dialog, so a test alters them
// before building it and restores them at its end.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;

// Months are passed as 1 to 12, while wxDateTime::Month starts at January = 0, hence m - 1: 3
// gives March. Setting the value from code sends no date event, so no handler runs.
void SetDay(wxDatePickerCtrl* picker, int y, int m, int d)
{
    picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y));
}

// Adds nothing to its base; it gives these tests a suite name of their own, since GoogleTest ties
// a suite to a single fixture class.
class RInversionesTest : public InversionReporteTest
{
};

} // namespace

TEST_F(RInversionesTest, OpensWithItsFiltersAndQueriesNothing)
{
    // Must precede the constructor, which takes both dates from the current day.
    SetTestClock(2026, 6, 15);
    // Started before the dialog exists, so that a query sent while it is being built would be
    // caught too.
    EchoCapture echo;
    dlgRInversiones d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de Inversiones");
    EXPECT_EQ(Day(d.FechaInicial()) + " " + Day(d.FechaFinal()), "2026-06-15 2026-06-15");
    EXPECT_EQ(Items(d.Estatus()),
              (std::vector<std::string>{"<TODOS>", "ACTIVO", "VENCIDO", "CANCELADO", "POR DEPOSITAR"}));
    EXPECT_EQ(Items(d.Producto()), (std::vector<std::string>{"<TODOS>", "PF INVERSION A PLAZO FIJO"}));
    // The joined text is empty only if all three lists open with nothing chosen.
    EXPECT_EQ(Text(d.Promotor()) + Text(d.Producto()) + Text(d.Estatus()), "");
    EXPECT_EQ(d.Promotor()->GetId(), 10009);
    EXPECT_EQ(d.Producto()->GetId(), 10010);
    EXPECT_EQ(d.Estatus()->GetId(), 10011);
    EXPECT_EQ(d.FechaInicial()->GetId(), 10012);
    EXPECT_EQ(d.FechaFinal()->GetId(), 10013);
    wxToolBar* tools = d.Report().ToolBar();
    EXPECT_EQ(Utf8(tools->FindById(10007)->GetLabel()), "Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(10005)->GetLabel()), "PDF");
    EXPECT_EQ(Utf8(tools->FindById(10006)->GetLabel()), "CSV");
    wxGrid* grid = d.Report().Grid();
    // Fatal on purpose: the loop below reads ten column labels.
    ASSERT_EQ(grid->GetNumberCols(), 10);
    std::string captions;
    for (int c = 0; c < 10; ++c) captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c));
    EXPECT_EQ(captions, "Promotor|Clave|Nombre|Contrato|TP|Inicio|Vencimiento|Monto|Tasa|Estatus");
    // Each choice echoes just a word and no "select", which shows that choosing a filter does not
    // refresh. Product and status echo the same word.
    Choose(d.Promotor(), 0);
    Choose(d.Producto(), 0);
    Choose(d.Estatus(), 0);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Promotores", "Prestamos", "Prestamos"}));
    ResetTestClock();
}

// The status goes as its position: -1 with nothing chosen, 0 for "<TODOS>", k for the k-th status in key order
// whatever its id; the promoter last.
TEST_F(RInversionesTest, TheCallSentForEachChoice)
{
    // Statuses whose ids are 1, 2 and 4: the third entry after "<TODOS>" is the status of id 4, sent as 3.
    CatalogoEstatusContrato.erase(3);
    dlgRInversiones d(nullptr);
    ASSERT_EQ(Items(d.Estatus()), (std::vector<std::string>{"<TODOS>", "ACTIVO", "VENCIDO", "POR DEPOSITAR"}));
    SetDay(d.FechaInicial(), 2026, 3, 1);
    SetDay(d.FechaFinal(), 2026, 3, 31);
    struct Case
    {
        // Positions in each list, with -2 for "leave as it is". The cases share one dialog, so
        // choices carry over from case to case; the first one sends branch 1 without choosing it
        // because the window opens with that branch.
        int sucursal, promotor, producto, estatus;
        const char* call;
    } cases[] = {
        {-2, -2, -2, -2, "select * from rinversiones(1, '2026-03-01', '2026-03-31', '', '', '', -1, '' );"},
        {0, 0, 0, 0, "select * from rinversiones(0, '2026-03-01', '2026-03-31', '', '', '<TODOS>', 0, '<TODOS>' );"},
        {1, 1, 1, 3, "select * from rinversiones(1, '2026-03-01', '2026-03-31', '', '', 'PF', 3, 'ADM' );"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.sucursal > -2) Choose(d.Sucursal(), c.sucursal);
        if (c.promotor > -2) Choose(d.Promotor(), c.promotor);
        if (c.producto > -2) Choose(d.Producto(), c.producto);
        if (c.estatus > -2) Choose(d.Estatus(), c.estatus);
        // Created after the choices, whose own echoed words would otherwise come before the three
        // lines of the refresh.
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", c.call, "Actualizando datos"}));
    }
    // The keys as typed, a quote escaped.
    d.ClaveDesde()->ChangeValue("MTZ");
    // The quote must reach the server doubled, as 'O''BRIEN', or it would end the SQL literal
    // early. The lists still hold the third case's choices, so the rest of the call repeats PF, 3
    // and ADM.
    d.ClaveHasta()->ChangeValue("O'BRIEN");
    EchoCapture echo;
    NO_DIALOG(d.FillInversiones());
    EXPECT_EQ(echo.Lines().at(1),
              "select * from rinversiones(1, '2026-03-01', '2026-03-31', 'MTZ', 'O''BRIEN', 'PF', 3, 'ADM' );");
    // The catalogue outlives this dialog, so it is loaded again after the erase above for the
    // tests that follow.
    LoadCatalogs();
}

// The investments started in the period with their status; "Tasa" as the database gives it, right-aligned.
TEST_F(RInversionesTest, TheRowsOfThePeriod)
{
    // 90 days from 2 March end on 31 May, the maturity expected in the first row; the 200 days
    // from 20 March below end on 6 October.
    const int id = Fondeada(5, "10000", "8.00", 1, "2026-03-02", 90);
    // A withdrawal dated after the maturity of 31 May. This investment is expected as VENCIDO and
    // the other as ACTIVO, which gives the status filter two rows to tell apart.
    AdminExec("SELECT fretiroinversion('" + Clave(5) + "', " + std::to_string(id) +
              ", 'ADM', '15/06/2026', 'PF', 0, 0, 0, 0, 0)");
    const int other = Fondeada(8, "1234.50", "6.00", 4, "2026-03-20", 200);
    dlgRInversiones d(nullptr);
    SetDay(d.FechaInicial(), 2026, 3, 1);
    SetDay(d.FechaFinal(), 2026, 3, 31);
    // The key range keeps the report to the clients used here, so the row count does not depend on
    // investments of clients outside it.
    d.ClaveDesde()->ChangeValue(wxString::FromUTF8(Clave(5)));
    d.ClaveHasta()->ChangeValue(wxString::FromUTF8(Clave(8)));
    Choose(d.Estatus(), 0);
    NO_DIALOG(d.FillInversiones());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    std::vector<std::string> rows;
    for (int r = 0; r < 2; ++r) {
        std::string row;
        for (int c = 0; c < 10; ++c) row += (c ? "|" : "") + Utf8(grid->GetCellValue(r, c));
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "ADM|" + Clave(5) + "|O'BRIEN GARCÍA PATRICK|" + Of(id, "nocontrato") +
                            "|PF|02/03/2026|31/05/2026|10,000.00|8.00|VENCIDO",
                        "ADM|" + Clave(8) + "|ABARROTES LA GUADALUPANA, S.A. DE C.V.|" + Of(other, "nocontrato") +
                            "|PF|20/03/2026|06/10/2026|1,234.50|6.00|ACTIVO"}));
    int h = 0, v = 0;
    // Columns count from 0, so 8 is "Tasa" and 9, read below, is "Estatus".
    grid->GetCellAlignment(0, 8, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);
    Choose(d.Estatus(), 1); // ACTIVO
    // The same grid is filled again: one row instead of two shows that a refresh replaces the
    // earlier rows.
    NO_DIALOG(d.FillInversiones());
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 9)), "ACTIVO");
}

// "inversiones.csv": the header, each row's ten texts as shown, Latin-1, CR LF, -1,234.50 and a missing date as
// one blank; the portrait PDF carries both dates and the branch of the refresh.
TEST_F(RInversionesTest, TheCsvFileIsByteExactAndThePdfTitleIsTheRefreshs)
{
    // The stub ignores its arguments and returns the same two rows for any filter. Its columns
    // come in another order than the grid's, with the promoter near the end although the grid
    // shows it first. The second row carries the edge cases: no maturity date and a negative
    // amount.
    Stub(u8R"SQL(
        CREATE FUNCTION zt_stub.rinversiones(integer, text, text, text, text, text, integer, text)
        RETURNS TABLE (clave text, nombre text, nocontrato integer, productopid text, fechacontrato date,
                       fechavencimiento date, monto numeric, tasa numeric, promotor text, estatus text)
        LANGUAGE sql AS $$
          VALUES ('MTZ000004', 'O''BRIEN GARCÍA PATRICK', 37, 'PF', date '2026-03-02', date '2026-05-31', 10000.00,
                  8.00, 'ADM', 'ACTIVO'),
                 ('MTZ000006', 'ABARROTES LA GUADALUPANA, S.A. DE C.V.', 38, 'PF', date '2026-03-02', NULL, -1234.5,
                  7.25, 'CAJ', 'POR DEPOSITAR')
        $$;)SQL");
    dlgRInversiones d(nullptr);
    SetDay(d.FechaInicial(), 2026, 3, 1);
    SetDay(d.FechaFinal(), 2026, 3, 31);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 2);
    // Row 1, column 7 is the amount -1,234.50, shown in red.
    EXPECT_EQ(d.Report().Grid()->GetCellTextColour(1, 7), wxColour(255, 0, 0));
    // Begun after the refresh, so that only lines written by the CSV export could appear.
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_TRUE(echo.Lines().empty()) << "this report writes no log line for its file";
    ExpectGoldenFile(FileBytes("inversiones.csv"), "savings", "inversiones.csv");

    // Moved without a refresh: the title checked below must still end on 31/03/2026, the period of
    // the rows on screen.
    SetDay(d.FechaFinal(), 2026, 12, 31);
    NO_DIALOG(SendCommand(&d, kPdf));
    // The CSV was opened first and the PDF second, hence index 1; the fatal check protects that
    // access.
    ASSERT_EQ(OpenedDocuments().size(), 2u);
    EXPECT_TRUE(OpenedDocuments()[1].EndsWith("inversiones.pdf"));
    EXPECT_NE(PdfInfo("inversiones.pdf").find("612 x 792 pts (letter)"), std::string::npos) << "portrait";
    const std::string text = PdfText("inversiones.pdf");
    // The title itself has two blanks after "DEL", while the text read back from the PDF is
    // searched with one.
    EXPECT_EQ(Utf8(d.Report().Title()), "INVERSIONES DEL  01/03/2026 AL 31/03/2026 - MATRIZ");
    EXPECT_NE(text.find("INVERSIONES DEL 01/03/2026 AL 31/03/2026 - MATRIZ"), std::string::npos) << text;
    for (const char* part : {"ESTATUS", "POR DEPOSITAR", "-1,234.50", "O'BRIEN GARCÍA PATRICK"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}
