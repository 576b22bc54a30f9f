// The client document checklist on the demo client of the install month: the rows as the database keeps
// them, the delivered mark asked and stored (by a click or a key), scans captured, viewed and deleted on the row
// the table highlights, and failures that put the cells back.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "clients/dlgDocumentos.h"
#include "common/Text.h"
#include "support/ChecklistTest.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class DocumentosTest : public ChecklistTest<dlgDocumentos>
{
protected:
    void SetUp() override
    {
        ChecklistTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RunCommand("SET search_path TO public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        // The demo client with a checklist: her month of the client list, and her row in it.
        const std::string month = AdminScalar("SELECT to_char(fechasolicitud, 'YYYY MM') FROM cliente WHERE clienteid = 10");
        LoadCatalogClientes(std::stoi(month.substr(0, 4)), std::stoi(month.substr(5)));
        m_row = 0;
        for (auto it = CatalogoClientes.rbegin(); it != CatalogoClientes.rend() && it->first != 10; ++it) ++m_row;
        ASSERT_LT(m_row, static_cast<int>(CatalogoClientes.size()));
    }
    void TearDown() override
    {
        CatalogoClientes.clear();
        ChecklistTest::TearDown();
    }

    dlgDocumentos* OpenDemo() { return Open(m_row); }

    std::string Stored(int tipo) const override
    {
        return AdminScalar("SELECT usuario || '|' || entregado || '|' || coalesce(fecha::text, '') FROM documento "
                           "WHERE clienteid = 10 AND prestamoid IS NULL AND tipodocumentoid = " + std::to_string(tipo));
    }
    std::string DocumentoId(int tipo) const
    {
        return AdminScalar("SELECT documentoid FROM documento WHERE clienteid = 10 AND prestamoid IS NULL AND "
                           "tipodocumentoid = " + std::to_string(tipo));
    }
    std::string ScanOf(int tipo) const
    {
        return AdminScalar("SELECT coalesce((SELECT loid::text FROM clientedoc WHERE clienteid = 10 AND tipodocumentoid = " +
                           std::to_string(tipo) + "), '0')");
    }

    fs::path MakePdf(const char* name) { return m_folder->MakePdf(name); }

    int m_row = 0;
};

} // namespace

TEST_F(DocumentosTest, ShowsTheDemoClientsChecklistAsTheDatabaseKeepsIt)
{
    EchoCapture echo;
    OpenDemo();
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Check-List Documentación");
    EXPECT_EQ(dlg->ClienteID(), 10);

    const std::vector<std::string> types = {"SOLICITUD DE INGRESO", "IDENTIFICACIÓN OFICIAL (INE)",
                                            "COMPROBANTE DE DOMICILIO", "ACTA DE NACIMIENTO", "CURP",
                                            "CONSTANCIA DE SITUACIÓN FISCAL", "FOTOGRAFÍA"};
    std::vector<std::string> lines = {"ClienteID " + std::to_string(m_row), "Cliente FRANCESCA",
                                      "Buscar cliente en base a la captura ", "SELECT * from sdocumentoingreso(10);"};
    for (const std::string& t : types) lines.push_back(Latin1(t.c_str())); // the echo is Latin-1
    EXPECT_EQ(echo.Lines(), lines);

    // Delivered: identification and proof of address, by the administrator on the day she applied; the
    // identification is scanned.
    const std::string applied = AdminScalar("SELECT to_char(fechasolicitud, 'DD/MM/YYYY') FROM cliente WHERE clienteid = 10");
    ASSERT_EQ(dlg->Checklist().RowCount(), 7);
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        const bool delivered = r == 1 || r == 2;
        EXPECT_EQ(Cell(r, kColId), DocumentoId(r + 1));
        EXPECT_EQ(Cell(r, kColTipo), std::to_string(r + 1));
        EXPECT_EQ(Cell(r, kColDocumento), " " + types[r]);
        EXPECT_EQ(Cell(r, kColUsuario), delivered ? kAdministrador : " ");
        EXPECT_EQ(Cell(r, kColEntregado), delivered ? "1" : "0");
        EXPECT_EQ(Cell(r, kColFecha), delivered ? applied : " ");
        EXPECT_EQ(Cell(r, kColDigitalizado), r == 1 ? "1" : "");
    }

    // Ids hidden; checks for "Entregado" and "Digitalizado", the rest read-only text; whole rows selected.
    const char* labels[] = {"", "", "Documento", "Usuario", "Entregado", "Fecha", "Digitalizado"};
    const int widths[] = {-1, -1, 345, 245, 0, 100, 100};
    const int kinds[] = {10, 10, 10, 10, 4, 6, 4};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Utf8(Table()->m_colLeaves[c]->m_label), labels[c]);
        EXPECT_EQ(Table()->m_colLeaves[c]->m_sizeHint, widths[c]) << c;
        EXPECT_EQ(Table()->m_model->GetCellType(6, c), kinds[c]) << c;
    }
    EXPECT_EQ(Table()->m_selectionMode, 1);
    EXPECT_EQ(Table()->GetCellEditor(0, kColFecha), nullptr);
    EXPECT_NE(Table()->GetCellEditor(0, kColEntregado), nullptr);

    ExpectToolsWithoutACurrentRow();
}

TEST_F(DocumentosTest, TickingEntregadoAsksAndStoresUserAndTodayOnlyOnYes)
{
    SetTestClock(2026, 3, 25);
    OpenDemo();
    const std::string applied = Cell(RowOf(3), kColFecha);
    const std::string solicitud = DocumentoId(1), domicilio = DocumentoId(3);

    // No puts the tick back and sends nothing, either way round.
    EchoCapture echo;
    wxTEST_DIALOG(Click(RowOf(1), kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Cell(RowOf(1), kColEntregado), "0");
    wxTEST_DIALOG(Click(RowOf(3), kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Cell(RowOf(3), kColEntregado), "1");
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{});
    const std::vector<std::string> lines = {"Dando click a entregado", "Valor de Check --->  1", "Renglon 0",
                                            "DocumentoID " + solicitud, "TipoDocumentoID 1",
                                            "Dando click a entregado", "Valor de Check --->  0", "Renglon 2",
                                            "DocumentoID " + domicilio, "TipoDocumentoID 3"};
    EXPECT_EQ(echo.Lines(), lines);
    EXPECT_EQ(Stored(1), "|0|");
    EXPECT_EQ(Cell(RowOf(3), kColFecha), applied);

    // Yes stores the user's serie and today's date, read back day first.
    echo.Clear();
    wxTEST_DIALOG(Click(RowOf(1), kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(echo.Commands().back(), "select udocumento(" + solicitud + ", 'ADM', 10, 1, 0, 1, '25/03/2026');");
    EXPECT_EQ(Stored(1), "ADM|1|2026-03-25");
    EXPECT_EQ(Cell(RowOf(1), kColEntregado), "1");
    EXPECT_EQ(Cell(RowOf(1), kColUsuario), kAdministrador);
    EXPECT_EQ(Cell(RowOf(1), kColFecha), "25/03/2026");
    EXPECT_EQ(TransactionDepth, 0);

    // Taking a tick away with Yes stores "not delivered" with the user and the date.
    wxTEST_DIALOG(Click(RowOf(3), kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(Stored(3), "ADM|0|2026-03-25");
    EXPECT_EQ(Cell(RowOf(3), kColEntregado), "0");
    EXPECT_EQ(Cell(RowOf(3), kColFecha), "25/03/2026");

    // Other cells only make their row current; a "Digitalizado" check changes in the table alone.
    echo.Clear();
    Click(RowOf(4), kColDocumento);
    EXPECT_EQ(dlg->Checklist().CurrentRow(), RowOf(4));
    EXPECT_EQ(dlg->Checklist().CurrentTipo(), 4);
    Click(RowOf(5), kColDigitalizado);
    EXPECT_EQ(Cell(RowOf(5), kColDigitalizado), "1");
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{});
    EXPECT_EQ(ScanOf(5), "0");
    EXPECT_EQ(Stored(4), "|0|");
}

TEST_F(DocumentosTest, APdfIsCapturedViewedAndDeleted)
{
    OpenDemo();
    const fs::path source = MakePdf("acta de nacimiento.pdf");
    const int objects = LargeObjects();

    // Cancelling the file dialog changes nothing.
    Click(RowOf(4), kColDocumento);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile("", wxID_CANCEL));
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "");
    EXPECT_EQ(LargeObjects(), objects);

    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile(source.string()),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "1");
    const std::string oid = ScanOf(4);
    EXPECT_NE(oid, "0");
    EXPECT_EQ(LargeObjects(), objects + 1);
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], source.string());
    EXPECT_EQ(lines[1], "acta de nacimiento.pdf");
    EXPECT_EQ(lines[2], "query SELECT * FROM sdocumento(" + DocumentoId(4) + ");");
    EXPECT_EQ(lines[3], "10");
    EXPECT_EQ(TransactionDepth, 0);

    // Viewing writes the stored copy to "doc.pdf" and opens it.
    fs::remove("doc.pdf");
    echo.Clear();
    SendCommand(dlg, kVer);
    EXPECT_EQ(OpenedDocuments(), std::vector<wxString>{"doc.pdf"});
    EXPECT_EQ(ReadFileBytes("doc.pdf"), ReadFileBytes(source));
    EXPECT_TRUE(Contains(echo.Lines(), "ID " + oid));

    // The demo's scanned identification opens too.
    ClearOpenedDocuments();
    Click(RowOf(2), kColDocumento);
    SendCommand(dlg, kVer);
    EXPECT_EQ(OpenedDocuments(), std::vector<wxString>{"doc.pdf"});
    EXPECT_EQ(ReadFileBytes("doc.pdf").rfind("%PDF-1.4", 0), 0u);

    // No to "Borrar Foto ?" changes nothing; Yes removes the link and the object.
    Click(RowOf(4), kColDocumento);
    wxTEST_DIALOG(SendCommand(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_NO));
    EXPECT_EQ(ScanOf(4), oid);
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "1");
    wxTEST_DIALOG(SendCommand(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "0");
    EXPECT_EQ(ScanOf(4), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sdoc(10, 4)"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + oid), "0");
    EXPECT_EQ(LargeObjects(), objects);

    ExpectViewWithoutScanOpensNothing();
}

TEST_F(DocumentosTest, AFailedWritePutsTheCellsBackAndLeavesNothingHalfWritten)
{
    SetTestClock(2026, 3, 25);
    OpenDemo();
    CreateBlockingFunction();

    // The delivered write fails: the tick goes back, user and date stay as they were.
    ASSERT_EQ(Cell(RowOf(3), kColEntregado), "1");
    ExpectRefusedDeliveredWrite(3);

    // The link of a scan fails: no check, no object, no pending import.
    AdminExec("CREATE TRIGGER bloqueo BEFORE INSERT OR UPDATE ON clientedoc FOR EACH ROW EXECUTE FUNCTION zt_bloquea()");
    const int objects = LargeObjects();
    Click(RowOf(5), kColDocumento);
    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile(MakePdf("curp.pdf").string()),
                  ExpectMessage("Error", "Documento bloqueado por auditoria"));
    EXPECT_EQ(Cell(RowOf(5), kColDigitalizado), "");
    EXPECT_EQ(ScanOf(5), "0");
    EXPECT_EQ(LargeObjects(), objects);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM archivoimportado"), "0");
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);

    // A delete that fails keeps the check and the scan.
    AdminExec("CREATE TRIGGER bloqueo_borrado BEFORE DELETE ON clientedoc FOR EACH ROW EXECUTE FUNCTION zt_bloquea()");
    const std::string scan = ScanOf(2);
    Click(RowOf(2), kColDocumento);
    wxTEST_DIALOG(SendCommand(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES),
                  ExpectMessage("Error", "Documento bloqueado por auditoria"));
    EXPECT_EQ(Cell(RowOf(2), kColDigitalizado), "1");
    EXPECT_EQ(ScanOf(2), scan);
    EXPECT_EQ(TransactionDepth, 0);
}

// The tools act on the row the table highlights. A row clicked first and then left with the arrow keys, or for a
// row pressed on and released in another of its cells (no click): "Capturar" stores the file as the scan of the
// highlighted document and "Borrar" deletes that document's scan; the row clicked keeps its own.
TEST_F(DocumentosTest, TheToolsActOnTheRowTheTableHighlights)
{
    OpenDemo();
    const fs::path pdf = MakePdf("documento.pdf");
    struct Case
    {
        const char* what;
        int clicked, highlighted; // document types
        int key;                  // an arrow key; 0: a press on the row released in another of its cells
        int tool;
    } cases[] = {
        {"down arrow, capture", 3, 4, WXK_DOWN, kCapturar},
        {"up arrow, delete", 3, 2, WXK_UP, kBorrar},
        {"press released elsewhere, capture", 1, 7, 0, kCapturar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string clickedScan = ScanOf(c.clicked);
        if (c.tool == kBorrar) {
            ASSERT_NE(ScanOf(c.highlighted), "0") << "the demo's scanned identification";
        }
        Click(RowOf(c.clicked), kColDocumento);
        if (c.key) {
            advtest::SendKey(Table(), c.key);
        } else {
            advtest::SendMouse(Table(), wxEVT_LEFT_DOWN, advtest::CellPoint(Table(), RowOf(c.highlighted), kColDocumento));
            advtest::SendMouse(Table(), wxEVT_LEFT_UP, advtest::CellPoint(Table(), RowOf(c.highlighted), kColUsuario));
        }
        if (c.tool == kCapturar) {
            wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile(pdf.string()),
                          ExpectMessage("Información", "Registro Exitoso"));
        } else {
            wxTEST_DIALOG(SendCommand(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
        }
        EXPECT_EQ(ScanOf(c.clicked), clickedScan);
        if (c.tool == kCapturar) {
            EXPECT_NE(ScanOf(c.highlighted), "0");
            EXPECT_EQ(Cell(RowOf(c.highlighted), kColDigitalizado), "1");
        } else {
            EXPECT_EQ(ScanOf(c.highlighted), "0");
            EXPECT_EQ(Cell(RowOf(c.highlighted), kColDigitalizado), "0");
        }
        EXPECT_EQ(dlg->Checklist().CurrentTipo(), c.highlighted);
    }
}

// Space, Enter and Backspace on an "Entregado" box go the way of a click on it: asked, then stored with the user
// and the day, or put back; never a tick shown and not stored.
TEST_F(DocumentosTest, KeysOnEntregadoAskAndStoreAsAClickDoes)
{
    SetTestClock(2026, 3, 25);
    OpenDemo();
    struct Case
    {
        int key;
        int tipo;
        int answer;
        const char* shown;  // the box afterwards
        const char* stored; // usuario|entregado|fecha
    } cases[] = {
        {WXK_SPACE, 1, wxID_YES, "1", "ADM|1|2026-03-25"},
        {WXK_RETURN, 3, wxID_YES, "0", "ADM|0|2026-03-25"},
        {WXK_NUMPAD_ENTER, 4, wxID_NO, "0", "|0|"},
        {WXK_BACK, 5, wxID_YES, "1", "ADM|1|2026-03-25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        const int row = RowOf(c.tipo);
        // The cursor onto the row's box by the keyboard: a click on "Usuario", then the right arrow.
        Click(row, kColUsuario);
        advtest::SendKey(Table(), WXK_RIGHT);
        ASSERT_EQ(Table()->m_cursor.m_col, kColEntregado);
        wxTEST_DIALOG(advtest::SendKey(Table(), c.key), ExpectMessage("Pregunta", "Registrar ?", c.answer));
        EXPECT_EQ(Cell(row, kColEntregado), c.shown);
        EXPECT_EQ(Stored(c.tipo), c.stored);
        if (c.answer == wxID_YES) {
            EXPECT_EQ(Cell(row, kColFecha), "25/03/2026");
        }
    }
    EXPECT_EQ(TransactionDepth, 0);
}

// A double click on the box is its two clicks, each asked and stored as it stands: what the box shows afterwards
// is what the database holds, whatever the answers.
TEST_F(DocumentosTest, ADoubleClickOnEntregadoIsTwoClicksEachAskedAndStored)
{
    SetTestClock(2026, 3, 25);
    OpenDemo();
    struct Case
    {
        int tipo;
        int first, second;
        const char* shown;
    } cases[] = {
        {1, wxID_YES, wxID_YES, "0"},
        {5, wxID_YES, wxID_NO, "1"},
        {4, wxID_NO, wxID_YES, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        const int row = RowOf(c.tipo);
        ASSERT_EQ(Cell(row, kColEntregado), "0");
        const wxPoint at = advtest::CellPoint(Table(), row, kColEntregado);
        wxTEST_DIALOG(
            {
                advtest::SendMouse(Table(), wxEVT_LEFT_DOWN, at);
                advtest::SendMouse(Table(), wxEVT_LEFT_UP, at);
                advtest::SendMouse(Table(), wxEVT_LEFT_DOWN, at);
                advtest::SendMouse(Table(), wxEVT_LEFT_DCLICK, at);
                advtest::SendMouse(Table(), wxEVT_LEFT_UP, at);
            },
            ExpectMessage("Pregunta", "Registrar ?", c.first), ExpectMessage("Pregunta", "Registrar ?", c.second));
        EXPECT_EQ(Cell(row, kColEntregado), c.shown);
        const std::string stored = Stored(c.tipo);
        ASSERT_NE(stored.find('|'), std::string::npos) << stored;
        EXPECT_EQ(stored.substr(stored.find('|') + 1, 1), c.shown) << stored;
    }
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(DocumentosTest, ARowPastTheEndOfTheClientListShowsAnEmptyChecklist)
{
    EchoCapture echo;
    Open(static_cast<int>(CatalogoClientes.size()));
    EXPECT_EQ(dlg->ClienteID(), 0);
    EXPECT_EQ(echo.Lines()[1], "Cliente ");
    ASSERT_EQ(dlg->Checklist().RowCount(), 1);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Cell(0, c), "") << c;

    // Its empty row has nothing to mark or transfer: the tick goes back unasked, the tools do nothing.
    const std::string documents = AdminScalar("SELECT count(*) FROM documento");
    Click(0, kColEntregado);
    EXPECT_EQ(Cell(0, kColEntregado), "0");
    SendCommand(dlg, kVer);
    wxTEST_DIALOG(SendCommand(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES));
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM documento"), documents);
}
