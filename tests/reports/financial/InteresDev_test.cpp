// The accrued interest report on loans of the test's own that the accrual process booked: its days are the
// process's, day first, each by the daily rule, and they add up to the entries the process posted; then the
// window, which fills as it opens, and its UTF-8 file.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "accounting/DevengamientoTestSupport.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "reports/financial/dlgRInteresDev.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

namespace {

class InteresDevTest : public DevengamientoTest
{
protected:
    // A monthly and a weekly loan, both accrued by the process up to their maturity (or today), and a third
    // one that the process never ran on.
    void Loans()
    {
        m_mensual = OwnLoan(4, 12000, 6, "2026-02-03", "2026-03-03", 30);
        m_semanal = OwnLoan(5, 5000, 8, "2026-02-02", "2026-02-09", 7);
        m_sinDevengar = OwnLoan(7, 20000, 10, "2026-01-20", "2026-02-20", 0);
        // Numbers of their own, whatever loans the demo holds.
        AdminExec("UPDATE prestamo SET noprestamo = 'PI9000' || prestamoid - " + Id(m_mensual) + " + 1 WHERE prestamoid IN (" +
                  Id(m_mensual) + ", " + Id(m_semanal) + ", " + Id(m_sinDevengar) + ")");
        for (const int32_t loan : {m_mensual, m_semanal})
            ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
    }
    int32_t m_mensual = 0, m_semanal = 0, m_sinDevengar = 0;
};

} // namespace

TEST_F(InteresDevTest, TheDaysAreTheProcesssAndAddUpToItsEntries)
{
    Loans();
    // 5 to 13 March, read day first: nine days of each accrued loan, none of the other.
    EXPECT_EQ(AdminLines("SELECT prestamo, min(fecha), max(fecha), count(*), count(DISTINCT fecha) "
                   "FROM rinteresdev('05/03/2026', '13/03/2026') GROUP BY prestamo ORDER BY prestamo"),
              (std::vector<std::string>{
                  LoanNumber(m_mensual) + "|2026-03-05|2026-03-13|9|9",
                  LoanNumber(m_semanal) + "|2026-03-05|2026-03-13|9|9"}));
    // Each loan's days by the daily rule, computed here on its own.
    for (const int32_t loan : {m_mensual, m_semanal}) {
        const Accrual a = Expected(loan, Day("2026-03-05"), Day("2026-03-13"));
        EXPECT_EQ(AdminScalar("SELECT sum(devengado) || '|' || sum(devengadoorden) FROM "
                              "rinteresdev('05/03/2026', '13/03/2026') WHERE prestamo = '" + LoanNumber(loan) + "'"),
                  Money(a.cents[0] + a.cents[1]) + "|" + Money(a.cents[2]))
            << loan;
        EXPECT_EQ(AdminScalar("SELECT diasatraso FROM rinteresdev('05/03/2026', '13/03/2026') WHERE prestamo = '" +
                              LoanNumber(loan) + "' AND fecha = '2026-03-13'"),
                  std::to_string(a.atraso));
    }
    // Over the span of each accrual the days add up to its entry: the receivable's debit and the memorandum
    // debit of the loan's product.
    EXPECT_EQ(AdminLines("SELECT d.prestamoid, r.devengado, r.orden, e.recibir, e.orden FROM devengoprestamo d "
                   "JOIN prestamo p ON p.prestamoid = d.prestamoid JOIN productoa a ON a.producto = p.producto "
                   "CROSS JOIN LATERAL (SELECT coalesce(sum(x.devengado), 0) AS devengado, "
                   "coalesce(sum(x.devengadoorden), 0) AS orden FROM rinteresdev(to_char(d.fechainicial, "
                   "'DD/MM/YYYY'), to_char(d.fechafinal, 'DD/MM/YYYY')) x WHERE x.prestamo = p.noprestamo) r "
                   "CROSS JOIN LATERAL (SELECT coalesce(sum(m.cargo) FILTER (WHERE m.cuenta = "
                   "a.cuentanormaldevengadovigente), 0) AS recibir, coalesce(sum(m.cargo) FILTER (WHERE m.cuenta = "
                   "a.cuentaordendeudornormal), 0) AS orden FROM movipoliza m WHERE m.polizaid = d.polizaid) e "
                   "WHERE r.devengado <> e.recibir OR r.orden <> e.orden"),
              std::vector<std::string>());
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM devengoprestamo"), "2");
    EXPECT_GT(Number("SELECT sum(devengadoorden) * 100 FROM rinteresdev('01/01/2026', '31/12/2026')"), 0)
        << "the monthly loan reaches its past-due days";

    EXPECT_EQ(Raised("select * from rinteresdev('13/03/2026', '05/03/2026');"),
              "La fecha inicial (13/03/2026) es posterior a la final (05/03/2026)");
    EXPECT_EQ(Raised("select * from rinteresdev('2026-03-05', '13/03/2026');"), Latin1(u8"Fecha inválida: 2026-03-05"));
    EXPECT_EQ(Raised("select * from rinteresdev('', '13/03/2026');"), "No ha especificado el periodo del devengamiento");
}

// The window fills as it opens, for today to today, day first; a refresh for 5 to 13 March; its file is
// UTF-8 whatever the other reports write.
TEST_F(InteresDevTest, TheWindowFillsAsItOpensAndWritesUtf8)
{
    Loans();
    AdminExec(Latin1(u8"UPDATE cliente SET nombre = 'José' WHERE clienteid = 4"));
    PrivateDirectory dir(m_dbName);
    ClearOpenedDocuments();
    SetTestClock(2026, 3, 13);
    std::unique_ptr<EchoCapture> echo(new EchoCapture);
    WindowPtr<dlgRInteresDev> d(new dlgRInteresDev(nullptr));
    EXPECT_EQ(echo->Lines(), (std::vector<std::string>{"Llena Grid",
                                                       "select * from rinteresdev('13/03/2026','13/03/2026');"}));
    echo.reset();
    ResetTestClock();
    EXPECT_EQ(Utf8(d->GetTitle()), "Reporte de interes devengado de prestamos");
    EXPECT_EQ(d->Report().Rows().size(), 2u);
    EXPECT_EQ(Utf8(d->Report().Grid()->GetColLabelValue(5)), "Devenagado");
    EXPECT_EQ(d->Report().ToolBar()->FindById(10007), nullptr);

    ChooseDate(d->Fecha(), 2026, 3, 5);
    NO_DIALOG(SendCommand(d.get(), dlgRInteresDev::kActualizar));
    ASSERT_EQ(d->Report().Rows().size(), 18u);
    EXPECT_EQ(Utf8(d->Report().Grid()->GetCellValue(0, 3)), "2026-03-05") << "as the database returns it";
    NO_DIALOG(SendCommand(d.get(), dlgRInteresDev::kCsv));
    const std::string bytes = FileBytes("interesdev.csv");
    EXPECT_NE(bytes.find("Jos\xC3\xA9"), std::string::npos) << "UTF-8";
    ExpectGoldenFile(bytes, "reports/financial", "interesdev.csv");
    ASSERT_FALSE(OpenedDocuments().empty());
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("interesdev.csv"));
}
