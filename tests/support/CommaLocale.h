// A comma-decimal numeric locale for the test that holds it (German: "1,5"), so that a test can show that
// what the program formats or reads does not follow the process's locale. When no such locale is installed
// one is compiled into a private folder with localedef. The "C" numeric locale comes back at the end.
#pragma once
#include <clocale>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

class CommaDecimalLocale
{
public:
    CommaDecimalLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "es_ES.UTF-8", "fr_FR.UTF-8"})
            if (Use(name)) return;
        m_folder = wxFileName::GetTempDir() + wxString::Format("/zelvo-locale-%d", static_cast<int>(getpid()));
        wxMkdir(m_folder);
        const std::string folder(m_folder.utf8_str());
        const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != -1) {
            setenv("LOCPATH", folder.c_str(), 1);
            Use("de_DE.UTF-8");
        }
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        if (!m_folder.empty()) {
            unsetenv("LOCPATH");
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // The numeric locale in force writes a decimal comma.
    bool Active() const { return m_active; }

private:
    bool Use(const char* name)
    {
        if (!std::setlocale(LC_NUMERIC, name)) return false;
        m_active = std::string(std::localeconv()->decimal_point) == ",";
        if (!m_active) std::setlocale(LC_NUMERIC, "C");
        return m_active;
    }

    wxString m_folder;
    bool m_active = false;
};
