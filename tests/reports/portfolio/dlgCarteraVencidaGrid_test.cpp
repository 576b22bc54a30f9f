// The overdue portfolio window: its filters as it opens, the call each choice sends, the fixture's loans at
// the cut day, "carteravencida.csv" byte for byte, the PDF (its title from the refresh, two pages of titled
// rows for 62 loans) and a report the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/portfolio/CarteraTestSupport.h"
#include "reports/portfolio/dlgCarteraVencidaGrid.h"
#include "support/Golden.h"

namespace {

using Id = dlgCarteraVencidaGrid;

const char* const kCabecera = "GESTOR|GRUPO|CLAVE|NOMBRE|PRESTAMO|ENTREGA|VENCIMIENTO|MONTO|SALDO|IMP.AMORT.|ATRASO|"
                              "AMORT.VENC.|CAP.VENC.|INTERES|MORATORIO|IVA|TOTAL PAGO|GARANTIA|ULTIMO PAGO\r\n";

const char* const kFirma = "rcarteravencida(integer, text, text, text, integer, text, text)";
const char* const kColumnas =
    "RETURNS TABLE (prestamoid integer, sucursalid integer, gestor text, grupo text, prestamo text, clave text, "
    "nombre text, entrega date, vencimiento date, monto numeric, saldo numeric, importe numeric, atraso integer, "
    "vencidas integer, capital numeric, interes numeric, moratorio numeric, iva numeric, total numeric, "
    "garantia numeric, ultimo date) ";

// Three crafted loans: accents and a quote, a negative balance, missing dates, a guarantee in the millions.
const char* const kFilas = u8R"SQL(LANGUAGE sql AS $$ VALUES
  (22, 1, 'ADM ADMINISTRADOR DEL SISTEMA', '', 'PI00014', 'MTZ000010', 'D''ANGELO RUIZ FRANCESCA', date '2026-11-02',
   date '2027-01-02', 4000, 3511.11, 1047.38, 25, 2, 1481.34, 45.33, 39.41, 13.56, 1579.64, 0, date '2026-11-22'),
  (27, 1, 'GES MARTHA LUCÍA REYES CAMPOS', 'COMERCIANTES DEL PORTAL', 'PG00019', 'MTZ000012', 'SALGADO ORTIZ ERNESTO',
   date '2026-11-25', NULL, 1234567.8, -12.5, 366.64, 10, 2, 625, 90.42, 10.83, 16.2, 742.45, 1350000, NULL),
  (25, 1, 'GES MARTHA LUCÍA REYES CAMPOS', '', 'PI00017', 'MTZ000006', 'PEÑA RAMÍREZ JOSÉ LUIS', date '2026-07-10',
   date '2027-07-05', 30000, 30000, 3157.86, 124, 5, 11222.77, 3846.53, 1414.94, 841.84, 17326.08, 0, NULL)
$$;)SQL";

class CarteraVencidaTest : public CarteraTest
{
protected:
    void StubRows(const std::string& rows) { Stub(std::string(kFirma) + " " + kColumnas + rows); }
    static std::string Call(const std::string& filters) { return "select * from rcarteravencida(" + filters + ");"; }
};

} // namespace

TEST_F(CarteraVencidaTest, OpensWithItsFiltersAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    dlgCarteraVencidaGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(d.GetTitle()), "Cartera Vencida");
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(Day(d.Fecha()), "2026-06-15");
    EXPECT_EQ(Text(d.ClaveDesde()) + Text(d.ClaveHasta()) + Text(d.Gestor()) + Text(d.Clasificacion()) +
                  Text(d.Producto()),
              "");
    EXPECT_EQ(Items(d.Gestor()), (std::vector<std::string>{"<TODOS>", "ADM ADMINISTRADOR DEL SISTEMA",
                                                            "CAJ CAJERA DE VENTANILLA", "CJA ERNESTO SALGADO ORTIZ",
                                                            u8"GES MARTHA LUCÍA REYES CAMPOS"}));
    EXPECT_EQ(Items(d.Clasificacion()), (std::vector<std::string>{"<TODOS>", "CONSUMO", "COMERCIAL", "VIVIENDA"}));
    EXPECT_EQ(Items(d.Producto()),
              (std::vector<std::string>{"<TODOS>", "PG CREDITO GRUPAL SOLIDARIO", "PI CREDITO INDIVIDUAL",
                                        "PIA CREDITO INDIVIDUAL ANTERIOR", "PIT CREDITO CON AHORRO"}));
    EXPECT_EQ(d.Fecha()->GetId(), Id::IdFecha);
    EXPECT_EQ(d.Producto()->GetId(), Id::IdProducto);
    EXPECT_EQ(d.Clasificacion()->GetId(), Id::IdClasificacion);
    EXPECT_EQ(d.Gestor()->GetId(), Id::IdGestor);
    wxToolBar* tools = d.Report().ToolBar();
    EXPECT_EQ(Utf8(tools->FindById(Id::IdActualizar)->GetLabel()), " F2-Actualizar");
    EXPECT_NE(tools->FindById(Id::IdPdf), nullptr);
    EXPECT_NE(tools->FindById(Id::IdCsv), nullptr);
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 19);
    std::string captions;
    for (int c = 0; c < 19; ++c) captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c));
    EXPECT_EQ(captions, "Gestor|Grupo|Clave|Nombre|Prestamo|Entrega|Vencimiento|Monto|Saldo|Imp.Amort.|Atraso|"
                        "Amort.Venc.|Cap.Venc.|Interes|Moratorio|IVA|Total Pago|Garantia|Ultimo Pago");
    // A choice echoes its word and refreshes nothing.
    Choose(d.Sucursal(), 0);
    Choose(d.Clasificacion(), 1);
    Choose(d.Producto(), 1);
    Choose(d.Gestor(), 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "Clasificacion", "Saldos Prestamos", "Promotor"}));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(&d, Id::IdCsv));
    EXPECT_EQ(FileBytes("carteravencida.csv"), kCabecera) << "the header alone before any refresh";
}

// Untouched: the login branch, today, open keys, classification -1, no product and no collector. "<TODOS>"
// sends 0 as the classification and the text itself as product and collector; an entry sends what stands
// before its first blank; a quote travels escaped.
TEST_F(CarteraVencidaTest, TheCallSentForEachChoice)
{
    SetTestClock(2026, 6, 15);
    dlgCarteraVencidaGrid d(nullptr);
    struct Case
    {
        int sucursal, clasificacion, producto, gestor; // -2: as it is
        const char *desde, *hasta;
        std::string call;
    } cases[] = {
        {-2, -2, -2, -2, "", "", Call("1, '2026-06-15', '', '', -1, '', ''")},
        {0, 0, 0, 0, "", "", Call("0, '2026-06-15', '', '', 0, '<TODOS>', '<TODOS>'")},
        {1, 2, 2, 4, "mtz'1", "O'BRIEN", Call("1, '2026-06-15', 'mtz''1', 'O''BRIEN', 2, 'PI', 'GES'")},
        {-2, 3, 3, 1, "", "", Call("1, '2026-06-15', '', '', 3, 'PIA', 'ADM'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.sucursal > -2) Choose(d.Sucursal(), c.sucursal);
        if (c.clasificacion > -2) Choose(d.Clasificacion(), c.clasificacion);
        if (c.producto > -2) Choose(d.Producto(), c.producto);
        if (c.gestor > -2) Choose(d.Gestor(), c.gestor);
        d.ClaveDesde()->ChangeValue(wxString::FromUTF8(c.desde));
        d.ClaveHasta()->ChangeValue(wxString::FromUTF8(c.hasta));
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, Id::IdActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", c.call, "Actualizando datos"}));
    }
}

// The fixture's loans of GES at the cut day, as the grid shows them.
TEST_F(CarteraVencidaTest, TheLoansOfACollectorAtTheCutDay)
{
    AddLoans();
    dlgCarteraVencidaGrid d(nullptr);
    d.Fecha()->SetValue(wxDateTime(20, wxDateTime::Mar, 2026));
    Choose(d.Gestor(), 4);
    NO_DIALOG(d.FillCartera());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    const Strings row = GridRow(grid, 0);
    EXPECT_EQ(row[0], u8"GES MARTHA LUCÍA REYES CAMPOS");
    EXPECT_EQ(row[2], Clave(12));
    EXPECT_EQ(row[5] + "|" + row[7] + "|" + row[8] + "|" + row[10] + "|" + row[11], "03/03/2026|4,000.00|4,000.00|10|2");
    EXPECT_EQ(row[18], " ") << "no payment: one blank";
    EXPECT_EQ(GridRow(grid, 1)[1], Utf8(FromLatin1(AdminScalar("SELECT btrim(nombre) FROM grupo WHERE grupoid = 3"))));
    for (int col = 7; col <= 18; ++col) EXPECT_EQ(HorizontalAlignment(grid, 0, col), wxALIGN_RIGHT) << col;
    EXPECT_NE(HorizontalAlignment(grid, 0, 6), wxALIGN_RIGHT);
    EXPECT_EQ(d.Report().Rows().size(), 2u);
}

// "carteravencida.csv": the header, then each row's nineteen texts as shown, Latin-1, CR LF; a negative amount
// red in the grid and with its sign in the files; a missing date one blank. The PDF carries the title of the
// refresh that produced the rows.
TEST_F(CarteraVencidaTest, TheFilesOfARefresh)
{
    StubRows(kFilas);
    dlgCarteraVencidaGrid d(nullptr);
    d.Fecha()->SetValue(wxDateTime(30, wxDateTime::Nov, 2026));
    NO_DIALOG(SendCommand(&d, Id::IdActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 8)), "-12.50");
    EXPECT_EQ(grid->GetCellTextColour(1, 8), wxColour(255, 0, 0)) << "below zero in red";
    EXPECT_NE(grid->GetCellTextColour(1, 7), wxColour(255, 0, 0));
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 6)), " ");
    NO_DIALOG(SendCommand(&d, Id::IdCsv));
    ExpectGoldenFile(FileBytes("carteravencida.csv"), "reports/portfolio", "carteravencida.csv");

    // A date and a branch chosen after the refresh do not change the title of its rows.
    d.Fecha()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
    Choose(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, Id::IdPdf));
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("carteravencida.pdf"));
    const std::string text = PdfText("carteravencida.pdf");
    EXPECT_NE(text.find("CARTERA VENCIDA DE PRESTAMOS AL 30/11/2026 - MATRIZ"), std::string::npos) << text;
    for (const char* part : {"AMORT.VENC.", "ULTIMO PAGO", "D'ANGELO RUIZ FRANCESCA", u8"PEÑA RAMÍREZ JOSÉ LUIS",
                             "1,350,000.00", "-12.50", "22/11/2026"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

// 62 loans: two landscape pages, the column titles on both, 60 rows on the first.
TEST_F(CarteraVencidaTest, SixtyTwoLoansMakeTwoTitledPages)
{
    StubRows(u8R"SQL(LANGUAGE sql AS $$
      SELECT g, 1, 'GES', '', 'PI' || lpad(g::text, 5, '0'), 'MTZ' || lpad(g::text, 6, '0'), 'CLIENTE ' || g,
             date '2026-01-05', date '2026-12-28', 1000.0 * g, 900.0 * g, 100, g, 1, 10, 1, 0.5, 0.24, 11.74, 0,
             date '2026-02-01'
      FROM generate_series(1, 62) AS g $$;)SQL");
    dlgCarteraVencidaGrid d(nullptr);
    NO_DIALOG(SendCommand(&d, Id::IdActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 62);
    NO_DIALOG(SendCommand(&d, Id::IdPdf));
    EXPECT_EQ(PdfPages("carteravencida.pdf"), 2);
    EXPECT_NE(PdfInfo("carteravencida.pdf").find("792 x 612"), std::string::npos) << "landscape letter";
    for (int page : {1, 2}) {
        const std::string text = PdfText("carteravencida.pdf", page);
        SCOPED_TRACE(page);
        for (const char* title : {"GESTOR", "NOMBRE", "CAP.VENC.", "TOTAL PAGO", "ULTIMO PAGO"})
            EXPECT_NE(text.find(title), std::string::npos) << title;
    }
    EXPECT_NE(PdfText("carteravencida.pdf", 1).find("CLIENTE 60"), std::string::npos);
    EXPECT_EQ(PdfText("carteravencida.pdf", 1).find("CLIENTE 61"), std::string::npos);
    EXPECT_NE(PdfText("carteravencida.pdf", 2).find("CLIENTE 62"), std::string::npos);
}

// A report the database refuses shows its message and leaves nothing to show or export.
TEST_F(CarteraVencidaTest, AFailedReportShowsTheServersMessageAndExportsNoRow)
{
    StubRows(kFilas);
    dlgCarteraVencidaGrid d(nullptr);
    NO_DIALOG(SendCommand(&d, Id::IdActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 3);
    AdminExec(std::string("DROP FUNCTION zt_stub.") + kFirma);
    Stub(std::string(kFirma) + " " + kColumnas +
         "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Cartera no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, Id::IdActualizar), ExpectMessage("Error", "Cartera no disponible"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d.Report().Rows().empty());
    NO_DIALOG(SendCommand(&d, Id::IdCsv));
    EXPECT_EQ(FileBytes("carteravencida.csv"), kCabecera);
    NO_DIALOG(SendCommand(&d, Id::IdPdf));
    EXPECT_EQ(PdfText("carteravencida.pdf").find("MTZ000010"), std::string::npos);
    EXPECT_EQ(TransactionDepth, 0);
}
