// MyLoginDialog: the login window. It opens the session connection, fills the branch and user globals and runs
// the server's checks; a refused check ends the process.
#pragma once
#include <functional>
#include <string>
#include <wx/dialog.h>
#include <wx/textctrl.h>

// Opens the session with the login keys and this password, fills the branch and user globals and runs the
// server's checks. A failed connection or command raises; a refused check shows its box and ends the process.
void LoginSession(const wxString& password);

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
    void CloseWindow();

    wxTextCtrl* m_password;
    wxTextCtrl* m_usuario;

    wxDECLARE_EVENT_TABLE();
};
