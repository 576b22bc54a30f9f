// TopFrame: the main window: menu bar, status bar with the connection and a clock, the one-second timer
// that raises the collection alert, and the background picture.
#pragma once
#include <functional>
#include <wx/frame.h>
#include <wx/timer.h>

class wxImagePanel;

class TopFrame : public wxFrame
{
public:
    using LoginStep = std::function<bool(TopFrame*)>;

    // Builds the frame and runs the login window; ends the process when the login did not connect.
    TopFrame();
    // The same start-up with another way of logging in (the dialog driver logs in without a window).
    explicit TopFrame(const LoginStep& login);
    ~TopFrame() override;

    // Writes the clock, the connection once, and runs the collection alert test.
    void RefreshStatusBar();
    // Starts the help controller on the help book.
    void InitHelp();

    wxTimer& Timer() { return m_timer; }
    wxImagePanel* Background() const { return m_background; }

private:
    void Build(const LoginStep& login);
    void AlertTest(const wxDateTime& now);
    // Title and connection text from the session globals, as after every login.
    void ShowSessionInTitle();
    void ShowConnectionText();

    void OnTimer(wxTimerEvent& event);
    void OnDialogCommand(wxCommandEvent& event);
    void OnConectar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);
    void OnAcerca(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    LoginStep m_login;
    wxTimer m_timer;
    wxImagePanel* m_background = nullptr;
    bool m_connectionShown = false;

    wxDECLARE_EVENT_TABLE();
};
