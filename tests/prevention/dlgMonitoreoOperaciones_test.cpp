// The operations monitoring window: its table on the report frame's filters, the refresh, the marks ticked
// and saved one transaction a row, a refused row, the exports of the refresh's rows and a refused refresh.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include "common/pdf/PdfTestTools.h"
#include "prevention/MonitoreoTestSupport.h"
#include "prevention/dlgMonitoreoOperaciones.h"
#include "support/DialogInput.h"
#include "widgets/advtable/AdvTableTestSupport.h"

namespace {

// The tests reach the tools by these command ids alone, so they must stay equal to the ids the
// window gives its toolbar. A changed id would leave SendCommand without a handler.
const int kActualizar = 10008, kPdf = 10005, kCsv = 10006, kGuardar = 10007;
// Column indexes in the table and in the export rows alike. The text in kMovimiento is the id a
// save passes to ualertapld, and kMarca holds the mark as "0" or "1".
const int kMovimiento = 5, kMarca = 6;
using Window = WindowPtr<dlgMonitoreoOperaciones>;
using Strings = std::vector<std::string>;

// The error box as it must look: "Error", the text, an OK button and the error icon.
class ExpectErrorBox : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit ExpectErrorBox(const char* text) : m_text(text) {}

protected:
    // Runs in place of the modal box, so no user is needed. The value returned is what the window
    // receives as the answer. It can only be OK here, as the box must have no Cancel button.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(Utf8(dlg->GetTitle()), "Error");
        EXPECT_EQ(Utf8(dlg->GetMessage()), m_text);
        // The bits are tested one by one rather than the whole style compared, since a message
        // dialog may carry further flags, such as centring, that do not matter here.
        const long style = dlg->GetMessageDialogStyle();
        EXPECT_TRUE(style & wxICON_ERROR);
        EXPECT_TRUE(style & wxOK);
        EXPECT_FALSE(style & wxCANCEL);
        return wxID_OK;
    }

private:
    std::string m_text;
};

// Each test sets up its data, opens the window on March 2016 and then sends the tool commands
// itself. Table cells are read back as UTF-8 text, so the expected values can be written as plain
// literals.
class MonitoreoWindowTest : public MonitoreoTest
{
protected:
    // Gives a window with filters set but no rows. The caller must send kActualizar to fill it,
    // and with these filters that refresh asks for branch 0 from '2016-03-01' to '2016-03-31'.
    Window Open()
    {
        Window w(new dlgMonitoreoOperaciones(nullptr));
        w->Show();
        w->Filters().desde->SetValue(wxDateTime(1, wxDateTime::Mar, 2016));
        w->Filters().hasta->SetValue(wxDateTime(31, wxDateTime::Mar, 2016));
        w->Filters().sucursal->SetValue("<CONSOLIDADO>");
        return w;
    }
    static std::string Cell(dlgMonitoreoOperaciones* w, int row, int col)
    {
        return Utf8(w->Table()->GetCellValue(row, col));
    }
    // One column from the top row down, in the order shown. A table without rows gives an empty
    // list, so comparing the result also checks the row count.
    static Strings Column(dlgMonitoreoOperaciones* w, int col)
    {
        Strings out;
        for (int r = 0; r < w->Table()->GetRowCount(); ++r) out.push_back(Cell(w, r, col));
        return out;
    }
    static void Click(dlgMonitoreoOperaciones* w, int row, int col)
    {
        // Scrolling comes first: the click point is worked out from where the cell stands, and a
        // later scroll would move the cell from under it.
        w->Table()->MakeCellVisible(row, col);
        advtest::LeftClick(w->Table(), advtest::CellPoint(w->Table(), row, col));
    }
    // The session through a statement log, the stand-ins ahead of the search path.
    void SessionThrough(StatementLog& log)
    {
        // The order matters. The search path belongs to a connection, so it is set again on the
        // new one, and the log is cleared last so that this preparation is not counted among a
        // test's statements. Call it before the window sends anything.
        ReopenSessionWith(log.ConnInfo(m_dbName));
        RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        log.Clear();
    }
    std::string Marks() const
    {
        // Gives "id:mark" pairs joined by commas in ascending id order, or an empty text when
        // March has none. An operation id is the movement's id followed by one digit: 1231 belongs
        // to movement 123, and its last digit 1 passes the filter.
        return AdminScalar("SELECT coalesce(string_agg(operacionid || ':' || alerta, ',' ORDER BY operacionid), '') "
                           "FROM alertapld a JOIN movimientocontrato m ON m.movimientocontratoid = a.operacionid / 10 "
                           "WHERE a.operacionid % 10 = 1 AND m.fecha BETWEEN '2016-03-01' AND '2016-03-31'");
    }
};

} // namespace

TEST_F(MonitoreoWindowTest, ATableOnTheReportFramesFiltersAndTools)
{
    // Capturing starts before the constructor runs, so a query made while the window is being
    // built would show up here.
    EchoCapture echo;
    Window w(new dlgMonitoreoOperaciones(nullptr));
    EXPECT_EQ(echo.Text(), "") << "nothing is fetched before the first refresh";
    EXPECT_EQ(Utf8(w->GetTitle()), "Monitoreo de operaciones");
    wxToolBar* tools = w->Report().ToolBar();
    // The tools stand at 0, 2, 4 and 6, which leaves one toolbar entry between each two. Adding or
    // dropping an entry shifts every position after it.
    EXPECT_EQ(tools->GetToolPos(kActualizar), 0);
    EXPECT_EQ(tools->GetToolPos(kPdf), 2);
    EXPECT_EQ(tools->GetToolPos(kCsv), 4);
    EXPECT_EQ(tools->GetToolPos(kGuardar), 6);
    EXPECT_EQ(Utf8(tools->FindById(kGuardar)->GetLabel()), " GUARDAR");
    EXPECT_EQ(Utf8(tools->FindById(kActualizar)->GetLabel()), " F2-Actualizar");
    EXPECT_EQ(w->Filters().sucursal->GetId(), 10009);
    EXPECT_EQ(Utf8(w->Filters().sucursal->GetValue()), "MATRIZ");
    EXPECT_EQ(w->Filters().desde->GetId(), 10010);
    EXPECT_EQ(w->Filters().hasta->GetId(), 10011);
    EXPECT_EQ(w->Report().Grid(), nullptr) << "the table stands in the grid's place";

    wxAdvTable* table = w->Table();
    EXPECT_EQ(table->GetRowCount(), 0);
    // Stops the test on a wrong count, because the loop below indexes seven column leaves and
    // would otherwise read past the end.
    ASSERT_EQ(table->GetColCount(), 7);
    const Strings labels = {"Fecha", "Clave", "Nombre", "Tipo de operacion", "Monto", "MovimientoID", "*"};
    // Column 5, the operation's id, is the one without a width of its own: it has -1 as its size
    // hint.
    const int widths[] = {100, 200, 300, 150, 150, -1, 100};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Utf8(table->m_colLeaves[c]->m_label), labels[c]);
        EXPECT_EQ(table->m_colLeaves[c]->m_sizeHint, widths[c]) << c;
    }
    EXPECT_EQ(table->m_colLeaves[6]->m_horizontalAlign, wxALIGN_CENTRE_HORIZONTAL);
    EXPECT_TRUE(table->m_colsResizable);
}

TEST_F(MonitoreoWindowTest, TheRefreshFillsTheTableAndTheExportRowsAlike)
{
    March2016();
    Window w = Open();
    // Created after Open, so the exact comparison below covers the refresh and nothing before it.
    EchoCapture echo;
    SendCommand(w.get(), kActualizar);
    EXPECT_EQ(echo.Lines(), (Strings{"Llena Grid", "select * from smonitoreooperaciones(0,'2016-03-01', '2016-03-31');",
                                     "Actualizando datos"}));
    ASSERT_EQ(w->Table()->GetRowCount(), 6);
    EXPECT_EQ(Column(w.get(), 0), (Strings{"04/03/2016", "10/03/2016", "14/03/2016", "16/03/2016", "17/03/2016",
                                           "18/03/2016"}));
    // Amounts are stored as formatted text, with thousands separators and two decimals. The
    // withdrawal in row 4 keeps its minus sign.
    EXPECT_EQ(Column(w.get(), 4), (Strings{"400.00", "600.00", "112,500.00", "1,000.00", "-250.00", "2,000.00"}));
    EXPECT_EQ(Cell(w.get(), 1, 2), "PEÑA RAMÍREZ JOSÉ LUIS");
    EXPECT_EQ(Cell(w.get(), 4, 3), "RETIRO");
    EXPECT_EQ(Cell(w.get(), 1, kMovimiento), OperationOf(3, "2016-03-10"));
    EXPECT_EQ(Column(w.get(), kMarca), Strings(6, "0"));
    // The cell types come from the model: text to the left, amounts to the right and the mark as a
    // check box, although its value remains the text "0" or "1".
    wxAdvTableDataModel* model = w->Table()->m_model;
    EXPECT_EQ(model->GetCellType(0, 0), wxADV_TYPE_LEFT);
    EXPECT_EQ(model->GetCellType(0, 4), wxADV_TYPE_RIGHT);
    EXPECT_EQ(model->GetCellType(0, kMarca), wxADV_TYPE_BOOL);
    const ReportRowStore& rows = w->Report().Rows();
    ASSERT_EQ(rows.size(), 6u);
    // All 42 cells are compared, the operation id and the mark included, so the two copies filled
    // by one refresh cannot drift apart unnoticed.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(Utf8(rows[r][c]), Cell(w.get(), r, c)) << r << "," << c;

    // The login branch as preset sends its id; Enter only echoes.
    w->Filters().sucursal->SetValue("MATRIZ");
    echo.Clear();
    SendCommand(w.get(), kActualizar);
    EXPECT_EQ(echo.Lines().at(1), "select * from smonitoreooperaciones(1,'2016-03-01', '2016-03-31');");
    echo.Clear();
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    w->ProcessWindowEvent(enter);
    // The whole echo is this one line, which shows that Enter ran no query.
    EXPECT_EQ(echo.Lines(), (Strings{"return presionado"}));
    EXPECT_EQ(w->Table()->GetRowCount(), 6);
}

TEST_F(MonitoreoWindowTest, TickedMarksAreSavedOneCommittedTransactionARow)
{
    March2016();
    StatementLog log;
    if (!log.Ready()) GTEST_SKIP() << "the test cluster has no TCP listener";
    SessionThrough(log);
    Window w = Open();
    SendCommand(w.get(), kActualizar);
    ASSERT_EQ(w->Table()->GetRowCount(), 6);

    // A click turns a mark: "0" to "1" and back; any text but "1" to "1".
    Click(w.get(), 0, kMarca);
    EXPECT_EQ(Cell(w.get(), 0, kMarca), "1");
    Click(w.get(), 0, kMarca);
    EXPECT_EQ(Cell(w.get(), 0, kMarca), "0");
    // Written straight into the model, because clicking only yields "0" or "1" and this case needs
    // another text.
    w->Table()->m_model->SetValue(2, kMarca, "");
    Click(w.get(), 2, kMarca);
    EXPECT_EQ(Cell(w.get(), 2, kMarca), "1");
    Click(w.get(), 4, kMarca);
    EXPECT_EQ(Cell(w.get(), 4, kMarca), "1");
    EXPECT_EQ(Utf8(w->Report().Rows()[2][kMarca]), "0") << "the export rows keep the refresh's marks";

    // Read before saving, since the save reloads the table.
    const Strings ids = Column(w.get(), kMovimiento);
    EchoCapture echo;
    // Drops the refresh's statements, leaving only what the save sends.
    log.Clear();
    // The boxes are expected in this order, and one that fails to appear fails the test as much as
    // an unexpected one.
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Guardar alertas ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    // Only the marks turned since the refresh: row 0 was turned back, the others never touched.
    Strings sent, echoed;
    for (int r : {2, 4}) {
        const std::string command = "select * from ualertapld(" + ids[r] + ", 1);";
        // Three statements a row, so two rows make six: BEGIN, call, COMMIT, then the same again.
        // One transaction around both rows would give four and fail.
        sent.insert(sent.end(), {"BEGIN;", command, "COMMIT;"});
        echoed.insert(echoed.end(), {"Procesando " + ids[r], command});
    }
    EXPECT_EQ(log.Sent({"BEGIN", "COMMIT", "ROLLBACK", "select * from ualertapld"}), sent);
    const Strings lines = echo.Lines();
    // Keeps the range below valid: it takes the first four echoed lines, and a shorter list would
    // put its end out of bounds.
    ASSERT_GE(lines.size(), echoed.size());
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + static_cast<long>(echoed.size())), echoed);
    // The query is the last line after a save, whereas the refresh command echoes "Actualizando
    // datos" after it.
    EXPECT_EQ(lines.back(), "select * from smonitoreooperaciones(0,'2016-03-01', '2016-03-31');")
        << "reloaded after the save";
    EXPECT_EQ(TransactionDepth, 0);

    // Reloaded with the marks as stored; the unusual report and the analysis list the two alerts.
    EXPECT_EQ(Column(w.get(), kMarca), (Strings{"0", "0", "1", "0", "1", "0"}));
    EXPECT_EQ(Rows("select * from sanalisisalertas(0,'2016-03-01', '2016-03-31');").size(), 2u);
    int marcadas = 0;
    // Each comparison adds 1 for a row holding the text and 0 otherwise, so the sum is the number
    // of marked rows.
    for (const std::string& row : Report("ropi", 0, "2016-03-01", "2016-03-31"))
        marcadas += row.find("MARCADA COMO ALERTA") != std::string::npos;
    EXPECT_EQ(marcadas, 2);
}

// Another officer's mark stored after this window's refresh: saving another row leaves it as that officer stored it.
TEST_F(MonitoreoWindowTest, AMarkStoredByAnotherOfficerSinceTheRefreshSurvivesTheSave)
{
    March2016();
    Window w = Open();
    SendCommand(w.get(), kActualizar);
    ASSERT_EQ(w->Table()->GetRowCount(), 6);
    const Strings ids = Column(w.get(), kMovimiento);

    // A connection of its own plays the other officer. With no BEGIN the call commits by itself,
    // so the mark is stored before the window saves.
    PGconn* otro = OpenConnection();
    ASSERT_EQ(ExecOn(otro, "select * from ualertapld(" + ids[1] + ", 1);"), "1");
    PQfinish(otro);
    // The series and date are kept besides the mark, because writing the same mark again would
    // leave "1" in place and still alter the row.
    const std::string guardada = AdminScalar("SELECT serie || ' ' || fecha FROM alertapld WHERE operacionid = " + ids[1]);

    Click(w.get(), 3, kMarca);
    EXPECT_EQ(Cell(w.get(), 1, kMarca), "0") << "the window still shows the refresh's mark";
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Guardar alertas ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    // Marks() sorts by id, not by table row, so the expected text depends on which id is lower.
    // They are compared as numbers: as texts, "1001" would come before "991".
    const bool enOrden = std::stoll(ids[1]) < std::stoll(ids[3]);
    EXPECT_EQ(Marks(), enOrden ? ids[1] + ":1," + ids[3] + ":1" : ids[3] + ":1," + ids[1] + ":1")
        << "only the row turned here was sent";
    EXPECT_EQ(AdminScalar("SELECT serie || ' ' || fecha FROM alertapld WHERE operacionid = " + ids[1]), guardada);
    EXPECT_EQ(Column(w.get(), kMarca), (Strings{"0", "1", "0", "1", "0", "0"})) << "reloaded with both marks";
    EXPECT_EQ(Rows("select * from sanalisisalertas(0,'2016-03-01', '2016-03-31');").size(), 2u);
}

TEST_F(MonitoreoWindowTest, SavingAnEmptyTableSendsNothing)
{
    StatementLog log;
    if (!log.Ready()) GTEST_SKIP() << "the test cluster has no TCP listener";
    SessionThrough(log);
    Window w = Open();
    // The empty table is noticed only after the answer Yes. Answered No, the save ends with the
    // question and shows no error.
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Guardar alertas ?", wxID_YES),
                  ExpectErrorBox("Seleccione el registro"));
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Guardar alertas ?", wxID_NO));
    // The log is not cleared between the two saves, so this covers both answers.
    EXPECT_TRUE(log.Sent({"BEGIN", "COMMIT", "ROLLBACK", "select * from ualertapld"}).empty());
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(MonitoreoWindowTest, ARefusedRowKeepsTheRowsBeforeItAndTheMarksOnScreen)
{
    March2016();
    Window w = Open();
    SendCommand(w.get(), kActualizar);
    ASSERT_EQ(w->Table()->GetRowCount(), 6);
    const Strings ids = Column(w.get(), kMovimiento);
    // The same name and argument types as the real function, in the schema searched first. It
    // raises for the id of row 2 and passes the other ids on to public.ualertapld.
    AdminExec("CREATE FUNCTION zt_stub.ualertapld(bigint, integer) RETURNS integer LANGUAGE plpgsql AS $$ BEGIN "
              "IF $1 = " + ids[2] + " THEN RAISE EXCEPTION 'Marca rechazada'; END IF; "
              "RETURN public.ualertapld($1, $2); END $$;");
    // Rows 0 to 3 are ticked and row 2 is refused, so the save must stop there: row 3 is pending
    // too but must not be stored.
    for (int r = 0; r < 4; ++r) Click(w.get(), r, kMarca);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Guardar alertas ?", wxID_YES),
                  ExpectMessage("Error", "Marca rechazada"));
    EXPECT_EQ(TransactionDepth, 0);
    // Rows 0 and 1 were committed on their own, so undoing row 2 cannot take them back.
    EXPECT_EQ(Marks(), ids[0] + ":1," + ids[1] + ":1") << "the rows before the refused one stay saved";
    EXPECT_EQ(Column(w.get(), kMarca), (Strings{"1", "1", "1", "1", "0", "0"})) << "not refreshed";
    for (const std::string& line : echo.Lines())
        EXPECT_EQ(line.find("smonitoreooperaciones"), std::string::npos) << line;
}

TEST_F(MonitoreoWindowTest, TheExportsHoldTheRowsAndFiltersOfTheRefresh)
{
    March2016();
    Window w = Open();
    const std::string golden = Golden("rmonitoreo.csv", "prevention");
    // An empty golden file must stop the test: find would give npos, npos + 2 wraps to 1, and the
    // header check would compare against an empty text.
    ASSERT_FALSE(golden.empty());
    SendCommand(w.get(), kCsv);
    EXPECT_EQ(FileBytes("rmonitoreo.csv"), golden.substr(0, golden.find("\r\n") + 2)) << "the header alone";

    SendCommand(w.get(), kActualizar);
    // Ticked on screen only. The CSV must still equal the golden file, as it is written from the
    // refresh's rows.
    Click(w.get(), 1, kMarca);
    // Filters changed after the refresh count only from the next one.
    w->Filters().desde->SetValue(wxDateTime(1, wxDateTime::Jan, 2017));
    w->Filters().sucursal->SetValue("MATRIZ");
    SendCommand(w.get(), kCsv);
    EXPECT_EQ(FileBytes("rmonitoreo.csv"), golden);
    SendCommand(w.get(), kPdf);
    const std::string text = PdfText("rmonitoreo.pdf");
    // The heading carries the dates and branch of the refresh, not the January 2017 and MATRIZ now
    // in the filters.
    EXPECT_NE(text.find("MONITOREO DE OPERACIONES DEL 01/03/2016 AL 31/03/2016 - <CONSOLIDADO>"), std::string::npos)
        << text;
    EXPECT_NE(text.find("TIPO OPERACION"), std::string::npos);
    EXPECT_NE(text.find("112,500.00"), std::string::npos);
    EXPECT_EQ(text.find(OperationOf(3, "2016-03-10")), std::string::npos) << "the operation's id is not printed";
    // Two CSV exports and one PDF, each opened once written.
    EXPECT_EQ(OpenedDocuments().size(), 3u);
}

TEST_F(MonitoreoWindowTest, ARefusedRefreshShowsTheServersMessageAndLeavesNothing)
{
    March2016();
    Window w = Open();
    SendCommand(w.get(), kActualizar);
    // Rows must be present first, or the empty table after the refusal would prove nothing.
    ASSERT_EQ(w->Table()->GetRowCount(), 6);
    AdminExec("CREATE FUNCTION zt_stub.smonitoreooperaciones(integer, date, date) RETURNS TABLE (a text) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Monitoreo no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(w.get(), kActualizar), ExpectMessage("Error", "Monitoreo no disponible"));
    EXPECT_EQ(w->Table()->GetRowCount(), 0);
    // The export rows are emptied along with the table. Otherwise the CSV below would hold the
    // earlier refresh's six operations instead of the header alone.
    EXPECT_TRUE(w->Report().Rows().empty());
    SendCommand(w.get(), kCsv);
    EXPECT_EQ(FileBytes("rmonitoreo.csv"), "FECHA|CLAVE|NOMBRE|TIPO OPERACION|MONTO\r\n");
}
