// The product simulator: the schedules its functions give (a level-payment loan with IVA, an investment on
// the interest model, monthly or at maturity) and their refusals, the product's limits among them; the window as
// it opens, its product rate and first payment date, its information boxes, the calls it sends, the cells it
// shows, the header lines of its printouts, "simuladorprestamo.csv" and "simuladorcaptacion.csv" byte for byte,
// and a refused simulation.
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "savings/InversionTestSupport.h"
#include "savings/dlgSimuladorProductosGrid.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/Golden.h"
#include "support/SessionRows.h"
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

const int kSimulaPrestamo = 10007, kPdfPrestamo = 10005, kCsvPrestamo = 10006, kSimulaCaptacion = 10010,
          kPdfCaptacion = 10008, kCsvCaptacion = 10009;

using Rows = std::vector<std::vector<std::string>>;

class SimuladorTest : public InversionReporteTest
{
protected:
    // The window with a loan of the demo's individual product filled in.
    static void FillLoan(dlgSimuladorProductosGrid& d, const char* monto, const char* n, const char* periodo,
                         const char* tasa)
    {
        d.Monto()->ChangeValue(monto);
        Choose(d.TipoPrestamo(), 1); // "PI CREDITO INDIVIDUAL"
        d.Amortizaciones()->ChangeValue(n);
        d.PeriodoDias()->ChangeValue(periodo);
        d.TasaNormal()->ChangeValue(tasa);
        ChooseDate(d.FechaEntrega(), 2026, 1, 5);
        d.FechaPrimerPago()->SetValue(wxDateTime(4, wxDateTime::Feb, 2026));
    }
};

std::vector<std::string> GridRow(wxGrid* grid, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < grid->GetNumberCols(); ++c) cells.push_back(Utf8(grid->GetCellValue(row, c)));
    return cells;
}

std::string Cents(double x) { return wxString::Format("%.2f", x).ToStdString(); }

} // namespace

// 10,000.00 at 24 % a year in 12 payments every 30 days on the level-payment product with IVA: capital and
// interest 945.60 each (the last takes what rounding left over), the first interest 200.00 with its 16 % IVA
// 32.00, nothing left after the last; each row's total is its parts.
TEST_F(SimuladorTest, ALevelPaymentLoanWithIva)
{
    const Rows rows = SessionRows("select * from fsimuladorprestamo(1,'PI', 10000.000000, 12, 30,'2026-01-05', -1, "
                                  "'2026-02-04', 24.000000);");
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0][4], "200.00");
    EXPECT_EQ(rows[0][6], "32.00");
    double capital = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r[0]);
        if (r[0] != "12") {
            EXPECT_EQ(Cents(std::stod(r[3]) + std::stod(r[4])), "945.60");
        }
        EXPECT_EQ(Cents(std::stod(r[3]) + std::stod(r[4]) + std::stod(r[5]) + std::stod(r[6])), Cents(std::stod(r[7])));
        EXPECT_EQ(r[6], Cents(std::round(std::stod(r[4]) * 16) / 100));
        capital += std::stod(r[3]);
    }
    EXPECT_EQ(Cents(std::stod(rows[11][2]) - std::stod(rows[11][3])), "0.00");
    EXPECT_EQ(Cents(capital), "10000.00");
}

// 10,000.00 for 90 days in the demo's fixed-term investment (6.50 %, tax at the branch's 0.15 % on nothing exempt):
// the interest model's 162.50, 3.75 and 158.75 at maturity; paid monthly, one row a month and the last one at
// maturity, each on its own days.
TEST_F(SimuladorTest, AnInvestmentOnTheInterestModel)
{
    EXPECT_EQ(SessionRows("select * from fsimuladorcaptacion(1, 'PF', 10000.000000, 90,'2026-03-02');"),
              (Rows{{"2026-05-31", "90", "162.50", "3.75", "158.75"}}));
    AdminExec("UPDATE productop SET retirorendimientomensual = true WHERE productopid = 'PF'");
    const Rows monthly = SessionRows("select * from fsimuladorcaptacion(1, 'pf', 10000, 90,'2026-03-02');");
    ASSERT_EQ(monthly.size(), 3u);
    const char* const dates[] = {"2026-04-02", "2026-05-02", "2026-05-31"};
    int days = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(monthly[i][0], dates[i]);
        days += std::stoi(monthly[i][1]);
        EXPECT_EQ(monthly[i][2], AdminScalar("SELECT zinteresinversion(10000, 6.5, " + monthly[i][1] + ")"));
        EXPECT_EQ(Cents(std::stod(monthly[i][2]) - std::stod(monthly[i][3])), monthly[i][4]);
    }
    EXPECT_EQ(days, 90);
}

// Paid monthly, the rows add up to what the maturity pays, each the interest to its date less the interest to the
// row before: 1,000.00 for 90 days earns 16.25 gross, 0.38 tax and 15.87 net at maturity, where three months
// rounded on their own would make 16.26 and 15.88.
TEST_F(SimuladorTest, MonthlyRowsAddUpToWhatTheMaturityPays)
{
    struct Case
    {
        const char* monto;
        int dias;
        const char* fecha;
    } cases[] = {{"1000", 90, "2026-03-02"},
                 {"10000", 90, "2026-03-02"},
                 {"2345.67", 200, "2026-01-31"},
                 {"250000", 360, "2026-01-05"}};
    const auto simulate = [&](const Case &c) {
        return SessionRows("select * from fsimuladorcaptacion(1, 'PF', " + std::string(c.monto) + ", " +
                           std::to_string(c.dias) + ",'" + c.fecha + "');");
    };
    std::vector<Rows> maturity;
    for (const Case& c : cases) maturity.push_back(simulate(c));
    EXPECT_EQ(maturity[0], (Rows{{"2026-05-31", "90", "16.25", "0.38", "15.87"}}));
    AdminExec("UPDATE productop SET retirorendimientomensual = true WHERE productopid = 'PF'");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].monto);
        const Rows monthly = simulate(cases[i]);
        ASSERT_EQ(maturity[i].size(), 1u);
        ASSERT_GT(monthly.size(), 1u);
        long days = 0, cents[3] = {0, 0, 0};
        for (const auto& r : monthly) {
            days += std::stol(r[1]);
            for (int k = 0; k < 3; ++k) cents[k] += std::lround(std::stod(r[2 + k]) * 100);
        }
        EXPECT_EQ(monthly.back()[0], maturity[i][0][0]);
        EXPECT_EQ(std::to_string(days), maturity[i][0][1]);
        EXPECT_EQ(Cents(cents[0] / 100.0) + " " + Cents(cents[1] / 100.0) + " " + Cents(cents[2] / 100.0),
                  maturity[i][0][2] + " " + maturity[i][0][3] + " " + maturity[i][0][4]);
    }
}

// Terms that the loan's save or the investment's opening would refuse are not quoted, with the same message;
// the limits themselves are. A savings product has no amount or term range.
TEST_F(SimuladorTest, TermsTheProductRefusesAreNotQuoted)
{
    const char* const monto = u8"El monto del préstamo debe estar entre 1,000.00 y 150,000.00";
    const char* const plazo = u8"El plazo del préstamo pasa del plazo máximo del producto (24 meses)";
    const char* const inversion = u8"El monto de la inversión debe estar entre 1,000.00 y 5,000,000.00";
    struct Case
    {
        const char* call;
        const char* message; // "": quoted
    } cases[] = {
        {"select * from fsimuladorprestamo(1,'PI', 200000, 12, 30,'2026-01-05', -1, '2026-02-04', 24);", monto},
        {"select * from fsimuladorprestamo(1,'PI', 999.99, 12, 30,'2026-01-05', -1, '2026-02-04', 24);", monto},
        {"select * from fsimuladorprestamo(1,'PI', 1000, 12, 30,'2026-01-05', -1, '2026-02-04', 24);", ""},
        {"select * from fsimuladorprestamo(1,'PI', 150000, 24, 30,'2026-01-05', -1, '2026-02-04', 24);", ""},
        {"select * from fsimuladorprestamo(1,'PI', 10000, 25, 30,'2026-01-05', -1, '2026-02-04', 24);", plazo},
        {"select * from fsimuladorprestamo(1,'PI', 10000, 24, 30,'2026-01-05', -1, '2026-02-14', 24);", ""},
        {"select * from fsimuladorprestamo(1,'PI', 10000, 24, 30,'2026-01-05', -1, '2026-02-15', 24);", plazo},
        {"select * from fsimuladorprestamo(1,'PG', 10000, 52, 7,'2026-01-05', -1, '2026-01-12', 24);",
         u8"El plazo del préstamo pasa del plazo máximo del producto (6 meses)"},
        {"select * from fsimuladorprestamo(1,'PIA', 10000, 12, 30,'2026-01-05', -1, '2026-02-04', 24);",
         u8"El producto PIA no está activo"},
        {"select * from fsimuladorprestamo(1,'PI', 10000, 12, 30,'2026-01-05', -1, '2026-02-04', -10);",
         "La tasa no puede ser negativa"},
        {"select * from fsimuladorcaptacion(1, 'PF', 999.99, 90,'2026-03-02');", inversion},
        {"select * from fsimuladorcaptacion(1, 'PF', 5000000.01, 90,'2026-03-02');", inversion},
        {"select * from fsimuladorcaptacion(1, 'PF', 1000, 28,'2026-03-02');", ""},
        {"select * from fsimuladorcaptacion(1, 'PF', 5000000, 360,'2026-03-02');", ""},
        {"select * from fsimuladorcaptacion(1, 'PF', 5000, 27,'2026-03-02');",
         u8"El plazo de la inversión (27 días) debe estar entre 28 y 360 días"},
        {"select * from fsimuladorcaptacion(1, 'PF', 5000, 361,'2026-03-02');",
         u8"El plazo de la inversión (361 días) debe estar entre 28 y 360 días"},
        {"select * from fsimuladorcaptacion(1, 'AA', 500, 90,'2026-03-02');", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.call), c.message) << c.call;
    AdminExec("UPDATE productop SET activo = false WHERE productopid = 'PF'");
    EXPECT_EQ(Refusal("select * from fsimuladorcaptacion(1, 'PF', 5000, 90,'2026-03-02');"),
              u8"El producto PF no está activo");
}

// What the simulations refuse, each with its message.
TEST_F(SimuladorTest, RefusalsNameWhatIsMissing)
{
    struct Case
    {
        const char* call;
        const char* message;
    } cases[] = {
        {"select * from fsimuladorprestamo(1,'PI', 10000, 0, 30,'2026-01-05', -1, '2026-02-04', 24);",
         u8"El número de amortizaciones es incorrecto"},
        {"select * from fsimuladorprestamo(1,'ZZ', 10000, 12, 30,'2026-01-05', -1, '2026-02-04', 24);",
         u8"No existe el producto de préstamo ZZ"},
        {"select * from fsimuladorprestamo(1,'', 10000, 12, 30,'2026-01-05', -1, '2026-02-04', 24);",
         "No ha especificado el Producto"},
        {"select * from fsimuladorprestamo(1,'PI', 0, 12, 30,'2026-01-05', -1, '2026-02-04', 24);",
         "No ha especificado el Monto"},
        {"select * from fsimuladorprestamo(1,'PI', 10000, 12, 0,'2026-01-05', -1, '2026-02-04', 24);",
         "No ha especificado el Periodo de Pago"},
        {"select * from fsimuladorcaptacion(1, 'XX', 10000, 90,'2026-03-02');", "No existe el tipo de movimiento XX"},
        {"select * from fsimuladorcaptacion(1, 'PF', -5, 90,'2026-03-02');", "No ha especificado el Monto"},
        {"select * from fsimuladorcaptacion(1, 'PF', 10000, 0,'2026-03-02');", u8"No ha especificado el Plazo en Días"},
        {"select * from fsimuladorcaptacion(0, 'PF', 10000, 90,'2026-03-02');", "No ha especificado la Sucursal"},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.call), c.message) << c.call;
}

TEST_F(SimuladorTest, OpensOnTheLoginBranchAndPromoterWithEmptyGrids)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    WindowPtr<dlgSimuladorProductosGrid> d(new dlgSimuladorProductosGrid(nullptr));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Promotor ADM"});
    EXPECT_EQ(Utf8(d->GetTitle()), "Simulador de productos");
    EXPECT_EQ(Text(d->Sucursal()), "MATRIZ");
    EXPECT_EQ(Text(d->Promotor()), "ADM ADMINISTRADOR DEL SISTEMA");
    EXPECT_EQ(Text(d->Monto()), "0.00");
    EXPECT_EQ(Day(d->FechaEntrega()) + " " + Day(d->FechaPrimerPago()) + " " + Day(d->FechaDeposito()),
              "2026-06-15 2026-06-15 2026-06-15");
    EXPECT_EQ(Utf8(d->Paginas()->GetPageText(0)) + "|" + Utf8(d->Paginas()->GetPageText(1)), u8"     Colocación|Captación");
    EXPECT_EQ(d->Paginas()->GetSelection(), 0);
    EXPECT_EQ(d->LoanGrid()->GetNumberRows() + d->SavingsGrid()->GetNumberRows(), 0);
    EXPECT_EQ(d->LoanGrid()->GetNumberCols(), 8);
    EXPECT_EQ(d->SavingsGrid()->GetNumberCols(), 5);
    EXPECT_EQ(Text(d->TipoPrestamo()) + Text(d->CondicionPago()) + Text(d->TipoMovimiento()), "");
    EXPECT_EQ(d->Promotor()->GetBackgroundColour(), wxColour(255, 255, 200));
    // A loan product fills its normal rate with two decimals.
    Choose(d->TipoPrestamo(), 1);
    EXPECT_EQ(Text(d->TasaNormal()), "36.00");
}

// Typing 3 then 0 into the period moves the first payment to delivery + 3, then + 30; the delivery date asks
// for the number of payments, then for the period, before it moves the first payment.
TEST_F(SimuladorTest, TheFirstPaymentFollowsTheDeliveryAndThePeriod)
{
    SetTestClock(2026, 6, 15);
    WindowPtr<dlgSimuladorProductosGrid> d(new dlgSimuladorProductosGrid(nullptr));
    d->PeriodoDias()->AppendText("3");
    EXPECT_EQ(Day(d->FechaPrimerPago()), "2026-06-18");
    d->PeriodoDias()->AppendText("0");
    EXPECT_EQ(Day(d->FechaPrimerPago()), "2026-07-15");
    d->PeriodoDias()->SetValue("0");
    EXPECT_EQ(Day(d->FechaPrimerPago()), "2026-07-15") << "a lone 0 changes nothing";
    wxTEST_DIALOG(ChooseDate(d->FechaEntrega(), 2026, 6, 20),
                  ExpectMessage(u8"Información", "No ha especificado el No. de Amortizaciones"));
    d->Amortizaciones()->ChangeValue("12");
    wxTEST_DIALOG(ChooseDate(d->FechaEntrega(), 2026, 6, 21),
                  ExpectMessage(u8"Información", "No ha especificado el Periodo de Pago"));
    d->PeriodoDias()->ChangeValue("14");
    NO_DIALOG(ChooseDate(d->FechaEntrega(), 2026, 6, 22));
    EXPECT_EQ(Day(d->FechaPrimerPago()), "2026-07-06");
}

// The calls: no payment condition sends -1, the first one 0; F2 runs the loan simulation on either page; the
// savings tool its own. The grid and the row list hold the same texts.
TEST_F(SimuladorTest, TheCallsAndTheRowsTheyShow)
{
    WindowPtr<dlgSimuladorProductosGrid> d(new dlgSimuladorProductosGrid(nullptr));
    FillLoan(*d, "10,000", "12", "30", "24");
    EchoCapture echo;
    NO_DIALOG(SendCommand(d.get(), kSimulaPrestamo));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid",
                                                      "select * from fsimuladorprestamo(1,'PI', 10000.000000, 12, 30,"
                                                      "'2026-01-05', -1, '2026-02-04', 24.000000);",
                                                      "Actualizando datos"}));
    ASSERT_EQ(d->LoanGrid()->GetNumberRows(), 12);
    EXPECT_EQ(GridRow(d->LoanGrid(), 0),
              (std::vector<std::string>{"1", "04/02/2026", "745.60", "200.00", "0.00", "32.00", "977.60", "9,254.40"}));
    EXPECT_EQ(Utf8(d->LoanGrid()->GetCellValue(11, 7)), "0.00");
    ASSERT_EQ(d->LoanScheduleRows().size(), 12u);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(d->LoanScheduleRows()[3][c], d->LoanGrid()->GetCellValue(3, c));

    Choose(d->CondicionPago(), 0);
    d->Paginas()->SetSelection(1);
    echo.Clear();
    NO_DIALOG(SendCommand(d.get(), kSimulaPrestamo));
    ASSERT_GE(echo.Lines().size(), 2u);
    EXPECT_EQ(echo.Lines()[1], "select * from fsimuladorprestamo(1,'PI', 10000.000000, 12, 30,'2026-01-05', 0, "
                               "'2026-02-04', 24.000000);");

    Choose(d->TipoMovimiento(), EntryStartingWith(d->TipoMovimiento(), "PF "));
    d->Plazo()->ChangeValue("90");
    ChooseDate(d->FechaDeposito(), 2026, 3, 2);
    echo.Clear();
    NO_DIALOG(SendCommand(d.get(), kSimulaCaptacion));
    EXPECT_EQ(echo.Lines().at(1), "select * from fsimuladorcaptacion(1, 'PF', 10000.000000, 90,'2026-03-02');");
    ASSERT_EQ(d->SavingsGrid()->GetNumberRows(), 1);
    EXPECT_EQ(GridRow(d->SavingsGrid(), 0), (std::vector<std::string>{"31/05/2026", "90", "162.50", "3.75", "158.75"}));
}

// Crafted rows: a negative interest red in its own cell, a balance below the capital empty, a missing date one
// blank; the CSV files byte for byte; the loan PDF's 11 header rows with the window's rate over 12, the savings
// PDF's 9 under its title; a name with an accent and a quote reaches the header unchanged.
TEST_F(SimuladorTest, TheFilesOfTheSimulations)
{
    Stub(u8R"SQL(CREATE FUNCTION zt_stub.fsimuladorprestamo(integer, text, numeric, integer, integer, text, integer,
                                                           text, numeric)
        RETURNS TABLE (noamortizacion integer, fechavencimiento date, saldoinicial numeric, capital numeric,
                       interes numeric, otros numeric, iva numeric, total numeric)
        LANGUAGE sql AS $$
          VALUES (1, date '2026-02-04', 1500000, 500000.5, 1234.56, 10, 197.53, 501442.59),
                 (2, NULL::date, 999.5, 1000, -20.25, 0, 0, 979.75)
        $$;
        CREATE FUNCTION zt_stub.fsimuladorcaptacion(integer, text, numeric, integer, text)
        RETURNS TABLE (fecha date, dias integer, bruto numeric, isr numeric, neto numeric)
        LANGUAGE sql AS $$
          VALUES (date '2026-04-02', 31, 1234.5, 3.75, 1230.75), (NULL::date, 0, 0, 0, 0)
        $$;)SQL");
    WindowPtr<dlgSimuladorProductosGrid> d(new dlgSimuladorProductosGrid(nullptr));
    FillLoan(*d, "10000", "12", "30", "24");
    d->Nombre()->ChangeValue(wxString::FromUTF8(u8"PEÑA O'BRIEN"));
    NO_DIALOG(SendCommand(d.get(), kCsvPrestamo));
    EXPECT_EQ(FileBytes("simuladorprestamo.csv"), "NO|FECHA|CAPITAL|INTERES|OTROS|IVA|TOTAL|SALDO\r\n")
        << "the header alone before any simulation";
    NO_DIALOG(SendCommand(d.get(), kSimulaPrestamo));
    ASSERT_EQ(d->LoanGrid()->GetNumberRows(), 2);
    EXPECT_EQ(Utf8(d->LoanGrid()->GetCellValue(1, 3)), "-20.25");
    EXPECT_EQ(d->LoanGrid()->GetCellTextColour(1, 3), wxColour(255, 0, 0));
    EXPECT_NE(d->LoanGrid()->GetCellTextColour(1, 2), wxColour(255, 0, 0));
    EXPECT_EQ(Utf8(d->LoanGrid()->GetCellValue(1, 7)), "") << "a balance below the capital";
    EXPECT_EQ(Utf8(d->LoanGrid()->GetCellValue(1, 1)), " ");
    NO_DIALOG(SendCommand(d.get(), kCsvPrestamo));
    ExpectGoldenFile(FileBytes("simuladorprestamo.csv"), "savings", "simuladorprestamo.csv");

    d->Plazo()->ChangeValue("90");
    Choose(d->TipoMovimiento(), EntryStartingWith(d->TipoMovimiento(), "PF "));
    NO_DIALOG(SendCommand(d.get(), kSimulaCaptacion));
    NO_DIALOG(SendCommand(d.get(), kCsvCaptacion));
    ExpectGoldenFile(FileBytes("simuladorcaptacion.csv"), "savings", "simuladorcaptacion.csv");

    NO_DIALOG(SendCommand(d.get(), kPdfPrestamo));
    ASSERT_EQ(d->LoanHeaderRows().size(), 11u);
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[0][1]), u8"PEÑA O'BRIEN");
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[4][0]) + Utf8(d->LoanHeaderRows()[4][1]), "TASA MENSUAL:2.00%");
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[6][1]) + "|" + Utf8(d->LoanHeaderRows()[7][1]), "30 DIAS|360 DIAS");
    const std::string prestamo = PdfText("simuladorprestamo.pdf");
    for (const char* part : {"SIMULADOR DE PRODUCTOS DE PRESTAMO", "TASA MENSUAL:", "2.00%", "CREDITO INDIVIDUAL",
                             "ADMINISTRADOR DEL SISTEMA", "NUMERO DE PAGOS:", "SOLO INFORMATIVAS", "500,000.50"})
        EXPECT_NE(prestamo.find(part), std::string::npos) << part << "\n" << prestamo;

    NO_DIALOG(SendCommand(d.get(), kPdfCaptacion));
    ASSERT_EQ(d->SavingsHeaderRows().size(), 9u);
    EXPECT_EQ(Utf8(d->SavingsHeaderRows()[4][1]), "0.54%") << "the product's 6.50 % over 12";
    EXPECT_EQ(Utf8(d->SavingsHeaderRows()[5][1]), "90 DIAS");
    const std::string captacion = PdfText("simuladorcaptacion.pdf");
    for (const char* part : {"SIMULADOR DE PRODUCTOS DE CAPTACION", "TIPO DE MOV.:", "INVERSION A PLAZO FIJO",
                             "1,234.50", "INT. NETO"})
        EXPECT_NE(captacion.find(part), std::string::npos) << part << "\n" << captacion;
}

// Each printed header describes the schedule printed under it: fields changed after its simulation (the amount
// both pages share, the number of payments, the rate) are not its; the prospect's name and the promoter are
// the ones on screen when it prints (the same terms quoted to the next prospect); after a refused simulation,
// with no schedule, it reads the fields.
TEST_F(SimuladorTest, ThePrintedHeaderIsTheSimulationsNotTheFieldsSince)
{
    WindowPtr<dlgSimuladorProductosGrid> d(new dlgSimuladorProductosGrid(nullptr));
    FillLoan(*d, "10000", "12", "30", "24");
    d->Nombre()->ChangeValue("JUAN PEREZ");
    NO_DIALOG(SendCommand(d.get(), kSimulaPrestamo));
    ASSERT_EQ(d->LoanGrid()->GetNumberRows(), 12);
    d->Monto()->ChangeValue("50000");
    d->Plazo()->ChangeValue("90");
    Choose(d->TipoMovimiento(), EntryStartingWith(d->TipoMovimiento(), "PF "));
    NO_DIALOG(SendCommand(d.get(), kSimulaCaptacion));
    d->Monto()->ChangeValue("70000");
    d->Amortizaciones()->ChangeValue("6");
    d->TasaNormal()->ChangeValue("36");
    d->Nombre()->ChangeValue("MARIA LOPEZ");
    Choose(d->Promotor(), EntryStartingWith(d->Promotor(), "CJA "));

    NO_DIALOG(SendCommand(d.get(), kPdfPrestamo));
    ASSERT_EQ(d->LoanHeaderRows().size(), 11u);
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[0][1]) + "|" + Utf8(d->LoanHeaderRows()[1][1]),
              "MARIA LOPEZ|ERNESTO SALGADO ORTIZ");
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[3][1]), "10,000.00");
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[4][1]), "2.00%");
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[5][1]), "12");
    NO_DIALOG(SendCommand(d.get(), kPdfCaptacion));
    ASSERT_EQ(d->SavingsHeaderRows().size(), 9u);
    EXPECT_EQ(Utf8(d->SavingsHeaderRows()[0][1]) + "|" + Utf8(d->SavingsHeaderRows()[1][1]),
              "MARIA LOPEZ|ERNESTO SALGADO ORTIZ");
    EXPECT_EQ(Utf8(d->SavingsHeaderRows()[3][1]), "50,000.00");
    const std::string captacion = PdfText("simuladorcaptacion.pdf");
    EXPECT_NE(captacion.find("MARIA LOPEZ"), std::string::npos) << captacion;
    EXPECT_EQ(captacion.find("JUAN PEREZ"), std::string::npos) << captacion;

    d->Amortizaciones()->ChangeValue("0");
    wxTEST_DIALOG(SendCommand(d.get(), kSimulaPrestamo),
                  ExpectMessage("Error", u8"El número de amortizaciones es incorrecto"));
    NO_DIALOG(SendCommand(d.get(), kPdfPrestamo));
    EXPECT_EQ(Utf8(d->LoanHeaderRows()[3][1]), "70,000.00");
}

// A refused simulation shows the server's message and leaves its grid and row list empty: the CSV then holds
// its header line only.
TEST_F(SimuladorTest, ARefusedSimulationLeavesNothingToExport)
{
    WindowPtr<dlgSimuladorProductosGrid> d(new dlgSimuladorProductosGrid(nullptr));
    FillLoan(*d, "10000", "12", "30", "24");
    NO_DIALOG(SendCommand(d.get(), kSimulaPrestamo));
    ASSERT_EQ(d->LoanGrid()->GetNumberRows(), 12);
    d->Amortizaciones()->ChangeValue("0");
    wxTEST_DIALOG(SendCommand(d.get(), kSimulaPrestamo),
                  ExpectMessage("Error", u8"El número de amortizaciones es incorrecto"));
    EXPECT_EQ(d->LoanGrid()->GetNumberRows(), 0);
    EXPECT_TRUE(d->LoanScheduleRows().empty());
    NO_DIALOG(SendCommand(d.get(), kCsvPrestamo));
    EXPECT_EQ(FileBytes("simuladorprestamo.csv"), "NO|FECHA|CAPITAL|INTERES|OTROS|IVA|TOTAL|SALDO\r\n");
    wxTEST_DIALOG(SendCommand(d.get(), kSimulaCaptacion), ExpectMessage("Error", "No ha especificado el Tipo de movimiento"));
    NO_DIALOG(SendCommand(d.get(), kCsvCaptacion));
    EXPECT_EQ(FileBytes("simuladorcaptacion.csv"), "FECHA|DIAS|INT. BRUTO|ISR|INT. NETO\r\n");
    EXPECT_EQ(TransactionDepth, 0);
}
