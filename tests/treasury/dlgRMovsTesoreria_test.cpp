// The treasury movements report against the database: a month of postings on a bank account's ledger account,
// bank movements and other entry lines alike, with the running balance closing at the ledger balance; the CSV
// byte for byte; the PDF title of the fill that produced the rows; a report function that fails.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/testing.h>
#include "common/pdf/PdfTestTools.h"
#include "support/DialogInput.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgRMovsTesoreria.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
const char* const kBbva = "0198765432"; // the demo's second checkbook, ledger account 110202

using Window = WindowPtr<dlgRMovsTesoreria>;

class MovsTesoreriaTest : public TesoreriaTest
{
protected:
    void SetUp() override
    {
        TesoreriaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // November 2026 on the BBVA account: a deposit to it, a commission charged straight to it that takes it
        // below zero, and a deposit cancelled within the month (neither it nor its reversal shows).
        const cChequera& bbva = ChequeraOf(kBbva);
        Deposit(bbva, 2026, 11, 14, 1000, "F-14", u8"JOSÉ PEÑA");
        Post("D", 2026, 11, 20, Latin1(u8"CARGO DEL BANCO").c_str(),
             {Line("540103", 2500.50, 0), Line(bbva.Cuenta, 0, 2500.50, "", Latin1(u8"COMISIÓN BANCARIA").c_str())});
        const cMoviBanco cancelled = Deposit(bbva, 2026, 11, 22, 300, "F-22", "CANCELADO");
        RunCommand("select pcancelamovibanco(" + std::to_string(cancelled.MoviBancoID) + ");", Echo::None);
        SetSessionResult(nullptr);
    }

    static Window Open(int anio, int mes)
    {
        Window d(new dlgRMovsTesoreria(nullptr));
        d->Ejercicio()->SetValue(std::to_string(anio));
        d->Periodo()->SetValue(std::to_string(mes));
        PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), kBbva));
        return d;
    }
    static std::string Cell(dlgRMovsTesoreria* d, int row, int col)
    {
        return Utf8(d->Report().Grid()->GetCellValue(row, col));
    }
};

} // namespace

TEST_F(MovsTesoreriaTest, TheRunningBalanceClosesAtTheLedgerBalance)
{
    Window d = Open(2026, 11);
    EchoCapture echo;
    SendCommand(d.get(), kActualizar);
    EXPECT_NE(echo.Text().find("select * from rmovstesoreria(2026, 11, '110202', 1, 0);"), std::string::npos)
        << echo.Text();
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 2);
    EXPECT_EQ(Cell(d.get(), 0, 0), "14/11/2026");
    EXPECT_EQ(Cell(d.get(), 0, 1), u8"F-14 JOSÉ PEÑA");
    EXPECT_EQ(Cell(d.get(), 0, 2), "DE DEPOSITO");
    EXPECT_EQ(Cell(d.get(), 1, 1), u8"COMISIÓN BANCARIA");
    EXPECT_EQ(Cell(d.get(), 1, 4), "0.00");
    EXPECT_EQ(Cell(d.get(), 1, 5), "2,500.50");
    EXPECT_EQ(Cell(d.get(), 0, 6), Cell(d.get(), 1, 3)) << "each row opens where the one before closed";
    EXPECT_EQ(d->Report().Grid()->GetCellTextColour(1, 6), *wxRED);
    const std::string ledger =
        Q("SELECT saldofinal FROM zsaldos(1, 2026, 11) WHERE rtrim(cuenta) = '110202'");
    EXPECT_EQ(Q("SELECT saldofinal FROM rmovstesoreria(2026, 11, '110202', 1, 0) OFFSET 1"), ledger);
    EXPECT_DOUBLE_EQ(std::stod(ledger), std::stod(Q("SELECT saldoinicial FROM rmovstesoreria(2026, 11, '110202', 1, 0) "
                                                    "LIMIT 1")) + 1000 - 2500.50);

    // All branches, and the order by document: the same rows here.
    EXPECT_EQ(Q("SELECT count(*) FROM rmovstesoreria(2026, 11, '110202', 0, 1)"), "2");
    // A month without postings gives no row.
    EXPECT_EQ(Q("SELECT count(*) FROM rmovstesoreria(2026, 10, '110202', 1, 0)"), "0");
}

TEST_F(MovsTesoreriaTest, TheCsvIsByteExactAndThePdfTitleIsTheFillsOwn)
{
    Window d = Open(2026, 11);
    SendCommand(d.get(), kActualizar);
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 2);
    // The filters changed after the fill: the files keep to its rows and its title.
    d->Ejercicio()->SetValue("2025");
    d->Periodo()->SetValue("3");
    SendCommand(d.get(), kCsv);
    EXPECT_EQ(FileBytes("movstesoreria.csv"), Golden("movstesoreria.csv", "treasury"));
    SendCommand(d.get(), kPdf);
    const std::string text = PdfText("movstesoreria.pdf");
    EXPECT_NE(text.find("MOVIMIENTOS BANCARIOS EJERCICIO 2026 PERIODO 11"), std::string::npos) << text;
    EXPECT_EQ(text.find("2025"), std::string::npos) << text;
    for (const char* s : {"SALDO INICIAL", u8"COMISIÓN BANCARIA", "-1,500.50"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
}

TEST_F(MovsTesoreriaTest, AFailingReportShowsTheServersMessageAndExportsNoRow)
{
    Window d = Open(2026, 11);
    SendCommand(d.get(), kActualizar);
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 2);
    AdminExec("CREATE FUNCTION zt_stub.rmovstesoreria(integer, integer, text, integer, integer) "
              "RETURNS TABLE (a date, b text, c text, d numeric, e numeric, f numeric, g numeric) LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'Los movimientos no se pueden leer'; END $$;");
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", "Los movimientos no se pueden leer"));
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    SendCommand(d.get(), kCsv);
    EXPECT_EQ(FileBytes("movstesoreria.csv"),
              "FECHA|MOVIMIENTO|TIPO MOVIMIENTO|SALDO INICIAL|DEPOSITOS|RETIROS|SALDO FINAL\r\n");
    EXPECT_EQ(TransactionDepth, 0);
}
