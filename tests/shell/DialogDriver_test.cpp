// The dialog driver: every registered dialog opens over a logged-in frame and closes cleanly, in its own
// process; message boxes are printed and answered.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include "common/Text.h"
#include "common/cFecha.h"
#include "driver/DialogRegistry.h"
#include "driver/DriverBoxes.h"
#include "shell/FrameFixture.h"
#include "shell/MenuCommands.h"

namespace {

struct DriverRun
{
    int status = -1;
    std::string output;
};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs the driver in a home of its own holding a copy of the prepared home's configuration store. The driver
// writes its store back when it ends, as the program does, by removing the file and renaming a new one in its
// place: a driver started in between on a shared home found no store, logged in as nobody and wrote the empty
// keys back for every later run.
DriverRun RunDriver(const std::string& home, const std::string& args)
{
    static std::atomic<int> runs{0};
    const std::string own = home + "/run-" + std::to_string(++runs);
    std::error_code failed;
    std::filesystem::create_directories(own, failed);
    std::filesystem::copy_file(home + "/.zelvo", own + "/.zelvo", std::filesystem::copy_options::overwrite_existing,
                               failed);
    EXPECT_FALSE(failed) << failed.message();
    std::string command = "env HOME=" + Quote(own) + " ZELVO_PASSWORD=" + Quote(DemoLogin("LOGIN_PASSWORD")) +
                          " " + Quote(ZELVO_DIALOG_DRIVER) + " " + args + " 2>&1";
    DriverRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A home folder of its own with the driver's configuration store: the same five keys as the program, for
// the test's database.
std::string PrepareDriverHome(const std::string& tag, const std::string& dbName, const std::string& branchKey)
{
    const std::string home = std::string(wxGetCwd().utf8_str()) + "/" + tag + "-" + std::to_string(getpid());
    wxMkdir(home);
    FILE* f = fopen((home + "/.zelvo").c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (!f) return home;
    fprintf(f, "[Login]\nUsuario=%s\nSucursal=%s\nBD=%s\nServidor=%s\nPuerto=%s\n", DemoLogin("LOGIN_USER").c_str(),
            branchKey.c_str(), dbName.c_str(), FixtureEnv("ZELVO_PGHOST").c_str(), FixtureEnv("ZELVO_PGPORT").c_str());
    fclose(f);
    return home;
}

} // namespace

TEST(DialogRegistry, EveryMenuDialogAndTheOthersOnceEach)
{
    std::set<std::string> names;
    for (const DriverEntry& e : RegisteredDialogs())
        EXPECT_TRUE(names.insert(std::string(e.className.utf8_str())).second) << e.className;
    std::size_t count = 0;
    const MenuRow* rows = MenuTable(&count);
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].className) {
            EXPECT_EQ(names.count(rows[i].className), 1u) << rows[i].className;
        }
    EXPECT_EQ(names.count("dlgAlerta"), 1u);
    EXPECT_EQ(names.count("wxZelvoAbout"), 1u);
    EXPECT_EQ(names.count("dlgHomonimos"), 1u);

    EXPECT_EQ(names.size(), 183u);
}

TEST(DriverBoxes, PrintsEachBoxAndAnswersIt)
{
    std::ostringstream out;
    {
        DriverBoxes boxes(out, false);
        wxMessageDialog ask(nullptr, "Registrar ?", "Pregunta", wxYES_NO);
        EXPECT_EQ(ask.ShowModal(), wxID_NO);
    }
    {
        DriverBoxes boxes(out, true);
        wxMessageDialog ask(nullptr, "Registrar ?", "Pregunta", wxYES_NO);
        EXPECT_EQ(ask.ShowModal(), wxID_YES);
        wxMessageDialog error(nullptr, wxString::FromUTF8("No tiene acceso a la opción !!!"), "Error", wxOK);
        EXPECT_EQ(error.ShowModal(), wxID_OK);
    }
    EXPECT_EQ(out.str(), "[Pregunta] Registrar ?\n[Pregunta] Registrar ?\n[Error] No tiene acceso a la opción !!!\n");
}

// Every registered dialog, in four shares that run as tests of their own: one process a dialog, and under the
// sanitizers all of them in one test came near the test time limit.
class DriverShare : public FrameTest, public ::testing::WithParamInterface<int>
{
};

const int kDriverShares = 4;

TEST_P(DriverShare, DriverOpensEveryRegisteredDialogOnce)
{
    // The driver reads the same five keys as the program, from its own configuration store.
    const std::string home = PrepareDriverHome("driver-home", m_dbName, BranchKey());
    // Several drivers log in as the same user at once: no session limit here.
    AdminExec("UPDATE parametrosistema SET valor = '0' WHERE clave = 'sesionesporusuario'");
    const std::string shots = std::string(wxGetCwd().utf8_str()) + "/dialogs";
    // The shares make it at the same time: one finding it made is no error.
    std::error_code made;
    std::filesystem::create_directories(shots, made);

    if (GetParam() == 0) {
        DriverRun unknown = RunDriver(home, "dlgNoExiste");
        EXPECT_EQ(unknown.status, 2) << unknown.output;
    }

    std::vector<std::string> names;
    const std::vector<DriverEntry>& all = RegisteredDialogs();
    for (size_t i = 0; i < all.size(); ++i)
        if (static_cast<int>(i % kDriverShares) == GetParam()) names.push_back(std::string(all[i].className.utf8_str()));
    EXPECT_FALSE(names.empty());
    // A few at a time: each run is a process with its own connection. A new run starts as soon as the oldest
    // one is read, so a slow window holds up no batch.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const size_t parallel = 4;
    std::vector<std::future<DriverRun>> runs(names.size());
    size_t started = 0;
    auto startUpTo = [&](size_t end) {
        for (; started < std::min(names.size(), end); ++started)
            runs[started] = std::async(std::launch::async, [&, i = started] {
                return RunDriver(home, "--snapshot " + Quote(shots + "/" + names[i] + ".png") + " " + names[i]);
            });
    };
    for (size_t i = 0; i < names.size(); ++i) {
        startUpTo(i + parallel);
        DriverRun run = runs[i].get();
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Ventana: " + names[i]), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("query SELECT * FROM ssucursal("), std::string::npos) << "the echo is printed";
        wxImage shot;
        {
            wxLogNull quiet;
            shot.LoadFile(wxString::FromUTF8((shots + "/" + names[i] + ".png").c_str()), wxBITMAP_TYPE_PNG);
        }
        EXPECT_TRUE(shot.IsOk());
        EXPECT_GT(shot.GetWidth(), 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, DriverShare, ::testing::Range(0, kDriverShares));

// The windows the client list opens with a row, opened by the driver as the list would open them for its
// first row: the clients of the current month are loaded first.
TEST_F(FrameTest, DriverOpensTheClientRowWindowsWithARow)
{
    const std::string home = PrepareDriverHome("driver-row-home", m_dbName, BranchKey());
    AdminExec("UPDATE parametrosistema SET valor = '0' WHERE clave = 'sesionesporusuario'");
    const std::string shots = std::string(wxGetCwd().utf8_str()) + "/dialogs-row";
    wxMkdir(shots);
    const std::vector<std::string> names = {"dlgCliente", "dlgClienteMoral", "dlgDocumentos", "dlgLogCliente",
                                            "dlgCuentasContratos"};
    std::vector<std::future<DriverRun>> runs;
    for (const std::string& name : names)
        runs.push_back(std::async(std::launch::async, [&, name] {
            return RunDriver(home, "--row 0 --snapshot " + Quote(shots + "/" + name + ".png") + " " + name);
        }));
    for (size_t i = 0; i < names.size(); ++i) {
        DriverRun run = runs[i].get();
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Ventana: " + names[i]), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("select * from scliente("), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("termina de leer Clientes"), std::string::npos) << run.output;
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8((shots + "/" + names[i] + ".png").c_str())));
    }
}

// The savings product editor opened by the driver on the first product of the catalogue, as the product
// list opens it.
TEST_F(FrameTest, DriverOpensTheSavingsProductEditorOnAProduct)
{
    const std::string home = PrepareDriverHome("driver-product-home", m_dbName, BranchKey());
    const std::string shot = std::string(wxGetCwd().utf8_str()) + "/dialogs-row-dlgProductop.png";
    DriverRun run = RunDriver(home, "--row 0 --snapshot " + Quote(shot) + " dlgProductop");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Ventana: dlgProductop"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nCuenta AA\n"), std::string::npos) << run.output;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(shot.c_str())));
}

// The loan product editor opened by the driver on the first product of the catalogue, as the product list
// opens it.
TEST_F(FrameTest, DriverOpensTheLoanProductEditorOnAProduct)
{
    const std::string home = PrepareDriverHome("driver-loan-product-home", m_dbName, BranchKey());
    const std::string shot = std::string(wxGetCwd().utf8_str()) + "/dialogs-row-dlgProductoa.png";
    DriverRun run = RunDriver(home, "--row 0 --snapshot " + Quote(shot) + " dlgProductoa");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Ventana: dlgProductoa"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nCuenta PG\n"), std::string::npos) << run.output;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(shot.c_str())));
}

// The group editor on the demo's first group and the company editor on the first company of the catalogue,
// as their lists open them.
TEST_F(FrameTest, DriverOpensTheGroupAndCompanyEditorsOnARecord)
{
    const std::string home = PrepareDriverHome("driver-grupo-home", m_dbName, BranchKey());
    AdminExec("UPDATE parametrosistema SET valor = '0' WHERE clave = 'sesionesporusuario'");
    const std::string shots = std::string(wxGetCwd().utf8_str()) + "/dialogs-record";
    wxMkdir(shots);
    const struct { const char* name; const char* args; const char* echoed; } cases[] = {
        {"dlgGrupo", "--id 2", "\nGrupo MUJERES EMPRENDEDORAS DEL CENTRO\nselect * from sintegrantesgrupo(2,0);\n"},
        {"dlgEmpresa", "--row 0", "\nEmpresa SIN EMPRESA\n"},
    };
    std::vector<std::future<DriverRun>> runs;
    for (const auto& c : cases)
        runs.push_back(std::async(std::launch::async, [&, c] {
            return RunDriver(home, std::string(c.args) + " --snapshot " + Quote(shots + "/" + c.name + ".png") + " " +
                                       c.name);
        }));
    for (size_t i = 0; i < runs.size(); ++i) {
        DriverRun run = runs[i].get();
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("Ventana: ") + cases[i].name), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(cases[i].echoed), std::string::npos) << run.output;
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8((shots + "/" + cases[i].name + ".png").c_str())));
    }
}

// The natural person's file of the demo member with two notices in force, at his row of the month's list: the
// driver prints both "AVISO" boxes, answers them and saves the window.
TEST_F(FrameTest, DriverOpensTheClientFileWithItsNotices)
{
    const std::string home = PrepareDriverHome("driver-aviso-home", m_dbName, BranchKey());
    cFecha today;
    today.Today();
    const std::string row = AdminScalar("SELECT count(*) FROM scliente(" + std::to_string(today.Anio) + ", " +
                                        std::to_string(today.Mes) + ") WHERE clienteid > 12");
    const std::string shot = std::string(wxGetCwd().utf8_str()) + "/dlgCliente-avisos.png";
    DriverRun run = RunDriver(home, "--row " + row + " --snapshot " + Quote(shot) + " dlgCliente");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Cliente ERNESTO\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("select texto from ftablon(12) where vigente='VIGENTE';\n"
                              "Encontro aviso Mostrarlo\n"
                              "[AVISO] PRESENTAR COMPROBANTE DE DOMICILIO ACTUALIZADO ANTES DE SU SIGUIENTE RETIRO.\n"
                              "Encontro aviso Mostrarlo\n"
                              "[AVISO] EL SOCIO SOLICITA QUE SE LE LLAME AL CELULAR Y NO AL TELÉFONO DE CASA.\n"
                              "Ventana: dlgCliente"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(shot.c_str())));
}

// The change log opened by the driver on the demo's application of the install month, at its row of the
// month's list: the four changes are read.
TEST_F(FrameTest, DriverOpensTheClientLogOnTheDemoApplication)
{
    const std::string home = PrepareDriverHome("driver-log-home", m_dbName, BranchKey());
    cFecha today;
    today.Today();
    const std::string id = AdminScalar("SELECT clienteid FROM cliente WHERE curp = 'CAVD930415MPLSLN07'");
    const std::string row = AdminScalar("SELECT count(*) FROM scliente(" + std::to_string(today.Anio) + ", " +
                                        std::to_string(today.Mes) + ") WHERE clienteid > " + id);
    const std::string shot = std::string(wxGetCwd().utf8_str()) + "/dlgLogCliente-demo.png";
    DriverRun run = RunDriver(home, "--row " + row + " --snapshot " + Quote(shot) + " dlgLogCliente");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ClienteID " + row + "\nCliente DANIELA\nLlena Grid\nselect * from slogcliente(" + id +
                              ");\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Ventana: dlgLogCliente"), std::string::npos) << run.output;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(shot.c_str())));
}

// The document checklist of the demo member filed this month, at her row of the month's list: two documents
// delivered, one scanned.
TEST_F(FrameTest, DriverOpensTheDocumentChecklistOfTheDemoClient)
{
    const std::string home = PrepareDriverHome("driver-documentos-home", m_dbName, BranchKey());
    cFecha today;
    today.Today();
    const std::string row = AdminScalar("SELECT count(*) FROM scliente(" + std::to_string(today.Anio) + ", " +
                                        std::to_string(today.Mes) + ") WHERE clienteid > 10");
    const std::string shot = std::string(wxGetCwd().utf8_str()) + "/dlgDocumentos-demo.png";
    DriverRun run = RunDriver(home, "--row " + row + " --snapshot " + Quote(shot) + " dlgDocumentos");
    EXPECT_EQ(run.status, 0) << run.output;
    // The echo is the database's Latin-1 text.
    EXPECT_NE(run.output.find("ClienteID " + row + "\nCliente FRANCESCA\nBuscar cliente en base a la captura \n"
                              "SELECT * from sdocumentoingreso(10);\nSOLICITUD DE INGRESO\n" +
                              Latin1("IDENTIFICACIÓN OFICIAL (INE)\nCOMPROBANTE DE DOMICILIO\n")),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Ventana: dlgDocumentos"), std::string::npos) << run.output;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(shot.c_str())));
}

// A new legal person's file, the beneficiary dialog on the demo investment with beneficiaries (its second entry,
// the son, no client, and a new one), that investment in the contract editor and a new contract, the account
// opening window and the accounts of the client list's first row.
TEST_F(FrameTest, DriverOpensTheCompanyFileAndTheContractWindowsOnTheDemoContract)
{
    const std::string home = PrepareDriverHome("driver-beneficiario-home", m_dbName, BranchKey());
    AdminExec("UPDATE parametrosistema SET valor = '0' WHERE clave = 'sesionesporusuario'");
    const std::string shots = std::string(wxGetCwd().utf8_str()) + "/dialogs-beneficiario";
    wxMkdir(shots);
    const std::string contrato = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 3 AND productopid = 'PF'");
    const struct { const char* name; std::string args; std::string echoed; } cases[] = {
        {"dlgClienteMoral", "--row -1", "\nselect fnosolicitudsiguiente();\nselect fnosolicitudsiguiente();\n"},
        {"dlgBeneficiario", "--id " + contrato + " --row 1",
         "\nSELECT * FROM sbeneficiarios(" + contrato + ");\nbuscando partida 1\nlClienteBeneficiarioID -> 1\n"},
        {"dlgBeneficiario", "--id " + contrato, "\nSELECT * FROM sbeneficiarios(" + contrato + ");\n"},
        {"dlgContrato", "--id " + contrato, "\nSELECT * FROM sbeneficiarios(" + contrato + ");\nTotal de Beneficiarios 3\n"},
        {"dlgContrato", "", "\nSELECT * from fcontratosiguiente();\n"},
        {"dlgApertura", "", "Ventana: dlgApertura"},
        {"dlgCuentasContratos", "--row 0", "\nClienteID 0\nCliente "},
    };
    std::vector<std::future<DriverRun>> runs;
    for (size_t i = 0; i < std::size(cases); ++i)
        runs.push_back(std::async(std::launch::async, [&, i] {
            return RunDriver(home, cases[i].args + " --snapshot " + Quote(shots + "/" + std::to_string(i) + ".png") +
                                       " " + cases[i].name);
        }));
    for (size_t i = 0; i < runs.size(); ++i) {
        DriverRun run = runs[i].get();
        SCOPED_TRACE(cases[i].args);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("Ventana: ") + cases[i].name), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(cases[i].echoed), std::string::npos) << run.output;
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8((shots + "/" + std::to_string(i) + ".png").c_str())));
    }
}

// The enquiry windows on the demo's client of the balance enquiry: her loans, savings, the movements of her
// loan in arrears (alone and as a group loan), its accrual, her savings account's movements and accrual, and
// her photo; the guarantors of the first client's loan and the loans client 3 guarantees.
TEST_F(FrameTest, DriverOpensTheEnquiryWindowsOnDemoIds)
{
    const std::string home = PrepareDriverHome("driver-consulta-home", m_dbName, BranchKey());
    AdminExec("UPDATE parametrosistema SET valor = '0' WHERE clave = 'sesionesporusuario'");
    const std::string shots = std::string(wxGetCwd().utf8_str()) + "/dialogs-consulta";
    wxMkdir(shots);
    const std::string loan = AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 10 AND noamortizaciones = 4");
    const std::string aa = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 10 AND productopid = 'AA'");
    const std::string photo = AdminScalar("SELECT loid FROM clientefoto WHERE clienteid = 10");
    // The first client's loan, guaranteed by client 3 among others.
    const std::string avalado = AdminScalar("SELECT min(prestamoid) FROM aval WHERE clienteid = 3");
    const struct
    {
        std::string name, args, echoed;
    } cases[] = {
        {"dlgConsultaPR", "--id 10", "\nselect * from sconsultasaldoprestamos(10,'"},
        {"dlgConsultaPRD", "--id " + loan, "\nselect * from sconsultasaldoprestamosd(" + loan + ");\n"},
        {"dlgConsultaPRDGrupal", "--id " + loan, "\nselect * from sconsultasaldoprestamosdgrupales(" + loan + ");\n"},
        {"dlgConsultaH", "--id 10", "\nselect * from sconsultasaldo(10,'"},
        {"dlgConsultaHD", "--id 10 --text AA --row " + aa, "\nselect * from sconsultasaldod(10,'AA', " + aa + ");\n"},
        {"dlgConsultaFoto", "--id 10", "\nID " + photo + "\n"},
        {"dlgAvalesConsultaSaldos", "--id " + avalado, "\nselect * from savalesconsultasaldos(" + avalado + ");\n"},
        {"dlgAvaladosConsultaSaldos", "--id 3", "\nselect * from savaladosconsultasaldos(3);\n"},
        {"dlgConsultaDev", "--id " + loan, "\nselect * from sconsultadevengamiento(" + loan + ");\n"},
        {"dlgDevengaCapConsultaSaldos", "--id " + aa, "\nselect * from sdevengacapconsultasaldos(" + aa + ");\n"},
    };
    std::vector<std::future<DriverRun>> runs;
    for (const auto& c : cases)
        runs.push_back(std::async(std::launch::async, [&, c] {
            return RunDriver(home, c.args + " --snapshot " + Quote(shots + "/" + c.name + ".png") + " " + c.name);
        }));
    for (size_t i = 0; i < runs.size(); ++i) {
        DriverRun run = runs[i].get();
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Ventana: " + cases[i].name), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(cases[i].echoed), std::string::npos) << run.output;
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8((shots + "/" + cases[i].name + ".png").c_str())));
    }
}
