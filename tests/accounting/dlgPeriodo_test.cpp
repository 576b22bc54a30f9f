// The periods window: one period of every branch, opened and closed branch by branch in the database.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "accounting/PeriodTableTestSupport.h"
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgPeriodo.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/FilterRow.h"
#include "support/SecondBranch.h"
#include "widgets/advtable/AdvTableTestSupport.h"

namespace {

// kActualizar lists again for the year and month typed in the fields; kAbrir and kCerrar work on
// the marked rows of the list already shown.
enum { kActualizar = 10005, kAbrir = 10006, kCerrar = 10007 };

// Holds one window at a time over a ledger with two branches. The clock stands on 20 November
// 2026, so a window just opened lists 2026/11 and its rows 0 and 1 are branches 1 and 2.
class PeriodWindowTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it has to be
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        SetTestClock(2026, 11, 20);
        AddSecondBranch(m_dbName);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, when no window was opened and dlg is
        // still null.
        if (dlg) dlg->Destroy();
        ResetTestClock();
        LedgerTest::TearDown();
    }

    dlgPeriodo* Open()
    {
        // A second Open replaces the window, so table or field pointers taken from the earlier one
        // must not be used afterwards.
        if (dlg) dlg->Destroy();
        dlg = new dlgPeriodo(nullptr);
        dlg->Show();
        return dlg;
    }

    std::vector<std::string> Rows() { return PeriodRows(dlg->Table()); }
    std::vector<std::string> Marks() { return PeriodMarks(dlg->Table()); }
    void Mark(int row) { MarkPeriodRow(dlg->Table(), row); }

    // A missing period gives "0", the same id the list shows for it, so an expected row can be
    // built from this value.
    std::string PeriodId(int branch, int year, int month) const
    {
        return Scalar("SELECT coalesce((SELECT periodoid FROM periodo WHERE sucursalid = " + std::to_string(branch) +
                      " AND ejercicio = " + std::to_string(year) + " AND periodo = " + std::to_string(month) +
                      "), 0)");
    }
    // "open", "closed" or "none".
    std::string State(int branch, int year, int month) const
    {
        // The inner SELECT yields NULL when the branch has no such month, and coalesce turns that
        // into 'none'. This keeps a missing month apart from a closed one, which the list itself
        // shows alike as CERRADO.
        return Scalar("SELECT coalesce((SELECT CASE WHEN abierto THEN 'open' ELSE 'closed' END FROM periodo "
                      "WHERE sucursalid = " + std::to_string(branch) + " AND ejercicio = " + std::to_string(year) +
                      " AND periodo = " + std::to_string(month) + "), 'none')");
    }

    static std::vector<std::string> Sent(const EchoCapture& echo)
    {
        std::vector<std::string> sent;
        // A prefix test: pabreperiodo and pcierraperiodo calls are kept, while the list query,
        // "select * from speriodos", fails at the "s" and is dropped.
        for (const std::string& l : echo.Lines())
            if (l.rfind("select * from p", 0) == 0) sent.push_back(l);
        return sent;
    }

    dlgPeriodo* dlg = nullptr;
};

} // namespace

TEST_F(PeriodWindowTest, ListsEveryBranchWithTheMonthOfTodayAndRefreshClearsTheMarks)
{
    EchoCapture echo;
    Open();
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Periodos");
    EXPECT_EQ(Utf8(dlg->Ejercicio()->GetValue()), "2026");
    EXPECT_EQ(Utf8(dlg->Periodo()->GetValue()), "11");
    EXPECT_EQ(FilterRow(dlg->Ejercicio()->GetParent()),
              (std::vector<std::string>{"any '     Ejercicio:'", "10008 [10]", "any '     Periodo:'", "10008 [5]"}));
    // The capture starts before the window is built, so this also proves that opening it runs the
    // list once, with the fields already filled in.
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"select * from speriodos(2026, 11);"});
    // Fields of a row: branch id, branch name, period id, year, month, status and mark.
    const std::vector<std::string> rows = {"1|MATRIZ|" + PeriodId(1, 2026, 11) + "|2026|11|ABIERTO|0",
                                           "2|TEHUACÁN|" + PeriodId(2, 2026, 11) + "|2026|11|ABIERTO|0"};
    EXPECT_EQ(Rows(), rows);

    // Ids hidden, the mark a check cell, everything else read-only text; whole rows selected.
    wxAdvTable* table = dlg->Table().Table();
    ASSERT_EQ(table->GetColCount(), 7);
    const char* labels[] = {"ID", "Sucursal", "PeriodoID", "Ejercicio", "Periodo", "Estatus", "*"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Utf8(table->m_colLeaves[c]->m_label), labels[c]);
        EXPECT_EQ(table->m_colLeaves[c]->m_sizeHint, c == 0 || c == 2 ? -1 : 100) << c;
        EXPECT_EQ(table->m_model->GetCellType(1, c), c == 6 ? wxADV_TYPE_BOOL : wxADV_TYPE_LEFT) << c;
    }
    EXPECT_EQ(table->m_selectionMode, 1);
    EXPECT_TRUE(table->m_colsResizable);
    EXPECT_EQ(table->GetCellEditor(0, 5), nullptr);
    EXPECT_NE(table->GetCellEditor(0, 6), nullptr);

    // A click on a mark cell ticks it and a second one clears it.
    advtest::LeftClick(table, advtest::CellPoint(table, 1, 6));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"0", "1"}));
    advtest::LeftClick(table, advtest::CellPoint(table, 1, 6));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"0", "0"}));
    advtest::LeftClick(table, advtest::CellPoint(table, 0, 5));
    EXPECT_EQ(Rows()[0], "1|MATRIZ|" + PeriodId(1, 2026, 11) + "|2026|11|ABIERTO|0") << "the other cells stay";
    // Row 1 is marked again first, since the clicks above left both marks at 0 and the refresh
    // would have nothing to clear.
    Mark(1);
    SendCommand(dlg, kActualizar);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"0", "0"}));

    // A month that one branch does not have comes with period 0, shown closed.
    AdminExec("DELETE FROM periodo WHERE sucursalid = 2 AND ejercicio = 2026 AND periodo = 12");
    dlg->Periodo()->SetValue("12");
    SendCommand(dlg, kActualizar);
    const std::vector<std::string> december = {"1|MATRIZ|" + PeriodId(1, 2026, 12) + "|2026|12|ABIERTO|0",
                                               "2|TEHUACÁN|0|2026|12|CERRADO|0"};
    EXPECT_EQ(Rows(), december);
}

TEST_F(PeriodWindowTest, ClosingTwoBranchesStopsTheirLinesAndOpeningLetsThemIn)
{
    Open();
    Mark(0);
    Mark(1);
    // Capturing starts after the window has listed, so the exact comparison below sees the output
    // of the command alone. It also shows that no new list is run after closing.
    EchoCapture echo;
    // The dialogs must come in this order: the question, answered Yes, then the success message.
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar periodos ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const std::vector<std::string> lines = {"Cerrando periodo", "1", "select * from pcierraperiodo(1, 2026, 11, 'ADM');",
                                            "1", "select * from pcierraperiodo(2, 2026, 11, 'ADM');"};
    EXPECT_EQ(echo.Lines(), lines);
    EXPECT_FALSE(dlg->IsShown()) << "the window closes after the command";
    // The window is hidden but not destroyed, so it can still refresh and show what the command
    // stored.
    SendCommand(dlg, kActualizar);
    const std::vector<std::string> closed = {"1|MATRIZ|" + PeriodId(1, 2026, 11) + "|2026|11|CERRADO|0",
                                             "2|TEHUACÁN|" + PeriodId(2, 2026, 11) + "|2026|11|CERRADO|0"};
    EXPECT_EQ(Rows(), closed);

    // The database refuses a line dated in the closed month.
    std::string refused;
    try {
        // Debit and credit are both 100, so the entry balances and the closed month is what gets
        // it refused. If nothing is thrown, refused stays empty and the search for "cerrado" fails
        // the test.
        Post("D", 2026, 11, 16, "DESPUES DEL CIERRE", {Line("110102", 100, 0), Line("110101", 0, 100)});
    } catch (const ZelvoError& e) {
        refused = e.Text();
    }
    // PostgreSQL accepts no further statements in a transaction after an error until it is rolled
    // back, so whatever the refused entry left open must end before the test goes on.
    RollbackTransaction();
    EXPECT_NE(refused.find("cerrado"), std::string::npos) << refused;
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'DESPUES DEL CIERRE'"), "0");

    Open();
    Mark(0);
    Mark(1);
    wxTEST_DIALOG(SendCommand(dlg, kAbrir), ExpectMessage("Pregunta", "Abrir periodos ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    SendCommand(dlg, kActualizar);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(State(1, 2026, 11), "open");
    EXPECT_EQ(State(2, 2026, 11), "open");
    // Same date, accounts and amounts as the refused entry; the state of the month is what
    // differs.
    Post("D", 2026, 11, 16, "DESPUES DE ABRIR", {Line("110102", 100, 0), Line("110101", 0, 100)});
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'DESPUES DE ABRIR'"), "1");
}

TEST_F(PeriodWindowTest, RefusalKeepsTheBranchesDoneTheMarksAndTheWindow)
{
    AddBranch(m_dbName, 3, "ATLIXCO", "ATLIXCO");
    // The second branch has no November: the server refuses to close it.
    AdminExec("DELETE FROM periodo WHERE sucursalid = 2 AND ejercicio = 2026 AND periodo = 11");
    Open();
    // Fatal on purpose: the loop below marks rows 0 to 2, which must exist.
    ASSERT_EQ(dlg->Table().RowCount(), 3);
    for (int r = 0; r < 3; ++r) Mark(r);
    EchoCapture echo;
    // Rows are sent in order and the first refusal ends the run. Branch 1 is already closed and
    // stays so, branch 2 fails, and branch 3 is never reached.
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar periodos ?", wxID_YES),
                  ExpectMessage("Error", "No existe el periodo 11/2026 de la sucursal 2"));
    const std::vector<std::string> lines = {"Cerrando periodo", "1", "select * from pcierraperiodo(1, 2026, 11, 'ADM');",
                                            "1", "select * from pcierraperiodo(2, 2026, 11, 'ADM');"};
    EXPECT_EQ(echo.Lines(), lines) << "the third branch is not sent";
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(State(1, 2026, 11), "closed");
    EXPECT_EQ(State(2, 2026, 11), "none");
    EXPECT_EQ(State(3, 2026, 11), "open");
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(Marks(), (std::vector<std::string>{"1", "1", "1"}));
    // The table still says ABIERTO for branch 1 although the database has it closed, because a
    // failed command does not list again.
    EXPECT_EQ(Utf8(dlg->Table().Cell(0, PeriodTable::ColEstatus)), "ABIERTO") << "the rows wait for a refresh";

    // Opening creates the missing month: the marks still set send all three.
    wxTEST_DIALOG(SendCommand(dlg, kAbrir), ExpectMessage("Pregunta", "Abrir periodos ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    for (int branch = 1; branch <= 3; ++branch) EXPECT_EQ(State(branch, 2026, 11), "open") << branch;
}

TEST_F(PeriodWindowTest, OpeningAMonthOfAYearNotYetOpenCreatesBoth)
{
    Open();
    dlg->Ejercicio()->SetValue("2031");
    dlg->Periodo()->SetValue("3");
    SendCommand(dlg, kActualizar);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|MATRIZ|0|2031|3|CERRADO|0", "2|TEHUACÁN|0|2031|3|CERRADO|0"}));
    Mark(1);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg, kAbrir), ExpectMessage("Pregunta", "Abrir periodos ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    // Row 1 is the one marked, so a single call goes out, for branch 2; branch 1 gets no month in
    // 2031.
    EXPECT_EQ(Sent(echo), std::vector<std::string>{"select * from pabreperiodo(2, 2031, 3, 'ADM');"});
    EXPECT_EQ(echo.Lines().front(), "Abriendo periodo");
    EXPECT_EQ(State(2, 2031, 3), "open");
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE sucursalid = 2 AND ejercicio = 2031 AND NOT cerrado"), "1");
    EXPECT_EQ(State(1, 2031, 3), "none");
    // The new month runs from its first to its last day: month 3 of 2031 gives 2031-03-01 to
    // 2031-03-31.
    EXPECT_EQ(Scalar("SELECT fechainicial || ' ' || fechafinal FROM periodo WHERE sucursalid = 2 AND ejercicio = 2031"),
              "2031-03-01 2031-03-31");
}

TEST_F(PeriodWindowTest, StaleFieldsAndNoMarkSendNothing)
{
    Open();
    Mark(0);
    EchoCapture echo;
    // Another year typed without a refresh: the rows shown are not that year's.
    dlg->Ejercicio()->SetValue("2027");
    // No question is expected here: the fields are compared with the period listed before anything
    // is asked.
    wxTEST_DIALOG(SendCommand(dlg, kAbrir), ExpectMessage("Error", "Actualice primero"));
    dlg->Ejercicio()->SetValue("2026");
    // The year is back to 2026, so the month alone makes the fields stale this time.
    dlg->Periodo()->SetValue("10");
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Error", "Actualice primero"));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"1", "0"}));
    EXPECT_TRUE(dlg->IsShown());

    // The same numbers written differently are the same period; No sends nothing.
    dlg->Periodo()->SetValue(" 11");
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar periodos ?", wxID_NO));

    // Yes with nothing marked.
    SendCommand(dlg, kActualizar);
    // The check for marks comes after the question, unlike the check for stale fields.
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar periodos ?", wxID_YES),
                  ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_TRUE(Sent(echo).empty()) << echo.Text();
    EXPECT_EQ(State(1, 2026, 11), "open");
    EXPECT_EQ(State(2, 2026, 11), "open");
}

TEST_F(PeriodWindowTest, FailedListShowsTheServerMessage)
{
    Open();
    // The stub takes the same argument types as the real speriodos, so PostgreSQL picks it when
    // its schema comes first in the search path. The grant matters because a schema the session
    // may not use is skipped in that path.
    AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;"
              "CREATE FUNCTION zt_stub.speriodos(integer, integer) RETURNS TABLE (a integer) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'periodos no disponibles'; END $$;");
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    wxTEST_DIALOG(SendCommand(dlg, kActualizar), ExpectMessage("Error", "periodos no disponibles"));
    // A failed list empties the table; the two rows from opening do not stay behind.
    EXPECT_EQ(dlg->Table().RowCount(), 0);
    // The fields still hold 2026 and 11, so they are not stale and the question is asked; the
    // empty table then has no marked row.
    wxTEST_DIALOG(SendCommand(dlg, kAbrir), ExpectMessage("Pregunta", "Abrir periodos ?", wxID_YES),
                  ExpectMessage("Error", "Seleccione el registro"));
}
