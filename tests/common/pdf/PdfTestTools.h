// Test helpers for PDF output: the recorded cells of a page, and real files read back with pdftotext and pdfinfo.
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/print.h>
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

// Page 1 of a printout drawn in memory on a letter page of 127 dpi, as a printer would draw it; font, when
// given, receives the font the page left on the DC. An empty image when the page was not printed.
inline wxImage DrawQuickPrintPage(wxPrintout& printout, wxFont* font = nullptr)
{
    const int dpmm = 5;
    wxBitmap bitmap(216 * dpmm, 279 * dpmm, 24);
    wxMemoryDC dc(bitmap);
    printout.SetDC(&dc);
    printout.SetPageSizeMM(216, 279);
    printout.SetPageSizePixels(216 * dpmm, 279 * dpmm);
    printout.SetPaperRectPixels(wxRect(0, 0, 216 * dpmm, 279 * dpmm));
    printout.SetPPIPrinter(127, 127);
    printout.SetPPIScreen(127, 127);
    printout.OnBeginPrinting();
    const bool printed = printout.OnPrintPage(1);
    EXPECT_TRUE(printed);
    if (font) *font = dc.GetFont();
    dc.SelectObject(wxNullBitmap);
    printout.SetDC(nullptr);
    return printed ? bitmap.ConvertToImage() : wxImage();
}

// Rows of dark pixels grouped into bands: one band a printed line.
inline int TextBands(const wxImage& image)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.GetHeight(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.GetWidth() && !dark; ++x) dark = image.GetRed(x, y) < 128;
        if (dark && !inBand) ++bands;
        inBand = dark;
    }
    return bands;
}

// The text of a PDF (UTF-8), one page or all of them.
inline std::string PdfText(const std::string& path, int page = 0, bool layout = false)
{
    std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return CommandOutput("pdftotext -enc UTF-8" + std::string(layout ? " -layout" : "") + range + " '" + path +
                         "' - 2>/dev/null");
}

// The texts of a PDF with the font each is drawn in, in reading order (pdftohtml's XML): so a test sees which
// row prints bold. Texts are UTF-8 as pdftohtml writes them (XML entities left as they are).
struct PdfFontText
{
    std::string text;
    std::string font; // the font's family, "Helvetica-Bold" say
    bool bold = false; // a bold font, by its name or by pdftohtml's <b> around the text
};
inline std::vector<PdfFontText> PdfFontTexts(const std::string& path)
{
    const std::string xml = CommandOutput("pdftohtml -xml -i -q -stdout '" + path + "' 2>/dev/null");
    std::vector<std::pair<std::string, std::string>> fonts; // id, family
    std::vector<PdfFontText> out;
    auto attribute = [](const std::string& tag, const std::string& name) {
        const size_t at = tag.find(" " + name + "=\"");
        if (at == std::string::npos) return std::string();
        const size_t from = at + name.size() + 3;
        return tag.substr(from, tag.find('"', from) - from);
    };
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const size_t end = xml.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = xml.substr(at, end - at + 1);
        if (tag.rfind("<fontspec", 0) == 0) {
            fonts.emplace_back(attribute(tag, "id"), attribute(tag, "family"));
        } else if (tag.rfind("<text ", 0) == 0) {
            const size_t close = xml.find("</text>", end);
            std::string text = xml.substr(end + 1, close - end - 1);
            // Markup inside a text (<b>, <i>) is dropped; the font says the weight.
            std::string plain;
            bool inTag = false;
            for (char c : text) {
                if (c == '<') inTag = true;
                else if (c == '>') inTag = false;
                else if (!inTag) plain.push_back(c);
            }
            std::string family;
            for (const auto& f : fonts)
                if (f.first == attribute(tag, "font")) family = f.second;
            const bool bold = family.find("Bold") != std::string::npos || text.find("<b>") != std::string::npos;
            out.push_back({plain, family, bold});
        }
    }
    return out;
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
