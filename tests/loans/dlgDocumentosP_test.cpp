// The loan document checklist on the demo loan with documents: the rows as the database keeps them, the
// delivered mark asked and stored, scans captured, viewed, replaced and deleted, and failures that put the
// cells back and leave nothing open.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include "common/Text.h"
#include "loans/dlgDocumentosP.h"
#include "support/ChecklistTest.h"

namespace fs = std::filesystem;

namespace {

class DocumentosPTest : public ChecklistTest<dlgDocumentosP>
{
protected:
    void SetUp() override
    {
        ChecklistTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_loan = std::stol(AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2 AND producto = 'PI'"));
    }

    dlgDocumentosP* OpenDemo() { return Open(m_loan); }

    std::string Where(int tipo) const
    {
        return " WHERE prestamoid = " + std::to_string(m_loan) + " AND tipodocumentoid = " + std::to_string(tipo);
    }
    std::string Stored(int tipo) const override
    {
        return AdminScalar("SELECT usuario || '|' || entregado || '|' || coalesce(fecha::text, '') FROM documento" +
                           Where(tipo));
    }
    std::string DocumentoId(int tipo) const { return AdminScalar("SELECT documentoid FROM documento" + Where(tipo)); }
    std::string ScanOf(int tipo) const
    {
        return AdminScalar("SELECT coalesce((SELECT loid::text FROM docprestamo WHERE prestamoid = " +
                           std::to_string(m_loan) + " AND nodocumento = " + std::to_string(tipo) + "), '0')");
    }

    long m_loan = 0;
};

} // namespace

TEST_F(DocumentosPTest, ShowsTheDemoLoansChecklistAsTheDatabaseKeepsIt)
{
    EchoCapture echo;
    OpenDemo();
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Check-List Documentación");
    EXPECT_EQ(dlg->PrestamoID(), m_loan);

    // Every type asked for loans, in type order: the two a client file asks for too, then the loan's own.
    const std::vector<std::pair<int, std::string>> types = {
        {2, "IDENTIFICACIÓN OFICIAL (INE)"}, {3, "COMPROBANTE DE DOMICILIO"}, {8, "SOLICITUD DE CRÉDITO"},
        {9, "PAGARÉ"}, {10, "CONTRATO DE CRÉDITO"}, {11, "IDENTIFICACIÓN DEL AVAL"},
        {12, "COMPROBANTE DE INGRESOS"}, {13, "AVALÚO DE LA GARANTÍA"}};
    std::vector<std::string> lines = {"PrestamoID " + std::to_string(m_loan), "Buscar cliente en base a la captura ",
                                      "SELECT * from sdocumentoprestamo(" + std::to_string(m_loan) + ");"};
    for (const auto& t : types) lines.push_back(Latin1(t.second.c_str())); // the echo is Latin-1
    EXPECT_EQ(echo.Lines(), lines);

    // The loan application delivered to the administrator the day it was applied for; the note scanned.
    ASSERT_EQ(dlg->Checklist().RowCount(), 8);
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        const int tipo = types[r].first;
        EXPECT_EQ(Cell(r, kColId), DocumentoId(tipo));
        EXPECT_EQ(Cell(r, kColTipo), std::to_string(tipo));
        EXPECT_EQ(Cell(r, kColDocumento), " " + types[r].second);
        EXPECT_EQ(Cell(r, kColUsuario), tipo == 8 ? kAdministrador : " ");
        EXPECT_EQ(Cell(r, kColEntregado), tipo == 8 ? "1" : "0");
        EXPECT_EQ(Cell(r, kColFecha), tipo == 8 ? "20/02/2026" : " ") << "no date shows a blank";
        EXPECT_EQ(Cell(r, kColDigitalizado), tipo == 9 ? "1" : "");
    }

    // Ids hidden; checks for "Entregado" and "Digitalizado", the rest read-only text; whole rows selected;
    // the columns may be widened.
    const char* labels[] = {"", "", "Documento", "Usuario", "Entregado", "Fecha", "Digitalizado"};
    const int widths[] = {-1, -1, 345, 245, 0, 100, 100};
    const int kinds[] = {10, 10, 10, 10, 4, 6, 4};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Utf8(Table()->m_colLeaves[c]->m_label), labels[c]);
        EXPECT_EQ(Table()->m_colLeaves[c]->m_sizeHint, widths[c]) << c;
        EXPECT_EQ(Table()->m_model->GetCellType(7, c), kinds[c]) << c;
    }
    EXPECT_EQ(Table()->m_selectionMode, 1);
    EXPECT_TRUE(Table()->m_colsResizable);

    ExpectToolsWithoutACurrentRow();

    // A loan id that reads no loan: one empty row, whose tick goes back unasked.
    const std::string documents = AdminScalar("SELECT count(*) FROM documento");
    Open(999999);
    ASSERT_EQ(dlg->Checklist().RowCount(), 1);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Cell(0, c), "") << c;
    Click(0, kColEntregado);
    EXPECT_EQ(Cell(0, kColEntregado), "0");
    SendCommand(dlg, kVer);
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM documento"), documents);
}

TEST_F(DocumentosPTest, TheDeliveredMarkIsAskedAndStoredWithUserAndTodayOnlyOnYes)
{
    SetTestClock(2026, 3, 25);
    OpenDemo();
    const std::string pagare = DocumentoId(9);

    // No puts the tick back and sends nothing; the row still becomes the current one.
    EchoCapture echo;
    wxTEST_DIALOG(Click(RowOf(9), kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Cell(RowOf(9), kColEntregado), "0");
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{});
    EXPECT_EQ(Stored(9), "|0|");
    EXPECT_EQ(dlg->Checklist().CurrentRow(), RowOf(9));
    EXPECT_EQ(dlg->Checklist().CurrentTipo(), 9);

    // Yes stores the user's serie and today's date, in the grid and the record.
    echo.Clear();
    wxTEST_DIALOG(Click(RowOf(9), kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(echo.Commands().back(), "select udocumento(" + pagare + ", 'ADM', 2, 9, " + std::to_string(m_loan) +
                                          ", 1, '25/03/2026');");
    EXPECT_EQ(Stored(9), "ADM|1|2026-03-25");
    EXPECT_EQ(Cell(RowOf(9), kColEntregado), "1");
    EXPECT_EQ(Cell(RowOf(9), kColUsuario), kAdministrador);
    EXPECT_EQ(Cell(RowOf(9), kColFecha), "25/03/2026");
    EXPECT_EQ(TransactionDepth, 0);

    // Taking the mark off the delivered application stamps the user and the date too.
    gSerie = "GES";
    ReopenSessionAs("gestor");
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('GES', 501, 1) "
              "ON CONFLICT (serie, moduloid) DO UPDATE SET permiso = 1");
    wxTEST_DIALOG(Click(RowOf(8), kColEntregado), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(Stored(8), "GES|0|2026-03-25");
    EXPECT_EQ(Cell(RowOf(8), kColEntregado), "0");
    EXPECT_EQ(Cell(RowOf(8), kColUsuario), " MARTHA LUCÍA REYES CAMPOS");
    EXPECT_EQ(Cell(RowOf(8), kColFecha), "25/03/2026");

    // A "Digitalizado" check changes in the table alone.
    echo.Clear();
    Click(RowOf(10), kColDigitalizado);
    EXPECT_EQ(Cell(RowOf(10), kColDigitalizado), "1");
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{});
    EXPECT_EQ(ScanOf(10), "0");
    EXPECT_EQ(Stored(10), "|0|");
}

TEST_F(DocumentosPTest, APdfIsCapturedViewedReplacedAndDeleted)
{
    OpenDemo();
    const fs::path source = m_folder->MakePdf("contrato firmado.pdf");
    const int objects = LargeObjects();

    // Cancelling the file dialog changes nothing.
    Click(RowOf(10), kColDocumento);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile("", wxID_CANCEL));
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(LargeObjects(), objects);

    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile(source.string()),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Cell(RowOf(10), kColDigitalizado), "1");
    const std::string oid = ScanOf(10);
    EXPECT_NE(oid, "0");
    EXPECT_EQ(LargeObjects(), objects + 1);
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], source.string());
    EXPECT_EQ(lines[1], "contrato firmado.pdf");
    EXPECT_EQ(lines[2], "query SELECT * FROM sdocumento(" + DocumentoId(10) + ");");
    EXPECT_EQ(lines[3], std::to_string(m_loan));
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "query select * from udocprestamo(" + oid + "," +
                                                          std::to_string(m_loan) + ",10);") != lines.end());
    EXPECT_EQ(TransactionDepth, 0);
    // The database now counts it scanned.
    EXPECT_EQ(AdminScalar("SELECT digitalizado > 0 FROM sdocumentoprestamo(" + std::to_string(m_loan) +
                          ") WHERE tipodocumentoid = 10"),
              "t");

    // Viewing writes the stored copy to "doc.pdf", byte for byte, and opens it.
    fs::remove("doc.pdf");
    echo.Clear();
    SendCommand(dlg, kVer);
    EXPECT_EQ(OpenedDocuments(), std::vector<wxString>{"doc.pdf"});
    EXPECT_EQ(ReadFileBytes("doc.pdf"), ReadFileBytes(source));
    const std::vector<std::string> viewed = echo.Lines();
    EXPECT_TRUE(std::find(viewed.begin(), viewed.end(), "ID " + oid) != viewed.end());

    // A second PDF for the same document replaces the first, whose object goes.
    const fs::path second = m_folder->MakePdf("contrato corregido.pdf", 11);
    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile(second.string()),
                  ExpectMessage("Información", "Registro Exitoso"));
    const std::string replaced = ScanOf(10);
    EXPECT_NE(replaced, oid);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + oid), "0");
    EXPECT_EQ(LargeObjects(), objects + 1);
    ClearOpenedDocuments();
    SendCommand(dlg, kVer);
    EXPECT_EQ(ReadFileBytes("doc.pdf"), ReadFileBytes(second));

    // The demo's scanned note opens too.
    ClearOpenedDocuments();
    Click(RowOf(9), kColDocumento);
    SendCommand(dlg, kVer);
    EXPECT_EQ(OpenedDocuments(), std::vector<wxString>{"doc.pdf"});
    EXPECT_EQ(ReadFileBytes("doc.pdf").rfind("%PDF-1.4", 0), 0u);

    // No to "Borrar Foto ?" changes nothing; Yes removes the link and the object.
    Click(RowOf(10), kColDocumento);
    wxTEST_DIALOG(SendCommand(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_NO));
    EXPECT_EQ(ScanOf(10), replaced);
    wxTEST_DIALOG(SendCommand(dlg, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Cell(RowOf(10), kColDigitalizado), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sdocprestamo(" + std::to_string(m_loan) + ", 10)"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + replaced), "0");
    EXPECT_EQ(LargeObjects(), objects);
    EXPECT_EQ(TransactionDepth, 0);

    ExpectViewWithoutScanOpensNothing();
}

TEST_F(DocumentosPTest, AFailedWriteOrExportIsShownRolledBackAndPutsTheCellBack)
{
    SetTestClock(2026, 3, 25);
    OpenDemo();
    CreateBlockingFunction();

    // The delivered write fails: the tick goes back, user and date stay as they were.
    ASSERT_EQ(Cell(RowOf(8), kColEntregado), "1");
    ExpectRefusedDeliveredWrite(8);

    // The stored object is gone behind the link's back: the view says so and opens nothing.
    AdminExec("SELECT lo_unlink(loid) FROM docprestamo WHERE prestamoid = " + std::to_string(m_loan) +
              " AND nodocumento = 9");
    Click(RowOf(9), kColDocumento);
    wxTEST_DIALOG(SendCommand(dlg, kVer), DriveDialog<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(Utf8(box->GetTitle()), "Error");
                      EXPECT_EQ(Utf8(box->GetMessage()).rfind("No se pudo exportar el archivo doc.pdf", 0), 0u)
                          << Utf8(box->GetMessage());
                      return wxID_OK;
                  }));
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);

    // The link of a scan fails: no check, no object, no pending import.
    AdminExec("CREATE TRIGGER bloqueo BEFORE INSERT OR UPDATE ON docprestamo FOR EACH ROW "
              "EXECUTE FUNCTION zt_bloquea()");
    const int objects = LargeObjects();
    Click(RowOf(11), kColDocumento);
    wxTEST_DIALOG(SendCommand(dlg, kCapturar), ChooseFile(m_folder->MakePdf("aval.pdf").string()),
                  ExpectMessage("Error", "Documento bloqueado por auditoria"));
    EXPECT_EQ(Cell(RowOf(11), kColDigitalizado), "");
    EXPECT_EQ(ScanOf(11), "0");
    EXPECT_EQ(LargeObjects(), objects);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM archivoimportado"), "0");
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
}
