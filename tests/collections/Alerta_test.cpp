// The collection alert on the real ralerta: the function on loans of fixed dates, and the window the main
// frame's timer opens through the clock seam.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/grid.h>
#include "collections/AlertaFixture.h"
#include "collections/dlgAlerta.h"
#include "common/Text.h"
#include "shell/FrameFixture.h"
#include "support/DialogInput.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

namespace {

int CountLines(const EchoCapture& echo, const std::string& line)
{
    int n = 0;
    for (const std::string& l : echo.Lines()) n += l == line;
    return n;
}

std::vector<std::string> GridRow(wxGrid* grid, int row)
{
    std::vector<std::string> out;
    for (int c = 0; c < grid->GetNumberCols(); ++c) out.push_back(Utf8(grid->GetCellValue(row, c)));
    return out;
}

// The frame with the real ralerta in place of the fixture's stand-in, and the alert's loans.
class AlertaTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AdminExec("DROP FUNCTION zt_stub.ralerta(text, text);");
        AdminExec(AlertaFixtureFunctions());
        AdminExec(AlertaFixtureLoans());
    }
    void TearDown() override
    {
        if (!m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectContractBalancesConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        FrameTest::TearDown();
    }
    // The rows of ralerta as text, one line each, columns joined by '|'.
    std::string Alerta(const std::string& serie, const std::string& dia) const
    {
        return AdminScalar("SELECT coalesce(string_agg(concat_ws('|', grupo, horapago, gestor, capital, interes, iva, "
                           "total), E'\\n'), '') FROM ralerta('" + serie + "', '" + dia + "')");
    }
};

} // namespace

TEST_F(AlertaTest, ListsTheGroupsWithAnUnpaidInstalmentDueThatDayForTheCollector)
{
    // Group 2: two loans of ADM; group 3's loan of ADM is paid; the GES loan and the individual loan are not
    // ADM's group loans. Amounts are what the engine says those instalments owe on the day.
    const std::string engine = AdminScalar(
        "SELECT concat_ws('|', sum(d.capital), sum(d.interes), sum(d.iva), sum(d.capital + d.interes + d.iva)) "
        "FROM prestamo p CROSS JOIN LATERAL zadeudo(p.prestamoid, date '2026-03-17') d "
        "WHERE p.grupoid = 2 AND p.fechaentrega = '2026-03-03' AND d.fechavencimiento = '2026-03-17'");
    EXPECT_EQ(engine, "1000.00|65.34|10.46|1075.80");
    EXPECT_EQ(Alerta("ADM", "17/03/2026"), "MUJERES EMPRENDEDORAS DEL CENTRO|10:00|ADMINISTRADOR DEL SISTEMA|" + engine);
    EXPECT_EQ(Alerta("GES", "17/03/2026"),
              Latin1("COMERCIANTES DEL PORTAL|16:30|MARTHA LUCÍA REYES CAMPOS|500.00|32.67|5.23|537.90"));
    // Another day: nothing falls due (the overdue first instalments do not count).
    EXPECT_EQ(Alerta("ADM", "18/03/2026"), "");
    EXPECT_EQ(Alerta("ADM", "16/03/2026"), "");
    // A week before, the first instalments fell due: group 2 still owes them, group 3 has paid them since.
    EXPECT_EQ(AdminScalar("SELECT string_agg(grupo || ' ' || total, ',') FROM ralerta('ADM', '10/03/2026')"),
              "MUJERES EMPRENDEDORAS DEL CENTRO 1086.60");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM ralerta('ADM', '17/03/2026')"), "1");

    // Once paid, the group leaves the alert of its day.
    AdminExec("SELECT zt_paga(p.prestamoid, '2026-03-17') FROM prestamo p WHERE p.grupoid = 2 AND "
              "p.fechaentrega = '2026-03-03'");
    EXPECT_EQ(Alerta("ADM", "17/03/2026"), "");
}

// An insured group product: the alert's total is what the group's till asks for those instalments, their
// insurance included (the group pays no tax on it, so the tax column stays the interest's).
TEST_F(AlertaTest, TheTotalIsWhatTheGroupsTillAsksForTheInsuranceIncluded)
{
    // 2 % of 4,000.00 spread over eight instalments: 10.00 each. The fixture's loans have ended by May.
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 2 WHERE producto = 'PG'");
    AdminExec("SELECT zt_prestamofechas(2, 5, 'ADM', '2026-05-05', '2026-05-12');"
              "SELECT zt_prestamofechas(2, 2, 'ADM', '2026-05-05', '2026-05-12');");
    const std::string till = AdminScalar(
        "SELECT concat_ws('|', sum(r.capital), sum(r.interes), sum(r.iva), sum(r.total), sum(r.otros)) "
        "FROM prestamo p CROSS JOIN LATERAL zpagosgrupo(p, date '2026-05-12') r "
        "WHERE r.prestamoid = p.prestamoid AND p.fechaentrega = '2026-05-05'");
    ASSERT_EQ(till.substr(till.rfind('|')), "|20.00") << till;
    EXPECT_EQ(Alerta("ADM", "12/05/2026"),
              "MUJERES EMPRENDEDORAS DEL CENTRO|10:00|ADMINISTRADOR DEL SISTEMA|" + till.substr(0, till.rfind('|')));
}

TEST_F(AlertaTest, TheTimerOpensTheAlertOnceWithTheDayFirstAndItsRowsYellowOnRed)
{
    MakeFrame();
    Grant({807});
    // 17 March 2026, a day above 12: a month-first reading would refuse it.
    SetTestClock(2026, 3, 17, 10, 20, 0);
    const std::string count = "select count(*) from ralerta('ADM','17/03/2026');";
    const std::string rows = "select * from ralerta('ADM','17/03/2026');";
    EchoCapture echo;
    int opened = 0;
    wxTEST_DIALOG(m_frame->RefreshStatusBar(), ExpectDialogClass("dlgAlerta", [&](wxDialog* d) {
                      ++opened;
                      EXPECT_EQ(Utf8(d->GetTitle()), "*** ALERTA DE COBRANZA ***");
                      EXPECT_EQ(gAlertaAbierta, 1);
                      wxGrid* grid = static_cast<dlgAlerta*>(d)->Grid();
                      ASSERT_EQ(grid->GetNumberRows(), 1);
                      EXPECT_EQ(GridRow(grid, 0),
                                (std::vector<std::string>{"MUJERES EMPRENDEDORAS DEL CENTRO", "10:00",
                                                          "ADMINISTRADOR DEL SISTEMA", "1,000.00", "65.34", "10.46",
                                                          "1,075.80"}));
                      for (int c = 0; c < 7; ++c) {
                          EXPECT_EQ(grid->GetCellBackgroundColour(0, c), wxColour(255, 0, 0)) << c;
                          EXPECT_EQ(grid->GetCellTextColour(0, c), wxColour(255, 255, 0)) << c;
                      }
                      int h = 0, v = 0;
                      grid->GetCellAlignment(0, 6, &h, &v);
                      EXPECT_EQ(h, wxALIGN_RIGHT);
                      EXPECT_EQ(v, wxALIGN_CENTRE);
                      // A tick a second later while it is open asks nothing and opens nothing.
                      echo.Clear();
                      SetTestClock(2026, 3, 17, 10, 20, 1);
                      m_frame->RefreshStatusBar();
                      EXPECT_EQ(echo.Text().find("ralerta"), std::string::npos) << echo.Text();
                  }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(gAlertaAbierta, 0) << "closing it re-arms the test";

    // The count and the rows both carry the day first.
    echo.Clear();
    SetTestClock(2026, 3, 17, 10, 30, 0);
    wxTEST_DIALOG(m_frame->RefreshStatusBar(), ExpectDialogClass("dlgAlerta"));
    EXPECT_EQ(CountLines(echo, count), 1);
    EXPECT_EQ(CountLines(echo, "Cantidad de atrasos 1"), 1);
    EXPECT_EQ(CountLines(echo, rows), 1);
    EXPECT_EQ(CountLines(echo, "Cantidad de Pagos Pendientes   1"), 1);
}

TEST_F(AlertaTest, NoPendingRowsOrNoModuleOpenNothing)
{
    MakeFrame();
    Grant({807});
    // A day without instalments due: the count is 0 and no window shows (one would fail the test).
    SetTestClock(2026, 3, 18, 10, 20, 0);
    EchoCapture echo;
    m_frame->RefreshStatusBar();
    EXPECT_EQ(CountLines(echo, "Cantidad de atrasos 0"), 1);
    EXPECT_EQ(gAlertaAbierta, 0);

    // Payments due, but the user lacks module 807.
    Grant({801});
    echo.Clear();
    SetTestClock(2026, 3, 17, 10, 20, 0);
    m_frame->RefreshStatusBar();
    EXPECT_EQ(echo.Text().find("ralerta"), std::string::npos) << echo.Text();
    EXPECT_EQ(gAlertaAbierta, 0);

    // Built on a day without rows, the window clears the flag and stays to be destroyed by its caller.
    gAlertaAbierta = 1;
    SetTestClock(2026, 3, 18, 10, 20, 0);
    WindowPtr<dlgAlerta> alert(new dlgAlerta(m_frame, "ADM"));
    EXPECT_EQ(gAlertaAbierta, 0);
    EXPECT_EQ(alert->Grid()->GetNumberRows(), 0);
    EXPECT_FALSE(alert->IsBeingDeleted());
}
