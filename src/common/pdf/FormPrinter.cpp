// The printed-form route.
#include "common/pdf/FormPrinter.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "common/Guarded.h"
#include "common/Resources.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/ZelvoError.h"
#include "common/pdf/PdfDocument.h"
#include "common/pdf/pdfxml.h"

namespace {

// RunPdftk takes the presence of the output file as part of its proof of success, so outputs are
// deleted through here before each run; a copy left by an earlier run would otherwise pass for a
// new one.
void RemoveIfThere(const wxString& file)
{
    if (wxFileExists(file)) wxRemoveFile(file);
}

wxString Join(const std::vector<wxString>& words)
{
    wxString line;
    for (const wxString& w : words) line += (line.empty() ? "" : " ") + w;
    return line;
}

} // namespace

// Success needs both a zero exit status and the output file on disk, so callers delete the old
// output first. echo is only for the log and may name shorter paths than args does.
bool RunPdftk(const std::vector<wxString>& args, const wxString& echo, const wxString& output)
{
    LogLine(ToLatin1CString(echo));
    std::vector<wxString> argv = {"pdftk"};
    argv.insert(argv.end(), args.begin(), args.end());
    int status = RunExternalProgram(argv);
    if (status != 0 || !wxFileExists(output)) {
        LogLine(ToLatin1CString(wxString::Format("pdftk termino con estado %d", status)));
        return false;
    }
    return true;
}

FormPrinter::FormPrinter(const wxString& form, Echo echo) : m_form(form), m_dataFile(form + ".fdf"), m_echo(echo) {}

wxString FormPrinter::BlankForm() const { return ResourcePath("forms/" + m_form + ".pdf"); }

// A first cell other than 0 gives Fdf, 0 gives Markup, and a missing row or a failed command gives
// Failed. Both failures show their message here, so a caller that gets Failed has nothing left to
// report.
FormRoute FormPrinter::ChooseRoute(const std::string& routeCommand)
{
    try {
        RunCommand(routeCommand, m_echo);
        // A chooser answers one row; without one there is no route to take.
        const bool answered = ResultRows() > 0;
        // The cell is read before the result is released on the next line, and testing answered
        // first keeps row 0 from being asked for when there is none.
        const bool fdf = answered && ResultInt(0, 0) != 0;
        SetSessionResult(nullptr);
        if (!answered) {
            ShowFormError();
            return FormRoute::Failed;
        }
        return fdf ? FormRoute::Fdf : FormRoute::Markup;
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return FormRoute::Failed;
    }
}

// The old file is deleted and the new one opened before the command runs, so a file that cannot be
// created stops the run before the database is asked. With the ready check off, the answer is at
// least 1 even without a row; with it on, an empty text or a missing blank form gives 0.
int FormPrinter::WriteFormData(const std::string& fillCommand)
{
    // The data file is replaced whole, or the run stops with an error that names it: pdftk never reads an old one.
    const auto fileError = [this](const char* what) {
        return ZelvoError(std::string(what) + " " + ToLatin1CString(m_dataFile));
    };
    if (::unlink(m_dataFile.fn_str()) != 0 && errno != ENOENT) throw fileError("No se pudo borrar el archivo");
    // The pointer owns the open file, so it is closed as well when the command below throws.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(m_dataFile.fn_str(), "wb"), std::fclose);
    if (!file) throw fileError("No se pudo crear el archivo");
    RunCommand(fillCommand, m_echo);
    int rows = ResultRows();
    // The row count and the text are copied out first, because the result they come from is
    // released on the next line.
    wxString text = rows > 0 ? ResultString(0, 0) : wxString();
    SetSessionResult(nullptr);
    bool written = true;
    if (rows > 0) {
        // The text goes out unchanged, as UTF-8, with one CR LF after it.
        wxScopedCharBuffer bytes = text.utf8_str();
        std::string line(bytes.data(), bytes.length());
        line += "\r\n";
        written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
    }
    // Buffered bytes may fail to reach the disk only at the flush or at the close, so both count.
    // Each call stands left of && so that it runs even after an earlier failure, and release()
    // keeps the pointer from closing the file twice.
    written = std::fflush(file.get()) == 0 && written;
    written = std::fclose(file.release()) == 0 && written;
    if (!written) throw fileError("No se pudo escribir el archivo");
    if (!m_checkReady) return std::max(rows, 1);
    return rows > 0 && !text.empty() && wxFileExists(BlankForm()) ? rows : 0;
}

// Merges the data file that WriteFormData has just written into the blank form. The echo shows the
// bare form name where the real argument is the full resource path.
bool FormPrinter::Fill(const wxString& output)
{
    RemoveIfThere(output);
    return RunPdftk({BlankForm(), "fill_form", m_dataFile, "output", output, "dont_ask"},
                    Join({"pdftk", m_form + ".pdf", "fill_form", m_dataFile, "output", output, "dont_ask"}), output);
}

// The data must be ready before Fill is tried, since || stops at the first failure. A form that is
// not ready and a failed pdftk run share the general message; a thrown error shows its own text.
bool FormPrinter::PrintForm(const std::string& fillCommand, const wxString& output)
{
    try {
        if (WriteFormData(fillCommand) < 1 || !Fill(output)) {
            ShowFormError();
            return false;
        }
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return false;
    }
    OpenDocument(output);
    return true;
}

// Works in two pdftk runs: the form is filled into filled, then the overlay is stamped on it to
// give output. The overlay must already be on disk by the second run, and filled stays there
// afterwards.
bool FormPrinter::PrintFormWithOverlay(const std::string& fillCommand, const wxString& filled, const wxString& overlay,
                                       const wxString& output)
{
    try {
        if (WriteFormData(fillCommand) < 1 || !Fill(filled)) {
            ShowFormError();
            return false;
        }
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return false;
    }
    RemoveIfThere(output);
    if (!wxFileExists(overlay) ||
        !RunPdftk({filled, "stamp", overlay, "output", output}, Join({"pdftk", filled, "stamp", overlay, "output", output}),
                  output)) {
        ShowFormError();
        return false;
    }
    OpenDocument(output);
    return true;
}

// Forgets the members and failures of the last run. The join mode, its caption and the after-join
// callback are settings and stay in force for the next run.
void FormPrinter::ResetMembers()
{
    m_members.clear();
    m_memberCount = 0;
    m_memberFailed = false;
    m_memberMessage.clear();
    m_failedLabels.clear();
}

void FormPrinter::BeginMembers(const wxString& memberPrefix)
{
    m_memberPrefix = memberPrefix;
    ResetMembers();
    wxArrayString old;
    wxDir::GetAllFiles(".", &old, memberPrefix + "*.pdf", wxDIR_FILES);
    for (const wxString& file : old) wxRemoveFile(file);
}

void FormPrinter::BeginMembers()
{
    m_memberPrefix.clear();
    ResetMembers();
}

// Also resets the data file name, so a name given through SetDataFile has to be set again after
// this call.
void FormPrinter::SetForm(const wxString& form)
{
    m_form = form;
    m_dataFile = form + ".fdf";
}

void FormPrinter::SetJoinWhatWorked(const wxString& failedCaption)
{
    m_joinWhatWorked = true;
    m_failedCaption = failedCaption;
}

// Keeps the first message only; later failures still mark the run as failed.
void FormPrinter::Remember(const std::string& message)
{
    m_memberFailed = true;
    if (m_memberMessage.empty()) m_memberMessage = message;
}

// The member is counted before anything can fail, so FinishMembers can tell a failed run from an
// empty one. With the prefix "recibo-", index 3 gives recibo-03.pdf and index 100 gives
// recibo-100.pdf.
bool FormPrinter::FillMember(const std::string& fillCommand, int index)
{
    ++m_memberCount;
    wxString output = m_memberPrefix + wxString::Format("%02i.pdf", index);
    try {
        if (WriteFormData(fillCommand) < 1) {
            m_memberFailed = true;
            return false;
        }
    } catch (const ZelvoError& e) {
        LogLine(e.Text());
        Remember(e.Text());
        return false;
    }
    if (!Fill(output)) {
        m_memberFailed = true;
        return false;
    }
    m_members.emplace_back(index, output);
    return true;
}

// The sort key is the position in the run, failed members included: if the second of three fails,
// the keys left are 0 and 2 and the order holds.
bool FormPrinter::FillMember(const std::string& fillCommand, const wxString& memberFile, const wxString& label)
{
    const int order = m_memberCount++;
    bool filled = false;
    try {
        filled = WriteFormData(fillCommand) >= 1 && Fill(memberFile);
    } catch (const ZelvoError& e) {
        LogLine(e.Text());
        Remember(e.Text());
    }
    if (filled) {
        m_members.emplace_back(order, memberFile);
        return true;
    }
    m_memberFailed = true;
    if (!label.empty() && std::find(m_failedLabels.begin(), m_failedLabels.end(), label) == m_failedLabels.end())
        m_failedLabels.push_back(label);
    return false;
}

wxString FormPrinter::FailureText() const
{
    wxString text = kFormError;
    if (!m_failedLabels.empty()) {
        text += "\n" + m_failedCaption;
        for (size_t i = 0; i < m_failedLabels.size(); ++i) text += (i ? ", " : "") + m_failedLabels[i];
    }
    if (!m_memberMessage.empty()) text += "\n" + FromLatin1(m_memberMessage);
    return text;
}

// Sorts and joins the members, runs the callback, then reports. In join-what-worked mode a partial
// document is opened and the error shown after it; otherwise one failed member is enough to delete
// the output.
bool FormPrinter::FinishMembers(const wxString& output, const wxString& joinPattern)
{
    RemoveIfThere(output);
    std::stable_sort(m_members.begin(), m_members.end(),
                     [](const std::pair<int, wxString>& a, const std::pair<int, wxString>& b) { return a.first < b.first; });
    bool joined = false;
    if (!m_members.empty()) {
        // Exactly this run's files, in member order; the echo keeps the command as the users know it.
        std::vector<wxString> args;
        for (const auto& member : m_members) args.push_back(member.second);
        for (const char* w : {"cat", "output"}) args.push_back(w);
        args.push_back(output);
        args.push_back("dont_ask");
        const wxString pattern = joinPattern.empty() ? m_memberPrefix + "*.pdf" : joinPattern;
        joined = RunPdftk(args, Join({"pdftk", pattern, "cat", "output", output, "dont_ask"}), output);
    }
    if (m_afterJoin) m_afterJoin();
    // joined is still false when no member was filled, so that case counts as a failure too.
    const bool failed = m_memberCount == 0 || m_memberFailed || !joined;
    if (m_joinWhatWorked) {
        if (joined) OpenDocument(output);
        if (failed) ShowErrorBox(FailureText());
        return !failed;
    }
    if (failed) {
        // What was joined without the failed members is no document to keep.
        RemoveIfThere(output);
        if (!m_memberMessage.empty())
            ShowErrorBox(m_memberMessage);
        else
            ShowFormError();
        return false;
    }
    OpenDocument(output);
    return true;
}

bool RemoveMatchingFiles(const std::vector<wxString>& patterns)
{
    bool removed = true;
    for (const wxString& pattern : patterns) {
        wxArrayString files;
        wxDir::GetAllFiles(wxGetCwd(), &files, pattern, wxDIR_FILES);
        files.Sort();
        for (const wxString& file : files) {
            wxLogNull quiet; // the echo says what could not be removed
            if (wxRemoveFile(file)) {
                LogLine(ToLatin1CString(file));
            } else {
                LogLine(ToLatin1CString("No se pudo borrar " + file));
                removed = false;
            }
        }
    }
    return removed;
}

// Points become millimetres through 25.4 / 72. The smaller of the two ratios is the scale, so the
// photo fits both ways: 400 x 300 pixels in a box of 100 x 100 gives min(0.25, 0.33) = 0.25, so
// 100 x 75 points, placed at the box's top-left corner.
bool DrawPhotoPage(const wxString& photo, const wxString& output, const PhotoPlacement& p)
{
    const double mm = 25.4 / 72.0;
    PdfDocument page(p.pageWidth * mm, p.pageHeight * mm);
    page.SetAutoPageBreak(false);
    page.AddPage();
    int pw = 0, ph = 0;
    if (!page.ImageSize(photo, pw, ph) || p.width <= 0 || p.height <= 0) return false;
    double scale = std::min(static_cast<double>(p.width) / pw, static_cast<double>(p.height) / ph);
    if (!page.Image(photo, p.x * mm, p.y * mm, pw * scale * mm, ph * scale * mm)) return false;
    return page.SaveAsFile(output);
}
