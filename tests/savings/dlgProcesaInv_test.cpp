// The maturity processing window on investments of the test's own: what it lists and how, the marks, the one
// transaction per settled row with the command it sends (read on the wire), the refusals, and the list refilled
// after a failed run so that no committed row is sent again.
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include "common/Seams.h"
#include "savings/InversionTestSupport.h"
#include "savings/dlgProcesaInv.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/TcpRelay.h"

namespace {

const int kCliente = 5; // Patrick O'Brien

class ProcesaInvTest : public InversionFondeadaTest
{
protected:
    void SetUp() override
    {
        InversionFondeadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Matured on 31 May 2026: to be withdrawn (1), reinvested with its interest (3), its capital
        // reinvested (4); and one funded today.
        retiro = Fondeada(kCliente, "10000", "8.00", 1, "2026-03-02", 90);
        capitalInteres = Fondeada(kCliente, "20000", "7.50", 3, "2026-03-02", 90);
        capital = Fondeada(kCliente, "1234.50", "6.00", 4, "2026-03-02", 90);
        pendiente = Fondeada(kCliente, "5000", "7.00", 1, AdminScalar("SELECT current_date::text").c_str(), 90);
        SetTestClock(2026, 6, 15);
    }
    void TearDown() override
    {
        ResetTestClock();
        InversionFondeadaTest::TearDown();
    }

    // The table row of a contract id; -1 when it is not listed.
    static int RowOf(dlgProcesaInv& d, int contratoId)
    {
        for (int r = 0; r < d.RowCount(); ++r)
            if (d.Cell(r, dlgProcesaInv::ColID) == std::to_string(contratoId)) return r;
        return -1;
    }
    static std::string RowText(dlgProcesaInv& d, int row)
    {
        std::string text;
        for (int c = 1; c < dlgProcesaInv::ColCount; ++c) text += (c > 1 ? "|" : "") + Utf8(d.Cell(row, c));
        return text;
    }
    // A click on a mark: the check-box editor of the cell turns it over.
    static void Toggle(dlgProcesaInv& d, int row, int col)
    {
        wxAdvCellEditor* editor = d.Table()->GetCellEditor(row, col);
        ASSERT_NE(editor, nullptr);
        d.Table()->StartEditing(editor, row, col);
    }
    // The session replaced by one through a relay that keeps every statement sent.
    void SessionThrough(const TcpRelay& relay)
    {
        CloseSession();
        SessionConnection = PQconnectdb(relay.ConnInfo(m_dbName).c_str());
        ASSERT_EQ(PQstatus(SessionConnection), CONNECTION_OK) << PQerrorMessage(SessionConnection);
        const std::string path = "SET search_path TO public, " + BranchKey() + ";";
        SetSessionSettings({path});
        PQclear(PQexec(SessionConnection, path.c_str()));
        SessionConnected = 1;
    }
    std::string Settled(int id) const
    {
        return AdminScalar("SELECT count(*) FROM vencimientoinversion WHERE contratoid = " + std::to_string(id));
    }

    int retiro = 0, capitalInteres = 0, capital = 0, pendiente = 0;
};

} // namespace

// The matured investments with their figures; "*P" unticked, "*R" ticked for the actions that reinvest (3 and
// 4); the id kept out of sight; a missing date one blank; only the marks editable.
TEST_F(ProcesaInvTest, ListsTheMaturedInvestmentsWithTheReinvestmentsTicked)
{
    AdminExec("UPDATE contrato SET fechaultimopagointeres = NULL WHERE contratoid = " + std::to_string(capital));
    EchoCapture echo;
    dlgProcesaInv d(nullptr);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"select * from sprocesarvencimientos(0);"});
    EXPECT_EQ(Utf8(d.GetTitle()), "Procesar vencimientos");
    EXPECT_EQ(Utf8(d.ToolBar()->FindById(1)->GetLabel()), "  F10-Guardar");
    EXPECT_EQ(Utf8(d.ToolBar()->FindById(1)->GetShortHelp()), " F10-Guardar");
    std::string captions;
    for (const auto& h : d.Table()->m_colHeaders) captions += (captions.empty() ? "" : "|") + Utf8(h->m_label);
    EXPECT_EQ(captions, "ID|Clave|Contrato|TP|Inicio|Vencimiento|Ult. Pago Int. |Tasa|Monto|Dias T.|Dias P.|"
                        "Int. Bruto|ISR|Int. Neto|Promotor|*P|*R");
    EXPECT_EQ(d.Table()->m_colHeaders[0]->m_sizeHint, -1) << "the id is kept out of sight";
    EXPECT_EQ(d.Table()->m_colHeaders[8]->m_sizeHint, 100);

    const std::string clave = Clave(kCliente);
    const struct
    {
        int id;
        std::string row;
    } expected[] = {
        {retiro, "|PF|02/03/2026|31/05/2026|02/03/2026|8.00|10,000.00|90|90|200.00|3.75|196.25|ADM|0|0"},
        {capitalInteres, "|PF|02/03/2026|31/05/2026|02/03/2026|7.50|20,000.00|90|90|375.00|7.50|367.50|ADM|0|1"},
        {capital, "|PF|02/03/2026|31/05/2026| |6.00|1,234.50|90|90|18.52|0.46|18.06|ADM|0|1"},
    };
    for (const auto& e : expected) {
        const int row = RowOf(d, e.id);
        ASSERT_GE(row, 0) << e.id;
        EXPECT_EQ(RowText(d, row), clave + "|" + Of(e.id, "nocontrato") + e.row);
    }
    EXPECT_EQ(RowOf(d, pendiente), -1) << "not matured yet";

    const int row = RowOf(d, retiro);
    EXPECT_EQ(d.Table()->GetCellEditor(row, dlgProcesaInv::ColMonto), nullptr);
    EXPECT_EQ(d.Table()->GetCellEditor(row, dlgProcesaInv::ColClave), nullptr);
    Toggle(d, row, dlgProcesaInv::ColProcesar);
    Toggle(d, row, dlgProcesaInv::ColReinvertir);
    EXPECT_EQ(Utf8(d.Cell(row, dlgProcesaInv::ColProcesar)) + Utf8(d.Cell(row, dlgProcesaInv::ColReinvertir)), "11");
    Toggle(d, row, dlgProcesaInv::ColReinvertir);
    EXPECT_EQ(Utf8(d.Cell(row, dlgProcesaInv::ColReinvertir)), "0");
}

TEST_F(ProcesaInvTest, WithNothingMarkedNothingIsSent)
{
    dlgProcesaInv d(nullptr);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_NO));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Procesando inversiones"});
    echo.Clear();
    d.SetReturnCode(0);
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Procesando inversiones"});
    EXPECT_NE(d.GetReturnCode(), wxID_OK) << "the window stays open";
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Settled(retiro), "0");
}

// Two marked rows: each settled in a transaction of its own, with the shown figures sent back as the command
// says (the database recomputes them); "*R" unticked sends 0. Then "Registro Exitoso" and the window closes.
TEST_F(ProcesaInvTest, EachMarkedRowIsSettledInItsOwnTransaction)
{
    std::mutex lock;
    std::vector<std::string> wire;
    TcpRelay relay([&](const std::string& statement) {
        std::lock_guard<std::mutex> hold(lock);
        wire.push_back(statement);
        return TcpRelay::Action::Forward;
    });
    if (!relay.Ready()) GTEST_SKIP() << "the test cluster has no TCP listener";
    SessionThrough(relay);
    dlgProcesaInv d(nullptr);
    const int a = RowOf(d, retiro), b = RowOf(d, capital);
    ASSERT_TRUE(a >= 0 && b >= 0);
    d.Table()->SetCellValue(a, dlgProcesaInv::ColProcesar, "1");
    d.Table()->SetCellValue(b, dlgProcesaInv::ColProcesar, "1");
    d.Table()->SetCellValue(b, dlgProcesaInv::ColReinvertir, "0");
    {
        std::lock_guard<std::mutex> hold(lock);
        wire.clear();
    }
    EchoCapture echo;
    d.SetReturnCode(0);
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(d.GetReturnCode(), wxID_OK);

    const std::string clave = Clave(kCliente);
    auto command = [&](int id, const char* figures) {
        return "select * from fretiroinversion('" + clave + "'," + std::to_string(id) + ",'ADM','15/06/2026','PF'," +
               figures + ");";
    };
    const std::string first = command(retiro, "10000.000000,196.250000,3.750000,90,0");
    const std::string second = command(capital, "1234.500000,18.060000,0.460000,90,0");
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(wire, (std::vector<std::string>{"BEGIN;", first, "COMMIT;", "BEGIN;", second, "COMMIT;"}));
    }
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Procesando inversiones", "Procesando " + std::to_string(retiro),
                                                      first, "Procesando " + std::to_string(capital), second}));
    EXPECT_EQ(Settled(retiro) + Settled(capital) + Settled(capitalInteres), "110");
    EXPECT_EQ(AdminScalar("SELECT reinversionid IS NULL FROM vencimientoinversion WHERE contratoid = " +
                          std::to_string(capital)),
              "t")
        << "its reinvestment was unticked";
    EXPECT_EQ(TransactionDepth, 0);
    CloseSession();
}

// A row refused by the database after another was settled: that one stays settled, the message is shown and
// the list is read again, so pressing the tool a second time cannot send it again.
TEST_F(ProcesaInvTest, AFailedRowKeepsTheEarlierOnesAndTheListIsReadAgain)
{
    dlgProcesaInv d(nullptr);
    const int a = RowOf(d, retiro), b = RowOf(d, capitalInteres);
    ASSERT_TRUE(a >= 0 && b >= 0);
    d.Table()->SetCellValue(a, dlgProcesaInv::ColProcesar, "1");
    d.Table()->SetCellValue(b, dlgProcesaInv::ColProcesar, "1");
    d.Table()->SetCellValue(RowOf(d, capital), dlgProcesaInv::ColProcesar, "1");
    // Another workstation settles the second one meanwhile.
    AdminExec("SELECT fretiroinversion('" + Clave(kCliente) + "', " + std::to_string(capitalInteres) +
              ", 'ADM', '15/06/2026', 'PF', 0, 0, 0, 0, 1)");
    EchoCapture echo;
    d.SetReturnCode(0);
    const std::string refusal = "La inversión " + Of(capitalInteres, "nocontrato") + " ya fue procesada";
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Error", refusal.c_str()));
    EXPECT_NE(d.GetReturnCode(), wxID_OK) << "the window stays open";
    EXPECT_EQ(Settled(retiro), "1");
    EXPECT_EQ(Settled(capital), "0") << "the rows after the failed one are not sent";
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(echo.Lines().back(), "select * from sprocesarvencimientos(0);");
    EXPECT_EQ(RowOf(d, retiro), -1);
    EXPECT_EQ(RowOf(d, capitalInteres), -1);
    ASSERT_GE(RowOf(d, capital), 0);
    EXPECT_EQ(Utf8(d.Cell(RowOf(d, capital), dlgProcesaInv::ColProcesar)), "0") << "marks start over";
    // Written over the first row of the last list: nothing of that row's texts stays.
    EXPECT_EQ(RowText(d, RowOf(d, capital)),
              Clave(kCliente) + "|" + Of(capital, "nocontrato") +
                  "|PF|02/03/2026|31/05/2026|02/03/2026|6.00|1,234.50|90|90|18.52|0.46|18.06|ADM|0|1");

    // Pressed again with nothing marked: nothing is sent.
    echo.Clear();
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Procesando inversiones"});
}

// The date sent is the clock's today, day first; the database refuses an investment not matured at it.
TEST_F(ProcesaInvTest, TheDateSentIsTodayDayFirst)
{
    dlgProcesaInv d(nullptr);
    const int a = RowOf(d, retiro);
    ASSERT_GE(a, 0);
    d.Table()->SetCellValue(a, dlgProcesaInv::ColProcesar, "1");
    SetTestClock(2016, 3, 15);
    EchoCapture echo;
    const std::string refusal =
        "La inversión " + Of(retiro, "nocontrato") + " vence el 31/05/2026; todavía no puede procesarse";
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Error", refusal.c_str()));
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "select * from fretiroinversion('" + Clave(kCliente) + "'," + std::to_string(retiro) +
                            ",'ADM','15/03/2016','PF',10000.000000,196.250000,3.750000,90,0);");
    EXPECT_EQ(Settled(retiro), "0");
}

// A list the database cannot give shows its message and an empty table.
TEST_F(ProcesaInvTest, AFailedListShowsTheServersMessage)
{
    AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC; "
              "CREATE FUNCTION zt_stub.sprocesarvencimientos(integer) RETURNS SETOF integer LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'Sin vencimientos por ahora'; END $$;");
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    std::unique_ptr<dlgProcesaInv> d;
    wxTEST_DIALOG(d.reset(new dlgProcesaInv(nullptr)), ExpectMessage("Error", "Sin vencimientos por ahora"));
    EXPECT_EQ(d->RowCount(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Error", "Seleccione el registro"));
}

// An investment pledged to a loan in force (client 5's PI00020), marked to be paid out: the database refuses it,
// the window shows why and writes nothing of it, and the list read again still offers it. Marked to be reinvested
// it is settled, and its pledge goes to the reinvestment.
TEST_F(ProcesaInvTest, APledgedInvestmentIsRefusedAPayoutAndCanBeReinvested)
{
    const std::string prestamo = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00020'");
    const std::string garantia =
        AdminScalar("SELECT igarantia(" + prestamo + ", 5, " + std::to_string(retiro) +
                    ", 0, '', '', '', '', 10000, 0, '', 0, 0, 0, '', '', '', '', '')");
    const std::string written = "SELECT (SELECT count(*) FROM movimientocontrato) || ' ' || (SELECT count(*) FROM "
                                "contrato) || ' ' || (SELECT count(*) FROM procesocontrato)";
    const std::string before = AdminScalar(written);
    dlgProcesaInv d(nullptr);
    ASSERT_GE(RowOf(d, retiro), 0);
    d.Table()->SetCellValue(RowOf(d, retiro), dlgProcesaInv::ColProcesar, "1");
    d.SetReturnCode(0);
    const std::string refusal = "La inversión " + Of(retiro, "nocontrato") +
                                " garantiza préstamos sin liquidar: no puede pagarse mientras no se liquiden; "
                                "puede reinvertirse";
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Error", refusal.c_str()));
    EXPECT_NE(d.GetReturnCode(), wxID_OK) << "the window stays open";
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(AdminScalar(written), before) << "nothing written";
    EXPECT_EQ(Settled(retiro), "0");

    const int row = RowOf(d, retiro);
    ASSERT_GE(row, 0) << "still offered";
    d.Table()->SetCellValue(row, dlgProcesaInv::ColProcesar, "1");
    d.Table()->SetCellValue(row, dlgProcesaInv::ColReinvertir, "1");
    wxTEST_DIALOG(SendCommand(&d, 1), ExpectMessage("Pregunta", "Procesar vencimientos ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(AdminScalar("SELECT g.contratoid = v.reinversionid FROM garantia g, vencimientoinversion v "
                          "WHERE g.garantiaid = " + garantia + " AND v.contratoid = " + std::to_string(retiro)),
              "t");
}
