// The client's photo and scanned documents as large objects, moved through "foto.jpg" and "doc.pdf" by the
// ordinary login role, byte for byte, without orphans, inside or outside an open transaction.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/LargeObjects.h"
#include "model/cCliente.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

namespace fs = std::filesystem;

namespace {

// Moves photos and PDFs between disk and PostgreSQL large objects through the client's static
// methods, then checks both ends: the exchange file byte for byte, and the stored object through
// administrator queries. A save imports the file, links the new object to the client with a
// database function, and reads it back into the exchange file. That file has a fixed name in the
// current directory, so the fixture moves each test into a temporary directory. Counting the large
// objects before and after shows whether a replacement, deletion or failure left one behind.
std::string ReadFile(const fs::path& p)
{
    // Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty
    // string, so a missing file shows up as a difference from its source.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& p, const std::string& bytes)
{
    // Opening for output empties an existing file first, so no old bytes remain after shorter
    // content.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

} // namespace

// Each test works in a directory of its own: the exchange files have fixed names.
class ClienteArchivos : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Remembered before the move, because the current directory belongs to the whole process
        // and not to one test.
        m_previous = fs::current_path();
        std::string templ = (fs::temp_directory_path() / "zelvo-lo-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        // From here on a bare name such as foto.jpg means the file in this test's directory.
        fs::current_path(m_dir);
    }
    void TearDown() override
    {
        // The process leaves the directory before it is deleted.
        fs::current_path(m_previous);
        std::error_code ec;
        // This overload reports through the error code, so a failed clean-up neither throws nor
        // keeps the base TearDown from running.
        fs::remove_all(m_dir, ec);
        DbTest::TearDown();
    }

    // A real JPEG picture.
    fs::path MakeJpeg(const char* name, unsigned char shade)
    {
        // Handlers are registered once per process and wxImage takes ownership of the new one, so
        // it is added only if none is there.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
        wxImage img(160, 120);
        // The shade makes pictures differ. The red value wraps at 256: x 159 with shade 200 gives
        // 359, stored as 103. The green value peaks at 238 and fits.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) img.SetRGB(x, y, static_cast<unsigned char>(x + shade), y * 2, shade);
        fs::path p = m_dir / name;
        EXPECT_TRUE(img.SaveFile(p.string(), wxBITMAP_TYPE_JPEG));
        return p;
    }

    // A "scanned" PDF: a PDF header and body with every byte value, larger than many large-object pages.
    fs::path MakePdf(const char* name, unsigned seed)
    {
        std::string bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj << /Type /Catalog >> endobj\nstream\n";
        // This generator's sequence is fixed by the C++ standard, so a seed gives the same bytes
        // on every run and different seeds give different documents.
        std::mt19937 gen(seed);
        // With the default 2048-byte large-object page, 300000 bytes span about 147 pages.
        for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>(gen() & 0xFF));
        // Guarantees that each byte value occurs, including zero and line ends, which a transfer
        // as text would damage.
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
        bytes += "\nendstream\n%%EOF\r\n";
        fs::path p = m_dir / name;
        WriteFile(p, bytes);
        return p;
    }

    // Counts the objects of the whole database, linked or not, so tests compare it with an earlier
    // count and not with a fixed number.
    int LargeObjects() { return std::stoi(AdminScalar("select count(*) from pg_largeobject_metadata")); }

    fs::path m_dir;
    fs::path m_previous;
};

TEST_F(ClienteArchivos, APhotoGoesInAndComesBackByteForByte)
{
    fs::path jpeg = MakeJpeg("retrato.jpg", 40);
    EchoCapture echo;
    cCliente::SavePhoto(jpeg.string(), 5);
    ASSERT_TRUE(fs::exists("foto.jpg"));
    // The save has already read the stored object back, so this compares a full round trip and not
    // only the import.
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(jpeg));
    // A save outside a transaction closes the one it opened, both in the session's own counter and
    // on the connection.
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);

    std::string oid = AdminScalar("select loid from clientefoto where clienteid = 5");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"query select * from ifoto(" + oid + ",5);",
                                                       "query select * from sfoto(5);", "Resultado i "}));
    // The stored object belongs to the owner role: users read it, only the functions change it.
    EXPECT_EQ(AdminScalar("select lomowner::regrole::text from pg_largeobject_metadata where oid = " + oid), "zelvo_owner");

    // Removed so that the next comparison can succeed only if LoadPhoto writes the file again.
    fs::remove("foto.jpg");
    unsigned int loaded = cCliente::LoadPhoto(5);
    EXPECT_EQ(std::to_string(loaded), oid);
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(jpeg));
    wxImage shown;
    EXPECT_TRUE(shown.LoadFile("foto.jpg", wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(shown.GetWidth(), 160);
}

// Covers both ways a link can go away: a second save for the same client, and a deletion.
TEST_F(ClienteArchivos, ReplacingAndDeletingLeaveNoOrphans)
{
    int before = LargeObjects();
    cCliente::SavePhoto(MakeJpeg("a.jpg", 10).string(), 5);
    fs::path second = MakeJpeg("b.jpg", 200);
    cCliente::SavePhoto(second.string(), 5);
    EXPECT_EQ(LargeObjects(), before + 1); // the replaced photo was unlinked
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(second));

    EchoCapture echo;
    cCliente::DeletePhoto(5);
    // Deletion first looks up the linked object and then removes the link; the object and the
    // local file go too, as the next checks show.
    EXPECT_EQ(echo.Commands(), (std::vector<std::string>{"select * from sfoto(5);", "select * from dfoto(5);"}));
    EXPECT_EQ(LargeObjects(), before);
    EXPECT_FALSE(fs::exists("foto.jpg"));

    // No photo: 0, and a previous local file is still removed.
    WriteFile("foto.jpg", "vieja");
    EXPECT_EQ(cCliente::LoadPhoto(5), 0u);
    EXPECT_FALSE(fs::exists("foto.jpg"));
    cCliente::DeletePhoto(5); // nothing to remove
    EXPECT_EQ(LargeObjects(), before);
}

// An id of zero or below ends each call before any work. The file x.pdf does not exist, so an
// import attempt would have thrown.
TEST_F(ClienteArchivos, NoClientNoTransfer)
{
    WriteFile("foto.jpg", "sin tocar");
    EchoCapture echo;
    cCliente::SavePhoto(MakeJpeg("x.jpg", 1).string(), 0);
    cCliente::DeletePhoto(0);
    cCliente::SaveDocumentFile("x.pdf", -3, 1);
    cCliente::DeleteDocumentFile(0, 1);
    EXPECT_EQ(echo.Text(), "");
    // Even the local exchange file stays as it was, unlike a load that finds no photo, which
    // removes it.
    EXPECT_EQ(ReadFile("foto.jpg"), "sin tocar");
}

TEST_F(ClienteArchivos, AFailedImportOrLinkLeavesNothingBehind)
{
    int before = LargeObjects();
    EchoCapture echo;
    std::string text = RaisedText([] { cCliente::SavePhoto("no-existe.jpg", 5); });
    // Compares only the beginning of the message; the rest is not checked, but is printed on
    // failure.
    EXPECT_EQ(text.rfind("No se pudo importar el archivo no-existe.jpg", 0), 0u) << text;
    EXPECT_EQ(echo.Text(), ""); // nothing was linked
    EXPECT_EQ(TransactionDepth, 0);

    // A link the database refuses: the imported object is removed again.
    fs::path jpeg = MakeJpeg("c.jpg", 90);
    EXPECT_EQ(RaisedText([&] { cCliente::SavePhoto(jpeg.string(), 999999); }), "El cliente 999999 no existe");
    RollbackTransaction();
    // The import had succeeded before the link was refused, so an equal count shows that the
    // object was undone with it.
    EXPECT_EQ(LargeObjects(), before);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_FALSE(fs::exists("foto.jpg"));
}

// Large objects obey transactions, so a save inside the caller's transaction must leave both
// commit and rollback to the caller.
TEST_F(ClienteArchivos, InsideAnOpenTransactionTheTransferJoinsIt)
{
    int before = LargeObjects();
    fs::path jpeg = MakeJpeg("d.jpg", 120);
    BeginTransaction();
    cCliente::SavePhoto(jpeg.string(), 5);
    // The save opened no level of its own that it left behind: the caller's single level is still
    // there.
    EXPECT_EQ(TransactionDepth, 1);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_INTRANS); // no "end" committed it
    // The read-back works before the commit because it runs in the same transaction as the import.
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(jpeg));
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("select count(*) from clientefoto where clienteid = 5"), "0");
    EXPECT_EQ(LargeObjects(), before); // the import went with the rollback

    BeginTransaction();
    cCliente::SavePhoto(jpeg.string(), 5);
    CommitTransaction();
    fs::remove("foto.jpg");
    // The local copy was deleted above, so this load proves that the committed object can be read.
    EXPECT_NE(cCliente::LoadPhoto(5), 0u);
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(jpeg));
}

TEST_F(ClienteArchivos, ScannedDocumentsPerType)
{
    fs::path ine = MakePdf("ine.pdf", 1), domicilio = MakePdf("domicilio.pdf", 2);
    // Taken after the PDFs are made but before any save, so it counts only what was stored
    // earlier.
    const int before = LargeObjects();
    EchoCapture echo;
    cCliente::SaveDocumentFile(ine.string(), 5, 3);
    std::string oid = AdminScalar("select loid from clientedoc where clienteid = 5 and tipodocumentoid = 3");
    EXPECT_EQ(echo.Lines().front(), oid); // the imported object's id on a line of its own
    EXPECT_EQ(echo.Commands(), (std::vector<std::string>{"select * from udoc(" + oid + ",5,3);", "select * from sdoc(5,3);"}));
    EXPECT_EQ(ReadFile("doc.pdf"), ReadFile(ine));
    cCliente::SaveDocumentFile(domicilio.string(), 5, 4);
    // All document types share the one exchange file, so the second save has replaced the first
    // document on disk.
    EXPECT_EQ(ReadFile("doc.pdf"), ReadFile(domicilio));

    fs::remove("doc.pdf");
    EXPECT_EQ(std::to_string(cCliente::LoadDocumentFile(5, 3)), oid);
    EXPECT_EQ(ReadFile("doc.pdf"), ReadFile(ine));
    // A type with no document returns 0, and the copy left by the previous load is removed, so it
    // cannot be mistaken for this one.
    EXPECT_EQ(cCliente::LoadDocumentFile(5, 9), 0u);
    EXPECT_FALSE(fs::exists("doc.pdf"));

    cCliente::DeleteDocumentFile(5, 4);
    EXPECT_EQ(AdminScalar("select count(*) from clientedoc where clienteid = 5"), "1");
    // Two documents were saved and one deleted, so exactly one object more than at the start
    // remains.
    EXPECT_EQ(LargeObjects(), before + 1);
}

// The link and the object must go together or not at all; otherwise the client's file would point
// to an object that no longer exists.
TEST_F(ClienteArchivos, ADocumentWhoseLinkRemovalFailsKeepsItsObject)
{
    fs::path pdf = MakePdf("acta.pdf", 7);
    cCliente::SaveDocumentFile(pdf.string(), 5, 3);
    std::string oid = AdminScalar("select loid from clientedoc where clienteid = 5");
    // A trigger that raises before the row is deleted makes the link removal fail on demand.
    AdminExec("create function zbloqueadoc() returns trigger language plpgsql as "
              "$$ begin raise exception 'Documento bloqueado por auditoria'; end $$");
    AdminExec("create trigger bloqueo before delete on clientedoc for each row execute function zbloqueadoc()");

    EXPECT_EQ(RaisedText([] { cCliente::DeleteDocumentFile(5, 3); }), "Documento bloqueado por auditoria");
    RollbackTransaction();
    EXPECT_EQ(AdminScalar("select count(*) from pg_largeobject_metadata where oid = " + oid), "1");
    EXPECT_TRUE(fs::exists("doc.pdf")); // the local copy stays too
    fs::remove("doc.pdf");
    // After the rollback the link still leads to the same object, whose content is checked next.
    EXPECT_EQ(std::to_string(cCliente::LoadDocumentFile(5, 3)), oid);
    EXPECT_EQ(ReadFile("doc.pdf"), ReadFile(pdf));
}

TEST_F(ClienteArchivos, UsersReadStoredFilesButCannotChangeThem)
{
    cCliente::SavePhoto(MakeJpeg("e.jpg", 60).string(), 5);
    std::string oid = AdminScalar("select loid from clientefoto where clienteid = 5");
    // A second connection, so the expected refusals do not disturb the session the client methods
    // use.
    PGconn* user = OpenConnection();
    auto status = [&](const std::string& sql) {
        PGresult* r = PQexec(user, sql.c_str());
        // The state is copied into a string before PQclear, because the pointer libpq returns
        // belongs to the result.
        std::string state = PQresultErrorField(r, PG_DIAG_SQLSTATE) ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : "ok";
        PQclear(r);
        return state;
    };
    EXPECT_EQ(status("select length(lo_get(" + oid + "))"), "ok");
    // 42501 is PostgreSQL's code for insufficient privilege.
    EXPECT_EQ(status("select lo_unlink(" + oid + ")"), "42501");
    EXPECT_EQ(status("select lo_put(" + oid + ", 0, '\\x00')"), "42501");
    // Nor can the object of one file be linked to another.
    EXPECT_EQ(RaisedText([&] { RunQuery("select * from udoc(%s,6,1);", oid.c_str()); }),
              Latin1("El archivo ") + oid + Latin1(" ya está guardado en otro expediente"));
    PQfinish(user);
}

TEST_F(ClienteArchivos, AnImportIsNobodysButTheOwnersUntilItsImporterLinksIt)
{
    fs::path pdf = MakePdf("curp.pdf", 11);
    // Imports without linking, which leaves the object in the state between the two halves of a
    // normal save.
    Oid imported = largeobjects::Import(pdf.string());
    std::string oid = std::to_string(imported);
    // An empty part after the bar means that no access list exists yet. Without coalesce, a null
    // list would turn the whole text into null.
    EXPECT_EQ(AdminScalar("select lomowner::regrole::text || '|' || coalesce(lomacl::text, '') from "
                          "pg_largeobject_metadata where oid = " +
                          oid),
              "zelvo_owner|");
    PGconn* other = OpenConnection();
    auto status = [&](PGconn* c, const std::string& sql) {
        PGresult* r = PQexec(c, sql.c_str());
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        std::string text = state ? state : "ok";
        // P0001 is what RAISE EXCEPTION reports by default. For it the message is returned instead
        // of the code, so the functions' own refusals can be told apart.
        if (state && std::string(state) == "P0001") text = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        PQclear(r);
        return text;
    };
    EXPECT_EQ(status(other, "select lo_put(" + oid + ", 0, '\\x00')"), "42501");
    EXPECT_EQ(status(other, "select length(lo_get(" + oid + "))"), "42501");

    // Another user may not link it to a file of its own.
    std::string role = "t" + m_dbName.substr(3) + "imp";
    AdminExec("CREATE ROLE " + role + " LOGIN PASSWORD 'importa' IN ROLE zelvo_usuarios");
    AdminExec("INSERT INTO usuario (serie, sucursalid, departamentoid, cuenta, usuarioid, nombre) VALUES ('IMP', 1, 1, "
              "'110101', '" + role + "', 'OTRO PROMOTOR')");
    // With a user row and this module permission in place, the refusal below names the importer
    // and not a missing permission.
    AdminExec("INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('IMP', 200, 1)");
    std::string info = TestConnInfo(m_dbName, false);
    // Replaces everything from the user setting to the end. If that setting were absent, find
    // would return npos and replace would throw.
    info.replace(info.find(" user="), std::string::npos, " user=" + role + " password=importa client_encoding=LATIN1");
    PGconn* promotor = PQconnectdb(info.c_str());
    ASSERT_EQ(PQstatus(promotor), CONNECTION_OK) << PQerrorMessage(promotor);
    EXPECT_EQ(status(promotor, "select * from udoc(" + oid + ", 6, 3)"),
              Latin1("El archivo ") + oid + Latin1(" lo importó otro usuario"));
    // Another user's call returns without error but does not discard the import: its importer can
    // still link the object below.
    EXPECT_EQ(status(promotor, "select dimportaarchivo(" + oid + ")"), "ok");
    PQfinish(promotor);
    AdminExec("DROP ROLE " + role);

    // Its importer links it: then the users read it, and still nobody writes it.
    largeobjects::Link(imported, "select * from udoc(" + oid + ",5,3);");
    // The same read was refused before the link, so it is linking that opens the object to the
    // users.
    EXPECT_EQ(status(other, "select length(lo_get(" + oid + "))"), "ok");
    EXPECT_EQ(status(other, "select lo_put(" + oid + ", 0, '\\x00')"), "42501");
    // Once linked, no import is left recorded as pending.
    EXPECT_EQ(AdminScalar("select count(*) from archivoimportado"), "0");
    PQfinish(other);
}
