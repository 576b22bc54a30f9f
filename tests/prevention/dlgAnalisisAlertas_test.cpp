// The alert analysis and the dollar value windows on the report frame: their calls, grids, files byte for
// byte, PDF titles of the refresh, the empty date and the negative amount, and a refused refresh.
#include <gtest/gtest.h>
#include "common/pdf/PdfTestTools.h"
#include "prevention/MonitoreoTestSupport.h"
#include "prevention/dlgAnalisisAlertas.h"
#include "prevention/dlgRValorDolar.h"
#include "support/DialogInput.h"

namespace {

// Both report windows answer the same three ids: a refresh, the PDF file and the CSV file.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
using Strings = std::vector<std::string>;

// Months are passed as people count them, from 1, while wxDateTime::Month starts with January as
// 0, hence the m - 1: a 3 becomes March. A 0 would give no valid month.
void SetPeriod(wxDatePickerCtrl* desde, wxDatePickerCtrl* hasta, int y1, int m1, int d1, int y2, int m2, int d2)
{
    desde->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d1), static_cast<wxDateTime::Month>(m1 - 1), y1));
    hasta->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d2), static_cast<wxDateTime::Month>(m2 - 1), y2));
}

// The texts come back as UTF-8, so they compare directly with the accented names written in the
// tests. The row must exist: callers assert the number of rows first.
Strings GridRow(wxGrid* grid, int row)
{
    Strings out;
    for (int c = 0; c < grid->GetNumberCols(); ++c) out.push_back(Utf8(grid->GetCellValue(row, c)));
    return out;
}

} // namespace

// Marks two operations, refreshes the window for March 2016, then moves its filters elsewhere
// before writing the files. That last move is what tells a file made from the refresh's rows apart
// from one made from the pickers.
TEST_F(MonitoreoTest, AlertAnalysisListsTheMarkedOperationsOfTheRefresh)
{
    March2016();
    // Two operations are marked, one of client 3 and one of client 7, and the refresh below must
    // list exactly two rows.
    RunCommand("select * from ualertapld(" + OperationOf(3, "2016-03-10") + ", 1);", Echo::None);
    RunCommand("select * from ualertapld(" + OperationOf(7, "2016-03-17") + ", 1);", Echo::None);
    // The result of the last marking command is let go before the window opens, so that the setup
    // leaves nothing behind in the session.
    SetSessionResult(nullptr);
    // The capture starts before the window is built; started later, it would miss a query sent by
    // the constructor.
    EchoCapture echo;
    WindowPtr<dlgAnalisisAlertas> w(new dlgAnalisisAlertas(nullptr));
    EXPECT_EQ(echo.Text(), "") << "nothing before the first refresh";
    EXPECT_EQ(Utf8(w->GetTitle()), "Analisis de alertas");
    EXPECT_EQ(w->Filters().sucursal->GetId(), 10008);
    wxGrid* grid = w->Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 7);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(3)), "Movimiento");
    EXPECT_EQ(grid->GetColSize(2), 250);

    const std::string golden = Golden("analisisalertas.csv", "prevention");
    ASSERT_FALSE(golden.empty());
    SendCommand(w.get(), kCsv);
    // The + 2 keeps the line end in the expected header. The assertion above matters here: with no
    // line end to find, npos + 2 wraps around to 1 and the comparison would mean nothing.
    EXPECT_EQ(FileBytes("analisisalertas.csv"), golden.substr(0, golden.find("\r\n") + 2)) << "the header alone";

    SetPeriod(w->Filters().desde, w->Filters().hasta, 2016, 3, 1, 2016, 3, 31);
    w->Filters().sucursal->SetValue("<CONSOLIDADO>");
    // Clearing the echo makes the index below count from this refresh. The report's call is its
    // second line, and at() throws, failing the test, when fewer were sent. <CONSOLIDADO> travels
    // as branch 0.
    echo.Clear();
    SendCommand(w.get(), kActualizar);
    EXPECT_EQ(echo.Lines().at(1), "select * from sanalisisalertas(0,'2016-03-01', '2016-03-31');");
    ASSERT_EQ(grid->GetNumberRows(), 2);
    // Dates show day first although the call sends them year first, and the amount shows with two
    // decimals.
    EXPECT_EQ(GridRow(grid, 0), (Strings{"10/03/2016", "MTZ000002", "PEÑA RAMÍREZ JOSÉ LUIS", "DEPOSITO", "7007", "ADM",
                                        "600.00"}));
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 6)), "-250.00");
    // The colour is checked on both rows: red on -250.00, and not red on 600.00, so a column
    // painted red throughout would fail.
    EXPECT_EQ(grid->GetCellTextColour(1, 6), wxColour(255, 0, 0)) << "below zero in red";
    EXPECT_NE(grid->GetCellTextColour(0, 6), wxColour(255, 0, 0));

    // The files take the refresh's rows and filters, whatever the pickers show by then.
    SetPeriod(w->Filters().desde, w->Filters().hasta, 2017, 1, 1, 2017, 1, 31);
    w->Filters().sucursal->SetValue("MATRIZ");
    SendCommand(w.get(), kCsv);
    // The whole golden file now, not just its header: it must still be March's rows, with the
    // pickers on January 2017.
    EXPECT_EQ(FileBytes("analisisalertas.csv"), golden);
    SendCommand(w.get(), kPdf);
    const std::string text = PdfText("analisisalertas.pdf");
    EXPECT_NE(text.find("ANALISIS DE ALERTAS DEL 01/03/2016 AL 31/03/2016 - <CONSOLIDADO>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("-250.00"), std::string::npos);
}

// Puts a function of the same name and arguments in zt_stub, which the window's unqualified call
// then reaches, so the test decides what the server answers: first a row with a null date, then an
// exception.
TEST_F(MonitoreoTest, AnEmptyDateIsABlankAndARefusedRefreshLeavesNothing)
{
    WindowPtr<dlgAnalisisAlertas> w(new dlgAnalisisAlertas(nullptr));
    AdminExec("CREATE FUNCTION zt_stub.sanalisisalertas(integer, date, date) RETURNS TABLE (f date, c text, n text, "
              "m text, fo text, s text, i numeric) LANGUAGE sql AS $$ SELECT NULL::date, 'K1', 'SIN FECHA', 'RETIRO', "
              "'7', 'ADM', -1234.5 $$;");
    SendCommand(w.get(), kActualizar);
    wxGrid* grid = w->Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 1);
    // A null date becomes a single blank, in the grid and in the file alike, where the line starts
    // with that blank before the first bar. The amount -1234.5 is written -1,234.50.
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 0)), " ");
    EXPECT_EQ(grid->GetCellTextColour(0, 6), wxColour(255, 0, 0));
    SendCommand(w.get(), kCsv);
    EXPECT_EQ(FileBytes("analisisalertas.csv"),
              "FECHA|CLAVE|NOMBRE|MOVIMIENTO|FOLIO|SERIE|MONTO\r\n |K1|SIN FECHA|RETIRO|7|ADM|-1,234.50\r\n");

    // The replacement repeats the column names and types of the first function because PostgreSQL
    // does not let CREATE OR REPLACE change what a function returns.
    AdminExec("CREATE OR REPLACE FUNCTION zt_stub.sanalisisalertas(integer, date, date) RETURNS TABLE (f date, "
              "c text, n text, m text, fo text, s text, i numeric) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'Alertas no disponibles'; END $$;");
    // The row K1 is still in the grid when this refresh fails. It must go, and the file after it
    // must hold the header alone, so that old rows are not taken for the new period's.
    wxTEST_DIALOG(SendCommand(w.get(), kActualizar), ExpectMessage("Error", "Alertas no disponibles"));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    SendCommand(w.get(), kCsv);
    EXPECT_EQ(FileBytes("analisisalertas.csv"), "FECHA|CLAVE|NOMBRE|MOVIMIENTO|FOLIO|SERIE|MONTO\r\n");
}

// Checks a five-day report against its golden file, then a report long enough to need a second
// page.
TEST_F(MonitoreoTest, DollarValueReportPrintsTheRatesAsStored)
{
    // Every day from 1 January to 10 April 2016: more than 80 rows.
    AdminExec("INSERT INTO tipocambio (fecha, tipocambio) SELECT d::date, 17 + extract(doy FROM d) / 1000.0 "
              "FROM generate_series(date '2016-01-01', date '2016-04-10', interval '1 day') d;"
              "UPDATE tipocambio SET tipocambio = 18.6543 WHERE fecha = '2016-03-14'");
    EchoCapture echo;
    WindowPtr<dlgRValorDolar> w(new dlgRValorDolar(nullptr));
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(Utf8(w->GetTitle()), "Reporte de valor de dolar por fecha");
    wxGrid* grid = w->Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Tipo de cambio");
    const std::string golden = Golden("rvalordolar.csv", "prevention");
    ASSERT_FALSE(golden.empty());
    SendCommand(w.get(), kCsv);
    EXPECT_EQ(FileBytes("rvalordolar.csv"), "FECHA|TIPO DE CAMBIO\r\n");

    SetPeriod(w->Filters().desde, w->Filters().hasta, 2016, 3, 12, 2016, 3, 16);
    w->Filters().sucursal->SetValue("<CONSOLIDADO>");
    echo.Clear();
    SendCommand(w.get(), kActualizar);
    EXPECT_EQ(echo.Lines().at(1), "select * from rvalordolar(0,'2016-03-12', '2016-03-16');");
    // Both ends of the period count: 12 to 16 March is five rows.
    ASSERT_EQ(grid->GetNumberRows(), 5);
    // Row 2 is the third day, 14 March, the one given a rate of its own. By the formula it would
    // be 17.074, being day 74 of a leap year; 18.6543 must show with its four decimals, not
    // rounded to cents.
    EXPECT_EQ(GridRow(grid, 2), (Strings{"14/03/2016", "18.6543"}));
    int h = 0, v = 0;
    grid->GetCellAlignment(2, 1, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);
    SendCommand(w.get(), kCsv);
    EXPECT_EQ(FileBytes("rvalordolar.csv"), golden);

    // More than 80 rows go on to a second page under the column titles; the title is the refresh's.
    SetPeriod(w->Filters().desde, w->Filters().hasta, 2016, 1, 1, 2016, 4, 10);
    w->Filters().sucursal->SetValue("MATRIZ");
    SendCommand(w.get(), kActualizar);
    // 31 days of January, 29 of February, 31 of March and 10 of April make 101.
    ASSERT_EQ(grid->GetNumberRows(), 101);
    SetPeriod(w->Filters().desde, w->Filters().hasta, 2017, 5, 5, 2017, 5, 6);
    SendCommand(w.get(), kPdf);
    EXPECT_EQ(PdfPages("rvalordolar.pdf"), 2);
    const std::string second = PdfText("rvalordolar.pdf", 2);
    EXPECT_NE(second.find("FECHA"), std::string::npos) << second;
    EXPECT_NE(second.find("TIPO DE CAMBIO"), std::string::npos);
    EXPECT_NE(second.find("REPORTE DE TIPO DE CAMBIO DE DOLAR DEL 01/01/2016 AL 10/04/2016 - MATRIZ"),
              std::string::npos);
}
