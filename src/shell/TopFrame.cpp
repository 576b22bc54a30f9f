// The main window.
#include "shell/TopFrame.h"
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include "collections/dlgAlerta.h"
#include "common/Globals.h"
#include "common/Resources.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/cFecha.h"
#include "shell/Help.h"
#include "shell/MenuCommands.h"
#include "shell/Pictures.h"
#include "model/Catalogs.h"
#include "model/cPermisoModulo.h"
#include "shell/LoginKeys.h"
#include "shell/ShellServices.h"
#include "shell/wxImagePanel.h"
#include "shell/wxZelvoAbout.h"

namespace {
const int kTimerId = 117;
const int kAlertModule = 807;

// Puts the session result back as a handler left it, dropping whatever the timer's commands stored there.
class KeptSessionResult
{
public:
    KeptSessionResult() : m_kept(OwnedResult::TakeSessionResult()) {}
    ~KeptSessionResult()
    {
        SetSessionResult(nullptr);
        SessionResult = m_kept;
    }

private:
    PGresult* m_kept;
};
// The permission answer for the logged-in user; a check that fails in any way refuses.
int AskModule(int module)
{
    try {
        return CheckModuleAccess(gSerie, module, gPermisoModulo);
    } catch (const ZelvoError& e) {
        LogLine(e.Text());
        return 0;
    }
}
} // namespace

wxBEGIN_EVENT_TABLE(TopFrame, wxFrame)
    EVT_MENU(1, TopFrame::OnConectar)
    EVT_MENU_RANGE(2, 114, TopFrame::OnDialogCommand)
    EVT_MENU(115, TopFrame::OnAyuda)
    EVT_MENU(116, TopFrame::OnAcerca)
    EVT_MENU(wxID_EXIT, TopFrame::OnExit)
    EVT_TIMER(kTimerId, TopFrame::OnTimer)
wxEND_EVENT_TABLE()

TopFrame::TopFrame() : TopFrame(RunLogin) {}

TopFrame::TopFrame(const LoginStep& login)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("ZELVO - Sistema de Gestión Financiera"), wxPoint(300, 100),
              wxSize(1024, 700), wxDEFAULT_FRAME_STYLE, "frame"),
      m_login(login), m_timer(this, kTimerId)
{
    Build(login);
}

TopFrame::~TopFrame()
{
    m_timer.Stop();
    // The help window is a top-level window of its own: it must not outlive the frame.
    DeleteHelpController();
}

void TopFrame::Build(const LoginStep& login)
{
    const wxString backgroundFile = ResourcePath("fondo.png");
    Centre(wxBOTH);
    wxStatusBar* status = CreateStatusBar(3, wxSTB_DEFAULT_STYLE, 0, "status_line");
    // 80 pixels, unless the clock would not fit beside the size grip in this font.
    const int clock = std::max(80, status->GetTextExtent("00:00:00").x + status->GetSize().y + 16);
    const int widths[] = {-2, 500, clock};
    SetStatusWidths(3, widths);
    m_timer.Start(1000, wxTIMER_CONTINUOUS);
    SetBackgroundColour(wxColour(255, 255, 255));
    SetIcon(ZelvoIcon());
    // Decoded while the user logs in and the catalogues load, and scaled to the room the bars leave once the menu
    // bar is in.
    auto room = std::make_shared<std::promise<wxSize>>();
    std::shared_future<wxImagePanel::Picture> background =
        wxImagePanel::ReadAhead(backgroundFile, wxBITMAP_TYPE_PNG, room->get_future().share());

    gAlertaAbierta = 0;
    RefreshStatusBar();

    {
        wxClientDC dc(this);
        dc.SetFont(*wxSWISS_FONT);
        gAnchoCaracter = dc.GetTextExtent("0").GetWidth();
    }

    ReadLoginKeys();

    // The menu bar costs about as much as the rest of the frame: it is built while the server answers the
    // log-in's connection, or after a log-in step that did not connect. Work withdrawn unrun lets the picture's
    // thread go on unscaled.
    SetWorkWhileConnecting([this, room = std::move(room)] {
        SetMenuBar(BuildMenuBar());
        room->set_value(GetClientSize());
    });
    struct Withdraw
    {
        ~Withdraw() { SetWorkWhileConnecting(nullptr); }
    } withdraw;
    bool connected = login(this);
    RunWorkWhileConnecting();
    ShowSessionInTitle();
    if (!SessionConnected) EndProcess(1);
    // The display's server takes the picture in while the database answers the catalogues; a picture not yet
    // scaled by then is sent by the panel.
    wxImagePanel::ServerPicture onServer;
    if (background.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        onServer = wxImagePanel::Upload(background.get());
    if (connected) LoadCatalogs();

    PruneMenusByLevel(GetMenuBar(), gNivelOperacion);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_background = new wxImagePanel(this, backgroundFile, background, onServer);
    sizer->Add(m_background, 1, wxEXPAND, 0);
    SetSizer(sizer);
}

void TopFrame::ShowSessionInTitle() { SetTitle(gSucursal + " - ZELVO ( " + gRazonSocial + " )"); }

void TopFrame::ShowConnectionText()
{
    SetStatusText(wxString::Format("Servidor: %s\\\\%s  Usuario: %s  Sucursal: %s", gServidor, gBD, gUsuario, gSucursal),
                  1);
}

void TopFrame::RefreshStatusBar()
{
    wxDateTime now = CurrentTime();
    SetStatusText(now.Format("%H:%M:%S"), 2);
    if (!m_connectionShown && SessionConnected) {
        LogLine("Fijando status bar conexion");
        ShowConnectionText();
        m_connectionShown = true;
    }
    AlertTest(now);
}

void TopFrame::AlertTest(const wxDateTime& now)
{
    if (now.GetMinute() % 10 != 0 || now.GetSecond() >= 2 || gAlertaAbierta) return;
    // The tick may fall inside a handler's modal box while its transaction is open: send nothing then.
    if (TransactionDepth > 0) return;
    KeptSessionResult kept;

    if (AskModule(kAlertModule) != 1) return;
    cFecha today;
    today.Today();
    long pending = 0;
    try {
        RunCommand(FormatCommand("select count(*) from ralerta('%s','%s');", gSerie, DisplayDate(today)), Echo::Bare);
        if (ResultRows() > 0) pending = ResultInt64(0, 0);
    } catch (const ZelvoError& e) {
        // A failed count opens nothing.
        LogLine(e.Text());
    }
    LogLine("Cantidad de atrasos " + std::to_string(pending));
    if (pending <= 0) return;

    gAlertaAbierta = 1;
    std::unique_ptr<dlgAlerta> alert(new dlgAlerta(this, gSerie));
    // A window with nothing to show has closed itself and cleared the flag.
    if (gAlertaAbierta) alert->ShowModal();
}

void TopFrame::OnTimer(wxTimerEvent&) { RefreshStatusBar(); }

void TopFrame::OnDialogCommand(wxCommandEvent& event)
{
    const MenuRow* row = FindDialogCommand(event.GetId());
    if (!row) return;
    if (AskModule(row->module) != 1) {
        wxMessageDialog refused(nullptr, wxString::FromUTF8("No tiene acceso a la opción !!!"), "Error",
                                wxOK | wxICON_ERROR);
        refused.ShowModal();
        return;
    }
    std::unique_ptr<wxDialog> dialog(row->open(this));
    dialog->ShowModal();
}

void TopFrame::OnConectar(wxCommandEvent&)
{
    if (m_login(this)) LoadCatalogs();
    ShowConnectionText();
    ShowSessionInTitle();
}

void TopFrame::InitHelp() { CreateHelpController(); }

void TopFrame::OnAyuda(wxCommandEvent&)
{
    if (HelpController) HelpController->DisplayContents();
}

void TopFrame::OnAcerca(wxCommandEvent&)
{
    wxZelvoAbout* about = MakeAboutBox(this);
    about->ShowModal();
    about->Destroy();
}

void TopFrame::OnExit(wxCommandEvent&)
{
    m_timer.Stop();
    WriteLoginKeys();
    DeleteHelpController();
    Close(true);
}
