// MyLoginDialog: the login window. It opens the session connection, fills the branch and user globals and runs
// the server's checks; a refused check ends the process.
#pragma once
#include <functional>
#include <string>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class MyLoginDialog : public wxDialog
{
public:
    explicit MyLoginDialog(wxWindow* parent);

    void OnLogin(wxCommandEvent& event);
    void OnPreferencias(wxCommandEvent& event);

    // Removes the generated reports a previous run left in the working directory.
    static void RemoveLeftoverReports();
    // How a leftover file is removed (true when it is gone); tests replace it to make a removal fail.
    static void SetRemoveFileHook(std::function<bool(const wxString&)> hook);

    wxTextCtrl* UserField() const { return m_usuario; }
    wxTextCtrl* PasswordField() const { return m_password; }

private:
    void Login();
    [[noreturn]] void Refuse(const char* caption, const char* text, bool closeConnection = false);
    int CheckValue(const std::string& command, const char* what, bool bareEcho);
    void CloseWindow();

    wxTextCtrl* m_password;
    wxTextCtrl* m_usuario;

    wxDECLARE_EVENT_TABLE();
};
