// Test helpers for PDF output: the recorded cells of a page, and real files read back with pdftotext and pdfinfo.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/testing.h>
#include "common/pdf/PdfDocument.h"

// Output of a command (stdout only).
inline std::string CommandOutput(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The text of a PDF (UTF-8), one page or all of them.
inline std::string PdfText(const std::string& path, int page = 0, bool layout = false)
{
    std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return CommandOutput("pdftotext -enc UTF-8" + std::string(layout ? " -layout" : "") + range + " '" + path +
                         "' - 2>/dev/null");
}

inline std::string PdfInfo(const std::string& path) { return CommandOutput("pdfinfo '" + path + "' 2>/dev/null"); }

inline int PdfPages(const std::string& path)
{
    std::string info = PdfInfo(path);
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Recorded operations of one kind on a page.
inline std::vector<PdfRecordedOp> OpsOf(const PdfDocument& doc, int page, PdfOpKind kind)
{
    std::vector<PdfRecordedOp> out;
    for (PdfRecordedOp& op : doc.PageOps(page))
        if (op.kind == kind) out.push_back(op);
    return out;
}

inline std::vector<PdfRecordedOp> CellsOf(const PdfDocument& doc, int page) { return OpsOf(doc, page, PdfOpKind::Cell); }

// The first cell on a page whose text equals the given Latin-1 text; null when none.
inline const PdfRecordedOp* FindCell(const std::vector<PdfRecordedOp>& cells, const std::string& text)
{
    for (const PdfRecordedOp& c : cells)
        if (c.text == text) return &c;
    return nullptr;
}

// A fresh output file name in the working directory.
inline std::string OutputFile(const std::string& name)
{
    if (wxFileExists(name)) wxRemoveFile(name);
    return name;
}

// Tests run side by side in one working directory: each test that writes files works in a folder of its own,
// emptied when the test starts and left for inspection afterwards.
class TestDirectory
{
public:
    TestDirectory()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        wxString name = wxString::Format("%s.%s", info->test_suite_name(), info->name());
        m_previous = wxGetCwd();
        if (wxDirExists(name)) {
            wxArrayString files;
            wxDir::GetAllFiles(name, &files, wxEmptyString, wxDIR_FILES);
            for (const wxString& f : files) wxRemoveFile(f);
        } else {
            wxMkdir(name);
        }
        wxSetWorkingDirectory(name);
    }
    ~TestDirectory() { wxSetWorkingDirectory(m_previous); }

private:
    wxString m_previous;
};

// Runs code where any message box is a test failure (answered at once instead of waiting for a user).
#define NO_DIALOG(code)                                                                                                \
    {                                                                                                                  \
        wxTestingModalHook noDialogHook(__FILE__, __LINE__, __WXFUNCTION__);                                           \
        code;                                                                                                          \
        noDialogHook.CheckUnmetExpectations();                                                                         \
    }
