// The client document checklist on the demo client of the install month: the rows as the database keeps
// them, the delivered mark asked and stored, scans captured, viewed and deleted, and failures that put the
// cells back.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include "clients/dlgDocumentos.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "widgets/advtable/AdvTableTestSupport.h"

namespace fs = std::filesystem;

namespace {

enum { kNuevo = 10005, kGuardar = 10006, kVer = 10007, kCapturar = 10008, kBorrar = 10009 };
enum { kColId, kColTipo, kColDocumento, kColUsuario, kColEntregado, kColFecha, kColDigitalizado };

const char* const kAdministrador = " ADMINISTRADOR DEL SISTEMA";

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// The file dialog answered with a file: the path is set and, once the chooser has taken it, OK.
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile>
{
public:
    explicit ChooseFile(const std::string& path, int answer = wxID_OK) : m_path(path), m_answer(answer) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        EXPECT_EQ(Utf8(dlg->GetMessage()), "Seleccione el Archivo");
        EXPECT_EQ(Utf8(dlg->GetWildcard()), "PDF Archivos (*.pdf)|*.pdf");
        if (m_answer != wxID_OK) return m_answer;
        const wxString path = wxString::FromUTF8(m_path.c_str());
        dlg->SetPath(path);
        // The toolkit's chooser selects the file once it has read the folder.
        for (int i = 0; i < 2000 && dlg->GetPath() != path; ++i) wxTheApp->Yield(true);
        EXPECT_EQ(Utf8(dlg->GetPath()), m_path);
        return m_answer;
    }
    wxString GetDefaultDescription() const override { return "the file dialog"; }

private:
    std::string m_path;
    int m_answer;
};

class DocumentosTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The exchange file "doc.pdf" has a fixed name: each test works in a folder of its own.
        m_previous = fs::current_path();
        std::string templ = (fs::temp_directory_path() / "zelvo-docs-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        fs::current_path(m_dir);
        RunCommand("SET search_path TO public, \"MATRIZ\";", Echo::None);
        SetSessionResult(nullptr);
        gSerie = "ADM";
        gSucursalID = 1;
        LoadCatalogUsuarios();
        LoadCatalogTipoDocumento();
        // The demo client with a checklist: her month of the client list, and her row in it.
        const std::string month = AdminScalar("SELECT to_char(fechasolicitud, 'YYYY MM') FROM cliente WHERE clienteid = 10");
        LoadCatalogClientes(std::stoi(month.substr(0, 4)), std::stoi(month.substr(5)));
        m_row = 0;
        for (auto it = CatalogoClientes.rbegin(); it != CatalogoClientes.rend() && it->first != 10; ++it) ++m_row;
        ASSERT_LT(m_row, static_cast<int>(CatalogoClientes.size()));
        ClearOpenedDocuments();
    }
    void TearDown() override
    {
        if (dlg) dlg->Destroy();
        ResetTestClock();
        CatalogoClientes.clear();
        ClearOpenedDocuments();
        if (!m_dir.empty()) {
            fs::current_path(m_previous);
            std::error_code ec;
            fs::remove_all(m_dir, ec);
        }
        DbTest::TearDown();
    }

    dlgDocumentos* Open(int row)
    {
        if (dlg) dlg->Destroy();
        dlg = new dlgDocumentos(nullptr, row);
        dlg->Show();
        return dlg;
    }
    dlgDocumentos* OpenDemo() { return Open(m_row); }

    wxAdvTable* Table() { return dlg->Checklist().Table(); }
    std::string Cell(int row, int col) { return Utf8(dlg->Checklist().Cell(row, col)); }
    void Click(int row, int col) { advtest::LeftClick(Table(), advtest::CellPoint(Table(), row, col)); }
    // The table row of a document type.
    int RowOf(int tipo)
    {
        for (int r = 0; r < dlg->Checklist().RowCount(); ++r)
            if (Cell(r, kColTipo) == std::to_string(tipo)) return r;
        ADD_FAILURE() << "no row of type " << tipo;
        return 0;
    }
    // "usuario|entregado|yyyy-mm-dd" of the client's document of a type, as stored.
    std::string Stored(int tipo, int cliente = 10) const
    {
        return AdminScalar("SELECT usuario || '|' || entregado || '|' || coalesce(fecha::text, '') FROM documento "
                           "WHERE clienteid = " + std::to_string(cliente) + " AND prestamoid IS NULL AND tipodocumentoid = " +
                           std::to_string(tipo));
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
    int LargeObjects() const { return std::stoi(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata")); }

    // A small "scanned" PDF with every byte value in it.
    fs::path MakePdf(const char* name)
    {
        std::string bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>((i * 31 + 7) & 0xFF));
        bytes += "\n%%EOF\r\n";
        fs::path p = m_dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    dlgDocumentos* dlg = nullptr;
    int m_row = 0;
    fs::path m_dir;
    fs::path m_previous;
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

    // Before a click no row is current; F4 and F10 only echo.
    echo.Clear();
    wxTEST_DIALOG(
        {
            Command(dlg, kVer);
            Command(dlg, kCapturar);
            Command(dlg, kBorrar);
        },
        ExpectMessage("Error", "Seleccione el registro"), ExpectMessage("Error", "Seleccione el registro"),
        ExpectMessage("Error", "Seleccione el registro"));
    Command(dlg, kNuevo);
    Command(dlg, kGuardar);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Nuevo", ""}));
    EXPECT_TRUE(OpenedDocuments().empty());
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
    wxTEST_DIALOG(Command(dlg, kCapturar), ChooseFile("", wxID_CANCEL));
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "");
    EXPECT_EQ(LargeObjects(), objects);

    wxTEST_DIALOG(Command(dlg, kCapturar), ChooseFile(source.string()),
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
    Command(dlg, kVer);
    EXPECT_EQ(OpenedDocuments(), std::vector<wxString>{"doc.pdf"});
    EXPECT_EQ(ReadFile("doc.pdf"), ReadFile(source));
    EXPECT_TRUE(Contains(echo.Lines(), "ID " + oid));

    // The demo's scanned identification opens too.
    ClearOpenedDocuments();
    Click(RowOf(2), kColDocumento);
    Command(dlg, kVer);
    EXPECT_EQ(OpenedDocuments(), std::vector<wxString>{"doc.pdf"});
    EXPECT_EQ(ReadFile("doc.pdf").rfind("%PDF-1.4", 0), 0u);

    // No to "Borrar Foto ?" changes nothing; Yes removes the link and the object.
    Click(RowOf(4), kColDocumento);
    wxTEST_DIALOG(Command(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_NO));
    EXPECT_EQ(ScanOf(4), oid);
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "1");
    wxTEST_DIALOG(Command(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Cell(RowOf(4), kColDigitalizado), "0");
    EXPECT_EQ(ScanOf(4), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sdoc(10, 4)"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + oid), "0");
    EXPECT_EQ(LargeObjects(), objects);

    // Viewing a document without a scan removes "doc.pdf", opens nothing and says nothing.
    ClearOpenedDocuments();
    std::ofstream("doc.pdf") << "viejo";
    Command(dlg, kVer);
    EXPECT_FALSE(fs::exists("doc.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

TEST_F(DocumentosTest, AFailedWritePutsTheCellsBackAndLeavesNothingHalfWritten)
{
    SetTestClock(2026, 3, 25);
    OpenDemo();
    AdminExec("CREATE FUNCTION zt_bloquea() RETURNS trigger LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'Documento bloqueado por auditoria'; END $$");

    // The delivered write fails: the tick goes back, user and date stay as they were.
    AdminExec("CREATE TRIGGER bloqueo BEFORE UPDATE ON documento FOR EACH ROW EXECUTE FUNCTION zt_bloquea()");
    const int row = RowOf(3);
    const std::string usuario = Cell(row, kColUsuario), fecha = Cell(row, kColFecha), stored = Stored(3);
    wxTEST_DIALOG(Click(row, kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "Documento bloqueado por auditoria"));
    EXPECT_EQ(Cell(row, kColEntregado), "1");
    EXPECT_EQ(Cell(row, kColUsuario), usuario);
    EXPECT_EQ(Cell(row, kColFecha), fecha);
    EXPECT_EQ(Stored(3), stored);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);

    // The link of a scan fails: no check, no object, no pending import.
    AdminExec("CREATE TRIGGER bloqueo BEFORE INSERT OR UPDATE ON clientedoc FOR EACH ROW EXECUTE FUNCTION zt_bloquea()");
    const int objects = LargeObjects();
    Click(RowOf(5), kColDocumento);
    wxTEST_DIALOG(Command(dlg, kCapturar), ChooseFile(MakePdf("curp.pdf").string()),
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
    wxTEST_DIALOG(Command(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES),
                  ExpectMessage("Error", "Documento bloqueado por auditoria"));
    EXPECT_EQ(Cell(RowOf(2), kColDigitalizado), "1");
    EXPECT_EQ(ScanOf(2), scan);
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
    Command(dlg, kVer);
    wxTEST_DIALOG(Command(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES));
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM documento"), documents);
}
