// The expected collections window: its filters as it opens, the call each choice sends (the company list
// setting the company id), the fixture's group rows, "cobranzaesperada.csv" byte for byte (EMPRESA cut to 28
// characters there, whole in the grid), the PDF title from the refresh and a report the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/portfolio/CarteraTestSupport.h"
#include "reports/portfolio/dlgCobranzaEsperada.h"
#include "support/Golden.h"

namespace {

using Id = dlgCobranzaEsperada;

// The exact first line of the CSV, CR LF included. An export with no rows must equal this text and
// nothing more, so one changed character here fails two tests.
const char* const kCabecera = "GESTOR|EMPRESA|CLAVE|NOMBRE|FECHA AMORT.|MONTO|PLAZO|NO. AMORTIZACIONES|SALDO|CAPITAL|"
                              "SALDO AL DIA|INTERES|IVA|OTROS|PAGO TOTAL\r\n";

// Argument types only, without names, so the same text serves both to create the stub and to name
// it in DROP FUNCTION. The order is that of the values in Call: branch, two keys, two dates,
// classification, product, collector, grouping, company.
const char* const kFirma = "rcobranzaesperada(integer, text, text, text, text, integer, text, text, integer, integer)";
// Fifteen columns in the order of the grid's. The space at the end matters, since the function
// body is appended straight after it.
const char* const kColumnas =
    "RETURNS TABLE (gestor text, empresa text, clave text, nombre text, fecha date, monto numeric, plazo integer, "
    "noamortizaciones integer, saldo numeric, capital numeric, saldoaldia numeric, interes numeric, iva numeric, "
    "otros numeric, total numeric) ";

// Three crafted instalments: a company name of 38 characters, accents and a quote, a negative amount, a
// missing date.
const char* const kFilas = u8R"SQL(LANGUAGE sql AS $$ VALUES
  ('ADM', 'SERVICIOS DE INGENIERÍA NARVARTE, S.C.', 'MTZ000004', 'O''BRIEN GARCÍA PATRICK', date '2026-12-15', 12000,
   12, 24, 12000, 419.09, 12000, 180, 28.8, 0, 627.89),
  ('ADM', '', 'MTZ000010', 'D''ANGELO RUIZ FRANCESCA', NULL, 4000, 2, 4, 3511.11, 1007.33, 2029.77, 30.45,
   4.87, -1.5, 1041.15),
  ('GES', 'HOSPITAL SAN JOSÉ DE CHOLULA', 'MTZ000012', 'SALGADO ORTIZ ERNESTO', date '2026-12-04', 1234567.8, 6,
   6, 5000, 772.99, 5000, 150, 24, 0, 946.99)
$$;)SQL";

// Tests that call StubRows get crafted rows whatever the filters say; the others leave the report
// function as the fixture's database has it.
class CobranzaEsperadaTest : public CarteraTest
{
protected:
    void StubRows(const std::string& rows) { Stub(std::string(kFirma) + " " + kColumnas + rows); }
    // The filters are pasted in as they stand, so their uneven spacing after commas is part of the
    // expected text.
    static std::string Call(const std::string& filters) { return "select * from rcobranzaesperada(" + filters + ");"; }
};

} // namespace

TEST_F(CobranzaEsperadaTest, OpensWithItsFiltersAndQueriesNothing)
{
    // The clock is fixed before the window is built because both date filters start at today.
    SetTestClock(2026, 6, 15);
    // Capturing starts before the constructor runs, so a query sent while the lists are filled
    // would show up here.
    EchoCapture echo;
    dlgCobranzaEsperada d(nullptr);
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(d.GetTitle()), "Cobranza Esperada");
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(Day(d.FechaInicial()) + " " + Day(d.FechaFinal()), "2026-06-15 2026-06-15");
    // Six texts joined in one comparison: the sum is empty only if each of them is.
    EXPECT_EQ(Text(d.ClaveDesde()) + Text(d.ClaveHasta()) + Text(d.Gestor()) + Text(d.Clasificacion()) +
                  Text(d.Producto()) + Text(d.Empresa()),
              "");
    EXPECT_FALSE(d.Agrupar()->GetValue());
    EXPECT_EQ(d.EmpresaId(), 0);
    // The order counts: the next test picks position 4, HOSPITAL SAN JOSÉ DE CHOLULA, and expects
    // company id 4.
    EXPECT_EQ(Items(d.Empresa()),
              (std::vector<std::string>{"<TODOS>", "SIN EMPRESA", u8"SECRETARÍA DE EDUCACIÓN PÚBLICA DEL ESTADO",
                                        "TEXTILES DEL VALLE, S.A. DE C.V.", u8"HOSPITAL SAN JOSÉ DE CHOLULA",
                                        u8"SERVICIOS DE INGENIERÍA NARVARTE, S.C.", u8"REFACCIONARIA EL PISTÓN"}));
    EXPECT_EQ(Items(d.Clasificacion()), (std::vector<std::string>{"<TODOS>", "CONSUMO", "COMERCIAL", "VIVIENDA"}));
    EXPECT_EQ(Items(d.Producto()).size(), 5u);
    EXPECT_EQ(Items(d.Gestor()).size(), 5u);
    for (auto [control, id] : std::vector<std::pair<wxWindow*, int>>{
             {d.FechaInicial(), Id::IdFechaInicial}, {d.FechaFinal(), Id::IdFechaFinal}, {d.Producto(), Id::IdProducto},
             {d.Clasificacion(), Id::IdClasificacion}, {d.Gestor(), Id::IdGestor}, {d.Agrupar(), Id::IdAgrupar},
             {d.Empresa(), Id::IdEmpresa}})
        EXPECT_EQ(control->GetId(), id);
    wxGrid* grid = d.Report().Grid();
    // Fatal on a mismatch, because the loop below reads fifteen labels by index.
    ASSERT_EQ(grid->GetNumberCols(), 15);
    std::string captions;
    for (int c = 0; c < 15; ++c) captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c));
    EXPECT_EQ(captions, "Gestor|Empresa|Clave|Nombre|Fecha Amort.|Monto|Plazo|No. Amortizaciones|Saldo|Capital|"
                        "Saldo al dia|Interes|Iva|Otros|Pago Total");
    Choose(d.Sucursal(), 0);
    Choose(d.Clasificacion(), 1);
    Choose(d.Producto(), 1);
    Choose(d.Gestor(), 1);
    // The capture has run since before the constructor, so these four lines being all of it also
    // shows that a choice sends no query.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Clasificacion", "Saldos Prestamos", "Promotor"}));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(&d, Id::IdCsv));
    EXPECT_EQ(FileBytes("cobranzaesperada.csv"), kCabecera) << "the header alone before any refresh";
}

// Untouched: the login branch, today twice, open keys, classification -1, no product, collector, grouping or
// company. A company chosen sends its id; "<TODOS>" brings it back to 0.
TEST_F(CobranzaEsperadaTest, TheCallSentForEachChoice)
{
    SetTestClock(2026, 6, 15);
    dlgCobranzaEsperada d(nullptr);
    // Each call opens its own capture, so the lines of earlier choices stay out and the SQL is at
    // index 1, between "Llena Grid" and "Actualizando datos".
    auto refresh = [&d] {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, Id::IdActualizar));
        return echo.Lines();
    };
    EXPECT_EQ(refresh(), (std::vector<std::string>{
                             "Llena Grid", Call("1, '', '', '2026-06-15', '2026-06-15', -1,  '', '',0, 0"),
                             "Actualizando datos"}));
    {
        EchoCapture echo;
        Choose(d.Empresa(), 4);
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"4", "Empresa 4"}));
    }
    EXPECT_EQ(d.EmpresaId(), 4);
    Choose(d.Sucursal(), 0);
    Choose(d.Clasificacion(), 0);
    Choose(d.Producto(), 0);
    Choose(d.Gestor(), 0);
    // In wxWidgets SetValue on these controls and ChangeValue send no change event, so the values
    // can reach the call only if the refresh reads the controls itself.
    d.Agrupar()->SetValue(true);
    d.FechaInicial()->SetValue(wxDateTime(13, wxDateTime::Jan, 2026));
    // The quote must arrive doubled, as 'mtz''1', and the lower case is kept.
    d.ClaveDesde()->ChangeValue("mtz'1");
    EXPECT_EQ(refresh()[1], Call("0, 'mtz''1', '', '2026-01-13', '2026-06-15', 0,  '<TODOS>', '<TODOS>',1, 4"));
    Choose(d.Empresa(), 0);
    EXPECT_EQ(d.EmpresaId(), 0);
    Choose(d.Sucursal(), 1);
    Choose(d.Clasificacion(), 2);
    Choose(d.Producto(), 2);
    Choose(d.Gestor(), 4);
    d.Agrupar()->SetValue(false);
    // The key and the dates set earlier still apply; only the lists and the grouping changed,
    // giving classification 2, 'PI', 'GES' and grouping 0.
    EXPECT_EQ(refresh()[1], Call("1, 'mtz''1', '', '2026-01-13', '2026-06-15', 2,  'PI', 'GES',0, 0"));
}

// The fixture's group application of GES, grouped: one row per instalment, under the group's name.
TEST_F(CobranzaEsperadaTest, AGroupsInstalmentsInOneRowEach)
{
    AddLoans();
    dlgCobranzaEsperada d(nullptr);
    d.FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Mar, 2026));
    d.FechaFinal()->SetValue(wxDateTime(31, wxDateTime::May, 2026));
    Choose(d.Producto(), 1);
    Choose(d.Gestor(), 4);
    NO_DIALOG(d.FillCobranza());
    wxGrid* grid = d.Report().Grid();
    // Ungrouped, the 8 instalments take 16 rows; grouping folds two rows into each.
    EXPECT_EQ(grid->GetNumberRows(), 16);
    d.Agrupar()->SetValue(true);
    NO_DIALOG(d.FillCobranza());
    ASSERT_EQ(grid->GetNumberRows(), 8);
    const Strings row = GridRow(grid, 0);
    // The expected name is read from the database, trimmed and converted from Latin-1, so the test
    // does not depend on its wording.
    EXPECT_EQ(row[3], Utf8(FromLatin1(AdminScalar("SELECT btrim(nombre) FROM grupo WHERE grupoid = 3"))));
    EXPECT_EQ(row[4] + "|" + row[5] + "|" + row[6] + "|" + row[7], "10/03/2026|8,000.00|2|8");
    // The two lists together cover all fifteen columns, so a column whose alignment changes fails
    // one of the loops.
    for (int col : {0, 5, 6, 7, 8, 9, 10, 11, 12}) EXPECT_EQ(HorizontalAlignment(grid, 0, col), wxALIGN_RIGHT) << col;
    for (int col : {1, 2, 3, 4, 13, 14}) EXPECT_NE(HorizontalAlignment(grid, 0, col), wxALIGN_RIGHT) << col;
}

// "cobranzaesperada.csv": the header, then each row's fifteen texts, EMPRESA cut to its first 28 characters
// (whole in the grid), Latin-1, CR LF; a negative amount red in the grid and with its sign in the files; a
// missing date one blank. The PDF carries the title of the refresh that produced the rows.
TEST_F(CobranzaEsperadaTest, TheFilesOfARefresh)
{
    StubRows(kFilas);
    dlgCobranzaEsperada d(nullptr);
    // The stub ignores its arguments, so these dates do not select rows; they matter for the PDF
    // title checked below.
    d.FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
    d.FechaFinal()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    NO_DIALOG(SendCommand(&d, Id::IdActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 1)), u8"SERVICIOS DE INGENIERÍA NARVARTE, S.C.");
    // Rows() holds the cut text apart from the grid's. The cut counts characters, not bytes:
    // "SERVICIOS DE INGENIERÍA " is 24 and "NARV" makes 28, although Í takes two bytes in UTF-8.
    // The third row's company is exactly 28 long and loses nothing.
    EXPECT_EQ(Utf8(d.Report().Rows()[0][1]), u8"SERVICIOS DE INGENIERÍA NARV");
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 13)), "-1.50");
    EXPECT_EQ(grid->GetCellTextColour(1, 13), wxColour(255, 0, 0)) << "below zero in red";
    // The total beside the negative amount keeps its colour, so red belongs to the cell and not to
    // the row.
    EXPECT_NE(grid->GetCellTextColour(1, 14), wxColour(255, 0, 0));
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 4)), " ");
    NO_DIALOG(SendCommand(&d, Id::IdCsv));
    ExpectGoldenFile(FileBytes("cobranzaesperada.csv"), "reports/portfolio", "cobranzaesperada.csv");

    // The filters change without a refresh, so a title built from the controls at print time would
    // show 15/01/2027 and fail.
    d.FechaFinal()->SetValue(wxDateTime(15, wxDateTime::Jan, 2027));
    Choose(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, Id::IdPdf));
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("cobranzaesperada.pdf"));
    // In points, at 72 to the inch: 11 by 8.5 inches.
    EXPECT_NE(PdfInfo("cobranzaesperada.pdf").find("792 x 612"), std::string::npos) << "landscape letter";
    const std::string text = PdfText("cobranzaesperada.pdf");
    EXPECT_NE(text.find("COBRANZA ESPERADA DEL 01/12/2026 AL 31/12/2026 - MATRIZ"), std::string::npos) << text;
    for (const char* part : {"NO.AM.", "SALDO AL DIA", u8"SERVICIOS DE INGENIERÍA NARV", "1,234,567.80", "-1.50",
                             u8"O'BRIEN GARCÍA PATRICK"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // Finding "NARV" above proves nothing about the cut, since the whole name contains it too;
    // only the absence of "NARVARTE" does.
    EXPECT_EQ(text.find("NARVARTE"), std::string::npos) << "the company cut in the PDF too";
}

// A report the database refuses shows its message and leaves nothing to show or export.
TEST_F(CobranzaEsperadaTest, AFailedReportShowsTheServersMessageAndExportsNoRow)
{
    StubRows(kFilas);
    dlgCobranzaEsperada d(nullptr);
    // A good refresh comes first, so that the empty grid later is the work of the failed one and
    // not the initial state.
    NO_DIALOG(SendCommand(&d, Id::IdActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 3);
    // The working stub is dropped by its argument types before one with the same signature that
    // raises an error takes its place.
    AdminExec(std::string("DROP FUNCTION zt_stub.") + kFirma);
    Stub(std::string(kFirma) + " " + kColumnas +
         "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Cobranza no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, Id::IdActualizar), ExpectMessage("Error", "Cobranza no disponible"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    // Checked apart from the grid because the two are filled separately; rows left here could
    // still be exported.
    EXPECT_TRUE(d.Report().Rows().empty());
    NO_DIALOG(SendCommand(&d, Id::IdCsv));
    EXPECT_EQ(FileBytes("cobranzaesperada.csv"), kCabecera);
    // The error must not leave a transaction open behind it.
    EXPECT_EQ(TransactionDepth, 0);
}
