// The configuration store's login keys, the preferences window and the clean-up of leftover reports.
#include <gtest/gtest.h>
#include <string>
#include "common/Globals.h"
#include "shell/LoginKeys.h"
#include "shell/MyLoginDialog.h"
#include "shell/ShellTestSupport.h"
#include "shell/dlgPreferencias.h"
#include "support/Capture.h"

namespace {

// Checks how the five login settings move between the globals, the configuration file and the
// preferences window, and which files the login window deletes when it is built. The settings live
// in process-wide globals, so each test that depends on them sets them before it reads keys or
// builds a window. The clean-up tests work in a folder of their own and compare what is left there
// and what was echoed.
void SetLoginGlobals(const char* usuario, const char* sucursal, const char* bd, const char* servidor,
                     const char* puerto)
{
    gUsuario = usuario;
    gSucursal = sucursal;
    gBD = bd;
    gServidor = servidor;
    gPuerto = puerto;
}

} // namespace

TEST(LoginKeys, FirstStartWritesTheFiveKeysEmpty)
{
    TempStore store;
    // Filled with a value that is not expected back, so the empty globals below prove that reading
    // replaced them.
    SetLoginGlobals("x", "x", "x", "x", "x");
    OpenConfigurationStore();
    ReadLoginKeys();
    EXPECT_EQ(gUsuario, "");
    EXPECT_EQ(gPuerto, "");
    // The whole text is compared, so the order of the keys and the absence of others are checked
    // as well.
    EXPECT_EQ(store.Text(), "[Login]\nUsuario=\nSucursal=\nBD=\nServidor=\nPuerto=\n");

    // Keys present are read as they are; writing puts every global back under its full path.
    store.Config()->Write("/Login/Servidor", "db.caja.mx");
    ReadLoginKeys();
    EXPECT_EQ(gServidor, "db.caja.mx");
    SetLoginGlobals("cajero1", "MATRIZ", "zelvo", "db.caja.mx", "5433");
    WriteLoginKeys();
    EXPECT_EQ(store.Text(), "[Login]\nUsuario=cajero1\nSucursal=MATRIZ\nBD=zelvo\nServidor=db.caja.mx\nPuerto=5433\n");
}

TEST(Preferencias, ShowsTheGlobalsInFieldsOfFixedWidth)
{
    // Set before the window is built, which takes its field contents from these globals.
    SetLoginGlobals("cajero1", "MATRIZ", "zelvo", "db.caja.mx", "5433");
    gAnchoCaracter = 8;
    dlgPreferencias dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Preferencias");
    struct Field
    {
        wxTextCtrl* ctrl;
        const char* shown;
        int maxLength;
    } fields[] = {{dlg.SucursalField(), "MATRIZ", 30},
                  {dlg.BDField(), "zelvo", 30},
                  {dlg.ServidorField(), "db.caja.mx", 50},
                  {dlg.PuertoField(), "5433", 5}};
    for (const Field& f : fields) {
        EXPECT_EQ(f.ctrl->GetValue(), f.shown);
        // Each field has room for one character more than it accepts. With characters 8 wide, 30
        // characters give 31 × 8 = 248 and the port's 5 give 48. Equal minimum and maximum keep
        // the width fixed.
        EXPECT_EQ(f.ctrl->GetMinSize().x, (f.maxLength + 1) * 8);
        EXPECT_EQ(f.ctrl->GetMaxSize().x, (f.maxLength + 1) * 8);
        // No more than the maximum length can be typed.
        f.ctrl->Clear();
        // 80 is more than the longest limit, 50, so every field is driven past its end.
        for (int i = 0; i < 80; ++i) f.ctrl->AppendText("9");
        EXPECT_EQ(static_cast<int>(f.ctrl->GetValue().length()), f.maxLength);
    }
}

TEST(Preferencias, SavingCopiesEchoesAndWritesAllFiveKeys)
{
    TempStore store;
    OpenConfigurationStore();
    SetLoginGlobals("cajero1", "MATRIZ", "zelvo", "db.caja.mx", "5433");
    dlgPreferencias dlg(nullptr);
    dlg.SucursalField()->SetValue("SUR");
    // An empty value is accepted and saved as such; it does not keep the old name.
    dlg.BDField()->SetValue("");
    dlg.ServidorField()->SetValue("10.0.0.7");
    dlg.PuertoField()->SetValue("5432");
    EchoCapture echo;
    wxCommandEvent save(wxEVT_TOOL, 1);
    dlg.OnSavePreferences(save);
    EXPECT_EQ(gSucursal, "SUR");
    EXPECT_EQ(gBD, "");
    EXPECT_EQ(gServidor, "10.0.0.7");
    EXPECT_EQ(gPuerto, "5432");
    // The window has no field for the user, so the global must survive the save and be written
    // with the other four.
    EXPECT_EQ(gUsuario, "cajero1");
    // The echoed lines are compared letter by letter, spelling and spacing included.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Guardando Paametros", " Suc = SUR", " gBD = ", " Serv= 10.0.0.7",
                                                      " Port= 5432"}));
    EXPECT_EQ(store.Text(), "[Login]\nUsuario=cajero1\nSucursal=SUR\nBD=\nServidor=10.0.0.7\nPuerto=5432\n");
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
}

TEST(LeftoverReports, RemovesEachPatternAndEchoesEveryPath)
{
    // RemoveLeftoverReports takes no folder, so this one must exist before it is called.
    WorkDir dir;
    // The names come in pairs that mark the limits of the patterns: cc0001.pdf goes but cc1.pdf
    // stays, ver01.pdf goes but ver.pdf stays, and a hidden .csv is passed over.
    for (const char* name : {"a.csv", "cc0001.pdf", "ta00001.pdf", "ci01.pdf", "pi0.pdf", "si099.pdf", "ver01.pdf",
                             "keep.pdf", "cc1.pdf", "notes.txt", ".hidden.csv", "ver.pdf"})
        dir.Touch(name);
    wxMkdir(dir.Path() + "/old.csv"); // a directory is never touched
    EchoCapture echo;
    MyLoginDialog::RemoveLeftoverReports();
    std::vector<std::string> expected;
    // This is the order in which the paths must be echoed, and it differs from the order in which
    // the files were made: ta00001.pdf comes after si099.pdf.
    for (const char* name : {"a.csv", "cc0001.pdf", "ci01.pdf", "pi0.pdf", "si099.pdf", "ta00001.pdf", "ver01.pdf"}) {
        EXPECT_FALSE(dir.Has(name)) << name;
        expected.push_back(ToLatin1CString(dir.Path() + "/" + name));
    }
    EXPECT_EQ(echo.Lines(), expected);
    for (const char* name : {"keep.pdf", "cc1.pdf", "notes.txt", ".hidden.csv", "ver.pdf"})
        EXPECT_TRUE(dir.Has(name)) << name;
    EXPECT_TRUE(wxDirExists(dir.Path() + "/old.csv"));
}

TEST(LeftoverReports, StopsAtTheFirstFileThatCannotGo)
{
    WorkDir dir;
    for (const char* name : {"a.csv", "cc0001.pdf", "ta00001.pdf"}) dir.Touch(name);
    // a.csv is held by a viewer: it cannot be removed.
    MyLoginDialog::SetRemoveFileHook(
        [](const wxString& path) { return !path.EndsWith("/a.csv") && wxRemoveFile(path); });
    EchoCapture echo;
    MyLoginDialog::RemoveLeftoverReports();
    // The hook is static and would otherwise act on the clean-ups of later tests too.
    MyLoginDialog::SetRemoveFileHook(nullptr);
    // a.csv comes first, so nothing is echoed: a path is reported only once its file is gone. The
    // other two could be removed, but they are never reached.
    EXPECT_EQ(echo.Text(), "");
    for (const char* name : {"a.csv", "cc0001.pdf", "ta00001.pdf"}) EXPECT_TRUE(dir.Has(name)) << name;
}

TEST(LeftoverReports, TheLoginWindowCleansUpWhenBuilt)
{
    WorkDir dir;
    dir.Touch("r01a0111.csv");
    dir.Touch("si00012-1.pdf");
    // Set before the window is built, since the user field is filled from it.
    gUsuario = "cajero1";
    MyLoginDialog dlg(nullptr);
    // Building the window is enough; it is neither shown nor used to log in.
    EXPECT_FALSE(dir.Has("r01a0111.csv"));
    EXPECT_FALSE(dir.Has("si00012-1.pdf"));
    // The window itself: its title, the user of the last login, an empty masked password.
    EXPECT_EQ(dlg.GetTitle(), "ZELVO");
    EXPECT_EQ(dlg.UserField()->GetValue(), "cajero1");
    EXPECT_EQ(dlg.PasswordField()->GetValue(), "");
    EXPECT_TRUE(dlg.PasswordField()->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(dlg.UserField()->GetId(), 10001);
    EXPECT_EQ(dlg.PasswordField()->GetId(), 10005);
}
