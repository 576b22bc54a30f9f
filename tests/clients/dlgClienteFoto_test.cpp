// The photo of the natural-person file: captured from a chosen JPEG, shown from "foto.jpg" at 320 x 240,
// deleted after "Borrar Foto ?"; nothing stored for an unsaved file; a refused delete shows the server's text.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include "clients/ClienteFileSupport.h"
#include "support/Capture.h"

namespace fs = std::filesystem;

namespace {

// Ids of the photo commands, in order: show, capture and delete. They have to equal those the
// client file binds.
const int kVerFoto = 10038;
const int kCapturar = 10039;
const int kBorrar = 10040;

void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// Read in binary so that two files can be compared byte by byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test in a directory of its own: "foto.jpg" has a fixed name.
class ClienteFotoTest : public ClienteFileTest
{
protected:
    void SetUp() override
    {
        ClienteFileTest::SetUp();
        m_previous = fs::current_path();
        // mkdtemp replaces the final XXXXXX in place, so it needs a writable string, and templ
        // holds the real name afterwards.
        std::string templ = (fs::temp_directory_path() / "zelvo-foto-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        fs::current_path(m_dir);
    }
    void TearDown() override
    {
        // The process leaves the directory before it is removed. The error_code overload keeps a
        // failed removal from throwing in the teardown.
        fs::current_path(m_previous);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        ClienteFileTest::TearDown();
    }
    fs::path MakeJpeg(const char* name)
    {
        // Registered once for the process: wxImage takes ownership of the handler, and the check
        // avoids adding a second one in later tests.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
        // 200 x 150 differs from the size shown, so a bitmap of 320 x 240 proves that the picture
        // was scaled.
        wxImage img(200, 150);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) img.SetRGB(x, y, static_cast<unsigned char>(x), y, 90);
        fs::path p = m_dir / name;
        EXPECT_TRUE(img.SaveFile(p.string(), wxBITMAP_TYPE_JPEG));
        return p;
    }
    // Counts the large objects of the whole database, so tests compare it with an earlier count
    // and never with a fixed number.
    int LargeObjects() { return std::stoi(AdminScalar("SELECT count(*) FROM pg_largeobject_metadata")); }
    std::string StoredPhoto(int id)
    {
        // The photo's large object id as text, or "0" when the client has no row in clientefoto.
        return AdminScalar("SELECT coalesce((SELECT loid FROM clientefoto WHERE clienteid = " + std::to_string(id) +
                           "), 0)");
    }

    fs::path m_dir, m_previous;
};

} // namespace

TEST_F(ClienteFotoTest, APhotoCapturedOnAStoredFileComesBackAndIsShownAt320By240)
{
    const fs::path jpeg = MakeJpeg("retrato.jpg");
    auto dlg = OpenStored(5);
    EchoCapture echo;
    wxTEST_DIALOG(Command(dlg.get(), kCapturar), wxExpectModal<wxFileDialog>(jpeg.string()));
    ASSERT_NE(StoredPhoto(5), "0");
    ASSERT_TRUE(fs::exists("foto.jpg"));
    // Equal bytes show that the photo went through the database unchanged, not encoded again.
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(jpeg));
    ASSERT_TRUE(dlg->Foto()->GetBitmap().IsOk());
    EXPECT_EQ(dlg->Foto()->GetBitmap().GetSize(), wxSize(320, 240));
    EXPECT_TRUE(Contains(echo.Lines(), jpeg.string()));
    EXPECT_TRUE(Contains(echo.Lines(), "ID " + StoredPhoto(5)));

    // Shown again from the database in another window.
    auto again = OpenStored(5);
    // With the file from the capture gone, the one compared below can only have been written from
    // the stored photo.
    fs::remove("foto.jpg");
    Command(again.get(), kVerFoto);
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(jpeg));
    EXPECT_EQ(again->Foto()->GetBitmap().GetSize(), wxSize(320, 240));

    // "Borrar Foto ?" Yes: nothing stored, no large object left; the picture stays on screen.
    const int objects = LargeObjects();
    wxTEST_DIALOG(Command(again.get(), kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES));
    EXPECT_EQ(StoredPhoto(5), "0");
    // Deleting the clientefoto row alone would leave its large object behind; one object fewer
    // shows that both went.
    EXPECT_EQ(LargeObjects(), objects - 1);
    EXPECT_TRUE(again->Foto()->GetBitmap().IsOk());
}

// A Spanish desktop keeps pictures under "~/Imágenes": a photo chosen there, its name on disk in UTF-8, is
// stored like any other.
TEST_F(ClienteFotoTest, APhotoInAFolderNamedWithAccentsIsStored)
{
    // u8path reads the names as UTF-8, whatever the locale's own encoding is.
    const fs::path folder = m_dir / fs::u8path(u8"Imágenes") / fs::u8path(u8"Fotografías de Núñez");
    fs::create_directories(folder);
    const fs::path jpeg = folder / fs::u8path(u8"señora.jpg");
    // The JPEG is made under a plain name and then moved, so the accented path is put to the test
    // only in the application.
    fs::rename(MakeJpeg("retrato.jpg"), jpeg);
    auto dlg = OpenStored(5);
    wxTEST_DIALOG(Command(dlg.get(), kCapturar),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(jpeg.u8string().c_str())));
    ASSERT_NE(StoredPhoto(5), "0");
    EXPECT_EQ(ReadFile("foto.jpg"), ReadFile(jpeg));
    EXPECT_TRUE(dlg->Foto()->GetBitmap().IsOk());
}

TEST_F(ClienteFotoTest, AnUnsavedFileStoresNothingAndARefusedDeleteKeepsThePhoto)
{
    const fs::path jpeg = MakeJpeg("retrato.jpg");
    const int objects = LargeObjects();
    {
        dlgCliente nuevo(&owner, -1);
        // The temporary stream is closed at the end of the statement, so the old file is complete
        // on disk before the capture.
        std::ofstream("foto.jpg") << "old";
        wxTEST_DIALOG(Command(&nuevo, kCapturar), wxExpectModal<wxFileDialog>(jpeg.string()));
        EXPECT_FALSE(fs::exists("foto.jpg")) << "only the old exchange file goes";
        EXPECT_EQ(LargeObjects(), objects);
        EXPECT_FALSE(nuevo.Foto()->GetBitmap().IsOk());
        // Cancelled, the chooser does nothing.
        wxTEST_DIALOG(Command(&nuevo, kCapturar), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
        // "No" deletes nothing.
        wxTEST_DIALOG(Command(&nuevo, kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_NO));
    }

    auto dlg = OpenStored(5);
    wxTEST_DIALOG(Command(dlg.get(), kCapturar), wxExpectModal<wxFileDialog>(jpeg.string()));
    // Kept to show after the refused delete that the very same large object is still linked, not
    // merely some photo.
    const std::string stored = StoredPhoto(5);
    ASSERT_NE(stored, "0");
    AdminExec("CREATE FUNCTION zt_stub.dfoto(integer) RETURNS integer LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'La foto no se puede borrar'; END $$;");
    wxTEST_DIALOG(Command(dlg.get(), kBorrar), ExpectMessage("Pregunta", "Borrar Foto ?", wxID_YES),
                  ExpectMessage("Error", "La foto no se puede borrar"));
    EXPECT_EQ(StoredPhoto(5), stored);
    // The failed delete must also have closed its transaction.
    EXPECT_EQ(TransactionDepth, 0);
}
