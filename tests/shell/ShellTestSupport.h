// Test helpers for the shell: a private working directory, a configuration store in a temporary file (never
// the user's own), and answers for the login and preferences windows and for message boxes.
#pragma once
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include "common/Seams.h"
#include "common/Text.h"
#include "shell/MyLoginDialog.h"
#include "shell/dlgPreferencias.h"

inline wxString MakeTempDir(const char* prefix)
{
    std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? wxString::FromUTF8(made) : wxString();
}

// The process works in a directory of its own while this lives (the login clears reports in it).
class WorkDir
{
public:
    WorkDir() : m_old(wxGetCwd()), m_path(MakeTempDir("zelvo-work-")) { wxSetWorkingDirectory(m_path); }
    ~WorkDir()
    {
        wxSetWorkingDirectory(m_old);
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    const wxString& Path() const { return m_path; }
    // Creates an empty file in the directory.
    void Touch(const wxString& name) const { std::ofstream(std::string((m_path + "/" + name).utf8_str())); }
    bool Has(const wxString& name) const { return wxFileExists(m_path + "/" + name); }

private:
    wxString m_old, m_path;
};

// The configuration store of the process, in a temporary file, while this lives.
class TempStore
{
public:
    TempStore() : m_dir(MakeTempDir("zelvo-store-")), m_file(m_dir + "/zelvo.ini")
    {
        m_config = new wxFileConfig("zelvo", wxEmptyString, m_file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        delete wxConfigBase::Set(m_config);
    }
    ~TempStore()
    {
        wxConfigBase::Set(nullptr);
        delete m_config;
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    wxFileConfig* Config() const { return m_config; }
    // The store's file as written so far.
    std::string Text() const
    {
        m_config->Flush();
        std::ifstream in(std::string(m_file.utf8_str()));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    wxString m_dir, m_file;
    wxFileConfig* m_config;
};

// The exit code the block ended the process with, or -1 when it did not end it.
inline int EndCode(const std::function<void()>& block)
{
    try {
        block();
    } catch (const ProcessEnded& e) {
        return e.code;
    }
    return -1;
}

inline void PressLogin(MyLoginDialog& dlg)
{
    wxCommandEvent event(wxEVT_TOOL, 10005);
    dlg.OnLogin(event);
}

// Answers a message box whose text holds a fragment (UTF-8), with its caption checked exactly.
class ExpectBoxWith : public wxExpectModalBase<wxMessageDialog>
{
public:
    ExpectBoxWith(const char* caption, std::string fragment) : m_caption(caption), m_fragment(std::move(fragment)) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(std::string(dlg->GetTitle().utf8_str()), m_caption);
        std::string text(dlg->GetMessage().utf8_str());
        EXPECT_NE(text.find(m_fragment), std::string::npos) << "box text: " << text;
        return wxID_OK;
    }

private:
    std::string m_caption, m_fragment;
};

// Answers the login window by typing a password and pressing " Iniciar Sesión".
class LoginWith : public wxExpectModalBase<MyLoginDialog>
{
public:
    LoginWith(std::string expectedUser, std::string password)
        : m_user(std::move(expectedUser)), m_password(std::move(password))
    {
    }

protected:
    int OnInvoked(MyLoginDialog* dlg) const override
    {
        EXPECT_EQ(std::string(dlg->UserField()->GetValue().utf8_str()), m_user);
        dlg->PasswordField()->SetValue(FromLatin1(m_password));
        PressLogin(*dlg);
        return dlg->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

private:
    std::string m_user, m_password;
};

// Answers the preferences window by typing the four values and saving.
class SavePreferences : public wxExpectModalBase<dlgPreferencias>
{
public:
    SavePreferences(wxString sucursal, wxString bd, wxString servidor, wxString puerto)
        : m_values{sucursal, bd, servidor, puerto}
    {
    }

protected:
    int OnInvoked(dlgPreferencias* dlg) const override
    {
        dlg->SucursalField()->SetValue(m_values[0]);
        dlg->BDField()->SetValue(m_values[1]);
        dlg->ServidorField()->SetValue(m_values[2]);
        dlg->PuertoField()->SetValue(m_values[3]);
        wxCommandEvent event(wxEVT_TOOL, 1);
        dlg->OnSavePreferences(event);
        return dlg->GetReturnCode();
    }

private:
    wxString m_values[4];
};
