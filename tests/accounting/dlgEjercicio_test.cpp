// The fiscal-year close: the closing entries pcierraejercicio posts in every branch, its refusals, the periods
// of earlier years that stay shut once it ran, and the "Ejercicio" window that sends it once for the rows marked.
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include <wx/testing.h>
#include "accounting/PeriodTableTestSupport.h"
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgEjercicio.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/FilterRow.h"
#include "support/SecondBranch.h"

namespace {

enum { kActualizar = 10005, kCerrar = 10006, kBuscar = 10009 };

const char* const kCloseCall = "select * from pcierraejercicio('320401', 'ADM', 2025);";

class FiscalYearTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetTestClock(2026, 11, 20);
        AddSecondBranch(m_dbName);
    }
    void TearDown() override
    {
        if (dlg) dlg->Destroy();
        gSucursalID = 1;
        ResetTestClock();
        LedgerTest::TearDown();
    }

    // The year 2025 in both branches, every period open, then its entries: in the head office income of
    // 1,000.00 and expenses of 600.00 over its months (the rent as a year-end adjustment in period 13), in the
    // second branch income of 300.00 and expenses of 100.00. With closePeriods, periods 1 to 12 are closed.
    void BuildYear(bool closePeriods = true)
    {
        AdminExec("INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2025), (2, 2025);"
                  "INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie) "
                  "SELECT s, 2025, n, f.inicial, f.final, true, 'ADM' FROM generate_series(1, 2) s "
                  "CROSS JOIN generate_series(1, 13) n CROSS JOIN LATERAL zfechasperiodo(2025, n) f;");
        Post("D", 2025, 2, 14, "INTERESES DE FEBRERO", {Line("110101", 400, 0), Line("410101", 0, 400)});
        Post("D", 2025, 6, 16, "COMISIONES DE JUNIO", {Line("110101", 600, 0), Line("420101", 0, 600)});
        Post("D", 2025, 4, 15, "SUELDOS DE ABRIL", {Line("540101", 350, 0), Line("110101", 0, 350)});
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line("540103", 250, 0);
        MovimientosPoliza[1] = Line("110101", 0, 250);
        cPoliza ajuste = Header("D", 2025, 12, 31, "AJUSTE DE RENTAS");
        ajuste.LookupPeriodo(2025, 13);
        ajuste.Insert();
        gSucursalID = 2;
        Post("D", 2025, 3, 14, "INTERESES TEHUACAN", {Line("110101", 300, 0), Line("410102", 0, 300)});
        Post("D", 2025, 8, 14, "COMISIONES BANCARIAS", {Line("530101", 100, 0), Line("110101", 0, 100)});
        gSucursalID = 1;
        if (closePeriods)
            AdminExec("SELECT pcierraperiodo(s, 2025, n, 'ADM') "
                      "FROM generate_series(1, 2) s, generate_series(1, 12) n");
    }

    // A branch's balance of an account at the end of a period (0: every branch), debit-positive.
    std::string Balance(int branch, int year, int period, const char* cuenta) const
    {
        return Scalar("SELECT saldofinal FROM zsaldos(" + std::to_string(branch) + ", " + std::to_string(year) + ", " +
                      std::to_string(period) + ") WHERE cuenta = '" + cuenta + "'");
    }
    // Income and expense accounts, postable or not, whose balance is not zero at the end of 2025.
    std::string OpenResults(int branch) const
    {
        return Scalar("SELECT count(*) FROM zsaldos(" + std::to_string(branch) +
                      ", 2025, 13) b JOIN catalogo c USING (cuenta) WHERE c.rubro IN (3, 4) AND b.saldofinal <> 0");
    }
    std::string ClosingEntries() const { return Scalar("SELECT count(*) FROM poliza WHERE origen = 'CIERRE'"); }

    // The close as the window sends it, in the program's own transaction; "" when it committed, else the
    // message, with the transaction rolled back.
    static std::string Close(const std::string& command)
    {
        try {
            BeginTransaction();
            RunCommand(command, Echo::None);
            SetSessionResult(nullptr);
            CommitTransaction();
            return "";
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
    }

    // held runs on a second connection in a transaction left open; waiting then runs as Close does, on the
    // session, and must wait for it; held commits. Returns what waiting answered.
    std::string WhileHeld(const std::string& held, const std::string& waiting)
    {
        PGconn* other = OpenConnection();
        EXPECT_EQ(ExecOn(other, "BEGIN"), "");
        EXPECT_EQ(ExecOn(other, held).rfind("ERROR", 0), std::string::npos) << held;
        std::string answer;
        std::thread t([&] { answer = Close(waiting); });
        EXPECT_TRUE(WaitsOnLock(SessionConnection)) << waiting;
        EXPECT_EQ(ExecOn(other, "COMMIT"), "");
        t.join();
        PQfinish(other);
        return answer;
    }

    dlgEjercicio* Open()
    {
        if (dlg) dlg->Destroy();
        dlg = new dlgEjercicio(nullptr);
        dlg->Show();
        return dlg;
    }
    std::vector<std::string> Rows() { return PeriodRows(dlg->Table()); }
    std::vector<std::string> Marks() { return PeriodMarks(dlg->Table()); }
    void Mark(int row) { MarkPeriodRow(dlg->Table(), row); }
    // Shows the year typed and refreshes, as F2 does.
    void ShowYear(const char* year)
    {
        dlg->Ejercicio()->SetValue(year);
        SendCommand(dlg, kActualizar);
    }
    // Picks an account in the combo as a user does, through its selection event.
    void ChooseAccount(const char* code)
    {
        const auto found = CatalogoCuentas.find(CuentaKey(code));
        ASSERT_NE(found, CatalogoCuentas.end()) << code;
        const int item = static_cast<int>(std::distance(CatalogoCuentas.begin(), found));
        dlg->Cuenta()->SetSelection(item);
        wxCommandEvent chosen(wxEVT_COMBOBOX, dlg->Cuenta()->GetId());
        chosen.SetEventObject(dlg->Cuenta());
        chosen.SetInt(item);
        dlg->Cuenta()->ProcessWindowEvent(chosen);
    }
    std::string PeriodId(int branch, int year, int period) const
    {
        return Scalar("SELECT coalesce((SELECT periodoid FROM periodo WHERE sucursalid = " + std::to_string(branch) +
                      " AND ejercicio = " + std::to_string(year) + " AND periodo = " + std::to_string(period) +
                      "), 0)");
    }
    static std::vector<std::string> Sent(const EchoCapture& echo)
    {
        std::vector<std::string> sent;
        for (const std::string& l : echo.Lines())
            if (l.rfind("select * from pcierra", 0) == 0) sent.push_back(l);
        return sent;
    }

    dlgEjercicio* dlg = nullptr;
};

} // namespace

TEST_F(FiscalYearTest, ClosingBringsIncomeAndExpenseToZeroIntoCapitalAndTheNextYearOpensWithTheClosings)
{
    BuildYear();
    ASSERT_EQ(OpenResults(1), "12") << "410101, 420101, 540101, 540103 and the accounts they add up to";
    EXPECT_EQ(Balance(1, 2025, 13, "320401"), "0");
    EXPECT_EQ(Balance(2, 2025, 13, "320401"), "0");

    ASSERT_EQ(Close(kCloseCall), "");
    EXPECT_EQ(TransactionDepth, 0);

    // Income and expense at zero in each branch and in all; the result in the capital account.
    for (int branch : {0, 1, 2}) EXPECT_EQ(OpenResults(branch), "0") << branch;
    EXPECT_EQ(Balance(1, 2025, 13, "320401"), "-400.00") << "400.00 more on the credit side";
    EXPECT_EQ(Balance(2, 2025, 13, "320401"), "-200.00");
    EXPECT_EQ(Balance(1, 2025, 13, "110101"), "400.00") << "the balance sheet is not touched";

    // One balanced process entry per branch, in its period 13, dated 31 December.
    EXPECT_EQ(Scalar("SELECT string_agg(format('%s %s %s %s %s %s %s', z.sucursalid, p.periodo, z.fecha, z.tipo, "
                     "z.tipointerno, z.numero, zcuadrada(z.polizaid)), ', ' ORDER BY z.sucursalid) "
                     "FROM poliza z JOIN periodo p USING (periodoid) WHERE z.origen = 'CIERRE'"),
              "1 13 2025-12-31 D A 2 t, 2 13 2025-12-31 D A 1 t");
    EXPECT_EQ(Scalar("SELECT string_agg(format('%s %s %s', rtrim(m.cuenta), m.cargo, m.abono), ', ' ORDER BY m.cuenta) "
                     "FROM movipoliza m JOIN poliza z USING (polizaid) WHERE z.origen = 'CIERRE' AND z.sucursalid = 1"),
              "320401 0.00 400.00, 410101 400.00 0.00, 420101 600.00 0.00, 540101 0.00 350.00, 540103 0.00 250.00");
    EXPECT_TRUE(LedgerProblems(m_dbName).empty()) << "the trial balance balances";

    // Nothing is copied: the next year's openings are the year's closings, account by account.
    for (int branch : {1, 2})
        EXPECT_EQ(Scalar("SELECT count(*) FROM zsaldos(" + std::to_string(branch) + ", 2025, 13) a JOIN zsaldos(" +
                         std::to_string(branch) + ", 2026, 1) n USING (cuenta) WHERE a.saldofinal <> n.saldoinicial"),
                  "0")
            << branch;
    EXPECT_EQ(Scalar("SELECT saldoinicial FROM zsaldos(1, 2026, 1) WHERE cuenta = '410101'"), "0.00");
    EXPECT_EQ(Scalar("SELECT saldoinicial FROM zsaldos(1, 2026, 1) WHERE cuenta = '320401'"), "-400.00");

    // The year and its period 13 are closed in both branches, with the serie that closed them.
    EXPECT_EQ(Scalar("SELECT string_agg(format('%s %s %s %s', e.sucursalid, e.cerrado, e.seriecierre, "
                     "e.fechacierre IS NOT NULL), ', ' ORDER BY e.sucursalid) "
                     "FROM ejercicio e WHERE e.ejercicio = 2025"),
              "1 t ADM t, 2 t ADM t");
    EXPECT_EQ(Scalar("SELECT count(*) FROM periodo WHERE ejercicio = 2025 AND abierto"), "0");

    // A second close is refused and posts nothing; no period of the year opens again, none takes a line.
    EXPECT_EQ(Close(kCloseCall), Latin1("El ejercicio 2025 ya está cerrado"));
    EXPECT_EQ(ClosingEntries(), "2");
    EXPECT_EQ(Close("select * from pabreperiodo(2, 2025, 13, 'ADM');"),
              Latin1("El ejercicio 2025 de la sucursal 2 está cerrado, no puede abrirse el periodo"));
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(FiscalYearTest, RefusalsPostNothingAndLeaveNoTransaction)
{
    BuildYear();
    // A branch added after the year was opened takes part like the others.
    AddBranch(m_dbName, 3, "ATLIXCO", "ATLIXCO");
    struct Case
    {
        const char* command;
        const char* message; // UTF-8
    } cases[] = {
        {"select * from pcierraejercicio('', 'ADM', 2025);", "No ha especificado la cuenta"},
        {"select * from pcierraejercicio('999999', 'ADM', 2025);", "La cuenta 999999 no existe"},
        {"select * from pcierraejercicio('3204', 'ADM', 2025);",
         "La cuenta 3204 no es afectable.\nDebe seleccionar una cuenta afectable."},
        {"select * from pcierraejercicio('110101', 'ADM', 2025);",
         "La cuenta 110101 no es de capital: el resultado del ejercicio se cierra contra una cuenta de capital"},
        {"select * from pcierraejercicio('320401', 'TH1', 2025);",
         "No puede operar con la serie TH1 de otro usuario; su serie es ADM"},
        {"select * from pcierraejercicio('320401', 'ADM', 2019);", "No existe el ejercicio 2019"},
        {"select * from pcierraejercicio('320401', 'ADM', 2026);",
         "El ejercicio 2025 de la sucursal 1 no está cerrado: los ejercicios se cierran en orden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Close(c.command), Latin1(c.message)) << c.command;
        EXPECT_EQ(TransactionDepth, 0);
    }

    // One month of one branch still open.
    AdminExec("UPDATE periodo SET abierto = true WHERE sucursalid = 2 AND ejercicio = 2025 AND periodo = 10");
    EXPECT_EQ(Close(kCloseCall), Latin1("El periodo 10/2025 de la sucursal 2 está abierto: cierre los periodos 1 a 12 "
                                        "antes de cerrar el ejercicio"));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_EQ(ClosingEntries(), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE ejercicio = 2025"), "2") << "no year row was left behind";
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE cerrado"), "0");
    EXPECT_EQ(OpenResults(1), "12");

    // Once it is closed the year closes, in the third branch too: it has nothing to close, so no entry.
    AdminExec("UPDATE periodo SET abierto = false WHERE sucursalid = 2 AND ejercicio = 2025 AND periodo = 10");
    EXPECT_EQ(Close(kCloseCall), "");
    EXPECT_EQ(ClosingEntries(), "2");
    EXPECT_EQ(Scalar("SELECT string_agg(format('%s %s', sucursalid, cerrado), ', ' ORDER BY sucursalid) FROM ejercicio "
                     "WHERE ejercicio = 2025"),
              "1 t, 2 t, 3 t");
    EXPECT_EQ(Scalar("SELECT count(*) FROM periodo WHERE ejercicio = 2025 AND periodo = 13 AND NOT abierto"), "3");
    // A branch added afterwards does not open the closed year either.
    AddBranch(m_dbName, 4, "CHOLULA", "CHOLULA");
    EXPECT_EQ(Close("select * from pabreperiodo(4, 2025, 5, 'ADM');"),
              Latin1("El ejercicio 2025 está cerrado, no puede abrirse el periodo"));
}

// A closed year fixed every balance up to it: no period of an earlier year opens afterwards, in any branch,
// not even of a year that had none when the later one closed (2024 here). Later years open as before.
TEST_F(FiscalYearTest, NoPeriodOfAYearBeforeAClosedOneOpens)
{
    BuildYear();
    ASSERT_EQ(Close(kCloseCall), "");
    struct Case
    {
        int branch, year, period;
    } refused[] = {{1, 2024, 12}, {2, 2024, 1}, {1, 2024, 13}, {1, 2019, 6}};
    for (const Case& c : refused) {
        const std::string call = "select * from pabreperiodo(" + std::to_string(c.branch) + ", " +
                                 std::to_string(c.year) + ", " + std::to_string(c.period) + ", 'ADM');";
        EXPECT_EQ(Close(call), Latin1(("El ejercicio 2025 está cerrado, no puede abrirse un periodo del ejercicio " +
                                       std::to_string(c.year) + " anterior a él").c_str()))
            << call;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE ejercicio < 2025"), "0") << "no year row was left behind";
    EXPECT_EQ(Scalar("SELECT count(*) FROM periodo WHERE ejercicio < 2025"), "0");

    // A month of the next year closed and opened again, a new year's first month created.
    EXPECT_EQ(Close("select * from pcierraperiodo(2, 2026, 5, 'ADM');"), "");
    EXPECT_EQ(Close("select * from pabreperiodo(2, 2026, 5, 'ADM');"), "");
    EXPECT_EQ(Close("select * from pabreperiodo(1, 2031, 1, 'ADM');"), "");
    EXPECT_EQ(Scalar("SELECT string_agg(format('%s %s %s %s', sucursalid, ejercicio, periodo, abierto), ', ' "
                     "ORDER BY ejercicio) FROM periodo WHERE (sucursalid, ejercicio, periodo) IN ((2, 2026, 5), "
                     "(1, 2031, 1))"),
              "2 2026 5 t, 1 2031 1 t");
}

// An opening of an earlier year and the close of a later one at once: the one that comes second waits for the
// first and then sees it, so they never both commit.
TEST_F(FiscalYearTest, AnOpeningWaitsForALaterYearsCloseInFlightAndIsRefused)
{
    BuildYear();
    EXPECT_EQ(WhileHeld("SELECT pcierraejercicio('320401', 'ADM', 2025)",
                        "select * from pabreperiodo(1, 2024, 12, 'ADM');"),
              Latin1("El ejercicio 2025 está cerrado, no puede abrirse un periodo del ejercicio 2024 anterior a él"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE ejercicio = 2025 AND cerrado"), "2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM periodo WHERE ejercicio = 2024"), "0");
}

TEST_F(FiscalYearTest, ACloseWaitsForAnEarlierYearsOpeningInFlightAndIsRefused)
{
    BuildYear();
    EXPECT_EQ(WhileHeld("SELECT pabreperiodo(1, 2024, 12, 'ADM')", kCloseCall),
              Latin1("El ejercicio 2024 de la sucursal 1 no está cerrado: los ejercicios se cierran en orden"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE cerrado"), "0");
    EXPECT_EQ(ClosingEntries(), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM periodo WHERE ejercicio = 2024 AND abierto"), "1");
}

TEST_F(FiscalYearTest, WindowListsTheClosingPeriodOfEveryBranch)
{
    EchoCapture echo;
    Open();
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Ejercicio");
    EXPECT_EQ(Utf8(dlg->Ejercicio()->GetValue()), "2026");
    EXPECT_EQ(FilterRow(dlg->Ejercicio()->GetParent()),
              (std::vector<std::string>{"any 'Cuenta:'", "10008 list", "any '     Ejercicio:'", "10007 [10]"}));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"select * from speriodocierreejercicio(2026);"});
    const std::vector<std::string> rows = {"1|MATRIZ|" + PeriodId(1, 2026, 13) + "|2026|13|ABIERTO|0",
                                           "2|TEHUACÁN|" + PeriodId(2, 2026, 13) + "|2026|13|ABIERTO|0"};
    EXPECT_EQ(Rows(), rows);
    wxAdvTable* table = dlg->Table().Table();
    ASSERT_EQ(table->GetColCount(), 7);
    EXPECT_EQ(table->m_model->GetCellType(0, 6), wxADV_TYPE_BOOL);
    EXPECT_EQ(table->GetCellEditor(0, 5), nullptr);

    // The account choices are the chart, the text empty.
    ASSERT_EQ(dlg->Cuenta()->GetCount(), CatalogoCuentas.size());
    EXPECT_EQ(Utf8(dlg->Cuenta()->GetString(0)), "1 ACTIVO");
    EXPECT_EQ(Utf8(dlg->Cuenta()->GetValue()), "");
    echo.Clear();
    ChooseAccount("320401");
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Cuenta"});

    // A closed year shows closed; a year no branch has shows closed with no period; a refresh clears marks.
    BuildYear();
    AdminExec("UPDATE ejercicio SET cerrado = true WHERE sucursalid = 2 AND ejercicio = 2025");
    Mark(0);
    ShowYear("2025");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|MATRIZ|" + PeriodId(1, 2025, 13) + "|2025|13|ABIERTO|0",
                                                "2|TEHUACÁN|" + PeriodId(2, 2025, 13) + "|2025|13|CERRADO|0"}));
    ShowYear("2031");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1|MATRIZ|0|2031|13|CERRADO|0", "2|TEHUACÁN|0|2031|13|CERRADO|0"}));
}

TEST_F(FiscalYearTest, ThreeRowsMarkedSendOneCloseAndTheWindowCloses)
{
    BuildYear();
    AddBranch(m_dbName, 3, "ATLIXCO", "ATLIXCO");
    Open();
    ShowYear("2025");
    ASSERT_EQ(dlg->Table().RowCount(), 3);
    for (int r = 0; r < 3; ++r) Mark(r);
    ChooseAccount("320401");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar ejercicio ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const std::vector<std::string> lines = {"Cerrando ejercicio", "Cerrando ejercicio de sucursal", kCloseCall};
    EXPECT_EQ(echo.Lines(), lines);
    EXPECT_FALSE(dlg->IsShown()) << "the window closes after the close";
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(ClosingEntries(), "2");
    EXPECT_EQ(Balance(1, 2025, 13, "320401"), "-400.00");
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE ejercicio = 2025 AND cerrado"), "3");

    Open();
    ShowYear("2025");
    EXPECT_EQ(Rows()[0], "1|MATRIZ|" + PeriodId(1, 2025, 13) + "|2025|13|CERRADO|0");
}

TEST_F(FiscalYearTest, RefusalsShowBeforeTheQuestionAndSendNothing)
{
    BuildYear();
    Open();
    ShowYear("2025");
    EchoCapture echo;
    // Nothing marked.
    ChooseAccount("320401");
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Error", "Seleccione el registro"));
    // Marked, with no account.
    Mark(1);
    dlg->Cuenta()->SetSelection(wxNOT_FOUND);
    dlg->Cuenta()->SetText("");
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Error", "No ha especificado la cuenta"));
    // Another year typed than the rows shown.
    ChooseAccount("320401");
    dlg->Ejercicio()->SetValue("2026");
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Error", "Actualice primero"));
    dlg->Ejercicio()->SetValue("2025");
    // No to the question.
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar ejercicio ?", wxID_NO));

    EXPECT_TRUE(Sent(echo).empty()) << echo.Text();
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(Marks(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(ClosingEntries(), "0");
}

TEST_F(FiscalYearTest, AServerRefusalRollsEverythingBackAndKeepsTheWindow)
{
    BuildYear(false);
    Open();
    ShowYear("2025");
    Mark(0);
    Mark(1);
    ChooseAccount("320401");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar ejercicio ?", wxID_YES),
                  ExpectMessage("Error", "El periodo 01/2025 de la sucursal 1 está abierto: cierre los periodos "
                                         "1 a 12 antes de cerrar el ejercicio"));
    EXPECT_EQ(Sent(echo), std::vector<std::string>{kCloseCall});
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(Marks(), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(Utf8(dlg->Cuenta()->GetValue()).substr(0, 6), "320401");
    EXPECT_EQ(ClosingEntries(), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE cerrado"), "0");

    // A later save elsewhere commits normally.
    Post("D", 2025, 5, 14, "DESPUES DEL RECHAZO", {Line("110102", 100, 0), Line("110101", 0, 100)});
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'DESPUES DEL RECHAZO'"), "1");
}

TEST_F(FiscalYearTest, TheSearchSetsTheAccountOnlyWhenItEndsWithAChoice)
{
    BuildYear();
    Open();
    ShowYear("2025");
    Mark(0);
    ChooseAccount("310101");
    wxTEST_DIALOG(SendCommand(dlg, kBuscar), DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta*) { return wxID_CANCEL; }));
    EXPECT_EQ(Utf8(dlg->Cuenta()->GetValue()).substr(0, 7), "310101 ") << "a search without a choice changes nothing";
    wxTEST_DIALOG(SendCommand(dlg, kBuscar), DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta* s) {
                      s->Patron()->SetValue("320401");
                      SendCommand(s, 0);
                      s->ChooseRow(0);
                      return 1;
                  }));
    EXPECT_EQ(Utf8(dlg->Cuenta()->GetValue()), "320401");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg, kCerrar), ExpectMessage("Pregunta", "Cerrar ejercicio ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Sent(echo), std::vector<std::string>{kCloseCall});
}
