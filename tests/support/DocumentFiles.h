// Test support of the windows that store scanned documents or read files: a working folder of the test's own
// (the exchange file "doc.pdf" has a fixed name), a small PDF with every byte value in it, a file's bytes, and
// the file dialog answered with a file as the user picks it.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/testing.h>
#include <wx/utils.h>

// The current directory moved to a new temporary folder while it lives, and the folder removed after.
class ScratchFolder
{
public:
    ScratchFolder() : m_previous(std::filesystem::current_path())
    {
        std::string templ = (std::filesystem::temp_directory_path() / "zelvo-docs-XXXXXX").string();
        if (mkdtemp(templ.data())) {
            m_dir = templ;
            std::filesystem::current_path(m_dir);
        } else {
            ADD_FAILURE() << "no temporary folder";
        }
    }
    ~ScratchFolder()
    {
        if (m_dir.empty()) return;
        std::filesystem::current_path(m_previous);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_dir; }

    // A small "scanned" PDF in the folder with every byte value in it; a seed makes another one.
    std::filesystem::path MakePdf(const char* name, int seed = 7) const
    {
        std::string bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>((i * 31 + seed) & 0xFF));
        bytes += "\n%%EOF\r\n";
        const std::filesystem::path p = m_dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_dir;
};

inline std::string ReadFileBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The wildcard of the document captures' file dialog.
inline const char* const kPdfFiles = "PDF Archivos (*.pdf)|*.pdf";

// The file dialog "Seleccione el Archivo" (of a document capture unless another wildcard is given) answered
// with a file: the path is set and, once the chooser has taken it (a file that exists; a missing one is
// answered at once), OK; or answered with another button.
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile>
{
public:
    explicit ChooseFile(const std::string& path, int answer = wxID_OK, const char* wildcard = kPdfFiles)
        : m_path(path), m_answer(answer), m_wildcard(wildcard)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        EXPECT_EQ(std::string(dlg->GetMessage().utf8_str()), "Seleccione el Archivo");
        EXPECT_EQ(std::string(dlg->GetWildcard().utf8_str()), m_wildcard);
        if (m_answer != wxID_OK) return m_answer;
        const wxString path = wxString::FromUTF8(m_path.c_str());
        dlg->SetPath(path);
        if (!wxFileExists(path)) return m_answer;
        // The toolkit's chooser selects the file once it has read the folder, which a loaded machine may
        // take a while to do.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (dlg->GetPath() != path && std::chrono::steady_clock::now() < deadline) {
            wxTheApp->Yield(true);
            if (dlg->GetPath() != path) wxMilliSleep(5);
        }
        EXPECT_EQ(std::string(dlg->GetPath().utf8_str()), m_path);
        return m_answer;
    }
    wxString GetDefaultDescription() const override { return "the file dialog"; }

private:
    std::string m_path;
    int m_answer;
    std::string m_wildcard;
};

// The resource folder (ZELVO_RESOURCES) moved to an empty folder of the working directory while it lives, so no
// blank form is found; the previous setting put back after.
class NoResources
{
public:
    NoResources()
    {
        const char* before = std::getenv("ZELVO_RESOURCES");
        m_had = before != nullptr;
        if (m_had) m_saved = before;
        wxMkdir("sin-formas");
        setenv("ZELVO_RESOURCES", (std::string(wxGetCwd().utf8_str()) + "/sin-formas").c_str(), 1);
    }
    ~NoResources()
    {
        if (m_had)
            setenv("ZELVO_RESOURCES", m_saved.c_str(), 1);
        else
            unsetenv("ZELVO_RESOURCES");
    }
    NoResources(const NoResources&) = delete;
    NoResources& operator=(const NoResources&) = delete;

private:
    bool m_had = false;
    std::string m_saved;
};
