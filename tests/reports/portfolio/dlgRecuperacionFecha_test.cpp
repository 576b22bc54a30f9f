// The recovery by dates window: its filters as it opens, the call each choice sends, the demo's payments,
// "recuperacionfecha.csv" byte for byte, the landscape PDF over two pages titled with the refresh's filters,
// a negative amount in red, an empty date as one blank, and a report the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "reports/portfolio/dlgRecuperacionFecha.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/Golden.h"

namespace {

using Window = WindowPtr<dlgRecuperacionFecha>;

// The CSV names its columns apart from the grid and the PDF: "OTROS IVA" here is "IVA Otros" in
// the grid and "O. IVA" on the page. Tests compare a whole file with this text, so equality also
// proves that no data row was written.
const char* const kHeader = "CLAVE|NOMBRE|GRUPO|RFC|PRESTAMO|MONTO|TIPO|FECHA|FOLIO|SERIE|CAPITAL|INTERES|MORATORIO|"
                            "IVA|OTROS|OTROS IVA|TOTAL\r\n";
// Argument types alone identify a PostgreSQL function, so the same text serves to create, replace
// and drop the stub. The window calls the function without a schema, which leaves the choice
// between the stub and the real one to the session's search_path.
const char* const kSignature = "zt_stub.rrecuperacionfecha(integer, text, text, text, text, text, integer, integer)";
// The order is that of the grid's 17 columns, so capital is column 10 and total column 16. CREATE
// OR REPLACE cannot change a function's result type, so the refusing version has to reuse this
// text.
const char* const kColumns = "RETURNS TABLE (clave text, nombre text, grupo text, rfc text, prestamo text, monto numeric, "
                             "tipo text, fecha date, folio text, serie text, capital numeric, interes numeric, "
                             "moratorio numeric, iva numeric, otros numeric, ivaotros numeric, total numeric)";

// Three crafted rows (a name with accents and a quote, a cancelled-looking negative amount, a missing date), and
// 58 more when asked: 61 rows print on two landscape pages.
std::string StubRows(int more)
{
    // The body ignores its arguments, so every refresh lists the same rows whatever the filters;
    // the filler rows of 1 August appear even under a July period. With more = 0
    // generate_series(1, 0) yields nothing and only the three crafted rows remain. Their totals
    // add up: 2972.13 + 98.19 + 25.20 + 12.50 + 2.00 = 3110.02, and -437.50 + 65.33 + 10.45 =
    // -361.72.
    return std::string("CREATE FUNCTION ") + kSignature + " " + kColumns + " LANGUAGE sql AS $$ " +
           Latin1(u8"SELECT * FROM (VALUES "
                  u8"('MTZ000004', 'O''BRIEN GARCÍA PATRICK', '', 'OIGP900415T83', 'PI00021', 6000.00, 'C', "
                  u8"date '2026-07-24', '18', 'CJA', 2972.13, 98.19, 0, 25.20, 12.5, 2.00, 3110.02), "
                  u8"('', 'COMERCIANTES DEL PORTAL', 'COMERCIANTES DEL PORTAL', '', 'PG00018', 12000, 'C', "
                  u8"date '2026-07-27', '13', 'CJA', -437.5, 65.33, 0, 10.45, 0, 0, -361.72), "
                  u8"('MTZ000015', 'CUAPIO MENESES ALEJANDRO', '', 'CUMA840229KT3', 'PI00007', 1234567.8, 'R', "
                  u8"NULL::date, '8', 'CJA', 6059.21, 182.37, 216.93, 63.89, 0, 0, 6522.40)) v "
                  u8"UNION ALL SELECT 'ZZ' || lpad(g::text, 4, '0'), 'RELLENO ' || g, '', '', 'PX', 100, 'C', "
                  u8"date '2026-08-01', g::text, 'ADM', 100, 0, 0, 0, 0, 0, 100 FROM generate_series(1, ") +
           std::to_string(more) + ") g $$;";
}

// Tests run against the demo's own report function unless they install the stub with
// AdminExec(StubRows(n)) before refreshing.
class RecuperacionFechaTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the catalogs are read.
        if (IsSkipped() || HasFatalFailure()) return;
        // Login branch and catalogs must be in place before a test builds its window: they decide
        // the branch it opens on and the entries of its lists.
        gSucursalID = 1;
        LoadCatalogUsuarios();
        LoadCatalogEmpresas();
    }
    // Months are given as 1 to 12, while wxDateTime::Month counts from 0: July, 7, becomes 6.
    static void SetPeriod(dlgRecuperacionFecha* d, int y1, int m1, int d1, int y2, int m2, int d2)
    {
        d->FechaInicial()->SetValue(wxDateTime(d1, static_cast<wxDateTime::Month>(m1 - 1), y1));
        d->FechaFinal()->SetValue(wxDateTime(d2, static_cast<wxDateTime::Month>(m2 - 1), y2));
    }
    // The call the next refresh sends.
    static std::string CallOf(dlgRecuperacionFecha* d)
    {
        // Refreshes for real and picks the call out of the echoed lines. The rfind with position 0
        // accepts a line only if it starts with the call.
        EchoCapture echo;
        NO_DIALOG(SendCommand(d, dlgRecuperacionFecha::IdActualizar));
        for (const std::string& line : echo.Lines())
            if (line.rfind("select * from rrecuperacionfecha(", 0) == 0) return line;
        // Returning all the echoed output makes the caller's failed comparison show what was sent
        // instead.
        return "no call in:\n" + echo.Text();
    }
};

} // namespace

TEST_F(RecuperacionFechaTest, OpensWithItsFiltersAndQueriesNothing)
{
    // Capturing starts before the window is built, so a query sent by its constructor would be
    // seen too.
    EchoCapture echo;
    Window d(new dlgRecuperacionFecha(nullptr));
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(d->GetTitle()), u8"Recuperación por Fecha");
    EXPECT_EQ(Text(d->Sucursal()), "MATRIZ");
    // The four texts are joined, so the result is empty only if each of them is.
    EXPECT_EQ(Text(d->Gestores()) + Text(d->Empresas()) + Text(d->ClaveDesde()) + Text(d->ClaveHasta()), "");
    EXPECT_FALSE(d->Agrupar()->GetValue());
    const std::vector<std::string> gestores = Items(d->Gestores());
    ASSERT_EQ(gestores.size(), 1 + CatalogoUsuarios.size());
    EXPECT_EQ(gestores[0], "<TODOS>");
    EXPECT_EQ(gestores[EntryStartingWith(d->Gestores(), "GES ")], u8"GES MARTHA LUCÍA REYES CAMPOS");
    const std::vector<std::string> empresas = Items(d->Empresas());
    ASSERT_EQ(empresas.size(), 1 + CatalogoEmpresas.size());
    EXPECT_EQ(empresas[0], "<TODOS>");
    // Catalog strings are Latin-1 and need converting before they can be compared with the UTF-8
    // items.
    EXPECT_EQ(empresas[1], Utf8(FromLatin1(CatalogoEmpresas.begin()->second.Nombre)));
    EXPECT_EQ(d->Gestores()->GetId(), 10009);
    EXPECT_EQ(d->Empresas()->GetId(), 10016);
    EXPECT_EQ(d->Agrupar()->GetId(), 10014);
    EXPECT_EQ(d->FechaInicial()->GetId(), 10012);
    EXPECT_EQ(d->FechaFinal()->GetId(), 10013);
    wxToolBar* tools = d->Report().ToolBar();
    for (const auto& [id, label] : std::vector<std::pair<int, const char*>>{
             {10007, "F2-Actualizar"}, {10005, "PDF"}, {10006, "CSV"}}) {
        ASSERT_NE(tools->FindById(id), nullptr) << label;
        EXPECT_EQ(Utf8(tools->FindById(id)->GetLabel()), label);
    }
    wxGrid* grid = d->Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 17);
    std::string captions;
    for (int c = 0; c < 17; ++c) captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c));
    EXPECT_EQ(captions, "Clave|Nombre|Grupo|RFC|Prestamo|Monto|Tipo|Fecha|Folio|Serie|Capital|Interes|Moratorio|IVA|"
                        "Otros|IVA Otros|Total");
    // Choices echo and refresh nothing.
    Choose(d->Sucursal(), 0);
    Choose(d->Gestores(), 0);
    // The capture has been running since before the window opened, so finding just these two lines
    // also proves that neither choice sent a query.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Promotor"}));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdCsv));
    EXPECT_EQ(FileBytes("recuperacionfecha.csv"), kHeader) << "the header alone before any refresh";
}

// The call: the login branch, today twice, '' keys and collector, not grouped, no company; then each filter
// changes only its own argument.
TEST_F(RecuperacionFechaTest, TheCallSentForEachChoice)
{
    // The clock is fixed before the window is built, so the dates it opens with are known.
    SetTestClock(2026, 6, 15);
    Window d(new dlgRecuperacionFecha(nullptr));
    const std::string dates = "'2026-06-15', '2026-06-15'";
    EXPECT_EQ(CallOf(d.get()), "select * from rrecuperacionfecha(1, " + dates + ", '', '', '', 0, 0);");
    d->Agrupar()->SetValue(true);
    EXPECT_EQ(CallOf(d.get()), "select * from rrecuperacionfecha(1, " + dates + ", '', '', '', 1, 0);");
    d->Agrupar()->SetValue(false);

    // A company sends its id; "<TODOS>" brings back 0.
    const int32_t empresa = std::prev(CatalogoEmpresas.end())->first;
    {
        EchoCapture echo;
        Choose(d->Empresas(), static_cast<int>(CatalogoEmpresas.size()));
        // The first echoed line is the position in the list, the second the company's id; the call
        // must carry the id.
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{std::to_string(CatalogoEmpresas.size()),
                                                          "Empresa " + std::to_string(empresa)}));
    }
    EXPECT_EQ(CallOf(d.get()),
              "select * from rrecuperacionfecha(1, " + dates + ", '', '', '', 0, " + std::to_string(empresa) + ");");
    Choose(d->Empresas(), 0);
    EXPECT_EQ(CallOf(d.get()), "select * from rrecuperacionfecha(1, " + dates + ", '', '', '', 0, 0);");

    // A collector sends his serie, "<TODOS>" itself; keys as typed, quotes doubled; "<CONSOLIDADO>" 0.
    Choose(d->Gestores(), EntryStartingWith(d->Gestores(), "GES "));
    EXPECT_EQ(CallOf(d.get()), "select * from rrecuperacionfecha(1, " + dates + ", '', '', 'GES', 0, 0);");
    Choose(d->Gestores(), 0);
    Choose(d->Sucursal(), 0);
    d->ClaveDesde()->ChangeValue("mtz'1");
    SetPeriod(d.get(), 2026, 7, 13, 2026, 7, 31);
    EXPECT_EQ(CallOf(d.get()),
              "select * from rrecuperacionfecha(0, '2026-07-13', '2026-07-31', 'mtz''1', '', '<TODOS>', 0, 0);");
}

// The demo's payments of Patrick O'Brien's payroll loan in July 2026, followed by GES: the grid shows them
// with the amounts formatted and right-aligned.
TEST_F(RecuperacionFechaTest, TheDemosPaymentsOfAMonth)
{
    Window d(new dlgRecuperacionFecha(nullptr));
    SetPeriod(d.get(), 2026, 7, 1, 2026, 7, 31);
    Choose(d->Gestores(), EntryStartingWith(d->Gestores(), "GES "));
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdActualizar));
    wxGrid* grid = d->Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    // Folio and loan number are looked up in the database, so the expected row does not depend on
    // the numbers the demo data was given.
    const std::string folio = AdminScalar("SELECT f.folio FROM abonoprestamo b JOIN folio f ON f.folioid = b.folioid "
                                          "WHERE b.fecha = '2026-07-24' AND b.clienteid = 5");
    const std::string loan = AdminScalar("SELECT p.noprestamo FROM abonoprestamo b JOIN prestamo p USING (prestamoid) "
                                         "WHERE b.fecha = '2026-07-24' AND b.clienteid = 5");
    // The total is the sum of the parts: 2,972.13 + 98.19 + 25.20 = 3,095.52.
    EXPECT_EQ(GridRow(grid, 0), (Strings{"MTZ000004", u8"O'BRIEN GARCÍA PATRICK", "", "OIGP900415T83", loan,
                                         "6,000.00", "C", "24/07/2026", folio, "CJA", "2,972.13", "98.19", "0.00",
                                         "25.20", "0.00", "0.00", "3,095.52"}));
    for (int c = 0; c < 17; ++c) {
        int h, v;
        grid->GetCellAlignment(0, c, &h, &v);
        // The comparison works both ways: Monto (5) and the amounts from Capital to Total (10 to
        // 16) must be right-aligned, and the other columns must not be.
        EXPECT_EQ(h == wxALIGN_RIGHT, c == 5 || c >= 10) << c;
    }
    EXPECT_FALSE(grid->IsEditable());
}

// "recuperacionfecha.csv" holds the rows as shown; the PDF's 61 rows take two landscape pages, each opened by
// the column titles, under the title of the refresh; a negative amount is red; a missing date is one blank.
TEST_F(RecuperacionFechaTest, TheFilesOfARefresh)
{
    AdminExec(StubRows(0));
    Window d(new dlgRecuperacionFecha(nullptr));
    SetPeriod(d.get(), 2026, 7, 1, 2026, 7, 31);
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdActualizar));
    wxGrid* grid = d->Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 10)), "-437.50");
    EXPECT_EQ(grid->GetCellTextColour(1, 10), *wxRED);
    EXPECT_EQ(grid->GetCellTextColour(1, 16), *wxRED);
    // Interest in the same row is positive, 65.33, so red belongs to the single cell and not to
    // the row.
    EXPECT_NE(grid->GetCellTextColour(1, 11), *wxRED);
    EXPECT_EQ(Utf8(grid->GetCellValue(2, 7)), " ");
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdCsv));
    ExpectGoldenFile(FileBytes("recuperacionfecha.csv"), "reports/portfolio", "recuperacionfecha.csv");

    // StubRows uses a plain CREATE FUNCTION, which fails if the function exists, so the first stub
    // is dropped beforehand. The new one gives 3 + 58 = 61 rows.
    AdminExec(std::string("DROP FUNCTION ") + kSignature + ";" + StubRows(58));
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdActualizar));
    ASSERT_EQ(grid->GetNumberRows(), 61);
    // Filters changed after the refresh do not retitle its rows.
    SetPeriod(d.get(), 2027, 2, 1, 2027, 2, 28);
    Choose(d->Sucursal(), 0);
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdPdf));
    EXPECT_EQ(OpenedDocuments().back(), "recuperacionfecha.pdf");
    // Letter paper is 612 by 792 points; the larger figure first means the page lies on its side.
    EXPECT_NE(PdfInfo("recuperacionfecha.pdf").find("792 x 612 pts (letter)"), std::string::npos) << "landscape";
    ASSERT_EQ(PdfPages("recuperacionfecha.pdf"), 2);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const std::string text = PdfText("recuperacionfecha.pdf", page);
        EXPECT_NE(text.find(u8"RECUPERACIÓN POR FECHA DEL 01/07/2026 AL 31/07/2026 - MATRIZ"), std::string::npos) << text;
        for (const char* title : {"CLAVE", "MORATORIO", "O. IVA", "TOTAL"})
            EXPECT_NE(text.find(title), std::string::npos) << title;
        // Only the period set after the refresh contains 2027, so finding it would mean the title
        // was read from the filters at printing time.
        EXPECT_EQ(text.find("2027"), std::string::npos);
    }
    const std::string first = PdfText("recuperacionfecha.pdf", 1);
    // "RELLENO 57" is row 3 + 57 = 60, the last on the first page; row 61 alone goes over to the
    // second.
    for (const char* part : {u8"O'BRIEN GARCÍA PATRICK", "-437.50", "1,234,567.80", "RELLENO 57"})
        EXPECT_NE(first.find(part), std::string::npos) << part;
    EXPECT_NE(PdfText("recuperacionfecha.pdf", 2).find("RELLENO 58"), std::string::npos);
    EXPECT_EQ(first.find("RELLENO 58"), std::string::npos);
}

// A report the database refuses shows its message; nothing is left to list or export.
TEST_F(RecuperacionFechaTest, AFailedReportShowsTheServersMessageAndExportsNoRow)
{
    AdminExec(StubRows(0));
    Window d(new dlgRecuperacionFecha(nullptr));
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdActualizar));
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 3);
    // Only the body and language change, so the window sends the same call as before and now gets
    // an exception.
    AdminExec(std::string("CREATE OR REPLACE FUNCTION ") + kSignature + " " + kColumns +
              Latin1(u8" LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Recuperación no disponible'; END $$;"));
    wxTEST_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdActualizar),
                  ExpectMessage("Error", u8"Recuperación no disponible"));
    // The earlier refresh left three rows, so these checks prove that a refused one clears both
    // the grid and the rows kept behind it.
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d->Report().Rows().empty());
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdCsv));
    EXPECT_EQ(FileBytes("recuperacionfecha.csv"), kHeader);
    NO_DIALOG(SendCommand(d.get(), dlgRecuperacionFecha::IdPdf));
    // CUAPIO comes from the stub's third row; its absence shows that the PDF does not print the
    // rows of the earlier refresh.
    EXPECT_EQ(PdfText("recuperacionfecha.pdf").find("CUAPIO"), std::string::npos);
    // The refused call must not leave a transaction open in the session.
    EXPECT_EQ(TransactionDepth, 0);
}
