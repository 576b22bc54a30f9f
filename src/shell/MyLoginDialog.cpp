// MyLoginDialog: connection, search path, branch and user, and the version, date and session checks.
#include "shell/MyLoginDialog.h"
#include "shell/ShellServices.h"
#include "shell/TopFrame.h"
#include <algorithm>
#include <future>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "model/cSucursal.h"
#include "model/cUsuario.h"
#include "shell/LoginLayout.h"
#include "shell/Pictures.h"
#include "shell/dlgPreferencias.h"

namespace {

std::function<bool(const wxString&)> gRemoveFile;
std::function<void()> gWorkWhileConnecting;

// How long a silent network may hold the session: 10 s to connect, an idle link probed after 15 s (three
// probes 5 s apart), data unacknowledged for 30 s. Without them a dropped link holds the window for up to two
// hours, and the check of a lost COMMIT waits as long. A reconnection keeps them (PQreset, PQconninfo).
const char* const kNetworkLimits[][2] = {{"connect_timeout", "10"}, {"keepalives", "1"},
                                         {"keepalives_idle", "15"}, {"keepalives_interval", "5"},
                                         {"keepalives_count", "3"}, {"tcp_user_timeout", "30000"}};

void ShowLoginBox(const wxString& caption, const wxString& text)
{
    wxMessageDialog box(nullptr, text, caption, wxOK | wxICON_ERROR);
    box.ShowModal();
}

} // namespace

// The checks the server answers with 0 or 1, and the refusal that ends the process.
static int CheckValue(const std::string& command, const char* what, bool bareEcho);
[[noreturn]] static void Refuse(const char* caption, const char* text, bool closeConnection = false);

wxBEGIN_EVENT_TABLE(MyLoginDialog, wxDialog) EVT_TOOL(10005, MyLoginDialog::OnLogin)
    EVT_TEXT_ENTER(10005, MyLoginDialog::OnLogin) EVT_TOOL(10006, MyLoginDialog::OnPreferencias) wxEND_EVENT_TABLE()

        MyLoginDialog::MyLoginDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "ZELVO", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog")
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxToolBar* toolbar = MakeLoginToolBar(this);
    wxString login = wxString::FromUTF8(" Iniciar Sesión");
    toolbar->AddTool(10005, login, ToolPicture("entrar"), login);
    toolbar->AddSeparator();
    toolbar->AddTool(10006, " Preferencias", ToolPicture("preferencias"), " Preferencias");
    toolbar->Realize();
    top->Add(toolbar, 0, wxEXPAND);

    const LoginBox box = AddLoginBox(this, top, 2);
    AddLoginCaption(box, "Usuario:");
    m_usuario = new wxTextCtrl(box.box, 10001, gUsuario, wxDefaultPosition, wxSize(150, -1));
    AddLoginField(box, m_usuario);
    AddLoginCaption(box, "Password:");
    m_password = new wxTextCtrl(box.box, 10005, wxString(), wxDefaultPosition, wxSize(150, -1),
                                wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    AddLoginField(box, m_password);

    top->Fit(this);
    Centre(wxBOTH);
    m_password->SetFocus();

    RemoveLeftoverReports();
}

void MyLoginDialog::OnPreferencias(wxCommandEvent&)
{
    dlgPreferencias preferencias(this);
    preferencias.ShowModal();
}

void MyLoginDialog::OnLogin(wxCommandEvent&)
{
    try {
        Login();
    } catch (const ZelvoError& e) {
        // A failed attempt keeps no half-open session: the next one starts clean.
        CloseSession();
        ShowLoginBox(wxString::FromUTF8("Conexión"), FromLatin1(e.Text()));
    }
}

void MyLoginDialog::Login()
{
    gUsuario = m_usuario->GetValue();
    LoginSession(m_password->GetValue());
    CloseWindow();
}

void LoginSession(const wxString& typedPassword)
{
    // A socket folder is a file name: it goes in the file system's encoding, not the Latin-1 of the wire.
    // A name the file system's encoding cannot hold goes as UTF-8 rather than as nothing.
    const wxCharBuffer folder = gServidor.fn_str();
    std::string server = folder.data() ? std::string(folder.data()) : std::string(gServidor.utf8_str());
    std::string user = ToLatin1CString(gUsuario);
    std::string database = ToLatin1CString(gBD);
    std::string port = ToLatin1CString(gPuerto);
    std::string password = ConnectionPassword(typedPassword);

    // The previous connection goes first, whether its login completed or not.
    CloseSession();
    // Most of a connection is the password exchange and the server starting a backend: the frame's start-up work
    // is done meanwhile (or before it, where no thread can be had).
    std::future<PGconn*> connecting = std::async(std::launch::async | std::launch::deferred, [&] {
        // A database name that holds connection parameters is read as such, and what follows it wins.
        std::vector<const char*> keys = {"dbname", "host", "port", "user", "password"};
        std::vector<const char*> values = {database.c_str(), server.c_str(), port.c_str(), user.c_str(),
                                           password.c_str()};
        for (const auto& limit : kNetworkLimits) {
            keys.push_back(limit[0]);
            values.push_back(limit[1]);
        }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        return PQconnectdbParams(keys.data(), values.data(), 1);
    });
    try {
        RunWorkWhileConnecting();
    } catch (...) {
        PQfinish(connecting.get());
        std::fill(password.begin(), password.end(), '\0');
        throw;
    }
    SessionConnection = connecting.get();
    std::fill(password.begin(), password.end(), '\0');
    if (PQstatus(SessionConnection) == CONNECTION_BAD) {
        std::string text = PQerrorMessage(SessionConnection);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        throw ZelvoError(text);
    }
    if (PQsetClientEncoding(SessionConnection, "LATIN1") != 0) throw ZelvoError(PQerrorMessage(SessionConnection));

    // The shared schema first, the branch's own second.
    std::string searchPath = "public, " + ToLatin1CString(gSucursal);
    std::vector<std::string> settings = {FormatCommand("select set_config(cast('search_path' as varchar),"
                                                       "                                       cast('%s' as varchar),"
                                                       "                                                cast('f' as bool));",
                                                       searchPath),
                                         "SET DateStyle = 'ISO, DMY';"};
    // One round trip for the four: a failure raises its message and the ones after it do not run.
    CommandRun setUp;
    setUp.Add("BEGIN;", Echo::None);
    for (const std::string& setting : settings) setUp.Add(setting, Echo::None);
    setUp.Add("COMMIT;", Echo::None);
    setUp.Send();
    // A reconnection after a lost connection sends them again.
    SetSessionSettings(settings);

    cSucursal sucursal;
    sucursal.Clear();
    sucursal.LoadByClave(ToLatin1CString(gSucursal));
    // A key without branch would log in to branch 0: refuse it here, with the window still open.
    if (sucursal.SucursalID < 1)
        throw ZelvoError(Latin1("No existe la sucursal ") + ToLatin1CString(gSucursal) +
                         Latin1(" en la base de datos; verifique las preferencias"));
    gNombreSucursal = FromLatin1(sucursal.Nombre);
    gRazonSocial = FromLatin1(sucursal.RazonSocial);
    gSucursalID = sucursal.SucursalID;
    gHomoclave = FromLatin1(sucursal.Homoclave);
    gNivelOperacion = sucursal.NivelOperaciones;

    cUsuario usuario;
    FindSerieUsuario(usuario, user.c_str());
    gSerie = FromLatin1(usuario.Serie);
    // A login name without user is told so, not reported as an inactive user.
    if (gSerie.empty()) Refuse("ERROR DE ACCESO", "\nEL USUARIO NO EXISTE EN LA BASE DE DATOS, VERIFIQUE !!!");
    usuario.Load();
    if (!usuario.Activo) {
        LogLine("Activo 0");
        Refuse("ERROR DE USUARIO", "\n EL USUARIO NO ESTA ACTIVO, VERIFIQUE !!!\n\n");
    }

    SessionConnected = 1;

    if (CheckValue(FormatCommand("select * from fversionvalida(%i,'%s');", gSucursalID, gVersion), "la versión",
                   false) == 0)
        Refuse("ERROR EN VERSION",
               "\nLA VERSION CON LA QUE INTENTA ACCEDER ES INCORRECTA\n\n"
               "¡¡¡ VERIFIQUE CON EL ADMINISTRADOR DEL SISTEMA !!!\n\n\nGRACIAS POR UTILIZAR ZELVO.");

    cFecha today;
    today.Today();
    if (CheckValue(FormatCommand("select serverdate('%.10s');", today.TextoSQL), "la fecha", false) == 0)
        Refuse("ERROR EN FECHA", "La fecha de TU computadora NO COINCIDE con la del SERVIDOR", true);

    if (CheckValue(FormatCommand("select * from flogin(%i, '%s');", gSucursalID, gSerie), "las sesiones", true) == 0)
        Refuse("ERROR DE SESION", "\nDEMASIADAS SESIONES EN LA BASE DE DATOS,\n\n VERIFIQUE !!!");
}

static int CheckValue(const std::string& command, const char* what, bool bareEcho)
{
    RunCommand(command, bareEcho ? Echo::Bare : Echo::None);
    // A check that answers no row has not answered: treated as a failed command.
    if (ResultRows() == 0 || ResultValue(0, 0)[0] == '\0')
        throw ZelvoError(Latin1("La base de datos no respondió la verificación de ") + Latin1(what));
    int value = ResultInt(0, 0);
    SetSessionResult(nullptr);
    return value;
}

static void Refuse(const char* caption, const char* text, bool closeConnection)
{
    ShowLoginBox(wxString::FromUTF8(caption), wxString::FromUTF8(text));
    if (closeConnection) CloseSession();
    EndProcess(0);
}

void MyLoginDialog::CloseWindow()
{
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void MyLoginDialog::SetRemoveFileHook(std::function<bool(const wxString&)> hook) { gRemoveFile = std::move(hook); }

void MyLoginDialog::RemoveLeftoverReports()
{
    static const char* const patterns[] = {"*.csv",    "cc0*.pdf", "ci0*.pdf", "pi0*.pdf",
                                           "si0*.pdf", "ta0*.pdf", "ver0*.pdf"};
    wxLogNull quiet;
    wxString cwd = wxGetCwd();
    wxDir dir(cwd);
    if (!dir.IsOpened()) return;
    for (const char* pattern : patterns) {
        std::vector<wxString> names;
        wxString name;
        for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name))
            names.push_back(name);
        std::sort(names.begin(), names.end());
        for (const wxString& n : names) {
            wxString path = wxFileName(cwd, n).GetFullPath();
            bool removed = gRemoveFile ? gRemoveFile(path) : wxRemoveFile(path);
            // A file still held (or otherwise not removable) ends the whole clean-up, silently.
            if (!removed) return;
            LogLine(ToLatin1CString(path));
        }
    }
}

bool RunLogin(TopFrame* frame)
{
    MyLoginDialog login(frame);
    return login.ShowModal() == wxID_OK && SessionConnected;
}

bool LoginWithPassword(const wxString& password)
{
    try {
        LoginSession(password);
        return true;
    } catch (const ZelvoError& e) {
        CloseSession();
        ShowLoginBox(wxString::FromUTF8("Conexión"), FromLatin1(e.Text()));
        return false;
    }
}

void SetWorkWhileConnecting(std::function<void()> work) { gWorkWhileConnecting = std::move(work); }

void RunWorkWhileConnecting()
{
    std::function<void()> work;
    work.swap(gWorkWhileConnecting);
    if (work) work();
}
