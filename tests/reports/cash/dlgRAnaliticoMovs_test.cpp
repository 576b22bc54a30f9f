// The analytic movements window: its filters as it opens, the three calls it sends, the fixture day's
// summary, count and detail in the grids and the two stores, "analiticomovs.csv" byte for byte (and its four
// section lines when nothing moved), the PDF's sections then detail title on one page and a page every 80
// rows, and a report the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportFilters.h"
#include "reports/cash/CajaReportesTestSupport.h"
#include "reports/cash/dlgRAnaliticoMovs.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
const char* const kCabecera = "TP|CLAVE|SERIE|FOLIO|FACTURA|POLIZA|DEPOSITO|RETIRO|INTERES|MORATORIO|IVA|ISR|IDE|TOTAL|FECHA\r\n";
const char* const kSecciones = "TP|DESCRIPCI\xD3N|||||DEPOSITO|RETIRO|SALDO|||||\r\n|||||||||||||\r\n"
                               "INSTRUMENTO||||||CANTIDAD|TOTAL||||||\r\n|||||||||||||\r\n";

using AnaliticoTest = CajaReportTest;

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> out;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) break;
        out.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

} // namespace

TEST_F(AnaliticoTest, OpensWithItsFiltersAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    dlgRAnaliticoMovs d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de analitico de movimientos");
    EXPECT_EQ(d.Sucursal()->GetValue(), gNombreSucursal);
    EXPECT_EQ(Text(d.Serie()), "ADM");
    EXPECT_EQ(d.FechaInicial()->GetId(), 10009);
    EXPECT_EQ(d.FechaFinal()->GetId(), 10010);
    EXPECT_EQ(d.Resumen()->GetNumberCols(), 5);
    EXPECT_EQ(d.Tabulacion()->GetNumberCols(), 3);
    ASSERT_EQ(d.Detalle()->GetNumberCols(), 15);
    EXPECT_EQ(Utf8(d.Detalle()->GetColLabelValue(5)) + "|" + Utf8(d.Detalle()->GetColLabelValue(14)), u8"Póliza|Fecha");
    PickEntry(d.Sucursal(), 0);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Sucursal"});
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("analiticomovs.csv"), kCabecera) << "the header alone before any refresh";
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_EQ(PdfText("analiticomovs.pdf").find("CLAVE"), std::string::npos) << "no table before any refresh";
}

// The three calls in order with the same arguments; the grids show the functions' rows; the section store lays
// the summary and count out on the detail's columns; the CSV byte for byte (13 separators on the section
// lines, 14 on the header and detail); the PDF's title is the refresh's.
TEST_F(AnaliticoTest, TheFixtureDayInTheGridsStoresAndFiles)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    dlgRAnaliticoMovs d(nullptr);
    ChooseDate(d.FechaInicial(), 2026, 6, 15);
    ChooseDate(d.FechaFinal(), 2026, 6, 15);
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(),
                  (std::vector<std::string>{"Llena Grid",
                                            "select * from ranaliticomovsresumen(1, '2026-06-15', '2026-06-15', 'ADM' );",
                                            "select * from ranaliticomovstabulacion(1, '2026-06-15', '2026-06-15', 'ADM' );",
                                            "select * from ranaliticomovsdetalle(1, '2026-06-15', '2026-06-15', 'ADM' );",
                                            "Actualizando datos"}));
    }
    const auto resumen = Rows("select * from ranaliticomovsresumen(1, '2026-06-15', '2026-06-15', 'ADM' );");
    const auto tabulacion = Rows("select * from ranaliticomovstabulacion(1, '2026-06-15', '2026-06-15', 'ADM' );");
    const auto detalle = Rows("select * from ranaliticomovsdetalle(1, '2026-06-15', '2026-06-15', 'ADM' );");
    ASSERT_EQ(d.Resumen()->GetNumberRows(), static_cast<int>(resumen.size()));
    ASSERT_EQ(d.Tabulacion()->GetNumberRows(), static_cast<int>(tabulacion.size()));
    ASSERT_EQ(d.Detalle()->GetNumberRows(), static_cast<int>(detalle.size()));
    for (size_t r = 0; r < tabulacion.size(); ++r)
        EXPECT_EQ(Utf8(d.Tabulacion()->GetCellValue(static_cast<int>(r), 1)), tabulacion[r][1]) << "quantity as returned";
    for (size_t r = 0; r < detalle.size(); ++r) {
        EXPECT_EQ(Utf8(d.Detalle()->GetCellValue(static_cast<int>(r), 13)),
                  Utf8(AmountToText(ParseAmount(detalle[r][13].c_str()))));
        EXPECT_EQ(Utf8(d.Detalle()->GetCellValue(static_cast<int>(r), 14)), "15/06/2026");
    }
    const ReportRowStore& sections = d.SectionRows();
    ASSERT_EQ(sections.size(), resumen.size() + tabulacion.size() + 4);
    for (const ReportRow& row : sections) EXPECT_EQ(row.size(), 15u);
    EXPECT_EQ(Utf8(sections[1][0] + "|" + sections[1][6]),
              resumen[0][0] + "|" + Utf8(AmountToText(ParseAmount(resumen[0][2].c_str()))));
    EXPECT_EQ(Utf8(sections[resumen.size() + 3][6]), tabulacion[0][1]);

    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string csv = FileBytes("analiticomovs.csv");
    ExpectReportGolden(csv, "analiticomovs.csv");
    const std::vector<std::string> lines = Lines(csv);
    ASSERT_EQ(lines.size(), sections.size() + 1 + detalle.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '|'), i < sections.size() ? 13 : 14) << lines[i];

    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_EQ(Utf8(d.Report().Title()),
              "ANALITICO DE MOVIMIENTOS DEL  15/06/2026 AL 15/06/2026 - " + Utf8(gNombreSucursal) + " ");
    const std::string text = PdfText("analiticomovs.pdf");
    EXPECT_NE(text.find("15/06/2026 AL 15/06/2026 - " + Utf8(gNombreSucursal)), std::string::npos) << text;
}

// Nothing moved: the four section lines and the header; the PDF holds those rows and the detail's title row.
TEST_F(AnaliticoTest, AnEmptyPeriodWritesTheFourSectionLinesAndTheHeader)
{
    dlgRAnaliticoMovs d(nullptr);
    ChooseDate(d.FechaInicial(), 2026, 6, 19);
    ChooseDate(d.FechaFinal(), 2026, 6, 17);
    PickEntry(d.Sucursal(), 0);
    d.Serie()->ChangeValue("");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines().at(3), "select * from ranaliticomovsdetalle(0, '2026-06-19', '2026-06-17', '' );")
            << "the dates as chosen";
    }
    EXPECT_EQ(d.SectionRows().size(), 4u);
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("analiticomovs.csv"), std::string(kSecciones) + kCabecera);
    NO_DIALOG(SendCommand(&d, kPdf));
    const std::string text = PdfText("analiticomovs.pdf");
    EXPECT_NE(text.find("INSTRUMENTO"), std::string::npos);
    EXPECT_NE(text.find("MORATORIO"), std::string::npos) << "the detail's title row";
    EXPECT_EQ(PdfPages("analiticomovs.pdf"), 1);
}

// 200 detail rows after the sections: the detail's title row on the sections' page, a new page with it every
// 80 rows counted from the first section row.
TEST_F(AnaliticoTest, ThePdfPagesEveryEightyRows)
{
    Stub(u8R"SQL(ranaliticomovsresumen(integer, text, text, text)
        RETURNS TABLE (tp text, descripcion text, deposito numeric, retiro numeric, saldo numeric)
        LANGUAGE sql AS $$ VALUES ('DEP', 'DEPÓSITO', 1000.00, 0.00, 1000.00), ('RET', 'RETIRO', 0, 250, -250) $$;)SQL");
    Stub(R"SQL(ranaliticomovsdetalle(integer, text, text, text)
        RETURNS TABLE (tp text, clave text, serie text, folio text, factura text, poliza text, deposito numeric,
                       retiro numeric, interes numeric, moratorio numeric, iva numeric, isr numeric, ide numeric,
                       total numeric, fecha date)
        LANGUAGE sql AS $$
          SELECT 'DEP', 'R' || lpad(g::text, 4, '0'), 'ADM', g::text, '', '7', 5.00, 0, 0, 0, 0, 0, 0, 5.00,
                 CASE WHEN g = 3 THEN NULL ELSE date '2026-06-15' END
          FROM generate_series(1, 200) g ORDER BY 2 $$;)SQL");
    dlgRAnaliticoMovs d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.DetailRows().size(), 200u);
    EXPECT_EQ(Utf8(d.Detalle()->GetCellValue(2, 14)), " ") << "a missing date is one blank";
    const size_t sections = d.SectionRows().size();
    NO_DIALOG(SendCommand(&d, kPdf));
    // 6 section rows and 200 detail rows: pages at rows 0, 80, 160; the detail's title starts on page 1.
    ASSERT_EQ(sections, 6u);
    EXPECT_EQ(PdfPages("analiticomovs.pdf"), 3);
    const std::string first = PdfText("analiticomovs.pdf", 1);
    EXPECT_NE(first.find("INSTRUMENTO"), std::string::npos);
    EXPECT_NE(first.find("MORATORIO"), std::string::npos);
    EXPECT_NE(first.find("R0074"), std::string::npos);
    EXPECT_EQ(first.find("R0075"), std::string::npos);
    const std::string second = PdfText("analiticomovs.pdf", 2);
    EXPECT_NE(second.find("MORATORIO"), std::string::npos) << "the title row again";
    EXPECT_NE(second.find("R0075"), std::string::npos);
    EXPECT_NE(PdfText("analiticomovs.pdf", 3).find("R0200"), std::string::npos);
}

// A refused report shows the server's message; every grid, both stores and the files stay empty.
TEST_F(AnaliticoTest, ARefusedReportLeavesEverythingEmpty)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    dlgRAnaliticoMovs d(nullptr);
    ChooseDate(d.FechaInicial(), 2026, 6, 15);
    ChooseDate(d.FechaFinal(), 2026, 6, 15);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_GT(d.Detalle()->GetNumberRows(), 0);
    Stub(u8"ranaliticomovsdetalle(integer, text, text, text) RETURNS TABLE (tp text) LANGUAGE plpgsql AS $$ BEGIN "
         u8"RAISE EXCEPTION 'Analítico no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", u8"Analítico no disponible"));
    EXPECT_EQ(d.Resumen()->GetNumberRows(), 0);
    EXPECT_EQ(d.Tabulacion()->GetNumberRows(), 0);
    EXPECT_EQ(d.Detalle()->GetNumberRows(), 0);
    EXPECT_TRUE(d.SectionRows().empty());
    EXPECT_TRUE(d.DetailRows().empty());
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("analiticomovs.csv"), kCabecera);
}
